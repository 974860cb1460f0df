#ifndef STORAGE_H
#define STORAGE_H

#include <cstdint>
#include <string>
#include <vector>

// The board's removable and internal storage: the SD card's block devices,
// mounting and unmounting by system call, the FAT check and free space.
// Paths are device paths ("/dev/mmcblk0p1", "/mnt/mmc"), mapped below the
// device root by the implementation.
class Storage {
public:
    virtual ~Storage();
    // The SD card's block devices (/dev/mmcblk*), sorted.
    virtual std::vector<std::string> sdDevices() = 0;
    // Mounts a FAT device with UTF-8 names; 0 on success, else an error code.
    virtual int mountVfat(const std::string &device, const std::string &mountPoint) = 0;
    // Unmounts whatever is mounted on the mount point; false when nothing was.
    virtual bool unmount(const std::string &mountPoint) = 0;
    // Checks and repairs a FAT device; the check's wait status (0 clean,
    // 256 exit code 1, 1280 exit code 5, -1 not run).
    virtual int checkVfat(const std::string &device) = 0;
    // Free bytes on the file system holding the path; -1 when unknown.
    virtual int64_t freeBytes(const std::string &path) = 0;

    // The implementation in use: the simulated board until another is set.
    static Storage &instance();
    // Installs an implementation (not owned); null brings back the default.
    static void setInstance(Storage *storage);
};

#endif // STORAGE_H
