#include "PalmTypeCache.h"

#include "MemoryPalmTypeCache.h"

namespace {

KXSharedPtr<PalmTypeCache> &current() {
    // Left to die with the process, like the other engine-wide singletons.
    static auto *cache = new KXSharedPtr<PalmTypeCache>(new MemoryPalmTypeCache());
    return *cache;
}

} // namespace

PalmTypeCache::~PalmTypeCache() = default;

PalmTypeCache &PalmTypeCache::installed() {
    return *current();
}

void PalmTypeCache::install(KXSharedPtr<PalmTypeCache> cache) {
    if (cache.isNull()) {
        cache = KXSharedPtr<PalmTypeCache>(new MemoryPalmTypeCache());
    }
    current() = cache;
}
