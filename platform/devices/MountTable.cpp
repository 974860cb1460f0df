#include "MountTable.h"

#include <fstream>
#include <iterator>
#include <sstream>

#include "DeviceRoot.h"

namespace {

std::string mountTableDecode(const std::string &field) {
    std::string out;
    for (std::string::size_type i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size() && field[i + 1] >= '0' &&
            field[i + 1] <= '3' && field[i + 2] >= '0' && field[i + 2] <= '7' &&
            field[i + 3] >= '0' && field[i + 3] <= '7') {
            out += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 +
                                     (field[i + 3] - '0'));
            i += 3;
        } else {
            out += field[i];
        }
    }
    return out;
}

std::string mountTableWithoutSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    return path;
}

} // namespace

std::string MountTable::deviceMountedOn(const std::string &mountPoint) {
    std::ifstream in(DeviceRoot::map("/proc/mounts"), std::ios::binary);
    if (!in) {
        return std::string();
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return deviceMountedOn(text, mountPoint);
}

std::string MountTable::deviceMountedOn(const std::string &tableText,
                                        const std::string &mountPoint) {
    const std::string wanted = mountTableWithoutSlash(mountPoint);
    std::istringstream lines(tableText);
    std::string line;
    std::string device;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string source;
        std::string target;
        if (fields >> source >> target &&
            mountTableWithoutSlash(mountTableDecode(target)) == wanted) {
            device = mountTableDecode(source);
        }
    }
    return device;
}
