#ifndef LINESPACINGENTRY_H
#define LINESPACINGENTRY_H

#include "KXIntegerOption.h"
#include "KXSpinOptionEntry.h"

// The base style's line spacing in percent of the font's height, 50 to 300
// in steps of 10; the text style reads the same option.
class LineSpacingEntry : public KXSpinOptionEntry {
public:
    explicit LineSpacingEntry(KXIntegerOption &option) : myOption(option) {}

    int initialValue() const override;
    int minValue() const override { return 50; }
    int maxValue() const override { return 300; }
    int step() const override { return 10; }
    void onAccept(int value) override;

private:
    KXIntegerOption &myOption;
};

#endif // LINESPACINGENTRY_H
