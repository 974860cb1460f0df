#ifndef KXTEXTCONTROLELEMENT_H
#define KXTEXTCONTROLELEMENT_H

#include "KXSharedPtr.h"
#include "KXTextControlEntry.h"
#include "KXTextElement.h"

// The start or end of a text kind (or a hyperlink). Lives in a cell of the
// element pool's control pool.
class KXTextControlElement : public KXTextElement {
public:
    explicit KXTextControlElement(const KXSharedPtr<KXTextControlEntry> &entry) : myEntry(entry) {}

    int kind() const override { return CONTROL_ELEMENT; }

    const KXSharedPtr<KXTextControlEntry> &entry() const { return myEntry; }

private:
    const KXSharedPtr<KXTextControlEntry> myEntry;
};

#endif // KXTEXTCONTROLELEMENT_H
