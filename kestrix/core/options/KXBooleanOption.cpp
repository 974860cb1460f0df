#include "KXBooleanOption.h"

#include "KXCachedOptionValue.h"
#include "KXOptionConversions.h"

KXBooleanOption::KXBooleanOption(const std::string &category, const std::string &group,
                                 const std::string &name, bool defaultValue)
    : KXSimpleOption(category, group, name),
      myDefaultValue(stringToBoolean(getDefaultConfigValueNoDefault(), defaultValue)) {}

KXSimpleOption::Type KXBooleanOption::type() const {
    return Boolean;
}

bool KXBooleanOption::value() const {
    return KXCachedOptionValue::get(myValue, myIsSynchronized, [this] {
        return stringToBoolean(getConfigValueNoDefault(), myDefaultValue);
    });
}

void KXBooleanOption::setValue(bool value) {
    KXCachedOptionValue::set(
        myValue, myIsSynchronized, value, myDefaultValue, [this] { unsetConfigValue(); },
        [this](bool stored) { setConfigValue(stored ? "true" : "false"); });
}
