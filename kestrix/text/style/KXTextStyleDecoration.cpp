#include "KXTextStyleDecoration.h"

#include "KXOptionCategory.h"
#include "KXTextPartialDecoratedStyle.h"

namespace {
const std::string Group = "Style";
} // namespace

KXTextStyleDecoration::KXTextStyleDecoration(const std::string &name, int fontSizeDelta, int bold,
                                             int italic, int verticalShift, int allowHyphenations)
    : fontFamilyOption(KXOptionCategory::Ui, Group, name + ":fontFamily", std::string()),
      fontSizeDeltaOption(KXOptionCategory::Ui, Group, name + ":fontSize", -16, 16, fontSizeDelta),
      boldOption(KXOptionCategory::Ui, Group, name + ":bold", bold),
      italicOption(KXOptionCategory::Ui, Group, name + ":italic", italic),
      verticalShiftOption(KXOptionCategory::Ui, Group, name + ":vShift", verticalShift),
      allowHyphenationsOption(KXOptionCategory::Ui, Group, name + ":allowHyphenations",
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
