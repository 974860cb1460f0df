#include "KXBoolean3Option.h"

#include "KXCachedOptionValue.h"
#include "KXOptionConversions.h"

KXBoolean3Option::KXBoolean3Option(const std::string &category, const std::string &group,
                                   const std::string &name, int defaultValue)
    : KXSimpleOption(category, group, name),
      myDefaultValue(stringToInteger(getDefaultConfigValueNoDefault(), defaultValue)) {}

KXSimpleOption::Type KXBoolean3Option::type() const {
    return Boolean3;
}

int KXBoolean3Option::value() const {
    return KXCachedOptionValue::get(myValue, myIsSynchronized, [this] {
        return stringToInteger(getConfigValueNoDefault(), myDefaultValue);
    });
}

void KXBoolean3Option::setValue(int value) {
    KXCachedOptionValue::set(
        myValue, myIsSynchronized, value, myDefaultValue, [this] { unsetConfigValue(); },
        [this](int stored) { setConfigValue(integerToString(stored)); });
}
