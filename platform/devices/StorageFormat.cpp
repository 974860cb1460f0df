/*
 * Chooses between an installed formatter and the simulated default, and makes names fit for a FAT
 * label.
 */
#include "StorageFormat.h"

#include <cstring>

#include "SimulatedStorageFormat.h"

namespace {
StorageFormat *storageFormatInstalled = nullptr;
} // namespace

StorageFormat::~StorageFormat() = default;

std::string StorageFormat::fatVolumeLabel(const std::string &latin1) {
    std::string label = latin1.substr(0, 11);
    for (size_t i = 0; i < label.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(label[i]);
        // Replacement keeps the length, and a space is refused only in front: " My/Card 1" becomes
        // "_My_Card 1".
        if (c < 0x20 || c > 0x7f || std::strchr("?*\"/.:|<>+,;=[]\\", c) != nullptr ||
            (i == 0 && c == ' ')) {
            label[i] = '_';
        }
    }
    return label;
}

StorageFormat &StorageFormat::instance() {
    static SimulatedStorageFormat simulated;
    return storageFormatInstalled ? *storageFormatInstalled : simulated;
}

void StorageFormat::setInstance(StorageFormat *format) {
    storageFormatInstalled = format;
}
