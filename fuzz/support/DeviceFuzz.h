#ifndef DEVICEFUZZ_H
#define DEVICEFUZZ_H

// What the device fuzz targets share: a device root of their own in a fresh
// temporary folder (removed at exit), so that every file a reader meets,
// and every file it may write, stays inside it; inputs cut into the several
// files a reader takes; and files written below that root.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "DeviceRoot.h"

// The folder that stands for the device root during the run.
inline const std::string &deviceFuzzRoot() {
    static std::string root;
    if (root.empty()) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "quillo-fuzz-XXXXXX").string();
        if (::mkdtemp(&pattern[0]) == nullptr) {
            __builtin_trap();
        }
        root = pattern;
        std::atexit([] {
            std::error_code error;
            std::filesystem::remove_all(root, error);
        });
        DeviceRoot::setRoot(root);
    }
    return root;
}

// Writes the bytes to a device path below the fuzz root, making its folders;
// answers the host path.
inline std::string writeDeviceFuzzFile(const std::string &devicePath, const std::string &bytes) {
    deviceFuzzRoot();
    const std::string path = DeviceRoot::map(devicePath);
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    return path;
}

// Empties a device folder below the fuzz root (made when missing).
inline void clearDeviceFuzzFolder(const std::string &deviceFolder) {
    deviceFuzzRoot();
    const std::string path = DeviceRoot::map(deviceFolder);
    std::error_code error;
    std::filesystem::remove_all(path, error);
    std::filesystem::create_directories(path, error);
}

// The input cut at each line "====" into at most count parts; missing parts
// are empty. The seeds hold the separator, so the fuzzer keeps the parts
// apart.
inline std::vector<std::string> deviceFuzzParts(const uint8_t *data, std::size_t size,
                                                std::size_t count) {
    const std::string input(reinterpret_cast<const char *>(data), size);
    const std::string separator = "\n====\n";
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (parts.size() + 1 < count) {
        const std::size_t at = input.find(separator, start);
        if (at == std::string::npos) {
            break;
        }
        parts.push_back(input.substr(start, at - start));
        start = at + separator.size();
    }
    parts.push_back(input.substr(start));
    parts.resize(count);
    return parts;
}

// A failed expectation of a target: the fuzzer reports it as a crash.
// The paths of every file below the fuzz root, folders left out, for the
// targets' checks of what an input may write where.
inline std::vector<std::string> deviceFuzzFiles() {
    std::vector<std::string> files;
    std::error_code error;
    for (auto entry = std::filesystem::recursive_directory_iterator(deviceFuzzRoot(), error);
         entry != std::filesystem::recursive_directory_iterator(); entry.increment(error)) {
        if (error) {
            break;
        }
        if (!entry->is_directory()) {
            files.push_back(entry->path().string());
        }
    }
    return files;
}

inline void deviceFuzzCheck(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

#endif // DEVICEFUZZ_H
