/*
 * Builds the single hook set on first call, with every pointer null.
 */
#include "KXApplicationHooks.h"

KXApplicationHooks &KXApplicationHooks::installed() {
    static KXApplicationHooks hooks;
    return hooks;
}
