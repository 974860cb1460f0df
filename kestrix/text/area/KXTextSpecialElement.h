#ifndef KXTEXTSPECIALELEMENT_H
#define KXTEXTSPECIALELEMENT_H

#include "KXTextElement.h"

// An element that carries nothing but its kind (spaces, paragraph markers,
// reversed-run markers). One of each exists, in the element pool, and every
// paragraph points at it.
class KXTextSpecialElement : public KXTextElement {
public:
    explicit KXTextSpecialElement(int kind) : myKind(kind) {}

    int kind() const override { return myKind; }

private:
    const int myKind;
};

#endif // KXTEXTSPECIALELEMENT_H
