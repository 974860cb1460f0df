// kxtool-engine: the reading engine's developer tool with every command and
// the whole engine started; kxtool (KxFront.cpp) runs the file commands
// itself, hands pages, detect and hyph to kxtool-layout (KxLayoutMain.cpp)
// and the rest over to it. "kxtool help" lists the commands; each command's
// file says what it does.

#include <cstdio>
#include <cstring>
#include <string>

#include "DeviceFonts.h"
#include "EngineStartup.h"
#include "KxCommand.h"
#include "KxEngine.h"

namespace {

void printUsage(std::FILE *out) {
    std::fprintf(out, "usage: kxtool COMMAND [ARGS...]\n\ncommands:\n");
    for (const KxCommand *command : KxCommand::all()) {
        std::fprintf(out, "  %-8s %-40s %s\n", command->name, command->usage, command->summary);
    }
}

} // namespace

int main(int argc, char **argv) {
    if (argc < 2 || std::strcmp(argv[1], "help") == 0 || std::strcmp(argv[1], "--help") == 0) {
        printUsage(argc < 2 ? stderr : stdout);
        return argc < 2 ? 2 : 0;
    }
    const KxCommand *command = KxCommand::find(argv[1]);
    if (command == nullptr) {
        std::fprintf(stderr, "kxtool: unknown command '%s'\n", argv[1]);
        printUsage(stderr);
        return 2;
    }
    // Measured widths, and so page counts, come from the device's fonts.
    DeviceFonts::use();
    kxStartEngine([] { initEngineServices(); });
    return command->runFrom(argc, argv);
}
