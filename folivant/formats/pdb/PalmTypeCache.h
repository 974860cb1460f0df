#ifndef PALMTYPECACHE_H
#define PALMTYPECACHE_H

#include <cstddef>
#include <string>

#include "KXSharedPtr.h"

// Where the type and creator of known Palm databases are remembered, so
// that a shelf scan need not open every ".pdb" again. Types are kept by the
// file's own normalised path, sizes by the path of the disk file that holds
// it (an archive for a member). The books database keeps them on the device
// (binding every value it is given, never pasting it into SQL); until it is
// installed an in-memory cache serves.
class PalmTypeCache {
public:
    virtual ~PalmTypeCache();

    // "" when nothing is stored for the path.
    virtual std::string readType(const std::string &path) = 0;
    // Inserts or replaces.
    virtual void writeType(const std::string &path, const std::string &type) = 0;
    // False also when no size is stored for the path.
    virtual bool isFileSizeUnchanged(const std::string &physicalPath, std::size_t size) = 0;
    virtual void rememberFileSize(const std::string &physicalPath, std::size_t size) = 0;

    // The cache in use; an in-memory one until another is installed.
    static PalmTypeCache &installed();
    // Null puts a fresh in-memory cache back.
    static void install(KXSharedPtr<PalmTypeCache> cache);
};

#endif // PALMTYPECACHE_H
