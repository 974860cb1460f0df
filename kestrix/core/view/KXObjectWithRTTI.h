#ifndef KXOBJECTWITHRTTI_H
#define KXOBJECTWITHRTTI_H

#include "KXTypeId.h"

// Base of the objects that tell their kind by an engine type id (views,
// block-tree nodes) instead of the compiler's type information.
class KXObjectWithRTTI {
public:
    static const KXTypeId TYPE_ID; // the root of all type ids

    virtual ~KXObjectWithRTTI() = default;
    virtual const KXTypeId &typeId() const = 0;

    // exact: only the object's own type counts; otherwise any type it
    // descends from counts as well.
    bool isInstanceOf(const KXTypeId &type, bool exact = false) const;
};

#endif // KXOBJECTWITHRTTI_H
