#ifndef KXINTEGERRANGEOPTION_H
#define KXINTEGERRANGEOPTION_H

#include "KXOption.h"

// A decimal integer kept within [minValue, maxValue]: stored values, the
// default and new values are all clamped into it.
class KXIntegerRangeOption : public KXOption {
public:
    KXIntegerRangeOption(const std::string &category, const std::string &group,
                         const std::string &name, int minValue, int maxValue, int defaultValue);

    int value() const;
    void setValue(int value);
    int minValue() const { return myMinValue; }
    int maxValue() const { return myMaxValue; }
    int defaultValue() const { return myDefaultValue; }

private:
    int clamp(int value) const;

    mutable int myValue = 0;
    const int myMinValue;
    const int myMaxValue;
    int myDefaultValue;
};

#endif // KXINTEGERRANGEOPTION_H
