#include "KxEngine.h"

#include "EngineStartup.h"

void kxStartEngine() {
    static bool started = false;
    if (!started) {
        started = true;
        initReadingEngine();
    }
}
