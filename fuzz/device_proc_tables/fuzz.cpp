// The kernel's tables the device reads under /proc: the mount table (by
// text and by file), the module list, the kernel's version line and the
// device controller's driver file, each fed the untrusted bytes as the file.
#include "../support/DeviceFuzz.h"

#include "KernelModules.h"
#include "MountTable.h"
#include "StorageStartup.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::vector<std::string> parts = deviceFuzzParts(data, size, 3);
    const std::string &mounts = parts[0];

    // A mount point the table names answers its device; a decoded name
    // never grows.
    for (const std::string &point :
         {DeviceRoot::sdCardMountPoint(), DeviceRoot::flashMountPoint() + "/", std::string("/"),
          std::string()}) {
        const std::string device = MountTable::deviceMountedOn(mounts, point);
        deviceFuzzCheck(device.size() <= mounts.size());
    }
    writeDeviceFuzzFile("/proc/mounts", mounts);
    deviceFuzzCheck(MountTable::deviceMountedOn(DeviceRoot::sdCardMountPoint() + "") ==
                    MountTable::deviceMountedOn(mounts, DeviceRoot::sdCardMountPoint() + ""));

    writeDeviceFuzzFile("/proc/modules", parts[1]);
    std::vector<std::string> lines;
    deviceFuzzCheck(KernelModules::readModuleList(lines));
    KernelModules &modules = KernelModules::instance();
    for (const char *name : {"s3c_udc_hs", "g_file_storage", "ar6000.ko", ""}) {
        modules.isLoaded(KernelModules::canonicalName(name));
    }

    writeDeviceFuzzFile("/proc/version", parts[2]);
    const int flag = StorageStartup::probeKernelDate();
    deviceFuzzCheck(flag == 0 || flag == 1);
    return 0;
}
