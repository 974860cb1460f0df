#ifndef KXSIMPLESPINOPTIONENTRY_H
#define KXSIMPLESPINOPTIONENTRY_H

#include "KXSpinOptionEntry.h"

class KXIntegerRangeOption;

// A spin box over a range option, stepping by the given step; the option
// must outlive the entry. Accepted values are clamped by the option.
class KXSimpleSpinOptionEntry : public KXSpinOptionEntry {
public:
    KXSimpleSpinOptionEntry(KXIntegerRangeOption &option, int step)
        : myOption(option), myStep(step) {}

    int initialValue() const override;
    int minValue() const override;
    int maxValue() const override;
    int step() const override { return myStep; }
    void onAccept(int value) override;

private:
    KXIntegerRangeOption &myOption;
    const int myStep;
};

#endif // KXSIMPLESPINOPTIONENTRY_H
