#include "KXTextFullStyleDecoration.h"

#include "KXOptionCategory.h"
#include "KXTextFullDecoratedStyle.h"

namespace {
const std::string FullStyleGroup = "Style";

int percentOf(double lineSpace) {
    return lineSpace == 0.0 ? -1 : static_cast<int>(lineSpace * 100.0);
}
} // namespace

KXTextFullStyleDecoration::KXTextFullStyleDecoration(
    const std::string &name, int fontSizeDelta, int bold, int italic, std::int16_t spaceBefore,
    std::int16_t spaceAfter, std::int16_t leftIndent, std::int16_t rightIndent,
    std::int16_t firstLineIndentDelta, int verticalShift, int alignment, double lineSpace,
    int allowHyphenations)
    : KXTextStyleDecoration(name, fontSizeDelta, bold, italic, verticalShift, allowHyphenations),
      spaceBeforeOption(KXOptionCategory::Ui, FullStyleGroup, name + ":spaceBefore", -10, 100,
                        spaceBefore),
      spaceAfterOption(KXOptionCategory::Ui, FullStyleGroup, name + ":spaceAfter", -10, 100,
                       spaceAfter),
      leftIndentOption(KXOptionCategory::Ui, FullStyleGroup, name + ":leftIndent", -300, 300,
                       leftIndent),
      rightIndentOption(KXOptionCategory::Ui, FullStyleGroup, name + ":rightIndent", -300, 300,
                        rightIndent),
      firstLineIndentDeltaOption(KXOptionCategory::Ui, FullStyleGroup,
                                 name + ":firstLineIndentDelta", -300, 300, firstLineIndentDelta),
      alignmentOption(KXOptionCategory::Ui, FullStyleGroup, name + ":alignment", alignment),
      lineSpaceOption(KXOptionCategory::Ui, FullStyleGroup, name + ":lineSpace", lineSpace),
      lineSpacePercentOption(KXOptionCategory::Ui, FullStyleGroup, name + ":lineSpacePercent",
                             percentOf(lineSpace)) {}

bool KXTextFullStyleDecoration::isFullDecoration() const {
    return true;
}

KXSharedPtr<KXTextStyle>
KXTextFullStyleDecoration::createDecoratedStyle(const KXSharedPtr<KXTextStyle> &base) const {
    return KXSharedPtr<KXTextStyle>(new KXTextFullDecoratedStyle(base, *this));
}
