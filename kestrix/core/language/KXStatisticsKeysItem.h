#ifndef KXSTATISTICSKEYSITEM_H
#define KXSTATISTICSKEYSITEM_H

#include "KXStatistics.h"

// An item of statistics that keep their items as keys: the sequence is
// decoded from its key (its length in the top byte) as the walk reaches
// it. The end item holds no key and reads as an empty sequence.
class KXStatisticsKeysItem : public KXStatisticsItem {
public:
    KXStatisticsKeysItem(std::uint32_t index, const KXStatisticsKeys *items);

    KXCharSequence sequence() const override;
    const char *sequenceData() const override { return mySequence; }
    int sequenceSize() const override { return mySize; }
    std::uint32_t frequency() const override;
    void next() override;

private:
    void decode();

    const KXStatisticsKeys *myItems;
    char mySequence[3] = {0, 0, 0};
    int mySize = 0;
};

#endif // KXSTATISTICSKEYSITEM_H
