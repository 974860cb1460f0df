// kxtool-layout: the commands that lay a book out (pages) or read what the
// layout reads of it (detect, hyph), which the front hands over here. It
// links only the engine's layout and the reading application's styles, so
// that a start loads the toolkit's core and GUI without its widgets,
// MuPDF, DjVuLibre or the books database. A command it does not hold goes
// on to kxtool-engine.

#include "DeviceFonts.h"
#include "EngineStartup.h"
#include "KxCommand.h"
#include "KxEngine.h"
#include "KxHandOver.h"

int main(int argc, char **argv) {
    const KxCommand *command = argc < 2 ? nullptr : KxCommand::find(argv[1]);
    if (command == nullptr) {
        return kxHandOver("kxtool-engine", argv);
    }
    // Measured widths, and so page counts, come from the device's fonts.
    DeviceFonts::use();
    kxStartEngine(initEngineLibraryServices);
    return command->runFrom(argc, argv);
}
