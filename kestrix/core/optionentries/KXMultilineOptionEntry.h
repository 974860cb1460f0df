#ifndef KXMULTILINEOPTIONENTRY_H
#define KXMULTILINEOPTIONENTRY_H

#include "KXTextOptionEntry.h"

// Text of several lines.
class KXMultilineOptionEntry : public KXTextOptionEntry {
public:
    Kind kind() const override { return MULTILINE; }
};

#endif // KXMULTILINEOPTIONENTRY_H
