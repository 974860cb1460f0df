#include "KXArrayBasedStatistics.h"

#include <algorithm>
#include <cstring>

namespace {

class KXArrayBasedStatisticsItem : public KXStatisticsItem {
public:
    KXArrayBasedStatisticsItem(std::uint32_t index, const unsigned char *sequence,
                               const unsigned char *frequency, std::uint32_t slotSize)
        : KXStatisticsItem(index), mySequence(sequence), myFrequency(frequency),
          mySlotSize(slotSize) {}

    KXCharSequence sequence() const override {
        return KXCharSequence(reinterpret_cast<const char *>(mySequence),
                              KXArrayBasedStatistics::ItemSequenceSize);
    }
    const char *sequenceData() const override { return reinterpret_cast<const char *>(mySequence); }
    int sequenceSize() const override { return KXArrayBasedStatistics::ItemSequenceSize; }
    std::uint32_t frequency() const override {
        return static_cast<std::uint32_t>(myFrequency[0]) |
               (static_cast<std::uint32_t>(myFrequency[1]) << 8);
    }
    void next() override {
        ++myIndex;
        mySequence += mySlotSize;
        myFrequency += 2;
    }

private:
    const unsigned char *mySequence;
    const unsigned char *myFrequency;
    const std::uint32_t mySlotSize;
};

} // namespace

KXArrayBasedStatistics::KXArrayBasedStatistics() = default;

// Each slot is at least 3 bytes wide, so that the 3-byte items never read
// past the array, whatever sequence length a pattern file claims.
std::uint32_t KXArrayBasedStatistics::mySlotSize() const {
    return std::max<std::uint32_t>(myCharSequenceSize, ItemSequenceSize);
}

KXArrayBasedStatistics::KXArrayBasedStatistics(std::uint32_t charSequenceSize,
                                               std::uint32_t capacity, std::uint32_t volume,
                                               std::uint64_t squaresVolume)
    : KXStatistics(charSequenceSize, volume, squaresVolume), myCapacity(capacity),
      myHasArrays(true) {}

KXArrayBasedStatistics::~KXArrayBasedStatistics() = default;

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
    mySequences = other.mySequences;
    myFrequencies = other.myFrequencies;
    return *this;
}

KXSharedPtr<KXStatisticsItem> KXArrayBasedStatistics::begin() const {
    return KXSharedPtr<KXStatisticsItem>(
        new KXArrayBasedStatisticsItem(0, mySequences.data(), myFrequencies.data(), mySlotSize()));
}

KXSharedPtr<KXStatisticsItem> KXArrayBasedStatistics::end() const {
    // The end item is only compared by index; its positions are never read.
    return KXSharedPtr<KXStatisticsItem>(new KXArrayBasedStatisticsItem(
        myCount, mySequences.data(), myFrequencies.data(), mySlotSize()));
}

void KXArrayBasedStatistics::insert(const KXCharSequence &sequence, std::uint32_t frequency) {
    insert(sequence.data(), sequence.size(), frequency);
}

void KXArrayBasedStatistics::reserve(std::uint32_t items) {
    if (!myHasArrays) {
        return;
    }
    const std::size_t count = std::min(items, myCapacity);
    mySequences.reserve(count * mySlotSize());
    myFrequencies.reserve(count * 2);
}

void KXArrayBasedStatistics::insert(const char *data, int size, std::uint32_t frequency) {
    if (!myHasArrays || myCount >= myCapacity) {
        return;
    }
    itemsChanged();
    const std::size_t slotSize = mySlotSize();
    const std::size_t length =
        std::min<std::size_t>(static_cast<std::size_t>(std::max(size, 0)), myCharSequenceSize);
    // Byte by byte into reserved room: a pattern inserts every item this
    // way, nearly always three bytes into a slot of three.
    if (length == ItemSequenceSize && slotSize == ItemSequenceSize) {
        mySequences.push_back(static_cast<unsigned char>(data[0]));
        mySequences.push_back(static_cast<unsigned char>(data[1]));
        mySequences.push_back(static_cast<unsigned char>(data[2]));
    } else {
        for (std::size_t i = 0; i < slotSize; ++i) {
            mySequences.push_back(i < length ? static_cast<unsigned char>(data[i]) : 0);
        }
    }
    myFrequencies.push_back(static_cast<unsigned char>(frequency & 0xff));
    myFrequencies.push_back(static_cast<unsigned char>((frequency >> 8) & 0xff));
    ++myCount;
}

void KXArrayBasedStatistics::calculateVolumes() const {
    myVolume = 0;
    mySquaresVolume = 0;
    for (std::uint32_t i = 0; i < myCount; ++i) {
        const std::uint32_t f = static_cast<std::uint32_t>(myFrequencies[i * 2]) |
                                (static_cast<std::uint32_t>(myFrequencies[i * 2 + 1]) << 8);
        myVolume += f;
        mySquaresVolume += static_cast<std::uint32_t>(f * f);
    }
    myVolumesAreUpToDate = true;
}

void KXArrayBasedStatistics::collectKeys(KXStatisticsKeys &keys) const {
    // Every item is 3 bytes long, at the start of its slot.
    const std::size_t slotSize = mySlotSize();
    keys.keys.resize(myCount);
    keys.frequencies.resize(myCount);
    const unsigned char *sequence = mySequences.data();
    for (std::uint32_t i = 0; i < myCount; ++i, sequence += slotSize) {
        keys.keys[i] = (static_cast<std::uint32_t>(ItemSequenceSize) << 24) |
                       (static_cast<std::uint32_t>(sequence[0]) << 16) |
                       (static_cast<std::uint32_t>(sequence[1]) << 8) | sequence[2];
        keys.frequencies[i] = static_cast<std::uint32_t>(myFrequencies[i * 2]) |
                              (static_cast<std::uint32_t>(myFrequencies[i * 2 + 1]) << 8);
    }
}
