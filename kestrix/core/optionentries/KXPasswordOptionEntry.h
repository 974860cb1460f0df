#ifndef KXPASSWORDOPTIONENTRY_H
#define KXPASSWORDOPTIONENTRY_H

#include "KXTextOptionEntry.h"

// A line of text that is not shown as typed.
class KXPasswordOptionEntry : public KXTextOptionEntry {
public:
    Kind kind() const override { return PASSWORD; }
};

#endif // KXPASSWORDOPTIONENTRY_H
