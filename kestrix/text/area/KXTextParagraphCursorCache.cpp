#include "KXTextParagraphCursorCache.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "KXTextParagraphCursor.h"

namespace {

struct CachedCursor {
    // Null in a free slot.
    const KXTextParagraph *paragraph = nullptr;
    int index = 0;
    KXWeakPtr<KXTextParagraphCursor> cursor;
};

// An open table, at most five eighths full, probed onward from the slot of an
// index: a page goes through up to a thousand paragraphs, each looked up
// and entered once and gone with the page. Slots in one block cost no
// allocation an entry nor a walk through scattered nodes, and a cursor
// that dies takes its entry out, so no sweep goes through them all.
struct CacheState {
    std::vector<CachedCursor> table;
    std::size_t used = 0;
    // No entry has a higher index: a page laid out forward asks for the
    // paragraph after every cached one, known missing at one comparison.
    int highest = -1;
    KXSharedPtr<KXTextParagraphCursor> lastCreated;

    std::size_t home(int index) const {
        const std::uint64_t key = static_cast<std::uint32_t>(index);
        return static_cast<std::size_t>((key * 0x9e3779b97f4a7c15ULL) >> 20) & (table.size() - 1);
    }
    std::size_t next(std::size_t slot) const { return (slot + 1) & (table.size() - 1); }

    // The entry's slot, or the free slot where it would go.
    std::size_t slotOf(const KXTextParagraph *paragraph, int index) const {
        std::size_t slot = home(index);
        while (table[slot].paragraph != nullptr &&
               (table[slot].paragraph != paragraph || table[slot].index != index)) {
            slot = next(slot);
        }
        return slot;
    }

    void grow() {
        std::vector<CachedCursor> old;
        old.swap(table);
        table.resize(std::max<std::size_t>(64, old.size() * 2));
        for (const CachedCursor &entry : old) {
            if (entry.paragraph != nullptr) {
                table[slotOf(entry.paragraph, entry.index)] = entry;
            }
        }
    }

    // Empties the slot and moves back the entries after it that were put
    // past it, so that every entry stays reachable from its index's slot.
    void erase(std::size_t slot) {
        std::size_t hole = slot;
        for (std::size_t at = next(hole); table[at].paragraph != nullptr; at = next(at)) {
            const std::size_t wanted = home(table[at].index);
            // The entry stays when its own slot lies after the hole, up to
            // where it is, going round the end of the table.
            const bool stays =
                hole <= at ? (hole < wanted && wanted <= at) : (hole < wanted || wanted <= at);
            if (!stays) {
                table[hole] = table[at];
                hole = at;
            }
        }
        table[hole] = CachedCursor();
        --used;
    }
};

CacheState &state() {
    // Never destroyed: cursors held by other static objects die at exit
    // and take their entries out of it.
    static CacheState *const cache = new CacheState;
    return *cache;
}

} // namespace

KXSharedPtr<KXTextParagraphCursor> KXTextParagraphCursorCache::get(const KXTextParagraph *paragraph,
                                                                   int index) {
    const CacheState &cache = state();
    if (cache.used == 0 || index > cache.highest) {
        return KXSharedPtr<KXTextParagraphCursor>();
    }
    const CachedCursor &slot = cache.table[cache.slotOf(paragraph, index)];
    return slot.paragraph == nullptr ? KXSharedPtr<KXTextParagraphCursor>() : slot.cursor.lock();
}

void KXTextParagraphCursorCache::put(const KXTextParagraph *paragraph, int index,
                                     const KXSharedPtr<KXTextParagraphCursor> &cursor) {
    CacheState &cache = state();
    if ((cache.used + 1) * 8 > cache.table.size() * 5) {
        cache.grow();
    }
    CachedCursor &slot = cache.table[cache.slotOf(paragraph, index)];
    if (slot.paragraph == nullptr) {
        slot.paragraph = paragraph;
        slot.index = index;
        ++cache.used;
        cache.highest = std::max(cache.highest, index);
    }
    slot.cursor = cursor;
    // The cursor made before may die here and take its entry out.
    cache.lastCreated = cursor;
}

void KXTextParagraphCursorCache::clear() {
    CacheState &cache = state();
    cache.table.clear();
    cache.used = 0;
    cache.highest = -1;
    cache.lastCreated.reset();
    KXTextParagraphCursor::forgetSharedElements();
}

void KXTextParagraphCursorCache::forget(int index) {
    CacheState &cache = state();
    if (cache.used == 0) {
        return;
    }
    // Entries go with their cursors: the one of this index whose cursor is
    // gone is the dying cursor's.
    for (std::size_t slot = cache.home(index); cache.table[slot].paragraph != nullptr;
         slot = cache.next(slot)) {
        if (cache.table[slot].index == index && cache.table[slot].cursor.expired()) {
            cache.erase(slot);
            return;
        }
    }
}

int KXTextParagraphCursorCache::size() {
    return static_cast<int>(state().used);
}
