#ifndef MEMORYPALMTYPECACHE_H
#define MEMORYPALMTYPECACHE_H

#include <cstddef>
#include <map>
#include <string>

#include "PalmTypeCache.h"

// The type cache of a process without a books database: forgotten at exit.
class MemoryPalmTypeCache : public PalmTypeCache {
public:
    std::string readType(const std::string &path) override;
    void writeType(const std::string &path, const std::string &type) override;
    bool isFileSizeUnchanged(const std::string &physicalPath, std::size_t size) override;
    void rememberFileSize(const std::string &physicalPath, std::size_t size) override;

private:
    std::map<std::string, std::string> myTypes;
    std::map<std::string, std::size_t> mySizes;
};

#endif // MEMORYPALMTYPECACHE_H
