#include "KXSimpleStringOptionEntry.h"

#include "KXStringOption.h"

std::string KXSimpleStringOptionEntry::initialValue() const {
    return myOption.value();
}

void KXSimpleStringOptionEntry::onAccept(const std::string &value) {
    myOption.setValue(value);
}
