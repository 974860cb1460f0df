#ifndef KXTEXTFULLDECORATEDSTYLE_H
#define KXTEXTFULLDECORATEDSTYLE_H

#include "KXTextDecoratedStyle.h"

class KXTextFullStyleDecoration;

// A full decoration over a base: what a partial one answers, and besides
// the decoration's paragraph spacing, its indents added to the base's and
// its alignment where it sets one. The line spacing follows the device's
// setting for the open book.
class KXTextFullDecoratedStyle : public KXTextDecoratedStyle {
public:
    // The decoration must outlive the style.
    KXTextFullDecoratedStyle(const KXSharedPtr<KXTextStyle> &base,
                             const KXTextFullStyleDecoration &decoration);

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

private:
    const KXTextFullStyleDecoration &myDecoration;
};

#endif // KXTEXTFULLDECORATEDSTYLE_H
