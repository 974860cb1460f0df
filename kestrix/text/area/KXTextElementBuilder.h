#ifndef KXTEXTELEMENTBUILDER_H
#define KXTEXTELEMENTBUILDER_H

#include <cstdint>
#include <string>
#include <vector>

#include "KXTextHit.h"
#include "KXUnicodeUtil.h"

class KXTextElement;
class KXTextEntry;
class KXTextModel;
class KXTextParagraph;

// Turns the records of one text or tree paragraph into layout elements:
// text is cut into words at white space, at no-break spaces, where the
// line-break rules of the book's language allow a break and where the
// bidirectional embedding level changes. Lives for one fill of a paragraph
// cursor.
class KXTextElementBuilder {
public:
    // rightToLeft: the paragraph's base direction (KXTextDirection).
    KXTextElementBuilder(const KXTextModel &model, int paragraphIndex,
                         std::vector<KXTextElement *> &elements, bool rightToLeft);
    KXTextElementBuilder(const KXTextElementBuilder &) = delete;
    KXTextElementBuilder &operator=(const KXTextElementBuilder &) = delete;

    void buildElements();

private:
    void splitTextEntry(const char *text, std::uint32_t length);
    void appendWord(const char *start, std::int32_t paragraphOffset, std::size_t size);
    void appendWordPiece(const char *start, std::int32_t paragraphOffset, std::uint16_t size);
    void setBidiLevel(signed char level);
    void appendSpecial(KXTextElement *element);

    const KXTextParagraph &myParagraph;
    std::vector<KXTextElement *> &myElements;
    std::vector<KXTextHit>::const_iterator myFirstHit;
    std::vector<KXTextHit>::const_iterator myEndHit;
    std::int32_t myTextOffset = 0;
    const std::string myLanguage;
    std::vector<char> myBreaks;
    KXUcs4String myCharacters;
    KXUcs4String myBreakInput;
    // Byte offset of each character in the current entry.
    std::vector<std::uint32_t> myCharOffsets;
    std::vector<signed char> myLevels;
    std::uint32_t myBaseDirection = 0;
    const bool myIsRightToLeft;
    signed char myBaseLevel = 0;
    signed char myCurrentLevel = 0;
};

#endif // KXTEXTELEMENTBUILDER_H
