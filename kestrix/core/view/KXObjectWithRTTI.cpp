/*
 * Tests an object's kind by type id identity or ancestry.
 */
#include "KXObjectWithRTTI.h"

const KXTypeId KXObjectWithRTTI::TYPE_ID(nullptr);

bool KXObjectWithRTTI::isInstanceOf(const KXTypeId &type, bool exact) const {
    return exact ? &typeId() == &type : typeId().isSubtypeOf(type);
}
