#ifndef KXARRAYBASEDSTATISTICS_H
#define KXARRAYBASEDSTATISTICS_H

#include "KXStatistics.h"

// The compact statistics of a language pattern: its items in insertion
// order as the correlation's numbers (a key for the first 3 bytes of each
// sequence, and its frequency cut to 16 bits), so that scoring a text
// against it builds nothing from them.
class KXArrayBasedStatistics : public KXStatistics {
public:
    KXArrayBasedStatistics();
    KXArrayBasedStatistics(std::uint32_t charSequenceSize, std::uint32_t capacity,
                           std::uint32_t volume, std::uint64_t squaresVolume);
    ~KXArrayBasedStatistics() override;

    KXArrayBasedStatistics(const KXArrayBasedStatistics &) = delete;
    KXArrayBasedStatistics &operator=(const KXArrayBasedStatistics &other);

    KXSharedPtr<KXStatisticsItem> begin() const override;
    KXSharedPtr<KXStatisticsItem> end() const override;

    // Dropped once the arrays are full; the volumes are not touched.
    void insert(const KXCharSequence &sequence, std::uint32_t frequency);
    // The same for size bytes at data.
    void insert(const char *data, int size, std::uint32_t frequency);
    // The same for count sequences of 3 bytes, each given as a number
    // (first byte highest), with their frequencies: a pattern's items come
    // this way, a batch at a time.
    void insert(const std::uint32_t *sequences, const std::uint32_t *frequencies,
                std::size_t count);
    // Room for that many items (at most the capacity) before they come.
    void reserve(std::uint32_t items);

    std::uint32_t capacity() const { return myCapacity; }
    std::uint32_t count() const { return myCount; }

    static constexpr std::uint32_t ItemSequenceSize = 3;

protected:
    void calculateVolumes() const override;
    KXSharedPtr<KXStatisticsKeys> ownKeys() const override;

private:
    std::uint32_t myCapacity = 0;
    std::uint32_t myCount = 0;
    bool myHasArrays = false;
    // Grown as items arrive, up to capacity items: a pattern claiming a
    // huge size costs only what it really holds.
    KXSharedPtr<KXStatisticsKeys> myItems;
};

#endif // KXARRAYBASEDSTATISTICS_H
