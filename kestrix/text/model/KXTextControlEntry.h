#ifndef KXTEXTCONTROLENTRY_H
#define KXTEXTCONTROLENTRY_H

#include "KXTextParagraphEntry.h"

// The start or end of a span of one text kind. Decoded control records are
// shared (KXTextControlEntryPool), so they never change.
class KXTextControlEntry : public KXTextParagraphEntry {
public:
    KXTextControlEntry(unsigned char kind, bool start) : myKind(kind), myStart(start) {}

    unsigned char kind() const { return myKind; }
    bool isStart() const { return myStart; }
    virtual bool isHyperlink() const { return false; }

private:
    const unsigned char myKind;
    const bool myStart;
};

#endif // KXTEXTCONTROLENTRY_H
