#ifndef FVINDICATORSTYLE_H
#define FVINDICATORSTYLE_H

#include "KXBooleanOption.h"
#include "KXColorOption.h"
#include "KXIntegerRangeOption.h"
#include "KXSharedPtr.h"
#include "KXTextPositionIndicatorInfo.h"

// The reader's settings of the progress indicator under the text, kept in
// the options group "Indicator" of the category "ui". One object for the
// program, shared by every reading view.
class FVIndicatorStyle : public KXTextPositionIndicatorInfo {
public:
    // Type values.
    static constexpr int ScrollbarType = 0;
    static constexpr int IndicatorType = 1;
    static constexpr int NoIndicatorType = 2;

    // The one object, made on first use (here or by FVView::indicatorInfo).
    static FVIndicatorStyle &instance();
    static const KXSharedPtr<FVIndicatorStyle> &sharedInstance();

    FVIndicatorStyle();

    int type() const override { return typeOption.value(); }
    bool isTouchSensitive() const override { return touchSensitiveOption.value(); }
    bool showsPositionText() const override { return positionTextOption.value(); }
    bool showsTime() const override { return timeOption.value(); }
    KXColor color() const override { return colorOption.value(); }
    int height() const override { return heightOption.value(); }
    int offset() const override { return offsetOption.value(); }
    int fontSize() const override { return fontSizeOption.value(); }

    KXIntegerRangeOption typeOption;
    KXBooleanOption touchSensitiveOption;
    KXBooleanOption positionTextOption;
    KXBooleanOption timeOption;
    KXColorOption colorOption;
    KXIntegerRangeOption heightOption;
    KXIntegerRangeOption offsetOption;
    KXIntegerRangeOption fontSizeOption;
};

#endif // FVINDICATORSTYLE_H
