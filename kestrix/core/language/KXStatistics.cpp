/*
 * Scores how alike two sets of byte-sequence counts are, as a signed squared correlation in whole
 * numbers. The correlation fetches both volumes and both sides' packed keys, then sums the
 * products in one of three ways: lookups in the longer side, a merge of numbers, or a merge of
 * items when a sequence is too long for a key. Volumes and keys are made on demand inside const
 * methods and cached in mutable members, so a change of the items has to drop the keys and clear
 * the volumes flag, or later scores use old counts.
 */
#include "KXStatistics.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

// A side this many times shorter than the other is searched for in it.
const std::size_t SearchFactor = 16;

// As KXStatistics::compare, on the items' own bytes.
int compareItems(const KXStatisticsItem &a, const KXStatisticsItem &b) {
    const int sizeA = a.sequenceSize();
    const int sizeB = b.sequenceSize();
    if (sizeA != sizeB) {
        return sizeA < sizeB ? -1 : 1;
    }
    // memcmp compares unsigned bytes, so 0x80 sorts after 0x7F. Two empty items are equal without
    // their data pointers being looked at.
    return sizeA == 0
               ? 0
               : std::memcmp(a.sequenceData(), b.sequenceData(), static_cast<std::size_t>(sizeA));
}

// The one signed 64-bit quotient that overflows wraps instead of trapping.
std::int64_t wrappingDivide(std::int64_t dividend, std::int64_t divisor) {
    // The smallest value divided by -1 has no 64-bit result, and the division would be undefined
    // behaviour.
    if (divisor == -1 && dividend == std::numeric_limits<std::int64_t>::min()) {
        return dividend;
    }
    return dividend / divisor;
}

// The mask must be a power of two minus one, so that the slot stays inside the table. The product
// wraps at 32 bits.
std::size_t keySlot(std::uint32_t key, std::size_t mask) {
    return static_cast<std::size_t>((key * 2654435761u) >> 7) & mask;
}

// Open addressing with linear probing. The table size is a power of two at least twice the key
// count: 20 keys take it from 16 through 32 to 64. At least half the slots therefore stay free,
// which is what ends the probe loops here and in find.
void fillSlots(const KXStatisticsKeys &keys) {
    std::size_t size = 16;
    while (size < keys.keys.size() * 2) {
        size *= 2;
    }
    keys.hashSlots.assign(size, 0);
    const std::size_t mask = size - 1;
    for (std::size_t i = 0; i < keys.keys.size(); ++i) {
        std::size_t slot = keySlot(keys.keys[i], mask);
        while (keys.hashSlots[slot] != 0) {
            slot = (slot + 1) & mask;
        }
        keys.hashSlots[slot] = static_cast<std::uint32_t>(i + 1);
    }
}

} // namespace

// A binary search, right only on ascending keys; it works without the hash slots.
long KXStatisticsKeys::search(std::uint32_t key) const {
    const auto found = std::lower_bound(keys.begin(), keys.end(), key);
    return found != keys.end() && *found == key ? static_cast<long>(found - keys.begin()) : -1;
}

long KXStatisticsKeys::find(std::uint32_t key) const {
    if (hashSlots.empty()) {
        fillSlots(*this);
    }
    const std::size_t mask = hashSlots.size() - 1;
    // Probes in the order fillSlots used, so reaching a free slot proves that the key is absent.
    for (std::size_t slot = keySlot(key, mask);; slot = (slot + 1) & mask) {
        const std::uint32_t entry = hashSlots[slot];
        if (entry == 0) {
            return -1;
        }
        if (keys[entry - 1] == key) {
            return static_cast<long>(entry - 1);
        }
    }
}

KXStatistics::KXStatistics() : KXStatistics(0) {}

KXStatistics::KXStatistics(std::uint32_t charSequenceSize)
    : myCharSequenceSize(charSequenceSize), myVolumesAreUpToDate(true), myVolume(0),
      mySquaresVolume(0) {}

// Takes known sums as given and marks them current, so calculateVolumes is not run until the flag
// is cleared.
KXStatistics::KXStatistics(std::uint32_t charSequenceSize, std::uint32_t volume,
                           std::uint64_t squaresVolume)
    : myCharSequenceSize(charSequenceSize), myVolumesAreUpToDate(true), myVolume(volume),
      mySquaresVolume(squaresVolume) {}

KXStatistics::~KXStatistics() = default;

std::uint32_t KXStatistics::volume() const {
    if (!myVolumesAreUpToDate) {
        // The override has to store both sums in the mutable members, as nothing is returned here.
        calculateVolumes();
    }
    return myVolume;
}

std::uint64_t KXStatistics::squaresVolume() const {
    if (!myVolumesAreUpToDate) {
        calculateVolumes();
    }
    return mySquaresVolume;
}

bool KXStatistics::appendKey(KXStatisticsKeys &keys, const char *data, int size,
                             std::uint32_t frequency) {
    if (size < 0 || size > 3) {
        keys.fits = false;
        return false;
    }
    // Read as unsigned, since a signed char from 0x80 up would extend its sign over the bytes
    // already shifted in.
    const unsigned char *bytes = reinterpret_cast<const unsigned char *>(data);
    std::uint32_t key = 0;
    for (int i = 0; i < size; ++i) {
        key = (key << 8) | bytes[i];
    }
    // The bytes 0x61 0x62 give 0x02006162, and an empty sequence gives 0.
    keys.keys.push_back(key | static_cast<std::uint32_t>(size) << 24);
    keys.frequencies.push_back(frequency);
    return true;
}

void KXStatistics::collectKeys(KXStatisticsKeys &keys) const {
    KXSharedPtr<KXStatisticsItem> item = begin();
    KXSharedPtr<KXStatisticsItem> last = end();
    for (; *item != *last; item->next()) {
        if (!appendKey(keys, item->sequenceData(), item->sequenceSize(), item->frequency())) {
            // Leaves a partial list, which keys() empties once it sees `fits` cleared.
            return;
        }
    }
}

KXSharedPtr<KXStatisticsKeys> KXStatistics::ownKeys() const {
    return KXSharedPtr<KXStatisticsKeys>();
}

const KXStatisticsKeys &KXStatistics::keys() const {
    if (!myKeys.isNull()) {
        return *myKeys;
    }
    KXSharedPtr<KXStatisticsKeys> made = ownKeys();
    if (!made.isNull()) {
        // Items may have come since these keys were last looked at.
        made->ascending = true;
        // Slots filled earlier may point at indices that now hold other keys.
        made->hashSlots.clear();
        made->searched = false;
    } else {
        made = KXSharedPtr<KXStatisticsKeys>(new KXStatisticsKeys());
        collectKeys(*made);
    }
    if (!made->fits) {
        made->keys.clear();
        made->frequencies.clear();
    } else {
        // Equal neighbours clear the flag too, which sends the correlation to the merge instead of
        // the lookups.
        for (std::size_t i = 1; i < made->keys.size() && made->ascending; ++i) {
            made->ascending = made->keys[i - 1] < made->keys[i];
        }
    }
    myKeys = made;
    return *myKeys;
}

int KXStatistics::compare(const KXCharSequence &a, const KXCharSequence &b) {
    if (a.size() != b.size()) {
        return a.size() < b.size() ? -1 : 1;
    }
    if (a.size() == 0) {
        return 0;
    }
    return std::memcmp(a.data(), b.data(), static_cast<std::size_t>(a.size()));
}

// With n the number of distinct sequences on both sides together, a sequence missing from one side
// counts as 0 there. For counts 1, 2, 3 against 1, 3, 2: n is 3, da and db are 3 * 14 - 36 = 6,
// and nab is 3 * 13 - 36 = 3. Both quotients are 3000 / 6 = 500, and the result is 250,000, which
// is r = 0.5 squared.
std::int32_t KXStatistics::correlation(const KXStatistics &a, const KXStatistics &b) {
    if (&a == &b) {
        return 1000000;
    }
    const std::uint64_t va = a.volume();
    const std::uint64_t vb = b.volume();
    const std::uint64_t sa = a.squaresVolume();
    const std::uint64_t sb = b.squaresVolume();

    std::uint64_t n = 0;
    std::uint64_t products = 0;
    const KXStatisticsKeys &keysA = a.keys();
    const KXStatisticsKeys &keysB = b.keys();
    if (keysA.fits && keysB.fits && keysA.ascending && keysB.ascending) {
        // With no key twice on either side the merge below takes one step
        // a key of either side, one for a key of both: the shorter side
        // looked up in the longer gives the same sums.
        const bool aShorter = keysA.keys.size() <= keysB.keys.size();
        const KXStatisticsKeys &shorter = aShorter ? keysA : keysB;
        const KXStatisticsKeys &longer = aShorter ? keysB : keysA;
        // A few keys are searched for, once: hashing every key of a large
        // pattern costs more than the searches of one short text, less
        // than those of many.
        const bool hashed = !longer.hashSlots.empty() || longer.searched ||
                            shorter.keys.size() * SearchFactor >= longer.keys.size();
        // Set after the choice is made, so that it affects the next call. Against 1,600 keys, a
        // first text of 99 keys is searched for and one of 100 is hashed.
        longer.searched = true;
        std::uint64_t common = 0;
        for (std::size_t i = 0; i < shorter.keys.size(); ++i) {
            const long found =
                hashed ? longer.find(shorter.keys[i]) : longer.search(shorter.keys[i]);
            if (found >= 0) {
                ++common;
                // Products are kept to 32 bits in all three branches, as the squares in sumVolumes
                // are, so the branches agree.
                products += static_cast<std::uint32_t>(
                    shorter.frequencies[i] * longer.frequencies[static_cast<std::size_t>(found)]);
            }
        }
        // Common keys are in both sizes but count once: 5 and 7 keys with 2 in common make 10.
        n = keysA.keys.size() + keysB.keys.size() - common;
    } else if (keysA.fits && keysB.fits) {
        // The same merge as below, on numbers: no item objects, no calls.
        const std::size_t sizeA = keysA.keys.size();
        const std::size_t sizeB = keysB.keys.size();
        const std::uint32_t *ka = keysA.keys.data();
        const std::uint32_t *kb = keysB.keys.data();
        std::size_t i = 0;
        std::size_t j = 0;
        while (i < sizeA && j < sizeB) {
            ++n;
            if (ka[i] < kb[j]) {
                ++i;
            } else if (ka[i] > kb[j]) {
                ++j;
            } else {
                products += static_cast<std::uint32_t>(keysA.frequencies[i] * keysB.frequencies[j]);
                ++i;
                ++j;
            }
        }
        // What is left on one side has no partner: it raises n but adds no product.
        n += (sizeA - i) + (sizeB - j);
    } else {
        KXSharedPtr<KXStatisticsItem> itA = a.begin();
        KXSharedPtr<KXStatisticsItem> endA = a.end();
        KXSharedPtr<KXStatisticsItem> itB = b.begin();
        KXSharedPtr<KXStatisticsItem> endB = b.end();
        while (*itA != *endA && *itB != *endB) {
            ++n;
            const int order = compareItems(*itA, *itB);
            if (order < 0) {
                itA->next();
            } else if (order > 0) {
                itB->next();
            } else {
                products += static_cast<std::uint32_t>(itA->frequency() * itB->frequency());
                itA->next();
                itB->next();
            }
        }
        // Indices give the number of remaining items without walking them.
        n += endA->index() - itA->index();
        n += endB->index() - itB->index();
    }

    // Two's-complement wrapping, as the stored volumes are unsigned.
    const std::int64_t da = static_cast<std::int64_t>(n * sa - va * va);
    const std::int64_t db = static_cast<std::int64_t>(n * sb - vb * vb);
    const std::int64_t nab = static_cast<std::int64_t>(n * products - va * vb);
    // A zero spread means equal counts throughout, as when both sides hold just the same single
    // sequence, or nothing at all. There is no correlation to divide out then.
    if (da == 0 || db == 0) {
        return 0;
    }
    // Each quotient carries a factor of 1000, which together make the 1,000,000 scale. Both
    // divisions truncate towards zero.
    const std::int64_t scaled = static_cast<std::int64_t>(static_cast<std::uint64_t>(nab) * 1000);
    const std::int64_t qb = wrappingDivide(scaled, db);
    const std::int64_t qa = wrappingDivide(scaled, da);
    const std::uint64_t magnitude = static_cast<std::uint64_t>(qb) * static_cast<std::uint64_t>(qa);
    // Squaring loses the sign of nab, so it is put back here.
    const std::uint64_t result = nab < 0 ? 0 - magnitude : magnitude;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(result));
}

void KXStatistics::sumVolumes(const std::vector<std::uint32_t> &frequencies) const {
    myVolume = 0;
    mySquaresVolume = 0;
    for (const std::uint32_t f : frequencies) {
        myVolume += f;
        mySquaresVolume += static_cast<std::uint32_t>(f * f);
    }
    myVolumesAreUpToDate = true;
}
