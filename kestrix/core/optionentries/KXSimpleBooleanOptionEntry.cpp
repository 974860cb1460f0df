#include "KXSimpleBooleanOptionEntry.h"

#include "KXBooleanOption.h"

bool KXSimpleBooleanOptionEntry::initialState() const {
    return myOption.value();
}

void KXSimpleBooleanOptionEntry::onAccept(bool state) {
    myOption.setValue(state);
}
