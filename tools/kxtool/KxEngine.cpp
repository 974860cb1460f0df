#include "KxEngine.h"

#include "EngineStartup.h"
#include "FormatPluginRegistry.h"

void kxStartEngine() {
    static bool started = false;
    if (!started) {
        started = true;
        initReadingEngine();
        // Until the device start-up does it, kxtool opens books as the
        // reading application will: through the plug-in registry.
        FormatPluginRegistry::installInBookModel();
    }
}
