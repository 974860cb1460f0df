#include "KXTarDir.h"

#include "KXFile.h"
#include "KXInputStream.h"
#include "KXTarHeaderCache.h"

KXTarDir::KXTarDir(const std::string &path) : KXArchiveDir(path) {}

void KXTarDir::collectFiles(std::vector<std::string> &names, bool) {
    // Through the shared stream of the archive, so a listing made while
    // someone holds that stream reuses its walk.
    const KXSharedPtr<KXInputStream> stream = KXFile(path()).openInputStream();
    if (stream.isNull()) {
        myIsDamaged = true;
        return;
    }
    const KXSharedPtr<KXTarHeaderCache> cache = KXTarHeaderCache::cache(stream);
    cache->collectFileNames(names);
    myIsDamaged = cache->isDamaged();
}
