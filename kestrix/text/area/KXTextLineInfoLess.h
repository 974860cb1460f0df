#ifndef KXTEXTLINEINFOLESS_H
#define KXTEXTLINEINFOLESS_H

#include "KXSharedPtr.h"
#include "KXTextLineInfo.h"

// Orders the line cache by the positions the lines were asked to begin at,
// so that two lines built from one position are one entry.
struct KXTextLineInfoLess {
    bool operator()(const KXSharedPtr<KXTextLineInfo> &a,
                    const KXSharedPtr<KXTextLineInfo> &b) const {
        return a->start.isBefore(b->start);
    }
};

#endif // KXTEXTLINEINFOLESS_H
