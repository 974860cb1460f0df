#include "FolivantHooks.h"

FolivantHooks &FolivantHooks::installed() {
    static FolivantHooks hooks;
    return hooks;
}
