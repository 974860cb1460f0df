#ifndef KXSIMPLESTATICTEXTOPTIONENTRY_H
#define KXSIMPLESTATICTEXTOPTIONENTRY_H

#include <string>

#include "KXStaticTextOptionEntry.h"

// A fixed text, copied.
class KXSimpleStaticTextOptionEntry : public KXStaticTextOptionEntry {
public:
    explicit KXSimpleStaticTextOptionEntry(const std::string &text) : myText(text) {}

    std::string initialValue() const override { return myText; }

private:
    const std::string myText;
};

#endif // KXSIMPLESTATICTEXTOPTIONENTRY_H
