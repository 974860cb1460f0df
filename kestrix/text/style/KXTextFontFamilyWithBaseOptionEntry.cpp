#include "KXTextFontFamilyWithBaseOptionEntry.h"

#include "KXPaintContext.h"
#include "KXResource.h"
#include "KXStringOption.h"

KXTextFontFamilyWithBaseOptionEntry::KXTextFontFamilyWithBaseOptionEntry(
    KXStringOption &option, const KXResource &resource, const KXPaintContext &context)
    : KXFontFamilyOptionEntry(option, context), myFamilyOption(option), myPaintContext(context),
      myResource(resource) {}

// Made once a run: families installed later are not offered.
const std::vector<std::string> &KXTextFontFamilyWithBaseOptionEntry::list() const {
    static std::vector<std::string> families;
    if (families.empty()) {
        families.push_back(myResource["unchanged"].value());
        const std::vector<std::string> &known = myPaintContext.fontFamilies();
        families.insert(families.end(), known.begin(), known.end());
    }
    return families;
}

std::vector<std::string> KXTextFontFamilyWithBaseOptionEntry::values() const {
    return list();
}

std::string KXTextFontFamilyWithBaseOptionEntry::initialValue() const {
    const std::string &family = myFamilyOption.value();
    return family.empty() ? list().front() : family;
}

void KXTextFontFamilyWithBaseOptionEntry::onAccept(const std::string &family) {
    myFamilyOption.setValue(family == list().front() ? std::string() : family);
}
