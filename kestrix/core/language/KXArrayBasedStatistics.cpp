/*
 * Keeps a pattern's items as two parallel vectors, keys and 16-bit frequencies, where the same
 * index means the same item. Both inserts pack a sequence into the same key form, and stop adding
 * once the capacity is reached. The base class gets the vectors directly, for its sums through
 * calculateVolumes and for scoring through ownKeys.
 */
#include "KXArrayBasedStatistics.h"

#include <algorithm>

#include "KXStatisticsKeysItem.h"

namespace {

// Packs the fixed length 3 into the top byte and the sequence below it, first byte highest: "abc"
// gives 0x03616263. Going through unsigned char keeps bytes above 127 from spreading their sign
// over the key.
std::uint32_t sequenceKey(const unsigned char *bytes) {
    return (static_cast<std::uint32_t>(KXArrayBasedStatistics::ItemSequenceSize) << 24) |
           (static_cast<std::uint32_t>(bytes[0]) << 16) |
           (static_cast<std::uint32_t>(bytes[1]) << 8) | bytes[2];
}

} // namespace

KXArrayBasedStatistics::KXArrayBasedStatistics() : myItems(new KXStatisticsKeys()) {}

KXArrayBasedStatistics::KXArrayBasedStatistics(std::uint32_t charSequenceSize,
                                               std::uint32_t capacity, std::uint32_t volume,
                                               std::uint64_t squaresVolume)
    : KXStatistics(charSequenceSize, volume, squaresVolume), myCapacity(capacity),
      myHasArrays(true), myItems(new KXStatisticsKeys()) {}

KXArrayBasedStatistics::~KXArrayBasedStatistics() = default;

// Copies the items into this object's own vectors, so later inserts into either object do not
// reach the other. The volumes are not copied but marked as out of date.
KXArrayBasedStatistics &KXArrayBasedStatistics::operator=(const KXArrayBasedStatistics &other) {
    if (this == &other) {
        return *this;
    }
    itemsChanged();
    myCharSequenceSize = other.myCharSequenceSize;
    myCapacity = other.myCapacity;
    myVolumesAreUpToDate = false;
    myHasArrays = other.myHasArrays;
    myCount = other.myCount;
    myItems->keys = other.myItems->keys;
    myItems->frequencies = other.myItems->frequencies;
    return *this;
}

KXSharedPtr<KXStatisticsItem> KXArrayBasedStatistics::begin() const {
    return KXSharedPtr<KXStatisticsItem>(new KXStatisticsKeysItem(0, &*myItems));
}

KXSharedPtr<KXStatisticsItem> KXArrayBasedStatistics::end() const {
    return KXSharedPtr<KXStatisticsItem>(new KXStatisticsKeysItem(myCount, &*myItems));
}

void KXArrayBasedStatistics::insert(const KXCharSequence &sequence, std::uint32_t frequency) {
    insert(sequence.data(), sequence.size(), frequency);
}

void KXArrayBasedStatistics::reserve(std::uint32_t items) {
    if (!myHasArrays) {
        return;
    }
    const std::size_t count = std::min(items, myCapacity);
    myItems->keys.reserve(count);
    myItems->frequencies.reserve(count);
}

void KXArrayBasedStatistics::insert(const char *data, int size, std::uint32_t frequency) {
    // A default-constructed object has no arrays and ignores inserts until it is assigned from one
    // that has them.
    if (!myHasArrays || myCount >= myCapacity) {
        return;
    }
    itemsChanged();
    // The bytes a sequence keeps: at most the statistics' sequence size,
    // zeros after them.
    const std::size_t length = std::min<std::size_t>(
        {static_cast<std::size_t>(std::max(size, 0)), myCharSequenceSize, ItemSequenceSize});
    // A short sequence is padded, yet its key still says 3 bytes: "ab" becomes 0x03616200. A
    // negative size counts as 0.
    unsigned char bytes[ItemSequenceSize] = {0, 0, 0};
    for (std::size_t i = 0; i < length; ++i) {
        bytes[i] = static_cast<unsigned char>(data[i]);
    }
    myItems->keys.push_back(sequenceKey(bytes));
    // Only the low 16 bits are kept, with no clamping: 70000 is stored as 4464.
    myItems->frequencies.push_back(frequency & 0xffff);
    ++myCount;
}

void KXArrayBasedStatistics::insert(const std::uint32_t *sequences,
                                    const std::uint32_t *frequencies, std::size_t count) {
    if (!myHasArrays || myCount >= myCapacity || count == 0) {
        return;
    }
    itemsChanged();
    // The check above ensures that myCount is below myCapacity, so the subtraction cannot wrap. A
    // batch larger than the room left keeps its first items.
    count = std::min<std::size_t>(count, myCapacity - myCount);
    // The bytes past the statistics' sequence size read as zeros, as in
    // the insert of bytes.
    const std::uint32_t kept =
        myCharSequenceSize >= ItemSequenceSize
            ? 0xffffffu
            : (0xffffffu << (8 * (ItemSequenceSize - myCharSequenceSize))) & 0xffffffu;
    // For a sequence size of 2 the mask is 0xffff00, so 0x616263 is stored as 0x03616200. A size
    // of 0 shifts by 24 and leaves a mask of 0.
    const std::uint32_t size = static_cast<std::uint32_t>(ItemSequenceSize) << 24;
    std::vector<std::uint32_t> &keys = myItems->keys;
    std::vector<std::uint32_t> &kept16 = myItems->frequencies;
    const std::size_t at = keys.size();
    keys.resize(at + count);
    kept16.resize(at + count);
    for (std::size_t i = 0; i < count; ++i) {
        keys[at + i] = size | (sequences[i] & kept);
        kept16[at + i] = frequencies[i] & 0xffff;
    }
    myCount += static_cast<std::uint32_t>(count);
}

void KXArrayBasedStatistics::calculateVolumes() const {
    sumVolumes(myItems->frequencies);
}

KXSharedPtr<KXStatisticsKeys> KXArrayBasedStatistics::ownKeys() const {
    // Every item is 3 bytes long, so every key fits.
    myItems->fits = true;
    return myItems;
}
