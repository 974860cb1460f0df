/*
 * Keeps one shared set of hooks, made on first use; without a hook the mode is 0.
 */
#include "KXViewHooks.h"

KXViewHooks &KXViewHooks::installed() {
    static KXViewHooks hooks;
    return hooks;
}

int KXViewHooks::applicationModeNow() {
    const KXViewHooks &hooks = installed();
    return hooks.applicationMode != nullptr ? hooks.applicationMode() : 0;
}
