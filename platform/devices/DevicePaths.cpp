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

std::string DevicePaths::wifiPowerOff() {
    return DeviceRoot::map("/qte/wifi_power_off");
}

std::string DevicePaths::certificateAuthorities() {
    return DeviceRoot::map("/etc/ssl/certs/ca-certificates.crt");
}

std::string DevicePaths::cardMaintenanceProgram() {
    return DeviceRoot::sdCardMountPoint() + "/apm";
}

std::string DevicePaths::flashBlockDevice() {
    return DeviceRoot::deviceNodePath("mtdblock5");
}

std::string DevicePaths::flashBlockDevice2416() {
    return DeviceRoot::deviceNodePath("mtdblock6");
}

std::string DevicePaths::flashBlockDevice2416Ubi() {
    return DeviceRoot::deviceNodePath("mtdblock7");
}

std::string DevicePaths::ubiModule() {
    return "/qte/2416_file/ubi.ko";
}

std::string DevicePaths::ubiModule8k() {
    return "/qte/2416_file/ubi_8k.ko";
}

std::string DevicePaths::usbGadgetModule2416() {
    return "/qte/2416_file/g_file_storage.ko";
}

std::string DevicePaths::usbControllerModule2416() {
    return "/qte/2416_file/s3c-udc-hs.ko";
}

std::string DevicePaths::usbGadgetModule() {
    return "/lib/modules/2.6.21.5-cfs-v19/g_file_storage.ko";
}

std::string DevicePaths::usbControllerModule() {
    return "/lib/modules/2.6.21.5-cfs-v19/s3c2410_udc.ko";
}
