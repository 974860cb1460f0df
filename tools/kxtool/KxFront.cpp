// kxtool as it is started: the file commands (cat, ls, conv), dump and
// palmdoc run here, in a program that loads only the engine's file,
// encoding and book model code and the format plug-ins, without the
// toolkit. pages, detect and hyph are handed over to kxtool-layout beside
// it, which loads the engine's layout and the toolkit's GUI without its
// widgets, MuPDF, DjVuLibre or the books database; every other command, and
// "help", to kxtool-engine, which holds every command and starts the whole
// engine: loading the toolkit's widgets, MuPDF and DjVuLibre costs more
// than most file commands, text dumps and small books take to run, and
// scripts call them by the hundred.

#include <cstring>

#include "KxCommand.h"
#include "KxFiles.h"
#include "KxHandOver.h"

namespace {

// The commands that lay a book out, and the two that read what the layout
// reads of a book (its language and encoding, its hyphenation): kxtool-layout
// runs them with only the engine's layout and the toolkit's GUI loaded.
bool kxIsLayoutCommand(const char *name) {
    return std::strcmp(name, "pages") == 0 || std::strcmp(name, "detect") == 0 ||
           std::strcmp(name, "hyph") == 0;
}

} // namespace

int main(int argc, char **argv) {
    const KxCommand *command = argc < 2 ? nullptr : KxCommand::find(argv[1]);
    if (command == nullptr) {
        const bool layout = argc >= 2 && kxIsLayoutCommand(argv[1]);
        return kxHandOver(layout ? "kxtool-layout" : "kxtool-engine", argv);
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
