#ifndef KXTEXTFULLSTYLEDECORATION_H
#define KXTEXTFULLSTYLEDECORATION_H

#include <cstdint>

#include "KXDoubleOption.h"
#include "KXTextStyleDecoration.h"

// A decoration that also sets the paragraph's spacing, indents and
// alignment. Its two line-space options are what the options dialog shows;
// the line spacing itself follows the device setting.
class KXTextFullStyleDecoration : public KXTextStyleDecoration {
public:
    KXTextFullStyleDecoration(const std::string &name, int fontSizeDelta, int bold, int italic,
                              std::int16_t spaceBefore, std::int16_t spaceAfter,
                              std::int16_t leftIndent, std::int16_t rightIndent,
                              std::int16_t firstLineIndentDelta, int verticalShift, int alignment,
                              double lineSpace, int allowHyphenations);

    bool isFullDecoration() const override;
    KXSharedPtr<KXTextStyle>
    createDecoratedStyle(const KXSharedPtr<KXTextStyle> &base) const override;

    KXIntegerRangeOption spaceBeforeOption;
    KXIntegerRangeOption spaceAfterOption;
    KXIntegerRangeOption leftIndentOption;
    KXIntegerRangeOption rightIndentOption;
    KXIntegerRangeOption firstLineIndentDeltaOption;
    KXIntegerOption alignmentOption;
    KXDoubleOption lineSpaceOption;
    KXIntegerOption lineSpacePercentOption;
};

#endif // KXTEXTFULLSTYLEDECORATION_H
