#include "BooksDBPalmTypeCache.h"

#include <climits>

#include "BooksDB.h"

std::string BooksDBPalmTypeCache::readType(const std::string &path) {
    return BooksDB::instance().readPdbType(path);
}

void BooksDBPalmTypeCache::writeType(const std::string &path, const std::string &type) {
    BooksDB::instance().writePdbType(path, type);
}

bool BooksDBPalmTypeCache::isFileSizeUnchanged(const std::string &physicalPath, std::size_t size) {
    // Files.size holds a 32-bit integer: a larger file is never taken as
    // unchanged.
    if (size > static_cast<std::size_t>(INT_MAX)) {
        return false;
    }
    return BooksDB::instance().readFileSize(physicalPath) == static_cast<int>(size);
}

void BooksDBPalmTypeCache::rememberFileSize(const std::string &physicalPath, std::size_t size) {
    BooksDB::instance().writeFileSize(
        physicalPath, size > static_cast<std::size_t>(INT_MAX) ? -1 : static_cast<int>(size));
}
