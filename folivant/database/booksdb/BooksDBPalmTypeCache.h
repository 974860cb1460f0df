#ifndef BOOKSDBPALMTYPECACHE_H
#define BOOKSDBPALMTYPECACHE_H

#include "PalmTypeCache.h"

// The Palm type cache kept in the books database (PalmType and Files.size),
// so that it outlives the program run.
class BooksDBPalmTypeCache : public PalmTypeCache {
public:
    std::string readType(const std::string &path) override;
    void writeType(const std::string &path, const std::string &type) override;
    bool isFileSizeUnchanged(const std::string &physicalPath, std::size_t size) override;
    void rememberFileSize(const std::string &physicalPath, std::size_t size) override;
};

#endif // BOOKSDBPALMTYPECACHE_H
