#ifndef KXTARHEADERCACHE_H
#define KXTARHEADERCACHE_H

#include <map>
#include <string>
#include <vector>

#include "KXSharedPtr.h"
#include "KXTarHeader.h"
#include "KXUserData.h"

class KXInputStream;

// The regular files of a tar archive, found by walking its headers from
// the first byte. Attached to the archive's stream object, so that every
// member opened and every listing made while that stream lives share one
// walk (which, for a compressed archive, decompresses all of it).
class KXTarHeaderCache : public KXUserData {
public:
    // The cache attached to that stream object, walked on first use.
    static KXSharedPtr<KXTarHeaderCache> cache(const KXSharedPtr<KXInputStream> &stream);

    // Walks the archive at once.
    explicit KXTarHeaderCache(KXInputStream &stream);

    // A copy of the entry's header; an empty name when there is none.
    KXTarHeader header(const std::string &entryName) const;
    // Appends every name, in bytewise order.
    void collectFileNames(std::vector<std::string> &names) const;
    // The walk stopped at a cut-short or damaged header, or at data that
    // runs past the end of the archive. The entries before that point are
    // still there.
    bool isDamaged() const { return myIsDamaged; }

private:
    void walk(KXInputStream &stream);

    std::map<std::string, KXTarHeader> myHeaders;
    bool myIsDamaged = false;
};

#endif // KXTARHEADERCACHE_H
