#include "KXIntegerOption.h"

#include "KXOptionConversions.h"

KXIntegerOption::KXIntegerOption(const std::string &category, const std::string &group,
                                 const std::string &name, int defaultValue)
    : KXOption(category, group, name),
      myDefaultValue(stringToInteger(getDefaultConfigValueNoDefault(), defaultValue)) {}

int KXIntegerOption::value() const {
    if (!myIsSynchronized) {
        myValue = stringToInteger(getConfigValueNoDefault(), myDefaultValue);
        myIsSynchronized = true;
    }
    return myValue;
}

void KXIntegerOption::setValue(int value) {
    if (myIsSynchronized && myValue == value) {
        return;
    }
    myValue = value;
    myIsSynchronized = true;
    if (value == myDefaultValue) {
        unsetConfigValue();
    } else {
        setConfigValue(integerToString(value));
    }
}
