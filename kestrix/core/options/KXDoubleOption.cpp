#include "KXDoubleOption.h"

#include "KXStringUtil.h"

KXDoubleOption::KXDoubleOption(const std::string &category, const std::string &group,
                               const std::string &name, double defaultValue)
    : KXOption(category, group, name),
      myDefaultValue(stringToDouble(getDefaultConfigValueNoDefault(), defaultValue)) {}

double KXDoubleOption::value() const {
    if (!myIsSynchronized) {
        myValue = stringToDouble(getConfigValueNoDefault(), myDefaultValue);
        myIsSynchronized = true;
    }
    return myValue;
}

void KXDoubleOption::setValue(double value) {
    if (myIsSynchronized && myValue == value) {
        return;
    }
    myValue = value;
    myIsSynchronized = true;
    if (value == myDefaultValue) {
        unsetConfigValue();
    } else {
        setConfigValue(doubleToString(value));
    }
}
