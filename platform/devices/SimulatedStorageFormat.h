#ifndef SIMULATEDSTORAGEFORMAT_H
#define SIMULATEDSTORAGEFORMAT_H

#include "StorageFormat.h"

// The simulated board's formatting: the image /sim/card.img or
// /sim/flash.img (made, 2 MiB, when missing) stands for the device and is
// formatted with Debian's mkfs.fat; the folder that stands for the medium
// (/sim/card, /sim/flash) is emptied. The erase empties the flash's folder;
// the UBI volume is only logged.
class SimulatedStorageFormat : public StorageFormat {
public:
    int formatVfat(const std::string &device, const std::string &label) override;
    int eraseFlash(const std::string &mtdDevice) override;
    int makeUbiVolume(const std::string &ubiDevice, const std::string &name) override;

    // The image that stands for a device.
    static std::string imagePath(const std::string &device);
};

#endif // SIMULATEDSTORAGEFORMAT_H
