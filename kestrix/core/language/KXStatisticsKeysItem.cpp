/*
 * Steps through packed keys by index, unpacking each key into a small buffer on arrival.
 */
#include "KXStatisticsKeysItem.h"

KXStatisticsKeysItem::KXStatisticsKeysItem(std::uint32_t index, const KXStatisticsKeys *items)
    : KXStatisticsItem(index), myItems(items) {
    decode();
}

KXCharSequence KXStatisticsKeysItem::sequence() const {
    return KXCharSequence(mySequence, mySize);
}

std::uint32_t KXStatisticsKeysItem::frequency() const {
    // The end item, one past the last key, reads as frequency 0.
    return myIndex < myItems->frequencies.size() ? myItems->frequencies[myIndex] : 0;
}

void KXStatisticsKeysItem::next() {
    ++myIndex;
    decode();
}

void KXStatisticsKeysItem::decode() {
    const std::uint32_t key = myIndex < myItems->keys.size() ? myItems->keys[myIndex] : 0;
    mySize = static_cast<int>(key >> 24);
    for (int i = 0; i < mySize; ++i) {
        // Key 0x02006162 is shifted by 8, then 0, giving 0x61 and 0x62.
        mySequence[i] = static_cast<char>(key >> (8 * (mySize - 1 - i)));
    }
}
