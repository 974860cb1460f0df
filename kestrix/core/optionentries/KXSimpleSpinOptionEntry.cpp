#include "KXSimpleSpinOptionEntry.h"

#include "KXIntegerRangeOption.h"

int KXSimpleSpinOptionEntry::initialValue() const {
    return myOption.value();
}

int KXSimpleSpinOptionEntry::minValue() const {
    return myOption.minValue();
}

int KXSimpleSpinOptionEntry::maxValue() const {
    return myOption.maxValue();
}

void KXSimpleSpinOptionEntry::onAccept(int value) {
    myOption.setValue(value);
}
