/*
 * Combines a decoration's options with the answers of the style beneath it. Family and colour
 * replace the base's when set, size and shift are added to it, and the yes-or-no settings go
 * through threeState() with the base's answer. Nothing is stored, so a changed option shows at the
 * next call.
 */
#include "KXTextDecorationAnswers.h"

#include "KXTextStyle.h"
#include "KXTextStyleDecoration.h"

const std::string &KXTextDecorationAnswers::fontFamily(const KXTextStyleDecoration &deco,
                                                       const KXTextStyle &base) {
    // The result is a reference, not a copy, so decoration and base must outlive its use.
    const std::string &family = deco.fontFamilyOption.value();
    return family.empty() ? base.fontFamily() : family;
}

int KXTextDecorationAnswers::fontSize(const KXTextStyleDecoration &deco, const KXTextStyle &base) {
    // Deltas add up along nested styles: a base of 26 under deltas of 4 and -2 gives 30, then 28.
    // The sum is not clamped here.
    return base.fontSize() + deco.fontSizeDeltaOption.value();
}

bool KXTextDecorationAnswers::bold(const KXTextStyleDecoration &deco, const KXTextStyle &base) {
    return threeState(deco.boldOption.value(), base.bold());
}

bool KXTextDecorationAnswers::italic(const KXTextStyleDecoration &deco, const KXTextStyle &base) {
    return threeState(deco.italicOption.value(), base.italic());
}

const std::string &KXTextDecorationAnswers::colorName(const KXTextStyleDecoration &deco,
                                                      const KXTextStyle &base) {
    // An empty name means the decoration sets no colour.
    return deco.colorName().empty() ? base.colorName() : deco.colorName();
}

int KXTextDecorationAnswers::verticalShift(const KXTextStyleDecoration &deco,
                                           const KXTextStyle &base) {
    return base.verticalShift() + deco.verticalShiftOption.value();
}

bool KXTextDecorationAnswers::allowHyphenations(const KXTextStyleDecoration &deco,
                                                const KXTextStyle &base) {
    return threeState(deco.allowHyphenationsOption.value(), base.allowHyphenations());
}
