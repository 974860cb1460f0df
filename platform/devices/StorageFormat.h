#ifndef STORAGEFORMAT_H
#define STORAGEFORMAT_H

#include <string>

// The board's formatting steps: an empty FAT file system with a volume
// label on a block device, the erase of a flash partition and the UBI
// volume made over the erased flash. Each step answers the tool's exit
// status (0 done, -1 not run). Paths are device paths.
class StorageFormat {
public:
    virtual ~StorageFormat();

    virtual int formatVfat(const std::string &device, const std::string &label) = 0;
    virtual int eraseFlash(const std::string &mtdDevice) = 0;
    virtual int makeUbiVolume(const std::string &ubiDevice, const std::string &name) = 0;

    // A volume label the FAT formatter accepts, from Latin-1 text: at most
    // 11 bytes; control characters, bytes above 0x7f, the characters
    // ?*"/.:|<>+,;=[]\ and a leading blank become "_".
    static std::string fatVolumeLabel(const std::string &latin1);

    // The implementation in use: the simulated board until another is set.
    static StorageFormat &instance();
    // Installs an implementation (not owned); null brings back the default.
    static void setInstance(StorageFormat *format);
};

#endif // STORAGEFORMAT_H
