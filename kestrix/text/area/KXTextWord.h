#ifndef KXTEXTWORD_H
#define KXTEXTWORD_H

#include <cstdint>

#include "KXTextElement.h"
#include "KXTextMark.h"

// One word, or one unbreakable piece of a word. Its bytes stay in the text
// model's rows, so a word must not outlive its model. Words live in cells of
// the element pool's word pool.
class KXTextWord : public KXTextElement {
public:
    KXTextWord(const char *data, std::uint16_t size, std::int32_t paragraphOffset,
               std::uint8_t bidiLevel);
    ~KXTextWord() override;

    int kind() const override { return WORD_ELEMENT; }

    const char *data() const { return myData; }
    std::uint16_t size() const { return mySize; }
    // In characters.
    std::uint16_t length() const { return myLength; }
    std::int32_t paragraphOffset() const { return myParagraphOffset; }
    // Odd levels are measured and drawn right to left.
    std::uint8_t bidiLevel() const { return myBidiLevel; }

    // Keeps the list ordered by start; equal starts keep their insertion
    // order.
    KXTextMark *addMark(std::int32_t start, std::int32_t length);
    const KXTextMark *marks() const { return myMarks; }

    // The whole word's width; -1 until the area measures it.
    std::int16_t width() const { return myWidth; }
    void setWidth(std::int16_t width) { myWidth = width; }

private:
    const char *const myData;
    const std::uint16_t mySize;
    const std::uint16_t myLength;
    const std::int32_t myParagraphOffset;
    const std::uint8_t myBidiLevel;
    KXTextMark *myMarks = nullptr;
    std::int16_t myWidth = -1;
};

#endif // KXTEXTWORD_H
