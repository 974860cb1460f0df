#ifndef KXBOOLEANOPTION_H
#define KXBOOLEANOPTION_H

#include "KXSimpleOption.h"

// Stored as "true" or "false".
class KXBooleanOption : public KXSimpleOption {
public:
    KXBooleanOption(const std::string &category, const std::string &group, const std::string &name,
                    bool defaultValue);

    Type type() const override;
    bool value() const;
    void setValue(bool value);
    // The default files' value when they give one, else the declared one.
    bool defaultValue() const { return myDefaultValue; }

private:
    mutable bool myValue = false;
    bool myDefaultValue;
};

#endif // KXBOOLEANOPTION_H
