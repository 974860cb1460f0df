#include "KxEngine.h"

#include "EngineStartup.h"
#include "FormatPluginRegistry.h"
#include "KXLibrary.h"

void kxStartEngine() {
    static bool started = false;
    if (!started) {
        started = true;
        initReadingEngine();
        // The reading application's resources (and so the formats' refusal
        // messages) lie in its folder; the rest of its paths (its options
        // and user files) stay unset, so that kxtool lays books out by its
        // own options, not by the device's stored ones.
        KXLibrary::ApplicationDirectory =
            KXLibrary::BaseDirectory + KXLibrary::FileNameDelimiter + "Folivant";
        // Until the device start-up does it, kxtool opens books as the
        // reading application will: through the plug-in registry.
        FormatPluginRegistry::installInBookModel();
    }
}
