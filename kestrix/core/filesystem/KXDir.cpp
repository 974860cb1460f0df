/*
 * Keeps a folder's normalised path and derives its name, parent and item paths from it, asking the
 * installed manager where the path splits. Listing items and naming the delimiter are left to
 * subclasses.
 */
#include "KXDir.h"

#include <algorithm>

#include "KXFSManager.h"

KXSharedPtr<KXDir> KXDir::rootDirectory() {
    return KXFSManager::Instance().rootDirectory();
}

KXDir::KXDir(const std::string &path) : myPath(path) {
    KXFSManager::Instance().normalize(myPath);
}

KXDir::~KXDir() = default;

const std::string &KXDir::path() const {
    return myPath;
}

std::string KXDir::name() const {
    // For an archive path this is the last ":", so /m/a.zip:b.zip is named b.zip.
    const int index = KXFSManager::Instance().findLastFileNameDelimiter(myPath);
    return index == -1 ? myPath : myPath.substr(static_cast<std::size_t>(index) + 1);
}

std::string KXDir::parentPath() const {
    return KXFSManager::Instance().parentPath(myPath);
}

std::string KXDir::itemPath(const std::string &itemName) const {
    if (itemName == "..") {
        return parentPath();
    }
    return isRoot() ? myPath + itemName : myPath + delimiter() + itemName;
}

bool KXDir::isRoot() const {
    return myPath == KXFSManager::Instance().rootDirectoryPath();
}

// Makes a full listing on each call.
bool KXDir::hasFile(const std::string &name) {
    std::vector<std::string> names;
    collectFiles(names, true);
    return std::find(names.begin(), names.end(), name) != names.end();
}
