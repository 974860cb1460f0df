#include "KXColorOption.h"

#include "KXOptionConversions.h"

namespace {

int pack(KXColor color) {
    return (color.red << 16) | (color.green << 8) | color.blue;
}

KXColor unpack(int value) {
    const unsigned int bits = static_cast<unsigned int>(value);
    return KXColor(static_cast<unsigned char>(bits >> 16), static_cast<unsigned char>(bits >> 8),
                   static_cast<unsigned char>(bits));
}

} // namespace

KXColorOption::KXColorOption(const std::string &category, const std::string &group,
                             const std::string &name, KXColor defaultValue)
    : KXOption(category, group, name),
      myDefaultIntValue(stringToInteger(getDefaultConfigValueNoDefault(), pack(defaultValue))) {}

KXColor KXColorOption::value() const {
    if (!myIsSynchronized) {
        myIntValue = stringToInteger(getConfigValueNoDefault(), myDefaultIntValue);
        myIsSynchronized = true;
    }
    return unpack(myIntValue);
}

void KXColorOption::setValue(KXColor value) {
    const int intValue = pack(value);
    if (myIsSynchronized && myIntValue == intValue) {
        return;
    }
    myIntValue = intValue;
    myIsSynchronized = true;
    if (intValue == myDefaultIntValue) {
        unsetConfigValue();
    } else {
        setConfigValue(integerToString(intValue));
    }
}

KXColor KXColorOption::defaultValue() const {
    return unpack(myDefaultIntValue);
}
