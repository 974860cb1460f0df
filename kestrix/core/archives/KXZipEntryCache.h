#ifndef KXZIPENTRYCACHE_H
#define KXZIPENTRYCACHE_H

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "KXSharedPtr.h"
#include "KXUserData.h"

class KXInputStream;

// The entries of a zip archive, found by walking its local file headers
// from the first byte (the central directory is not read). Attached to the
// archive's stream object, so that every member opened and every listing
// made while that stream lives share one walk.
class KXZipEntryCache : public KXUserData {
public:
    class Info {
    public:
        // Position of the first data byte in the archive; -1: no such entry.
        long long dataOffset = -1;
        int compressionMethod = 0;
        std::uint32_t compressedSize = 0;
        std::uint32_t uncompressedSize = 0;
        // From the local header, or from the data descriptor after the data
        // when the sizes follow it; unknown when no descriptor was found.
        std::uint32_t crc32 = 0;
        bool crcIsKnown = false;
        // The entry's data runs past the end of the archive, or its end
        // could not be found: what can be read of it is not all of it.
        bool isDamaged = false;
    };

    // The cache attached to that stream object, walked on first use.
    static KXSharedPtr<KXZipEntryCache> cache(const KXSharedPtr<KXInputStream> &stream);

    // Walks the archive at once.
    explicit KXZipEntryCache(KXInputStream &stream);

    // A copy of the entry's record; dataOffset -1 when there is none.
    Info info(const std::string &entryName) const;
    // Appends every entry name, in bytewise order.
    void collectFileNames(std::vector<std::string> &names) const;
    // The walk stopped at something other than the central directory or
    // the end record: a cut-short or damaged archive, or no zip at all.
    // The entries before that point are still there.
    bool isDamaged() const { return myIsDamaged; }

private:
    void walk(KXInputStream &stream);

    std::map<std::string, Info> myEntries;
    bool myIsDamaged = false;
};

#endif // KXZIPENTRYCACHE_H
