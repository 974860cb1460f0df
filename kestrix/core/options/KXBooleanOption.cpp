#include "KXBooleanOption.h"

#include "KXOptionConversions.h"

KXBooleanOption::KXBooleanOption(const std::string &category, const std::string &group,
                                 const std::string &name, bool defaultValue)
    : KXSimpleOption(category, group, name),
      myDefaultValue(stringToBoolean(getDefaultConfigValueNoDefault(), defaultValue)) {}

KXSimpleOption::Type KXBooleanOption::type() const {
    return Boolean;
}

bool KXBooleanOption::value() const {
    if (!myIsSynchronized) {
        myValue = stringToBoolean(getConfigValueNoDefault(), myDefaultValue);
        myIsSynchronized = true;
    }
    return myValue;
}

void KXBooleanOption::setValue(bool value) {
    if (myIsSynchronized && myValue == value) {
        return;
    }
    myValue = value;
    myIsSynchronized = true;
    if (value == myDefaultValue) {
        unsetConfigValue();
    } else {
        setConfigValue(value ? "true" : "false");
    }
}
