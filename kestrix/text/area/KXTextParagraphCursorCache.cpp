#include "KXTextParagraphCursorCache.h"

#include <cstddef>
#include <functional>
#include <unordered_map>
#include <utility>

#include "KXTextElementPool.h"
#include "KXTextParagraphCursor.h"

namespace {

using Key = std::pair<const KXTextParagraph *, int>;

struct KeyHash {
    std::size_t operator()(const Key &key) const {
        return std::hash<const void *>()(key.first) ^
               (static_cast<std::size_t>(key.second) * 0x9e3779b97f4a7c15ULL);
    }
};

// Hashed: a page goes through up to a thousand paragraphs, each looked up
// and entered once, and the order of the entries is never asked for.
struct CacheState {
    std::unordered_map<Key, KXWeakPtr<KXTextParagraphCursor>, KeyHash> cursors;
    KXSharedPtr<KXTextParagraphCursor> lastCreated;
};

CacheState &state() {
    // The last-made cursor gives its elements back to the element pool when
    // the cache dies at exit, so the pool must be made first and die last.
    KXTextElementPool::instance();
    static CacheState cache;
    return cache;
}

} // namespace

KXSharedPtr<KXTextParagraphCursor> KXTextParagraphCursorCache::get(const KXTextParagraph *paragraph,
                                                                   int index) {
    CacheState &cache = state();
    auto it = cache.cursors.find({paragraph, index});
    return it == cache.cursors.end() ? KXSharedPtr<KXTextParagraphCursor>() : it->second.lock();
}

void KXTextParagraphCursorCache::put(const KXTextParagraph *paragraph, int index,
                                     const KXSharedPtr<KXTextParagraphCursor> &cursor) {
    CacheState &cache = state();
    cache.cursors[{paragraph, index}] = cursor;
    cache.lastCreated = cursor;
}

void KXTextParagraphCursorCache::clear() {
    CacheState &cache = state();
    cache.cursors.clear();
    cache.lastCreated.reset();
    KXTextParagraphCursor::forgetSharedElements();
}

void KXTextParagraphCursorCache::cleanup() {
    CacheState &cache = state();
    for (auto it = cache.cursors.begin(); it != cache.cursors.end();) {
        if (it->second.expired()) {
            it = cache.cursors.erase(it);
        } else {
            ++it;
        }
    }
}

int KXTextParagraphCursorCache::size() {
    return static_cast<int>(state().cursors.size());
}
