#ifndef KXSTATICTEXTOPTIONENTRY_H
#define KXSTATICTEXTOPTIONENTRY_H

#include <string>

#include "KXOptionEntry.h"

// A text that is only shown.
class KXStaticTextOptionEntry : public KXOptionEntry {
public:
    Kind kind() const override { return STATIC_TEXT; }

    virtual std::string initialValue() const = 0;
};

#endif // KXSTATICTEXTOPTIONENTRY_H
