#ifndef KXMAPBASEDSTATISTICS_H
#define KXMAPBASEDSTATISTICS_H

#include <map>

#include "KXStatistics.h"

struct KXCharSequenceLess {
    bool operator()(const KXCharSequence &a, const KXCharSequence &b) const {
        return KXStatistics::compare(a, b) < 0;
    }
};

// The statistics of a text being examined, kept in sequence order.
class KXMapBasedStatistics : public KXStatistics {
public:
    using Dictionary = std::map<KXCharSequence, std::uint32_t, KXCharSequenceLess>;

    KXMapBasedStatistics();
    explicit KXMapBasedStatistics(const Dictionary &dictionary);
    explicit KXMapBasedStatistics(Dictionary &&dictionary);
    KXMapBasedStatistics(const KXMapBasedStatistics &other);
    KXMapBasedStatistics &operator=(const KXMapBasedStatistics &other);
    KXMapBasedStatistics &operator=(KXMapBasedStatistics &&other);

    KXSharedPtr<KXStatisticsItem> begin() const override;
    KXSharedPtr<KXStatisticsItem> end() const override;

    const Dictionary &dictionary() const { return myDictionary; }

    // The n most frequent sequences.
    KXMapBasedStatistics top(std::uint32_t n) const;
    // Divides every frequency so that the largest fits in 16 bits, dropping
    // what would become 0. The volumes are left as they were.
    void scaleToShort();
    // Keeps the sequences both have, each with the sum of both frequencies.
    void retain(const KXMapBasedStatistics &other);

protected:
    void calculateVolumes() const override;
    void collectKeys(KXStatisticsKeys &keys) const override;

private:
    Dictionary myDictionary;
};

#endif // KXMAPBASEDSTATISTICS_H
