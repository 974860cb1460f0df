#include "KXZipDir.h"

#include "KXFile.h"
#include "KXInputStream.h"
#include "KXZipEntryCache.h"

KXZipDir::KXZipDir(const std::string &path) : KXArchiveDir(path) {}

void KXZipDir::collectFiles(std::vector<std::string> &names, bool) {
    // Through the shared stream of the archive, so a listing made while
    // someone holds that stream reuses its walk.
    const KXSharedPtr<KXInputStream> stream = KXFile(path()).openInputStream();
    if (stream.isNull()) {
        myIsDamaged = true;
        return;
    }
    const KXSharedPtr<KXZipEntryCache> cache = KXZipEntryCache::cache(stream);
    cache->collectFileNames(names);
    myIsDamaged = cache->isDamaged();
}

bool KXZipDir::hasFile(const std::string &name) {
    const KXSharedPtr<KXInputStream> stream = KXFile(path()).openInputStream();
    if (stream.isNull()) {
        myIsDamaged = true;
        return false;
    }
    const KXSharedPtr<KXZipEntryCache> cache = KXZipEntryCache::cache(stream);
    myIsDamaged = cache->isDamaged();
    return cache->info(name).dataOffset >= 0;
}
