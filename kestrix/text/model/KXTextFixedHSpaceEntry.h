#ifndef KXTEXTFIXEDHSPACEENTRY_H
#define KXTEXTFIXEDHSPACEENTRY_H

#include "KXTextParagraphEntry.h"

// A horizontal space of a fixed number of space widths.
class KXTextFixedHSpaceEntry : public KXTextParagraphEntry {
public:
    explicit KXTextFixedHSpaceEntry(unsigned char length) : myLength(length) {}
    unsigned char length() const { return myLength; }

private:
    const unsigned char myLength;
};

#endif // KXTEXTFIXEDHSPACEENTRY_H
