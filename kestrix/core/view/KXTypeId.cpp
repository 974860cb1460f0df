/*
 * Walks the parent chain to its null end, comparing addresses only.
 */
#include "KXTypeId.h"

bool KXTypeId::isSubtypeOf(const KXTypeId &type) const {
    for (const KXTypeId *id = this; id != nullptr; id = id->parent) {
        if (id == &type) {
            return true;
        }
    }
    return false;
}
