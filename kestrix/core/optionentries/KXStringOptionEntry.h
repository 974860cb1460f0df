#ifndef KXSTRINGOPTIONENTRY_H
#define KXSTRINGOPTIONENTRY_H

#include "KXTextOptionEntry.h"

// A single line of text.
class KXStringOptionEntry : public KXTextOptionEntry {
public:
    Kind kind() const override { return STRING; }
};

#endif // KXSTRINGOPTIONENTRY_H
