#ifndef KXCOLOROPTION_H
#define KXCOLOROPTION_H

#include "KXColor.h"
#include "KXOption.h"

// A colour, stored as the decimal value of 0xRRGGBB.
class KXColorOption : public KXOption {
public:
    KXColorOption(const std::string &category, const std::string &group, const std::string &name,
                  KXColor defaultValue);

    KXColor value() const;
    void setValue(KXColor value);
    KXColor defaultValue() const;

private:
    mutable int myIntValue = 0;
    int myDefaultIntValue;
};

#endif // KXCOLOROPTION_H
