#include "KXSimpleBoolean3OptionEntry.h"

#include "KXBoolean3Option.h"

int KXSimpleBoolean3OptionEntry::initialState() const {
    return myOption.value();
}

void KXSimpleBoolean3OptionEntry::onAccept(int state) {
    myOption.setValue(state);
}
