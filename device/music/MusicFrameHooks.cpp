#include "MusicFrameHooks.h"

MusicFrameHooks &musicFrameHooks() {
    static MusicFrameHooks hooks;
    return hooks;
}
