#ifndef DEVICESTORAGE_H
#define DEVICESTORAGE_H

#include "Storage.h"

// The device's storage through the kernel: mount(2), umount(2), statvfs and
// the factory image's FAT check program.
class DeviceStorage : public Storage {
public:
    std::vector<std::string> sdDevices() override;
    int mountVfat(const std::string &device, const std::string &mountPoint) override;
    bool unmount(const std::string &mountPoint) override;
    int checkVfat(const std::string &device) override;
    int64_t freeBytes(const std::string &path) override;
};

#endif // DEVICESTORAGE_H
