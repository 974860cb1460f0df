#ifndef KXTEXTFONTFAMILYWITHBASEOPTIONENTRY_H
#define KXTEXTFONTFAMILYWITHBASEOPTIONENTRY_H

#include "KXFontFamilyOptionEntry.h"

class KXResource;

// A decoration's font family: the paint context's families after the
// unchanged text, which stores the empty family (the base style's).
class KXTextFontFamilyWithBaseOptionEntry : public KXFontFamilyOptionEntry {
public:
    // Option, resource and context must outlive the entry.
    KXTextFontFamilyWithBaseOptionEntry(KXStringOption &option, const KXResource &resource,
                                        const KXPaintContext &context);

    using KXFontFamilyOptionEntry::onAccept;
    std::string initialValue() const override;
    std::vector<std::string> values() const override;
    void onAccept(const std::string &family) override;

private:
    const std::vector<std::string> &list() const;

    KXStringOption &myFamilyOption;
    const KXPaintContext &myPaintContext;
    const KXResource &myResource;
};

#endif // KXTEXTFONTFAMILYWITHBASEOPTIONENTRY_H
