/*
 * Keeps sequence counts in an ordered dictionary, the form in which statistics can be cut to the
 * most frequent, scaled and intersected. Iteration, key collection and retain all rely on the
 * dictionary's order. The total and the sum of squares are cached with a flag: calculateVolumes
 * fills them from the entries, and retain computes them while it merges. Copies and moves carry
 * the cached values and the flag along.
 */
#include "KXMapBasedStatistics.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Walks the dictionary by iterator, so the statistics must outlive the item and the entry it
// stands on must not be erased. The item of end() must not be asked for its sequence or frequency.
class KXMapBasedStatisticsItem : public KXStatisticsItem {
public:
    KXMapBasedStatisticsItem(std::uint32_t index,
                             KXMapBasedStatistics::Dictionary::const_iterator position)
        : KXStatisticsItem(index), myPosition(position) {}

    KXCharSequence sequence() const override { return myPosition->first; }
    const char *sequenceData() const override { return myPosition->first.data(); }
    int sequenceSize() const override { return myPosition->first.size(); }
    std::uint32_t frequency() const override { return myPosition->second; }
    void next() override {
        ++myIndex;
        ++myPosition;
    }

private:
    KXMapBasedStatistics::Dictionary::const_iterator myPosition;
};

} // namespace

KXMapBasedStatistics::KXMapBasedStatistics() = default;

// The sequence size is taken from the first key, so all keys are expected to have the same length.
// An empty dictionary keeps the base class's defaults.
KXMapBasedStatistics::KXMapBasedStatistics(const Dictionary &dictionary)
    : myDictionary(dictionary) {
    if (!myDictionary.empty()) {
        myCharSequenceSize = static_cast<std::uint32_t>(myDictionary.begin()->first.size());
        myVolumesAreUpToDate = false;
    }
}

KXMapBasedStatistics::KXMapBasedStatistics(Dictionary &&dictionary)
    : myDictionary(std::move(dictionary)) {
    // The member is examined, not the parameter, whose content has just been moved away.
    if (!myDictionary.empty()) {
        myCharSequenceSize = static_cast<std::uint32_t>(myDictionary.begin()->first.size());
        myVolumesAreUpToDate = false;
    }
}

KXMapBasedStatistics::KXMapBasedStatistics(const KXMapBasedStatistics &other)
    : KXStatistics(other.myCharSequenceSize, other.myVolume, other.mySquaresVolume),
      myDictionary(other.myDictionary) {
    myVolumesAreUpToDate = other.myVolumesAreUpToDate;
}

KXMapBasedStatistics &KXMapBasedStatistics::operator=(const KXMapBasedStatistics &other) {
    // The copy is made in full before the move assignment touches this object, so a failed
    // allocation leaves the old items in place.
    if (this != &other) {
        *this = KXMapBasedStatistics(other);
    }
    return *this;
}

KXMapBasedStatistics &KXMapBasedStatistics::operator=(KXMapBasedStatistics &&other) {
    if (this != &other) {
        itemsChanged();
        myCharSequenceSize = other.myCharSequenceSize;
        myVolumesAreUpToDate = other.myVolumesAreUpToDate;
        myVolume = other.myVolume;
        mySquaresVolume = other.mySquaresVolume;
        myDictionary = std::move(other.myDictionary);
        // A moved-from dictionary has unspecified content, so the source's cached volumes no
        // longer describe it.
        other.itemsChanged();
        other.myVolumesAreUpToDate = false;
    }
    return *this;
}

KXSharedPtr<KXStatisticsItem> KXMapBasedStatistics::begin() const {
    return KXSharedPtr<KXStatisticsItem>(new KXMapBasedStatisticsItem(0, myDictionary.begin()));
}

KXSharedPtr<KXStatisticsItem> KXMapBasedStatistics::end() const {
    return KXSharedPtr<KXStatisticsItem>(new KXMapBasedStatisticsItem(
        static_cast<std::uint32_t>(myDictionary.size()), myDictionary.end()));
}

void KXMapBasedStatistics::calculateVolumes() const {
    myVolume = 0;
    mySquaresVolume = 0;
    for (const auto &entry : myDictionary) {
        myVolume += entry.second;
        // A count of 65535, the upper bound that scaleToShort keeps to, has the square 4294836225,
        // which still fits in 32 bits.
        mySquaresVolume += static_cast<std::uint32_t>(entry.second * entry.second);
    }
    myVolumesAreUpToDate = true;
}

void KXMapBasedStatistics::collectKeys(KXStatisticsKeys &keys) const {
    keys.keys.reserve(myDictionary.size());
    keys.frequencies.reserve(myDictionary.size());
    for (const auto &entry : myDictionary) {
        // Collecting stops at the first entry that appendKey refuses; the keys added before it
        // stay in the set.
        if (!appendKey(keys, entry.first.data(), entry.first.size(), entry.second)) {
            return;
        }
    }
}

// Returns the n most frequent entries as new statistics, or a copy of everything when there are no
// more than n. Which of several equal counts at the cut survive is unspecified, because std::sort
// is not stable.
KXMapBasedStatistics KXMapBasedStatistics::top(std::uint32_t n) const {
    if (myDictionary.empty()) {
        return KXMapBasedStatistics();
    }
    if (myDictionary.size() <= n) {
        return *this;
    }
    std::vector<std::pair<KXCharSequence, std::uint32_t>> pairs(myDictionary.begin(),
                                                                myDictionary.end());
    std::sort(
        pairs.begin(), pairs.end(),
        [](const std::pair<KXCharSequence, std::uint32_t> &a,
           const std::pair<KXCharSequence, std::uint32_t> &b) { return a.second > b.second; });
    Dictionary best;
    // More than n pairs exist here, thanks to the early return above. Inserting them into a
    // dictionary restores the order by sequence.
    for (std::uint32_t i = 0; i < n; ++i) {
        best.insert(pairs[i]);
    }
    return KXMapBasedStatistics(best);
}

void KXMapBasedStatistics::scaleToShort() {
    itemsChanged();
    std::uint32_t largest = 0;
    for (const auto &entry : myDictionary) {
        largest = std::max(largest, entry.second);
    }
    if (largest <= 65535) {
        return;
    }
    // Rounding the divisor up brings the largest count within 16 bits: 200000 / 65535 + 1 is 4,
    // and 200000 becomes 50000.
    const std::uint32_t divisor = largest / 65535 + 1;
    for (auto it = myDictionary.begin(); it != myDictionary.end();) {
        // A count below the divisor would become 0, so the entry is removed. With a divisor of 4,
        // counts of 1 to 3 disappear and 4 becomes 1.
        if (it->second < divisor) {
            it = myDictionary.erase(it);
        } else {
            it->second /= divisor;
            ++it;
        }
    }
}

// Keeps only the sequences that both statistics contain and adds their counts. Retaining an object
// with itself changes nothing; the counts are not doubled.
void KXMapBasedStatistics::retain(const KXMapBasedStatistics &other) {
    if (&other == this) {
        return;
    }
    itemsChanged();
    // Sequences of different lengths cannot match, so the result is empty, and its zero volumes
    // are already correct.
    if (myCharSequenceSize != other.myCharSequenceSize) {
        myCharSequenceSize = 0;
        myVolume = 0;
        mySquaresVolume = 0;
        myVolumesAreUpToDate = true;
        myDictionary.clear();
        return;
    }
    myVolume = 0;
    mySquaresVolume = 0;
    auto mine = myDictionary.begin();
    auto theirs = other.myDictionary.begin();
    // One merge pass over two dictionaries in the same order: the side with the smaller sequence
    // advances, and an entry of this object without a partner is erased. With {ab:2, cd:3} and
    // {cd:4, ef:1}, ab goes, cd becomes 7, the volume is 7 and the squares volume 49.
    while (mine != myDictionary.end() && theirs != other.myDictionary.end()) {
        const int order = compare(mine->first, theirs->first);
        if (order < 0) {
            mine = myDictionary.erase(mine);
        } else if (order > 0) {
            ++theirs;
        } else {
            mine->second += theirs->second;
            myVolume += mine->second;
            mySquaresVolume += static_cast<std::uint32_t>(mine->second * mine->second);
            ++mine;
            ++theirs;
        }
    }
    // Whatever remains here lies after the other's last sequence and has no partner. The range is
    // empty when this dictionary ran out first.
    myDictionary.erase(mine, myDictionary.end());
    myVolumesAreUpToDate = true;
}
