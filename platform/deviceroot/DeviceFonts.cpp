#include "DeviceFonts.h"

#include <cstdlib>

#include "DeviceRoot.h"

std::string DeviceFonts::configFile() {
    return DeviceRoot::map("/qte/lib/fonts/fonts.conf");
}

void DeviceFonts::use() {
    setenv("FONTCONFIG_FILE", configFile().c_str(), 0);
}
