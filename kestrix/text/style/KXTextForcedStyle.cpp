#include "KXTextForcedStyle.h"

#include "KXTextStyleEntry.h"
#include "KXTextStyleRegistry.h"

KXTextForcedStyle::KXTextForcedStyle(const KXSharedPtr<KXTextStyle> &base,
                                     const KXTextStyleEntry &entry)
    : KXTextDecoratedStyle(base), myEntry(entry) {}

bool KXTextForcedStyle::has(int feature) const {
    return (myEntry.mask() & (1u << feature)) != 0;
}

std::int16_t KXTextForcedStyle::lengthOrBase(int feature, const KXTextStyleMetrics &metrics,
                                             std::int16_t baseValue) const {
    return has(feature) ? myEntry.length(feature, metrics) : baseValue;
}

// The user may prefer the reading fonts to the book's.
const std::string &KXTextForcedStyle::fontFamily() const {
    if (!KXTextStyleRegistry::instance().useCustomFontsOption.value() &&
        has(KXTextStyleEntry::FONT_FAMILY)) {
        return myEntry.fontFamily();
    }
    return baseStyle().fontFamily();
}

// A magnification works from the page's base size: every decoration in
// between is skipped, so a magnified span inside a bigger title is not
// enlarged twice.
int KXTextForcedStyle::fontSize() const {
    if (!has(KXTextStyleEntry::FONT_SIZE_MAGNIFICATION)) {
        return baseStyle().fontSize();
    }
    KXSharedPtr<KXTextStyle> root = base();
    while (root->isDecorated()) {
        root = root.staticCast<KXTextDecoratedStyle>()->base();
    }
    int size = root->fontSize();
    const int magnification = myEntry.fontSizeMagnification();
    if (magnification > 0) {
        for (int i = 0; i < magnification; ++i) {
            size *= 6;
        }
        for (int i = 0; i < magnification; ++i) {
            size /= 5;
        }
    } else if (magnification < 0) {
        for (int i = 0; i < -magnification; ++i) {
            size *= 5;
        }
        for (int i = 0; i < -magnification; ++i) {
            size /= 6;
        }
    }
    return size;
}

bool KXTextForcedStyle::bold() const {
    if ((myEntry.supportedFontModifiers() & KXTextStyleEntry::FONT_MODIFIER_BOLD) != 0) {
        return (myEntry.fontModifiers() & KXTextStyleEntry::FONT_MODIFIER_BOLD) != 0;
    }
    return baseStyle().bold();
}

bool KXTextForcedStyle::italic() const {
    if ((myEntry.supportedFontModifiers() & KXTextStyleEntry::FONT_MODIFIER_ITALIC) != 0) {
        return (myEntry.fontModifiers() & KXTextStyleEntry::FONT_MODIFIER_ITALIC) != 0;
    }
    return baseStyle().italic();
}

const std::string &KXTextForcedStyle::colorName() const {
    return baseStyle().colorName();
}

std::int16_t KXTextForcedStyle::spaceBefore(const KXTextStyleMetrics &metrics) const {
    return lengthOrBase(KXTextStyleEntry::LENGTH_SPACE_BEFORE, metrics,
                        baseStyle().spaceBefore(metrics));
}

std::int16_t KXTextForcedStyle::spaceAfter(const KXTextStyleMetrics &metrics) const {
    return lengthOrBase(KXTextStyleEntry::LENGTH_SPACE_AFTER, metrics,
                        baseStyle().spaceAfter(metrics));
}

// The book's left and right are those of its writing direction.
std::int16_t KXTextForcedStyle::leftIndent(const KXTextStyleMetrics &metrics, bool rtl) const {
    const int feature =
        rtl ? KXTextStyleEntry::LENGTH_RIGHT_INDENT : KXTextStyleEntry::LENGTH_LEFT_INDENT;
    if (has(feature)) {
        return myEntry.length(feature, metrics);
    }
    return baseStyle().leftIndent(metrics, rtl);
}

std::int16_t KXTextForcedStyle::rightIndent(const KXTextStyleMetrics &metrics, bool rtl) const {
    const int feature =
        rtl ? KXTextStyleEntry::LENGTH_LEFT_INDENT : KXTextStyleEntry::LENGTH_RIGHT_INDENT;
    if (has(feature)) {
        return myEntry.length(feature, metrics);
    }
    return baseStyle().rightIndent(metrics, rtl);
}

std::int16_t KXTextForcedStyle::firstLineIndentDelta(const KXTextStyleMetrics &metrics) const {
    return lengthOrBase(KXTextStyleEntry::LENGTH_FIRST_LINE_INDENT_DELTA, metrics,
                        baseStyle().firstLineIndentDelta(metrics));
}

int KXTextForcedStyle::verticalShift() const {
    return baseStyle().verticalShift();
}

int KXTextForcedStyle::alignment() const {
    return has(KXTextStyleEntry::ALIGNMENT_TYPE) ? myEntry.alignmentType()
                                                 : baseStyle().alignment();
}

double KXTextForcedStyle::lineSpace() const {
    return baseStyle().lineSpace();
}

bool KXTextForcedStyle::allowHyphenations() const {
    return baseStyle().allowHyphenations();
}
