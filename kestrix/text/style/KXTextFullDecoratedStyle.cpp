#include "KXTextFullDecoratedStyle.h"

#include "KXTextDecorationAnswers.h"
#include "KXTextFullStyleDecoration.h"
#include "KXTextStyleHooks.h"
#include "KXViewHooks.h"

using Answers = KXTextDecorationAnswers;

KXTextFullDecoratedStyle::KXTextFullDecoratedStyle(const KXSharedPtr<KXTextStyle> &base,
                                                   const KXTextFullStyleDecoration &decoration)
    : KXTextDecoratedStyle(base), myDecoration(decoration) {}

const std::string &KXTextFullDecoratedStyle::fontFamily() const {
    return Answers::fontFamily(myDecoration, baseStyle());
}

int KXTextFullDecoratedStyle::fontSize() const {
    return Answers::fontSize(myDecoration, baseStyle());
}

bool KXTextFullDecoratedStyle::bold() const {
    return Answers::bold(myDecoration, baseStyle());
}

bool KXTextFullDecoratedStyle::italic() const {
    return Answers::italic(myDecoration, baseStyle());
}

const std::string &KXTextFullDecoratedStyle::colorName() const {
    return Answers::colorName(myDecoration, baseStyle());
}

std::int16_t KXTextFullDecoratedStyle::spaceBefore(const KXTextStyleMetrics &) const {
    return static_cast<std::int16_t>(myDecoration.spaceBeforeOption.value());
}

std::int16_t KXTextFullDecoratedStyle::spaceAfter(const KXTextStyleMetrics &) const {
    return static_cast<std::int16_t>(myDecoration.spaceAfterOption.value());
}

// The decoration's indents are not swapped for right-to-left paragraphs.
std::int16_t KXTextFullDecoratedStyle::leftIndent(const KXTextStyleMetrics &metrics,
                                                  bool rtl) const {
    return Answers::add16(baseStyle().leftIndent(metrics, rtl),
                          myDecoration.leftIndentOption.value());
}

std::int16_t KXTextFullDecoratedStyle::rightIndent(const KXTextStyleMetrics &metrics,
                                                   bool rtl) const {
    return Answers::add16(baseStyle().rightIndent(metrics, rtl),
                          myDecoration.rightIndentOption.value());
}

// A centred line has no first-line indent.
std::int16_t
KXTextFullDecoratedStyle::firstLineIndentDelta(const KXTextStyleMetrics &metrics) const {
    if (alignment() == ALIGN_CENTER) {
        return 0;
    }
    return Answers::add16(baseStyle().firstLineIndentDelta(metrics),
                          myDecoration.firstLineIndentDeltaOption.value());
}

int KXTextFullDecoratedStyle::verticalShift() const {
    return Answers::verticalShift(myDecoration, baseStyle());
}

int KXTextFullDecoratedStyle::alignment() const {
    const int own = myDecoration.alignmentOption.value();
    return own != ALIGN_UNDEFINED ? own : baseStyle().alignment();
}

// The device sets one line spacing for the whole book; the decoration's own
// line-space options are only what the options dialog edits.
double KXTextFullDecoratedStyle::lineSpace() const {
    if (KXViewHooks::isContentsMode()) {
        return KXTextStyleHooks::contentsLineSpace();
    }
    return KXTextStyleHooks::bookLineSpacingPercent() / 100.0;
}

bool KXTextFullDecoratedStyle::allowHyphenations() const {
    return Answers::allowHyphenations(myDecoration, baseStyle());
}
