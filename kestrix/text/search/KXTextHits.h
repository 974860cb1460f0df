#ifndef KXTEXTHITS_H
#define KXTEXTHITS_H

#include <vector>

#include "KXTextHit.h"

// The queries a text model answers over its hit vector, which is sorted
// after a search (marks are appended unsorted). Each answers no hit where
// there is nothing to answer.
class KXTextHits {
public:
    static KXTextHit first(const std::vector<KXTextHit> &hits);
    static KXTextHit last(const std::vector<KXTextHit> &hits);
    // The last hit that starts strictly before the position.
    static KXTextHit before(const std::vector<KXTextHit> &hits, const KXTextHit &position);
    // The first hit that starts strictly after the position.
    static KXTextHit after(const std::vector<KXTextHit> &hits, const KXTextHit &position);

private:
    KXTextHits() = delete;
};

#endif // KXTEXTHITS_H
