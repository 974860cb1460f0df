#ifndef KXSPINOPTIONENTRY_H
#define KXSPINOPTIONENTRY_H

#include "KXOptionEntry.h"

// A number in a range, stepped up and down.
class KXSpinOptionEntry : public KXOptionEntry {
public:
    Kind kind() const override { return SPIN; }

    virtual int initialValue() const = 0;
    virtual int minValue() const = 0;
    virtual int maxValue() const = 0;
    virtual int step() const = 0;
    virtual void onAccept(int value) = 0;
};

#endif // KXSPINOPTIONENTRY_H
