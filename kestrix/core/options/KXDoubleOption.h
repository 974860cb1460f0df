#ifndef KXDOUBLEOPTION_H
#define KXDOUBLEOPTION_H

#include "KXOption.h"

// A floating-point number, stored with six decimals in the "C" notation.
class KXDoubleOption : public KXOption {
public:
    KXDoubleOption(const std::string &category, const std::string &group, const std::string &name,
                   double defaultValue);

    double value() const;
    void setValue(double value);
    double defaultValue() const { return myDefaultValue; }

private:
    mutable double myValue = 0.0;
    double myDefaultValue;
};

#endif // KXDOUBLEOPTION_H
