#ifndef MOUNTTABLE_H
#define MOUNTTABLE_H

#include <string>

// The system's table of mounted file systems (/proc/mounts below the device
// root), looked up by exact mount point.
class MountTable {
public:
    // The device mounted exactly on the mount point ("/mnt/mmc" does not
    // match "/mnt/mmc2" or "/mnt/mmc/sub"); a trailing "/" on either side is
    // ignored and the table's octal escapes ("\040") are decoded. Empty when
    // nothing is mounted there or the table cannot be read. When several
    // file systems are stacked on it, the last one (the visible one) wins.
    static std::string deviceMountedOn(const std::string &mountPoint);
    // The same on a table's text.
    static std::string deviceMountedOn(const std::string &tableText, const std::string &mountPoint);
};

#endif // MOUNTTABLE_H
