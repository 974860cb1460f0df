#include "DeviceStorage.h"

#include <glob.h>
#include <sys/mount.h>
#include <sys/statvfs.h>

#include <algorithm>
#include <cerrno>

#include "DeviceCommands.h"
#include "DeviceRoot.h"

std::vector<std::string> DeviceStorage::sdDevices() {
    std::vector<std::string> devices;
    glob_t found{};
    if (::glob(DeviceRoot::deviceNode("mmcblk*").c_str(), 0, nullptr, &found) == 0) {
        for (std::size_t i = 0; i < found.gl_pathc; ++i) {
            devices.emplace_back(found.gl_pathv[i]);
        }
    }
    ::globfree(&found);
    std::sort(devices.begin(), devices.end());
    return devices;
}

int DeviceStorage::mountVfat(const std::string &device, const std::string &mountPoint) {
    return ::mount(DeviceRoot::map(device).c_str(), DeviceRoot::map(mountPoint).c_str(), "vfat", 0,
                   "iocharset=utf8") == 0
               ? 0
               : errno;
}

bool DeviceStorage::unmount(const std::string &mountPoint) {
    return ::umount(DeviceRoot::map(mountPoint).c_str()) == 0;
}

int DeviceStorage::checkVfat(const std::string &device) {
    const int code = DeviceCommands::instance().run(DeviceRoot::map("/qte/dosfsck"),
                                                    {"-T", "30", "-a", DeviceRoot::map(device)});
    return code < 0 ? -1 : code * 256;
}

int64_t DeviceStorage::freeBytes(const std::string &path) {
    struct statvfs info {};
    if (::statvfs(DeviceRoot::map(path).c_str(), &info) != 0) {
        return -1;
    }
    return static_cast<int64_t>(info.f_bavail) * static_cast<int64_t>(info.f_frsize);
}
