#ifndef KXTEXTSTYLE_H
#define KXTEXTSTYLE_H

#include <cstdint>
#include <string>

#include "KXTextAlignment.h"

#include "KXTextStyleMetrics.h"

// How a piece of text looks, answered on demand: a style holds no cached
// values, so an option changed by the user shows at the next question.
// Styles form a chain from the reading application's base style up through
// decorated styles; each answers from its own data or asks its base.
class KXTextStyle {
public:
    // Colour names the text layout shares; the painter maps them to colours.
    static const std::string RegularTextColor; // empty
    static const std::string SelectionBackgroundColor;
    static const std::string HighlightedTextColor;
    static const std::string TreeLinesColor;

    virtual ~KXTextStyle();

    virtual bool isDecorated() const = 0;

    // Empty leaves the choice to the paint context.
    virtual const std::string &fontFamily() const = 0;
    virtual int fontSize() const = 0;
    virtual bool bold() const = 0;
    virtual bool italic() const = 0;
    virtual const std::string &colorName() const = 0;

    // Pixels.
    virtual std::int16_t spaceBefore(const KXTextStyleMetrics &metrics) const = 0;
    virtual std::int16_t spaceAfter(const KXTextStyleMetrics &metrics) const = 0;
    virtual std::int16_t leftIndent(const KXTextStyleMetrics &metrics, bool rtl) const = 0;
    virtual std::int16_t rightIndent(const KXTextStyleMetrics &metrics, bool rtl) const = 0;
    virtual std::int16_t firstLineIndentDelta(const KXTextStyleMetrics &metrics) const = 0;
    virtual int verticalShift() const = 0;

    // A KXTextAlignment code.
    virtual int alignment() const = 0;
    // Line height as a multiple of the font's text height (1.0: no extra).
    virtual double lineSpace() const = 0;
    virtual bool allowHyphenations() const = 0;
};

#endif // KXTEXTSTYLE_H
