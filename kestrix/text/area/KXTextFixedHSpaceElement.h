#ifndef KXTEXTFIXEDHSPACEELEMENT_H
#define KXTEXTFIXEDHSPACEELEMENT_H

#include "KXTextElement.h"

// A horizontal space of a fixed number of space widths.
class KXTextFixedHSpaceElement : public KXTextElement {
public:
    explicit KXTextFixedHSpaceElement(unsigned char length) : myLength(length) {}

    int kind() const override { return FIXED_HSPACE_ELEMENT; }

    unsigned char length() const { return myLength; }

private:
    const unsigned char myLength;
};

#endif // KXTEXTFIXEDHSPACEELEMENT_H
