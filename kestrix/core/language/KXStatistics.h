#ifndef KXSTATISTICS_H
#define KXSTATISTICS_H

#include <cstdint>
#include <vector>

#include "KXCharSequence.h"
#include "KXSharedPtr.h"

// Walks the sequences of one statistics in sequence order. Two items stand
// at the same place when their indices are equal.
class KXStatisticsItem {
public:
    explicit KXStatisticsItem(std::uint32_t index) : myIndex(index) {}
    virtual ~KXStatisticsItem() = default;

    virtual KXCharSequence sequence() const = 0;
    // The same bytes without a copy, valid until the item moves on: the
    // correlation walks thousands of items a pattern.
    virtual const char *sequenceData() const = 0;
    virtual int sequenceSize() const = 0;
    virtual std::uint32_t frequency() const = 0;
    virtual void next() = 0;

    std::uint32_t index() const { return myIndex; }
    bool operator==(const KXStatisticsItem &other) const { return myIndex == other.myIndex; }
    bool operator!=(const KXStatisticsItem &other) const { return myIndex != other.myIndex; }

protected:
    std::uint32_t myIndex;
};

// The items of a statistics in walk order as plain numbers: a key a
// sequence (its length in the top byte, its bytes below, first byte
// highest, so that keys order as sequences do) and its frequency. Only
// sequences of at most 3 bytes fit; `fits` says whether all did.
struct KXStatisticsKeys {
    std::vector<std::uint32_t> keys;
    std::vector<std::uint32_t> frequencies;
    bool fits = true;
    // Strictly ascending keys (no sequence twice) are also found by hash:
    // slots hold an index + 1, 0 when free. They are made by the first
    // find: the first short text scored against these keys searches them
    // instead (a single detection need not hash twenty patterns), a second
    // one finds them by hash (a library scan scores thousands).
    bool ascending = true;
    mutable std::vector<std::uint32_t> hashSlots;
    mutable bool searched = false;

    // The index of the key, or -1; both only for ascending keys.
    long find(std::uint32_t key) const;
    long search(std::uint32_t key) const;
};

// Counts of byte sequences of one length, with the cached sums the
// correlation needs.
class KXStatistics {
public:
    KXStatistics();
    explicit KXStatistics(std::uint32_t charSequenceSize);
    KXStatistics(std::uint32_t charSequenceSize, std::uint32_t volume, std::uint64_t squaresVolume);
    virtual ~KXStatistics();

    virtual KXSharedPtr<KXStatisticsItem> begin() const = 0;
    virtual KXSharedPtr<KXStatisticsItem> end() const = 0;

    std::uint32_t charSequenceSize() const { return myCharSequenceSize; }
    std::uint32_t volume() const;
    std::uint64_t squaresVolume() const;
    // Made on first use and kept until the items change: a detection
    // correlates one text with twenty patterns, and a pattern with every
    // text of a library scan.
    const KXStatisticsKeys &keys() const;

    // From -1,000,000 to 1,000,000; about sign(r) * r^2 * 1,000,000 for the
    // Pearson r of the two frequency vectors.
    static std::int32_t correlation(const KXStatistics &a, const KXStatistics &b);

    // Sequence order: shorter first, then unsigned bytes.
    static int compare(const KXCharSequence &a, const KXCharSequence &b);

protected:
    virtual void calculateVolumes() const = 0;
    // The keys of the items in walk order, into empty keys; `fits` and
    // `ascending` are left to the caller.
    virtual void collectKeys(KXStatisticsKeys &keys) const;
    // Statistics that keep their items as keys give them here (their
    // `fits` set, `ascending` and the hash slots left to keys()); null
    // for the others, whose keys are collected.
    virtual KXSharedPtr<KXStatisticsKeys> ownKeys() const;
    // Adds one item to keys; false, with `fits` cleared, for a sequence
    // too long for a key.
    static bool appendKey(KXStatisticsKeys &keys, const char *data, int size,
                          std::uint32_t frequency);
    // The volumes of these frequencies, marked up to date.
    void sumVolumes(const std::vector<std::uint32_t> &frequencies) const;
    // Every change of the items calls this.
    void itemsChanged() {
        if (!myKeys.isNull()) {
            myKeys.reset();
        }
    }

    std::uint32_t myCharSequenceSize;
    mutable bool myVolumesAreUpToDate;
    mutable std::uint32_t myVolume;
    mutable std::uint64_t mySquaresVolume;

private:
    mutable KXSharedPtr<KXStatisticsKeys> myKeys;
};

#endif // KXSTATISTICS_H
