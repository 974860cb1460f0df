/*
 * Answers hit queries by position with binary searches, which need the vector in ascending order;
 * a default hit stands for no answer.
 */
#include "KXTextHits.h"

#include <algorithm>

KXTextHit KXTextHits::first(const std::vector<KXTextHit> &hits) {
    return hits.empty() ? KXTextHit() : hits.front();
}

KXTextHit KXTextHits::last(const std::vector<KXTextHit> &hits) {
    return hits.empty() ? KXTextHit() : hits.back();
}

KXTextHit KXTextHits::before(const std::vector<KXTextHit> &hits, const KXTextHit &position) {
    if (hits.empty()) {
        return KXTextHit();
    }
    auto it = std::lower_bound(hits.begin(), hits.end(), position);
    // Past the last hit there is nothing to compare, so step back to it. With hits at 3, 7 and 9,
    // position 20 answers 9 here, while position 7 stops at 7 and answers 3 below.
    if (it == hits.end()) {
        --it;
    }
    if (*it < position) {
        return *it;
    }
    if (it == hits.begin()) {
        return KXTextHit();
    }
    return *(it - 1);
}

KXTextHit KXTextHits::after(const std::vector<KXTextHit> &hits, const KXTextHit &position) {
    const auto it = std::upper_bound(hits.begin(), hits.end(), position);
    return it == hits.end() ? KXTextHit() : *it;
}
