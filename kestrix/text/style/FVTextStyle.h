#ifndef FVTEXTSTYLE_H
#define FVTEXTSTYLE_H

#include "KXBooleanOption.h"
#include "KXDoubleOption.h"
#include "KXIntegerOption.h"
#include "KXIntegerRangeOption.h"
#include "KXSharedPtr.h"
#include "KXStringOption.h"
#include "KXTextStyle.h"

// The reading application's base text style: the bottom of every style
// chain. Its answers come from the user's options of group "Style", so the
// chosen font, size, weight, slant, alignment and line spacing apply to the
// whole book; in the contents view size and spacing are fixed.
class FVTextStyle : public KXTextStyle {
public:
    // A new reference to the one style; made on the first call.
    static KXSharedPtr<KXTextStyle> sharedInstance();
    static FVTextStyle &instance();

    bool isDecorated() const override;

    const std::string &fontFamily() const override;
    int fontSize() const override;
    bool bold() const override;
    bool italic() const override;
    const std::string &colorName() const override;

    std::int16_t spaceBefore(const KXTextStyleMetrics &metrics) const override;
    std::int16_t spaceAfter(const KXTextStyleMetrics &metrics) const override;
    std::int16_t leftIndent(const KXTextStyleMetrics &metrics, bool rtl) const override;
    std::int16_t rightIndent(const KXTextStyleMetrics &metrics, bool rtl) const override;
    std::int16_t firstLineIndentDelta(const KXTextStyleMetrics &metrics) const override;
    int verticalShift() const override;

    int alignment() const override;
    double lineSpace() const override;
    bool allowHyphenations() const override;

    KXStringOption fontFamilyOption;
    KXIntegerRangeOption fontSizeOption;
    KXBooleanOption boldOption;
    KXBooleanOption italicOption;
    KXIntegerOption alignmentOption;
    // Kept for the options files; the line spacing is read from the percent.
    KXDoubleOption lineSpacingOption;
    KXIntegerOption lineSpacingPercentOption;

private:
    FVTextStyle();
};

#endif // FVTEXTSTYLE_H
