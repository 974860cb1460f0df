#ifndef SIMULATEDSTORAGE_H
#define SIMULATEDSTORAGE_H

#include "Storage.h"

// The simulated board's storage. The card is the folder /sim/card, the
// flash /sim/flash; a mount makes the mount point a link to the folder and
// adds its line to /proc/mounts, an unmount undoes both. The flash's
// devices always exist; a card's only while its node is there ("sd in").
// A device named in the state file mount_fail (one a line) refuses to
// mount. The check runs
// fsck.fat on /sim/<card|flash>.img when that image exists, else answers
// the next status of the state file check_status (blank separated; its
// last status repeats), else 0. Free space is the host's statvfs of the
// mapped path, unless the state file free_sd (for the card's mount point
// and below) or free_flash (the flash's) holds a byte count: that count is
// the answer then ("free sd BYTES" on the control FIFO writes it, "free sd
// host" removes it).
class SimulatedStorage : public Storage {
public:
    std::vector<std::string> sdDevices() override;
    int mountVfat(const std::string &device, const std::string &mountPoint) override;
    bool unmount(const std::string &mountPoint) override;
    int checkVfat(const std::string &device) override;
    int64_t freeBytes(const std::string &path) override;

    // The folder that stands for a device: /sim/card for the card's
    // devices, /sim/flash for the flash's (/dev/mtdblock*).
    static std::string mediumFolder(const std::string &device);
    // The free-space state file's medium for a device path: "sd" for the
    // card's mount point and below, "flash" for the flash's, else "".
    static std::string freeSpaceMedium(const std::string &path);

private:
    std::size_t checksRun_ = 0;
};

#endif // SIMULATEDSTORAGE_H
