#include "KXFontFamilyOptionEntry.h"

#include "KXPaintContext.h"
#include "KXStringOption.h"

KXFontFamilyOptionEntry::KXFontFamilyOptionEntry(KXStringOption &option,
                                                 const KXPaintContext &context)
    : myOption(option), myContext(context) {
    const std::string family = myOption.value();
    if (!family.empty()) {
        myOption.setValue(myContext.realFontFamilyName(family));
    }
}

std::string KXFontFamilyOptionEntry::initialValue() const {
    return myOption.value();
}

std::vector<std::string> KXFontFamilyOptionEntry::values() const {
    return myContext.fontFamilies();
}

void KXFontFamilyOptionEntry::onAccept(const std::string &family) {
    myOption.setValue(family);
}
