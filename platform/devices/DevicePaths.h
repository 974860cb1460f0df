#ifndef DEVICEPATHS_H
#define DEVICEPATHS_H

#include <string>

// Fixed files and programs of the device's factory image, mapped below the
// device root like every other fixed path.
class DevicePaths {
public:
    static std::string factoryData();         // /qte/data: factory copy of /data
    static std::string factoryCovers();       // /qte/quillocover: factory cover databases
    static std::string packageUnpacker();     // /qte/lzop_acce
    static std::string fileIndexScript();     // /data/etc/make_fileopeninfo
    static std::string etcFileIndex();        // /etc/fileopeninfo
    static std::string booksDatabaseFolder(); // /data/.Folivant
    static std::string rootFlashFolder();     // /root/flash
};

#endif // DEVICEPATHS_H
