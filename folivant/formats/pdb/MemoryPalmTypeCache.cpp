/*
 * Keeps types and file sizes in two separate maps keyed by path; look-ups go through find, so
 * asking about an unknown path adds no entry, while a write replaces the earlier value.
 */
#include "MemoryPalmTypeCache.h"

std::string MemoryPalmTypeCache::readType(const std::string &path) {
    const auto it = myTypes.find(path);
    return it != myTypes.end() ? it->second : std::string();
}

void MemoryPalmTypeCache::writeType(const std::string &path, const std::string &type) {
    myTypes[path] = type;
}

bool MemoryPalmTypeCache::isFileSizeUnchanged(const std::string &physicalPath, std::size_t size) {
    const auto it = mySizes.find(physicalPath);
    return it != mySizes.end() && it->second == size;
}

void MemoryPalmTypeCache::rememberFileSize(const std::string &physicalPath, std::size_t size) {
    mySizes[physicalPath] = size;
}
