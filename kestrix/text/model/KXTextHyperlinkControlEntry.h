#ifndef KXTEXTHYPERLINKCONTROLENTRY_H
#define KXTEXTHYPERLINKCONTROLENTRY_H

#include <string>

#include "KXTextControlEntry.h"

// The start of a hyperlink span; it ends with an ordinary end control of
// the same kind. The type is "internal", "external", "book" or empty.
class KXTextHyperlinkControlEntry : public KXTextControlEntry {
public:
    KXTextHyperlinkControlEntry(unsigned char kind, const std::string &label,
                                const std::string &hyperlinkType)
        : KXTextControlEntry(kind, true), myLabel(label), myHyperlinkType(hyperlinkType) {}

    const std::string &label() const { return myLabel; }
    const std::string &hyperlinkType() const { return myHyperlinkType; }
    bool isHyperlink() const override { return true; }

private:
    const std::string myLabel;
    const std::string myHyperlinkType;
};

#endif // KXTEXTHYPERLINKCONTROLENTRY_H
