#include "KxEngine.h"

#include <new>

#include "EngineStartup.h"
#include "FormatPluginRegistry.h"
#include "KXLibrary.h"
#include "KxCommand.h"

void kxStartEngine(void (*services)()) {
    static bool started = false;
    if (!started) {
        started = true;
        // The device's start-up without its DjVu context: reading the
        // library's message catalogues costs more than most commands, and
        // the DjVu reader makes the context itself when a DjVu book opens.
        // DjVuLibre's new-handler, installed as it loads, goes here instead,
        // so that running out of memory stays a failed command.
        std::set_new_handler(nullptr);
        KXLibrary::setLocaleReader(initLocale);
        services();
        // The reading application's resources (and so the formats' refusal
        // messages) lie in its folder; the rest of its paths (its options
        // and user files) stay unset, so that kxtool lays books out by its
        // own options, not by the device's stored ones.
        KXLibrary::ApplicationDirectory =
            KXLibrary::BaseDirectory + KXLibrary::FileNameDelimiter + "Folivant";
        // Until the device start-up does it, kxtool opens books as the
        // reading application will: through the plug-in registry.
        FormatPluginRegistry::installInBookModel();
        kxReadTextsInEnglish();
    }
}
