#include "KXIntegerRangeOption.h"

#include <algorithm>

#include "KXOptionConversions.h"

KXIntegerRangeOption::KXIntegerRangeOption(const std::string &category, const std::string &group,
                                           const std::string &name, int minValue, int maxValue,
                                           int defaultValue)
    : KXOption(category, group, name), myMinValue(minValue), myMaxValue(maxValue),
      myDefaultValue(stringToIntegerInRange(getDefaultConfigValueNoDefault(), defaultValue,
                                            minValue, maxValue)) {}

int KXIntegerRangeOption::clamp(int value) const {
    return std::max(std::min(value, myMaxValue), myMinValue);
}

int KXIntegerRangeOption::value() const {
    if (!myIsSynchronized) {
        myValue = stringToIntegerInRange(getConfigValueNoDefault(), myDefaultValue, myMinValue,
                                         myMaxValue);
        myIsSynchronized = true;
    }
    return myValue;
}

void KXIntegerRangeOption::setValue(int value) {
    value = clamp(value);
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
