#ifndef KXINTEGEROPTION_H
#define KXINTEGEROPTION_H

#include "KXOption.h"

// A decimal integer.
class KXIntegerOption : public KXOption {
public:
    KXIntegerOption(const std::string &category, const std::string &group, const std::string &name,
                    int defaultValue);

    int value() const;
    void setValue(int value);
    int defaultValue() const { return myDefaultValue; }

private:
    mutable int myValue = 0;
    int myDefaultValue;
};

#endif // KXINTEGEROPTION_H
