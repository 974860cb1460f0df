#include "KXIntegerOption.h"

#include "KXCachedOptionValue.h"
#include "KXOptionConversions.h"

KXIntegerOption::KXIntegerOption(const std::string &category, const std::string &group,
                                 const std::string &name, int defaultValue)
    : KXOption(category, group, name),
      myDefaultValue(stringToInteger(getDefaultConfigValueNoDefault(), defaultValue)) {}

int KXIntegerOption::value() const {
    return KXCachedOptionValue::get(myValue, myIsSynchronized, [this] {
        return stringToInteger(getConfigValueNoDefault(), myDefaultValue);
    });
}

void KXIntegerOption::setValue(int value) {
    KXCachedOptionValue::set(
        myValue, myIsSynchronized, value, myDefaultValue, [this] { unsetConfigValue(); },
        [this](int stored) { setConfigValue(integerToString(stored)); });
}
