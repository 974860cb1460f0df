#ifndef KXFONTFAMILYOPTIONENTRY_H
#define KXFONTFAMILYOPTIONENTRY_H

#include "KXComboOptionEntry.h"

class KXPaintContext;
class KXStringOption;

// The font families of the paint context over a string option. Building the
// entry stores the family the toolkit really uses for the option's value, so
// the list shows the family that is in effect.
class KXFontFamilyOptionEntry : public KXComboOptionEntry {
public:
    // Option and context must outlive the entry.
    KXFontFamilyOptionEntry(KXStringOption &option, const KXPaintContext &context);

    using KXComboOptionEntry::onAccept;
    std::string initialValue() const override;
    std::vector<std::string> values() const override;
    void onAccept(const std::string &family) override;

private:
    KXStringOption &myOption;
    const KXPaintContext &myContext;
};

#endif // KXFONTFAMILYOPTIONENTRY_H
