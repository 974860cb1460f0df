// kxtool as it is started: the file commands (cat, ls, conv), dump and
// palmdoc run here, in a program that loads only the engine's file,
// encoding and book model code and the format plug-ins, without the
// toolkit. Every other command, and "help", is handed over to
// kxtool-engine beside it, which holds every command and starts the whole
// engine: loading the toolkit's GUI, MuPDF and DjVuLibre costs more than
// most file commands and text dumps take to run, and scripts call them by
// the hundred.

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "KxCommand.h"
#include "KxFiles.h"

namespace {

// The folder this program was started from, with its final "/"; empty when
// it cannot be read.
std::string ownFolder(const char *argv0) {
    std::vector<char> path(PATH_MAX + 1);
    const ssize_t length = readlink("/proc/self/exe", path.data(), PATH_MAX);
    std::string program =
        length > 0 ? std::string(path.data(), static_cast<std::size_t>(length)) : argv0;
    const std::size_t slash = program.rfind('/');
    return slash == std::string::npos ? std::string() : program.substr(0, slash + 1);
}

int handOver(char **argv) {
    const std::string engine = ownFolder(argv[0]) + "kxtool-engine";
    execv(engine.c_str(), argv);
    std::fprintf(stderr, "kxtool: cannot start %s: %s\n", engine.c_str(), std::strerror(errno));
    return 1;
}

} // namespace

int main(int argc, char **argv) {
    const KxCommand *command = argc < 2 ? nullptr : KxCommand::find(argv[1]);
    if (command == nullptr) {
        return handOver(argv);
    }
    // dump and palmdoc read books, and tell why one does not open in the
    // reading application's words; the file commands need less.
    if (std::strcmp(command->name, "dump") == 0 || std::strcmp(command->name, "palmdoc") == 0) {
        kxStartReading();
    } else {
        kxStartFiles();
    }
    return command->runFrom(argc, argv);
}
