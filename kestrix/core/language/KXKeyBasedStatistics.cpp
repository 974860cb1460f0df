#include "KXKeyBasedStatistics.h"

namespace {

class KXKeyBasedStatisticsItem : public KXStatisticsItem {
public:
    KXKeyBasedStatisticsItem(std::uint32_t index, const KXStatisticsKeys *items)
        : KXStatisticsItem(index), myItems(items) {
        decode();
    }

    KXCharSequence sequence() const override { return KXCharSequence(mySequence, mySize); }
    const char *sequenceData() const override { return mySequence; }
    int sequenceSize() const override { return mySize; }
    std::uint32_t frequency() const override {
        return myIndex < myItems->frequencies.size() ? myItems->frequencies[myIndex] : 0;
    }
    void next() override {
        ++myIndex;
        decode();
    }

private:
    void decode() {
        const std::uint32_t key = myIndex < myItems->keys.size() ? myItems->keys[myIndex] : 0;
        mySize = static_cast<int>(key >> 24);
        for (int i = 0; i < mySize; ++i) {
            mySequence[i] = static_cast<char>(key >> (8 * (mySize - 1 - i)));
        }
    }

    const KXStatisticsKeys *myItems;
    char mySequence[3] = {0, 0, 0};
    int mySize = 0;
};

} // namespace

KXKeyBasedStatistics::KXKeyBasedStatistics() : myItems(new KXStatisticsKeys()) {}

void KXKeyBasedStatistics::take(std::uint32_t charSequenceSize, std::vector<std::uint32_t> &keys,
                                std::vector<std::uint32_t> &counts) {
    itemsChanged();
    KXSharedPtr<KXStatisticsKeys> items(new KXStatisticsKeys());
    items->keys.swap(keys);
    items->frequencies.swap(counts);
    keys.clear();
    counts.clear();
    myItems = items;
    myCharSequenceSize = charSequenceSize;
    myVolumesAreUpToDate = false;
}

KXSharedPtr<KXStatisticsItem> KXKeyBasedStatistics::begin() const {
    return KXSharedPtr<KXStatisticsItem>(new KXKeyBasedStatisticsItem(0, &*myItems));
}

KXSharedPtr<KXStatisticsItem> KXKeyBasedStatistics::end() const {
    return KXSharedPtr<KXStatisticsItem>(new KXKeyBasedStatisticsItem(count(), &*myItems));
}

void KXKeyBasedStatistics::calculateVolumes() const {
    myVolume = 0;
    mySquaresVolume = 0;
    for (const std::uint32_t f : myItems->frequencies) {
        myVolume += f;
        mySquaresVolume += static_cast<std::uint32_t>(f * f);
    }
    myVolumesAreUpToDate = true;
}

KXSharedPtr<KXStatisticsKeys> KXKeyBasedStatistics::ownKeys() const {
    myItems->fits = true;
    return myItems;
}
