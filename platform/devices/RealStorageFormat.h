#ifndef REALSTORAGEFORMAT_H
#define REALSTORAGEFORMAT_H

#include "StorageFormat.h"

// The board's formatting tools, each run with an argument vector (no
// shell): /sbin/mkfs.vfat -n LABEL DEVICE, /usr/sbin/flash_eraseall MTD,
// /usr/sbin/ubimkvol UBI -m -N NAME.
class RealStorageFormat : public StorageFormat {
public:
    int formatVfat(const std::string &device, const std::string &label) override;
    int eraseFlash(const std::string &mtdDevice) override;
    int makeUbiVolume(const std::string &ubiDevice, const std::string &name) override;
};

#endif // REALSTORAGEFORMAT_H
