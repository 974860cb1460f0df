#include "SettingsFrameHooks.h"

SettingsFrameHooks &settingsFrameHooks() {
    static SettingsFrameHooks hooks;
    return hooks;
}
