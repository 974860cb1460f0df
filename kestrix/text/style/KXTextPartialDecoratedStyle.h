#ifndef KXTEXTPARTIALDECORATEDSTYLE_H
#define KXTEXTPARTIALDECORATEDSTYLE_H

#include "KXTextDecoratedStyle.h"

class KXTextStyleDecoration;

// A partial decoration over a base: font, colour, vertical shift and
// hyphenation from the decoration where it sets them, all else the base's.
class KXTextPartialDecoratedStyle : public KXTextDecoratedStyle {
public:
    // The decoration must outlive the style.
    KXTextPartialDecoratedStyle(const KXSharedPtr<KXTextStyle> &base,
                                const KXTextStyleDecoration &decoration);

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
    const KXTextStyleDecoration &myDecoration;
};

#endif // KXTEXTPARTIALDECORATEDSTYLE_H
