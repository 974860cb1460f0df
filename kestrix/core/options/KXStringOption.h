#ifndef KXSTRINGOPTION_H
#define KXSTRINGOPTION_H

#include "KXSimpleOption.h"

// A text, stored as it is. The default files' value counts as the default
// even when it is empty.
class KXStringOption : public KXSimpleOption {
public:
    KXStringOption(const std::string &category, const std::string &group, const std::string &name,
                   const std::string &defaultValue);

    Type type() const override;
    // Valid while the option lives.
    const std::string &value() const;
    void setValue(const std::string &value);
    const std::string &defaultValue() const { return myDefaultValue; }

private:
    mutable std::string myValue;
    std::string myDefaultValue;
};

#endif // KXSTRINGOPTION_H
