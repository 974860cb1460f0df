#ifndef KXBOOLEAN3OPTION_H
#define KXBOOLEAN3OPTION_H

#include "KXSimpleOption.h"

// Three states: 0 false, 1 true, 2 unset; stored as the number.
class KXBoolean3Option : public KXSimpleOption {
public:
    KXBoolean3Option(const std::string &category, const std::string &group, const std::string &name,
                     int defaultValue);

    Type type() const override;
    int value() const;
    void setValue(int value);
    int defaultValue() const { return myDefaultValue; }

private:
    mutable int myValue = 0;
    int myDefaultValue;
};

#endif // KXBOOLEAN3OPTION_H
