#include "KXBoolean3Option.h"

#include "KXOptionConversions.h"

KXBoolean3Option::KXBoolean3Option(const std::string &category, const std::string &group,
                                   const std::string &name, int defaultValue)
    : KXSimpleOption(category, group, name),
      myDefaultValue(stringToInteger(getDefaultConfigValueNoDefault(), defaultValue)) {}

KXSimpleOption::Type KXBoolean3Option::type() const {
    return Boolean3;
}

int KXBoolean3Option::value() const {
    if (!myIsSynchronized) {
        myValue = stringToInteger(getConfigValueNoDefault(), myDefaultValue);
        myIsSynchronized = true;
    }
    return myValue;
}

void KXBoolean3Option::setValue(int value) {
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
