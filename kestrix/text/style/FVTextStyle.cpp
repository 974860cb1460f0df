/*
 * Answers every style question at the bottom of the chain, so nothing here asks a further style.
 * Family, weight, slant and alignment come straight from the options, while indents, paragraph
 * spacing and shift are constant zeros. Font size and line spacing first ask whether the contents
 * view is showing, and leave their options aside if it is.
 */
#include "FVTextStyle.h"

#include "KXOptionCategory.h"
#include "KXTextStyleHooks.h"
#include "KXViewHooks.h"

namespace {
// The constructor passes this string to each option, so it must be initialised before the first
// call of sharedInstance().
const std::string Group = "Style";
} // namespace

KXSharedPtr<KXTextStyle> FVTextStyle::sharedInstance() {
    // This static pointer holds a reference of its own, so the style outlives the pointers handed
    // out.
    static KXSharedPtr<KXTextStyle> ourInstance;
    if (ourInstance.isNull()) {
        ourInstance = KXSharedPtr<KXTextStyle>(new FVTextStyle());
    }
    return ourInstance;
}

FVTextStyle &FVTextStyle::instance() {
    // The temporary pointer ends with this statement; the reference stays valid through the static
    // one. The cast holds because sharedInstance() makes nothing but an FVTextStyle.
    return static_cast<FVTextStyle &>(*sharedInstance());
}

FVTextStyle::FVTextStyle()
    : fontFamilyOption(KXOptionCategory::Ui, Group, "Base:fontFamily", std::string()),
      fontSizeOption(KXOptionCategory::Ui, Group, "Base:fontSize", 5, 72, 26),
      boldOption(KXOptionCategory::Ui, Group, "Base:bold", false),
      italicOption(KXOptionCategory::Ui, Group, "Base:italic", false),
      alignmentOption(KXOptionCategory::Ui, Group, "Base:alignment", ALIGN_JUSTIFY),
      lineSpacingOption(KXOptionCategory::Ui, Group, "Base:lineSpacing", 1.4),
      lineSpacingPercentOption(KXOptionCategory::Ui, Group, "Base:lineSpacingPercent", 140) {}

bool FVTextStyle::isDecorated() const {
    // Tells code walking the chain to stop: unlike a decorated style, this one has no base().
    return false;
}

const std::string &FVTextStyle::fontFamily() const {
    return fontFamilyOption.value();
}

// The contents view has fixed sizes of its own, smaller for the long entry
// names of HTML and CHM books.
int FVTextStyle::fontSize() const {
    if (KXViewHooks::isContentsMode()) {
        // Decorations still add their size deltas to these numbers: a delta of 2 gives 18 or 26.
        return KXTextStyleHooks::isHtmlFamilyBook() ? 16 : 24;
    }
    return fontSizeOption.value();
}

bool FVTextStyle::bold() const {
    return boldOption.value();
}

bool FVTextStyle::italic() const {
    return italicOption.value();
}

const std::string &FVTextStyle::colorName() const {
    return RegularTextColor;
}

std::int16_t FVTextStyle::spaceBefore(const KXTextStyleMetrics &) const {
    return 0;
}

std::int16_t FVTextStyle::spaceAfter(const KXTextStyleMetrics &) const {
    return 0;
}

std::int16_t FVTextStyle::leftIndent(const KXTextStyleMetrics &, bool) const {
    return 0;
}

std::int16_t FVTextStyle::rightIndent(const KXTextStyleMetrics &, bool) const {
    return 0;
}

std::int16_t FVTextStyle::firstLineIndentDelta(const KXTextStyleMetrics &) const {
    return 0;
}

int FVTextStyle::verticalShift() const {
    // The start of the sum that decorations build by adding their own shifts.
    return 0;
}

int FVTextStyle::alignment() const {
    return alignmentOption.value();
}

double FVTextStyle::lineSpace() const {
    if (KXViewHooks::isContentsMode()) {
        return KXTextStyleHooks::contentsLineSpace();
    }
    // Dividing by 100.0 keeps the fraction: 140 gives 1.4, where an integer division would give 1.
    return lineSpacingPercentOption.value() / 100.0;
}

bool FVTextStyle::allowHyphenations() const {
    return true;
}
