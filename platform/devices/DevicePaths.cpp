#include "DevicePaths.h"

#include "DeviceRoot.h"

std::string DevicePaths::factoryData() {
    return DeviceRoot::map("/qte/data");
}

std::string DevicePaths::factoryCovers() {
    return DeviceRoot::map("/qte/quillocover");
}

std::string DevicePaths::packageUnpacker() {
    return DeviceRoot::map("/qte/lzop_acce");
}

std::string DevicePaths::fileIndexScript() {
    return DeviceRoot::map("/data/etc/make_fileopeninfo");
}

std::string DevicePaths::etcFileIndex() {
    return DeviceRoot::map("/etc/fileopeninfo");
}

std::string DevicePaths::booksDatabaseFolder() {
    return DeviceRoot::map("/data/.Folivant");
}

std::string DevicePaths::rootFlashFolder() {
    return DeviceRoot::map("/root/flash");
}
