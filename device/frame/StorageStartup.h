#ifndef STORAGESTARTUP_H
#define STORAGESTARTUP_H

#include <functional>
#include <string>
#include <vector>

class Storage;

// The storage steps of the program's start-up that the card and USB
// handling reuse: mounting the SD card, finding the card's device, the
// flash check and the choice of the flash's UBI module.
class StorageStartup {
public:
    // Waits the milliseconds; tests record instead of sleeping.
    using Sleeper = std::function<void(int milliseconds)>;
    static Sleeper realSleeper();

    enum MountResult { MountFailed = 0, Mounted = 1, NoCardDevice = 2 };
    // Tries each card device in order on /mnt/mmc, each twice 200 ms apart.
    // Mounted: sdDevice names the device. NoCardDevice: sdDevice unchanged.
    // MountFailed: every device refused, sdDevice emptied.
    static int mountSdCard(Storage &storage, std::string &sdDevice, const Sleeper &sleep);

    // Sets device to the one mounted exactly on /mnt/mmc; unchanged when
    // none is.
    static void findSdCardDevice(std::string &device);

    // Checks the flash device up to three times, stopping at a clean run,
    // and mounts it on /mnt/flash unless the last status is one of the
    // failure statuses (or mount is false). Answers true when the check
    // failed (the flash stays unmounted).
    static bool checkAndMountFlash(Storage &storage, const std::string &device, bool mount,
                                   const std::vector<int> &failureStatuses);
    // The failure statuses of the settings' default: not run, exit code 5.
    static std::vector<int> defaultCheckFailures();

    // 1 (the older "ubi.ko") for a kernel built before 30 September 2010,
    // else 0 ("ubi_8k.ko"), from the year, month name and day of its
    // build date; an unreadable date counts as old.
    static int ubiModuleFlagFor(const std::string &year, const std::string &month,
                                const std::string &day);
    // The same from a kernel version line (fields 14, 10 and 11).
    static int ubiModuleFlagForVersionLine(const std::string &line);
    // The same from /proc/version below the device root.
    static int probeKernelDate();
};

#endif // STORAGESTARTUP_H
