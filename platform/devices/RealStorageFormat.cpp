#include "RealStorageFormat.h"

#include "DeviceCommands.h"
#include "DeviceRoot.h"

int RealStorageFormat::formatVfat(const std::string &device, const std::string &label) {
    return DeviceCommands::instance().run(DeviceRoot::map("/sbin/mkfs.vfat"),
                                          {"-n", label, DeviceRoot::map(device)});
}

int RealStorageFormat::eraseFlash(const std::string &mtdDevice) {
    return DeviceCommands::instance().run(DeviceRoot::map("/usr/sbin/flash_eraseall"),
                                          {DeviceRoot::map(mtdDevice)});
}

int RealStorageFormat::makeUbiVolume(const std::string &ubiDevice, const std::string &name) {
    return DeviceCommands::instance().run(DeviceRoot::map("/usr/sbin/ubimkvol"),
                                          {DeviceRoot::map(ubiDevice), "-m", "-N", name});
}
