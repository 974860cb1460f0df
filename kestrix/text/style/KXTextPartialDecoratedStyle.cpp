#include "KXTextPartialDecoratedStyle.h"

#include "KXTextDecorationAnswers.h"
#include "KXTextStyleDecoration.h"

using Answers = KXTextDecorationAnswers;

KXTextPartialDecoratedStyle::KXTextPartialDecoratedStyle(const KXSharedPtr<KXTextStyle> &base,
                                                         const KXTextStyleDecoration &decoration)
    : KXTextDecoratedStyle(base), myDecoration(decoration) {}

const std::string &KXTextPartialDecoratedStyle::fontFamily() const {
    return Answers::fontFamily(myDecoration, baseStyle());
}

int KXTextPartialDecoratedStyle::fontSize() const {
    return Answers::fontSize(myDecoration, baseStyle());
}

bool KXTextPartialDecoratedStyle::bold() const {
    return Answers::bold(myDecoration, baseStyle());
}

bool KXTextPartialDecoratedStyle::italic() const {
    return Answers::italic(myDecoration, baseStyle());
}

const std::string &KXTextPartialDecoratedStyle::colorName() const {
    return Answers::colorName(myDecoration, baseStyle());
}

std::int16_t KXTextPartialDecoratedStyle::spaceBefore(const KXTextStyleMetrics &metrics) const {
    return baseStyle().spaceBefore(metrics);
}

std::int16_t KXTextPartialDecoratedStyle::spaceAfter(const KXTextStyleMetrics &metrics) const {
    return baseStyle().spaceAfter(metrics);
}

std::int16_t KXTextPartialDecoratedStyle::leftIndent(const KXTextStyleMetrics &metrics,
                                                     bool rtl) const {
    return baseStyle().leftIndent(metrics, rtl);
}

std::int16_t KXTextPartialDecoratedStyle::rightIndent(const KXTextStyleMetrics &metrics,
                                                      bool rtl) const {
    return baseStyle().rightIndent(metrics, rtl);
}

std::int16_t
KXTextPartialDecoratedStyle::firstLineIndentDelta(const KXTextStyleMetrics &metrics) const {
    return baseStyle().firstLineIndentDelta(metrics);
}

int KXTextPartialDecoratedStyle::verticalShift() const {
    return Answers::verticalShift(myDecoration, baseStyle());
}

int KXTextPartialDecoratedStyle::alignment() const {
    return baseStyle().alignment();
}

double KXTextPartialDecoratedStyle::lineSpace() const {
    return baseStyle().lineSpace();
}

bool KXTextPartialDecoratedStyle::allowHyphenations() const {
    return Answers::allowHyphenations(myDecoration, baseStyle());
}
