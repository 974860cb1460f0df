#ifndef KXKEYBASEDSTATISTICS_H
#define KXKEYBASEDSTATISTICS_H

#include "KXStatistics.h"

// The statistics of a text being examined as the correlation's numbers:
// its sequences of one to three bytes as ascending keys, each with its
// count. A detection scores one text against up to twenty patterns and
// needs nothing else of it; a tree of byte copies cost more to build and
// free than the scoring.
class KXKeyBasedStatistics : public KXStatistics {
public:
    KXKeyBasedStatistics();

    // Takes the keys, strictly ascending, of sequences of charSequenceSize
    // bytes, and their counts, in place of the items it had, leaving both
    // empty.
    void take(std::uint32_t charSequenceSize, std::vector<std::uint32_t> &keys,
              std::vector<std::uint32_t> &counts);

    KXKeyBasedStatistics(const KXKeyBasedStatistics &) = delete;
    KXKeyBasedStatistics &operator=(const KXKeyBasedStatistics &) = delete;

    KXSharedPtr<KXStatisticsItem> begin() const override;
    KXSharedPtr<KXStatisticsItem> end() const override;

    std::uint32_t count() const { return static_cast<std::uint32_t>(myItems->keys.size()); }

protected:
    void calculateVolumes() const override;
    KXSharedPtr<KXStatisticsKeys> ownKeys() const override;

private:
    KXSharedPtr<KXStatisticsKeys> myItems;
};

#endif // KXKEYBASEDSTATISTICS_H
