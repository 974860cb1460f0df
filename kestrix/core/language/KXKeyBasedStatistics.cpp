/*
 * Holds a text's keys and counts in one shared set, which take replaces as a whole and the
 * iterators, volume sums and scoring read.
 */
#include "KXKeyBasedStatistics.h"

#include "KXStatisticsKeysItem.h"

KXKeyBasedStatistics::KXKeyBasedStatistics() : myItems(new KXStatisticsKeys()) {}

void KXKeyBasedStatistics::take(std::uint32_t charSequenceSize, std::vector<std::uint32_t> &keys,
                                std::vector<std::uint32_t> &counts) {
    itemsChanged();
    // A new set is built instead of refilling the old one, so a holder of the set returned by
    // ownKeys does not see its items change.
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
    return KXSharedPtr<KXStatisticsItem>(new KXStatisticsKeysItem(0, &*myItems));
}

KXSharedPtr<KXStatisticsItem> KXKeyBasedStatistics::end() const {
    return KXSharedPtr<KXStatisticsItem>(new KXStatisticsKeysItem(count(), &*myItems));
}

void KXKeyBasedStatistics::calculateVolumes() const {
    sumVolumes(myItems->frequencies);
}

KXSharedPtr<KXStatisticsKeys> KXKeyBasedStatistics::ownKeys() const {
    // Sequences have at most three bytes, so each one fits in a key.
    myItems->fits = true;
    return myItems;
}
