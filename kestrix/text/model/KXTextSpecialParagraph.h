#ifndef KXTEXTSPECIALPARAGRAPH_H
#define KXTEXTSPECIALPARAGRAPH_H

#include "KXTextParagraph.h"

// A paragraph of one of the kinds 2 to 6 (see KXTextParagraph::Kind), or
// of whatever kind other than 0 a reader asks for.
class KXTextSpecialParagraph : public KXTextParagraph {
public:
    explicit KXTextSpecialParagraph(int kind) : myKind(kind) {}
    int kind() const override { return myKind; }

private:
    const int myKind;
};

#endif // KXTEXTSPECIALPARAGRAPH_H
