#ifndef KXTEXTFORCEDSTYLE_H
#define KXTEXTFORCEDSTYLE_H

#include "KXTextDecoratedStyle.h"

class KXTextStyleEntry;

// The book's own style override (a style entry of the text) laid over the
// current style: its lengths, alignment and family replace the base's.
class KXTextForcedStyle : public KXTextDecoratedStyle {
public:
    // The entry must outlive the style (the style element holds it while
    // the page is laid out).
    KXTextForcedStyle(const KXSharedPtr<KXTextStyle> &base, const KXTextStyleEntry &entry);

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
    bool has(int feature) const;
    std::int16_t lengthOrBase(int feature, const KXTextStyleMetrics &metrics,
                              std::int16_t baseValue) const;

    const KXTextStyleEntry &myEntry;
};

#endif // KXTEXTFORCEDSTYLE_H
