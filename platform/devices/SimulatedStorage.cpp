/*
 * Imitates mounting with symbolic links and a text mount table below the device root. mountVfat
 * links the mount point to the medium's folder and then appends the table line; unmount takes back
 * both. Faults, check results and free space can be scripted through state files, which are read
 * anew at each call, so a change takes effect at the next one. Apart from the count of checks, the
 * state lives in the file system and not in the object.
 */
#include "SimulatedStorage.h"

#include <sys/statvfs.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "DeviceCommands.h"
#include "DeviceRoot.h"
#include "MountTable.h"
#include "RealDeviceCommands.h"
#include "SimulatedBoard.h"

namespace {

// A missing file reads as an empty string, which callers take as a list without entries.
std::string simulatedStorageReadAll(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string simulatedStorageQuoted(const std::string &a, const std::string &b) {
    return "\"" + a + "\",\"" + b + "\"";
}

// Writes a neighbouring .part file and renames it over the target, so a reader finds the old text
// or the whole new one. The inner block closes the stream before the rename, and a failed flush
// leaves the target as it was.
bool simulatedStorageWriteAtomically(const std::string &path, const std::string &text) {
    const std::string part = path + ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush()) {
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(part, path, error);
    return !error;
}

} // namespace

std::string SimulatedStorage::mediumFolder(const std::string &device) {
    // The prefix alone decides: /dev/mtdblock7 gives the flash folder, and every other name gives
    // the card's.
    return DeviceRoot::map(device.rfind("/dev/mtdblock", 0) == 0 ? "/sim/flash" : "/sim/card");
}

std::vector<std::string> SimulatedStorage::sdDevices() {
    std::vector<std::string> devices;
    std::error_code error;
    // The error code overload yields an empty loop instead of an exception when the folder cannot
    // be opened. The order of entries is unspecified, hence the sort below.
    for (const auto &entry : std::filesystem::directory_iterator(DeviceRoot::map("/dev"), error)) {
        const std::string name = entry.path().filename().string();
        if (name.compare(0, 6, "mmcblk") == 0) {
            devices.push_back("/dev/" + name);
        }
    }
    std::sort(devices.begin(), devices.end());
    return devices;
}

int SimulatedStorage::mountVfat(const std::string &device, const std::string &mountPoint) {
    namespace fs = std::filesystem;
    int result = 0;
    // Newlines around the list and around the name force a match of whole lines, so an entry
    // /dev/mmcblk0p1 does not refuse /dev/mmcblk0.
    const std::string refused =
        "\n" + simulatedStorageReadAll(SimulatedBoard::stateFile("mount_fail")) + "\n";
    const std::string medium = mediumFolder(device);
    std::string point = DeviceRoot::map(mountPoint);
    // A path ending in a slash would be resolved through the link, and is_symlink would then miss
    // an existing mount. A lone "/" is kept.
    while (point.size() > 1 && point.back() == '/') {
        point.pop_back();
    }
    std::error_code error;
    // The flash is built in; a card device exists only while a card is in.
    const bool builtIn = device.rfind("/dev/mtdblock", 0) == 0;
    // The order of the tests sets the error: an absent device gives ENXIO even when it is also
    // listed as refused, and a refused one gives EINVAL even when the mount point is busy.
    if ((!builtIn && !fs::exists(DeviceRoot::map(device), error)) ||
        !fs::is_directory(medium, error)) {
        result = ENXIO;
    } else if (refused.find("\n" + device + "\n") != std::string::npos) {
        result = EINVAL;
    } else if (!MountTable::deviceMountedOn(mountPoint).empty() || fs::is_symlink(point, error)) {
        result = EBUSY;
    } else {
        if (fs::is_directory(point, error) && !fs::is_empty(point, error)) {
            result = EBUSY; // would hide files written to the bare mount point
        } else {
            // The empty directory has to make way, as a link cannot be created over it. Each call
            // resets error, so the result below reflects the link's creation alone.
            fs::remove(point, error);
            fs::create_directories(fs::path(point).parent_path(), error);
            fs::create_directory_symlink(medium, point, error);
            result = error ? EIO : 0;
        }
        if (result == 0) {
            const std::string table = DeviceRoot::map("/proc/mounts");
            fs::create_directories(fs::path(table).parent_path(), error);
            // The table gets the unmapped path without trailing slashes, the same form unmount
            // compares with.
            std::string target = mountPoint;
            while (target.size() > 1 && target.back() == '/') {
                target.pop_back();
            }
            simulatedStorageWriteAtomically(table, simulatedStorageReadAll(table) + device + " " +
                                                       target + " vfat rw,iocharset=utf8 0 0\n");
        }
    }
    SimulatedBoard::log("storage", "mount", simulatedStorageQuoted(device, mountPoint), result);
    return result;
}

bool SimulatedStorage::unmount(const std::string &mountPoint) {
    namespace fs = std::filesystem;
    std::string point = DeviceRoot::map(mountPoint);
    while (point.size() > 1 && point.back() == '/') {
        point.pop_back();
    }
    std::error_code error;
    bool unmounted = false;
    if (fs::is_symlink(point, error)) {
        // This removes the link and not the folder behind it, so the medium keeps its files; an
        // empty directory then takes the link's place.
        fs::remove(point, error);
        fs::create_directories(point, error);
        unmounted = true;
    }
    std::string target = mountPoint;
    while (target.size() > 1 && target.back() == '/') {
        target.pop_back();
    }
    const std::string table = DeviceRoot::map("/proc/mounts");
    std::istringstream lines(simulatedStorageReadAll(table));
    std::string line;
    std::string kept;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string source;
        std::string where;
        fields >> source >> where;
        // A matching table line counts as a mount even without a link, so either trace alone makes
        // the call succeed.
        if (where == target) {
            unmounted = true;
        } else {
            kept += line + "\n";
        }
    }
    if (fs::exists(table, error)) {
        simulatedStorageWriteAtomically(table, kept);
    }
    SimulatedBoard::log("storage", "umount", "\"" + mountPoint + "\"", unmounted ? 0 : -1);
    return unmounted;
}

int SimulatedStorage::checkVfat(const std::string &device) {
    int status = 0;
    const std::string image = mediumFolder(device) + ".img";
    std::error_code error;
    if (std::filesystem::exists(image, error)) {
        RealDeviceCommands commands;
        const int code = commands.run("/sbin/fsck.fat", {"-a", image});
        // The exit code moves to the high byte, as in a wait status: 1 becomes 256 and 5 becomes
        // 1280.
        status = code < 0 ? -1 : code * 256;
    } else {
        std::istringstream statuses(
            simulatedStorageReadAll(SimulatedBoard::stateFile("check_status")));
        std::vector<int> scripted;
        int value = 0;
        while (statuses >> value) {
            scripted.push_back(value);
        }
        if (!scripted.empty()) {
            // With "0 256" in the file, the first check answers 0 and the later ones 256. The
            // count is shared by all devices and also rises on checks of an image.
            status = scripted[std::min(checksRun_, scripted.size() - 1)];
        }
    }
    ++checksRun_;
    SimulatedBoard::log("storage", "check", "\"" + device + "\"", status);
    return status;
}

std::string SimulatedStorage::freeSpaceMedium(const std::string &path) {
    const auto below = [&path](std::string point) {
        while (point.size() > 1 && point.back() == '/') {
            point.pop_back();
        }
        // The prefix must end at a path boundary: for /mnt/mmc, /mnt/mmc/a is below it but
        // /mnt/mmcx is not.
        return path.compare(0, point.size(), point) == 0 &&
               (path.size() == point.size() || path[point.size()] == '/');
    };
    if (below(DeviceRoot::sdCardMountPoint())) {
        return "sd";
    }
    if (below(DeviceRoot::flashMountPoint())) {
        return "flash";
    }
    return std::string();
}

int64_t SimulatedStorage::freeBytes(const std::string &path) {
    int64_t result = -1;
    const std::string medium = freeSpaceMedium(path);
    std::ifstream state;
    if (!medium.empty()) {
        state.open(SimulatedBoard::stateFile("free_" + medium));
    }
    long long stated = -1;
    // A missing file, a text that is no number or a negative count falls through to the host's
    // figure.
    if (state.is_open() && (state >> stated) && stated >= 0) {
        result = stated;
    } else {
        struct statvfs info {};
        if (::statvfs(DeviceRoot::map(path).c_str(), &info) == 0) {
            // f_bavail counts fragments open to ordinary users: 1000 of 4096 bytes give 4096000.
            result = static_cast<int64_t>(info.f_bavail) * static_cast<int64_t>(info.f_frsize);
        }
    }
    SimulatedBoard::log("storage", "free", "\"" + path + "\"", result);
    return result;
}
