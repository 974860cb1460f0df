#ifndef KXTEXTSTYLEENTRY_H
#define KXTEXTSTYLEENTRY_H

#include <cstddef>
#include <cstdint>
#include <string>

#include "KXTextParagraphEntry.h"
#include "KXTextStyleMetrics.h"

// A style override of the book itself. Readers fill one and hand it to
// KXTextModel::appendStyleEntry; the decoder rebuilds it from the record.
// Every field is written whatever the mask says; users test the mask.
class KXTextStyleEntry : public KXTextParagraphEntry {
public:
    enum Length {
        LENGTH_LEFT_INDENT = 0,
        LENGTH_RIGHT_INDENT = 1,
        LENGTH_FIRST_LINE_INDENT_DELTA = 2,
        LENGTH_SPACE_BEFORE = 3,
        LENGTH_SPACE_AFTER = 4,
        NUMBER_OF_LENGTHS = 5,
    };

    enum SizeUnit {
        SIZE_UNIT_PIXEL = 0,
        SIZE_UNIT_EM_100 = 1,  // hundredths of the font size
        SIZE_UNIT_EX_100 = 2,  // hundredths of the x-height
        SIZE_UNIT_PERCENT = 3, // of the full width (indents) or height (spaces)
    };

    // Mask bits; bits 0 to 4 are the lengths, in the order of Length.
    enum Feature {
        ALIGNMENT_TYPE = 5,
        FONT_SIZE_MAGNIFICATION = 6,
        FONT_FAMILY = 7,
    };

    enum FontModifier {
        FONT_MODIFIER_BOLD = 1,
        FONT_MODIFIER_ITALIC = 2,
        FONT_MODIFIER_SMALLCAPS = 4,
    };

    // Record size without a font family; 25 + family length with one.
    static constexpr std::size_t FIXED_RECORD_SIZE = 24;

    KXTextStyleEntry() = default;

    std::uint32_t mask() const { return myMask; }
    void setMask(std::uint32_t mask) { myMask = mask; }
    bool isFeatureSupported(int bit) const { return (myMask & (1u << bit)) != 0; }

    bool lengthSupported(Length length) const { return isFeatureSupported(length); }
    int lengthUnit(Length length) const { return myLengths[length].unit; }
    std::int16_t lengthSize(Length length) const { return myLengths[length].size; }
    // Also sets the length's mask bit.
    void setLength(Length length, std::int16_t size, int unit);
    // In pixels, against the metrics of the line.
    std::int16_t length(int length, const KXTextStyleMetrics &metrics) const;

    int alignmentType() const { return myAlignmentType; }
    void setAlignmentType(int alignment);

    unsigned char supportedFontModifiers() const { return mySupportedFontModifiers; }
    unsigned char fontModifiers() const { return myFontModifiers; }
    // Sets whether the entry turns the modifier on or off.
    void setFontModifier(FontModifier modifier, bool on);

    signed char fontSizeMagnification() const { return myFontSizeMagnification; }
    void setFontSizeMagnification(signed char magnification);

    const std::string &fontFamily() const { return myFontFamily; }
    void setFontFamily(const std::string &family);

    // The record this entry is written as, and the entry a record holds.
    std::size_t recordSize() const;
    void writeRecord(unsigned char *record) const;
    static KXTextStyleEntry *fromRecord(const unsigned char *record);

private:
    struct LengthValue {
        int unit = SIZE_UNIT_PIXEL;
        std::int16_t size = 0;
    };

    std::uint32_t myMask = 0;
    LengthValue myLengths[NUMBER_OF_LENGTHS];
    int myAlignmentType = 0;
    unsigned char mySupportedFontModifiers = 0;
    unsigned char myFontModifiers = 0;
    signed char myFontSizeMagnification = 0;
    std::string myFontFamily;
};

#endif // KXTEXTSTYLEENTRY_H
