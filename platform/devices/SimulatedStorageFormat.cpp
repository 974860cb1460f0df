/*
 * Formats an image file with the real mkfs.fat and mirrors the result by emptying the medium's
 * folder, which is where a mounted medium's files are kept. Erasing touches that folder alone, and
 * making a volume just logs and succeeds.
 */
#include "SimulatedStorageFormat.h"

#include <filesystem>
#include <fstream>

#include "RealDeviceCommands.h"
#include "SimulatedBoard.h"
#include "SimulatedStorage.h"

namespace {

void simulatedStorageFormatEmpty(const std::string &folder) {
    std::error_code error;
    for (const auto &entry : std::filesystem::directory_iterator(folder, error)) {
        // Only the entries go; the folder itself stays, so a mount point linked to it still
        // resolves.
        std::filesystem::remove_all(entry.path(), error);
    }
}

std::string simulatedStorageFormatQuoted(const std::string &text) {
    std::string quoted = "\"";
    for (const char c : text) {
        // Quotes and backslashes get a backslash in front, so a"b is logged as "a\"b".
        if (c == '"' || c == '\\') {
            quoted += '\\';
        }
        quoted += c;
    }
    return quoted + "\"";
}

} // namespace

std::string SimulatedStorageFormat::imagePath(const std::string &device) {
    return SimulatedStorage::mediumFolder(device) + ".img";
}

int SimulatedStorageFormat::formatVfat(const std::string &device, const std::string &label) {
    const std::string image = imagePath(device);
    std::error_code error;
    if (!std::filesystem::exists(image, error)) {
        std::filesystem::create_directories(std::filesystem::path(image).parent_path(), error);
        std::ofstream(image, std::ios::binary).close();
        // mkfs.fat takes the size from the file, so a new, empty image is first grown to 2097152
        // bytes.
        std::filesystem::resize_file(image, 2 << 20, error);
    }
    RealDeviceCommands commands;
    const int status = commands.run("/sbin/mkfs.fat", {"-n", label, image});
    // A failed format leaves the folder's files in place.
    if (status == 0) {
        simulatedStorageFormatEmpty(SimulatedStorage::mediumFolder(device));
    }
    SimulatedBoard::log(
        "storage", "format",
        simulatedStorageFormatQuoted(device) + "," + simulatedStorageFormatQuoted(label), status);
    return status;
}

int SimulatedStorageFormat::eraseFlash(const std::string &mtdDevice) {
    // The device name here merely selects the flash folder; mtdDevice goes to the log alone.
    simulatedStorageFormatEmpty(SimulatedStorage::mediumFolder("/dev/mtdblock7"));
    SimulatedBoard::log("storage", "erase", simulatedStorageFormatQuoted(mtdDevice), 0);
    return 0;
}

int SimulatedStorageFormat::makeUbiVolume(const std::string &ubiDevice, const std::string &name) {
    SimulatedBoard::log(
        "storage", "ubimkvol",
        simulatedStorageFormatQuoted(ubiDevice) + "," + simulatedStorageFormatQuoted(name), 0);
    return 0;
}
