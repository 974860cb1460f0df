#include "KXDoubleOption.h"

#include "KXCachedOptionValue.h"
#include "KXStringUtil.h"

KXDoubleOption::KXDoubleOption(const std::string &category, const std::string &group,
                               const std::string &name, double defaultValue)
    : KXOption(category, group, name),
      myDefaultValue(stringToDouble(getDefaultConfigValueNoDefault(), defaultValue)) {}

double KXDoubleOption::value() const {
    return KXCachedOptionValue::get(myValue, myIsSynchronized, [this] {
        return stringToDouble(getConfigValueNoDefault(), myDefaultValue);
    });
}

void KXDoubleOption::setValue(double value) {
    KXCachedOptionValue::set(
        myValue, myIsSynchronized, value, myDefaultValue, [this] { unsetConfigValue(); },
        [this](double stored) { setConfigValue(doubleToString(stored)); });
}
