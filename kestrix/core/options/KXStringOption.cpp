#include "KXStringOption.h"

KXStringOption::KXStringOption(const std::string &category, const std::string &group,
                               const std::string &name, const std::string &defaultValue)
    : KXSimpleOption(category, group, name), myDefaultValue(getDefaultConfigValue(defaultValue)) {}

KXSimpleOption::Type KXStringOption::type() const {
    return String;
}

const std::string &KXStringOption::value() const {
    if (!myIsSynchronized) {
        myValue = getConfigValue(myDefaultValue);
        myIsSynchronized = true;
    }
    return myValue;
}

void KXStringOption::setValue(const std::string &value) {
    if (myIsSynchronized && myValue == value) {
        return;
    }
    // A copy first: the text may be this option's own value.
    const std::string newValue = value;
    myValue = newValue;
    myIsSynchronized = true;
    if (newValue == myDefaultValue) {
        unsetConfigValue();
    } else {
        setConfigValue(newValue);
    }
}
