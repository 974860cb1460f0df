#include "KXTextStyleDecoration.h"

#include "KXOptionCategory.h"
#include "KXTextPartialDecoratedStyle.h"

namespace {
const std::string StyleGroup = "Style";
} // namespace

KXTextStyleDecoration::KXTextStyleDecoration(const std::string &name, int fontSizeDelta, int bold,
                                             int italic, int verticalShift, int allowHyphenations)
    : fontFamilyOption(KXOptionCategory::Ui, StyleGroup, name + ":fontFamily", std::string()),
      fontSizeDeltaOption(KXOptionCategory::Ui, StyleGroup, name + ":fontSize", -16, 16,
                          fontSizeDelta),
      boldOption(KXOptionCategory::Ui, StyleGroup, name + ":bold", bold),
      italicOption(KXOptionCategory::Ui, StyleGroup, name + ":italic", italic),
      verticalShiftOption(KXOptionCategory::Ui, StyleGroup, name + ":vShift", verticalShift),
      allowHyphenationsOption(KXOptionCategory::Ui, StyleGroup, name + ":allowHyphenations",
                              allowHyphenations),
      myName(name) {}

KXTextStyleDecoration::~KXTextStyleDecoration() = default;

bool KXTextStyleDecoration::isFullDecoration() const {
    return false;
}

KXSharedPtr<KXTextStyle>
KXTextStyleDecoration::createDecoratedStyle(const KXSharedPtr<KXTextStyle> &base) const {
    return KXSharedPtr<KXTextStyle>(new KXTextPartialDecoratedStyle(base, *this));
}
