#ifndef KXTEXTSTYLEELEMENT_H
#define KXTEXTSTYLEELEMENT_H

#include "KXSharedPtr.h"
#include "KXTextElement.h"
#include "KXTextStyleEntry.h"

class KXTextStyleElement : public KXTextElement {
public:
    explicit KXTextStyleElement(const KXSharedPtr<KXTextStyleEntry> &entry) : myEntry(entry) {}

    int kind() const override { return STYLE_ELEMENT; }

    const KXSharedPtr<KXTextStyleEntry> &entry() const { return myEntry; }

private:
    const KXSharedPtr<KXTextStyleEntry> myEntry;
};

#endif // KXTEXTSTYLEELEMENT_H
