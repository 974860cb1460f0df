#include "KXStatistics.h"

#include <cstring>
#include <limits>

namespace {

// As KXStatistics::compare, on the items' own bytes.
int compareItems(const KXStatisticsItem &a, const KXStatisticsItem &b) {
    const int sizeA = a.sequenceSize();
    const int sizeB = b.sequenceSize();
    if (sizeA != sizeB) {
        return sizeA < sizeB ? -1 : 1;
    }
    return sizeA == 0
               ? 0
               : std::memcmp(a.sequenceData(), b.sequenceData(), static_cast<std::size_t>(sizeA));
}

// The one signed 64-bit quotient that overflows wraps instead of trapping.
std::int64_t wrappingDivide(std::int64_t dividend, std::int64_t divisor) {
    if (divisor == -1 && dividend == std::numeric_limits<std::int64_t>::min()) {
        return dividend;
    }
    return dividend / divisor;
}

} // namespace

KXStatistics::KXStatistics() : KXStatistics(0) {}

KXStatistics::KXStatistics(std::uint32_t charSequenceSize)
    : myCharSequenceSize(charSequenceSize), myVolumesAreUpToDate(true), myVolume(0),
      mySquaresVolume(0) {}

KXStatistics::KXStatistics(std::uint32_t charSequenceSize, std::uint32_t volume,
                           std::uint64_t squaresVolume)
    : myCharSequenceSize(charSequenceSize), myVolumesAreUpToDate(true), myVolume(volume),
      mySquaresVolume(squaresVolume) {}

KXStatistics::~KXStatistics() = default;

std::uint32_t KXStatistics::volume() const {
    if (!myVolumesAreUpToDate) {
        calculateVolumes();
    }
    return myVolume;
}

std::uint64_t KXStatistics::squaresVolume() const {
    if (!myVolumesAreUpToDate) {
        calculateVolumes();
    }
    return mySquaresVolume;
}

int KXStatistics::compare(const KXCharSequence &a, const KXCharSequence &b) {
    if (a.size() != b.size()) {
        return a.size() < b.size() ? -1 : 1;
    }
    if (a.size() == 0) {
        return 0;
    }
    return std::memcmp(a.data(), b.data(), static_cast<std::size_t>(a.size()));
}

std::int32_t KXStatistics::correlation(const KXStatistics &a, const KXStatistics &b) {
    if (&a == &b) {
        return 1000000;
    }
    const std::uint64_t va = a.volume();
    const std::uint64_t vb = b.volume();
    const std::uint64_t sa = a.squaresVolume();
    const std::uint64_t sb = b.squaresVolume();

    std::uint64_t n = 0;
    std::uint64_t products = 0;
    KXSharedPtr<KXStatisticsItem> itA = a.begin();
    KXSharedPtr<KXStatisticsItem> endA = a.end();
    KXSharedPtr<KXStatisticsItem> itB = b.begin();
    KXSharedPtr<KXStatisticsItem> endB = b.end();
    while (*itA != *endA && *itB != *endB) {
        ++n;
        const int order = compareItems(*itA, *itB);
        if (order < 0) {
            itA->next();
        } else if (order > 0) {
            itB->next();
        } else {
            products += static_cast<std::uint32_t>(itA->frequency() * itB->frequency());
            itA->next();
            itB->next();
        }
    }
    n += endA->index() - itA->index();
    n += endB->index() - itB->index();

    // Two's-complement wrapping, as the stored volumes are unsigned.
    const std::int64_t da = static_cast<std::int64_t>(n * sa - va * va);
    const std::int64_t db = static_cast<std::int64_t>(n * sb - vb * vb);
    const std::int64_t nab = static_cast<std::int64_t>(n * products - va * vb);
    if (da == 0 || db == 0) {
        return 0;
    }
    const std::int64_t scaled = static_cast<std::int64_t>(static_cast<std::uint64_t>(nab) * 1000);
    const std::int64_t qb = wrappingDivide(scaled, db);
    const std::int64_t qa = wrappingDivide(scaled, da);
    const std::uint64_t magnitude = static_cast<std::uint64_t>(qb) * static_cast<std::uint64_t>(qa);
    const std::uint64_t result = nab < 0 ? 0 - magnitude : magnitude;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(result));
}
