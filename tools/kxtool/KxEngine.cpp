#include "KxEngine.h"

#include "EngineStartup.h"
#include "FormatPluginRegistry.h"
#include "KXLibrary.h"

void kxStartEngine() {
    static bool started = false;
    if (!started) {
        started = true;
        // The paths the reading application sets up when it starts: the
        // resources (and so the formats' refusal messages) are found there.
        KXLibrary::initPaths("Folivant");
        initReadingEngine();
        // Until the device start-up does it, kxtool opens books as the
        // reading application will: through the plug-in registry.
        FormatPluginRegistry::installInBookModel();
    }
}
