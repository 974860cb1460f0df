#ifndef RTFPARAGRAPHNUMBERING_H
#define RTFPARAGRAPHNUMBERING_H

#include <string>
#include <utility>
#include <vector>

// What a paragraph numbering group ("pn") sets.
enum RtfNumberingProperty {
    NUMBERING_BODY = 0,
    NUMBERING_BULLET = 1,
    NUMBERING_CONTINUED = 2,
    NUMBERING_DECIMAL = 3,
    NUMBERING_UPPER_LETTER = 4,
    NUMBERING_LOWER_LETTER = 5,
    NUMBERING_UPPER_ROMAN = 6,
    NUMBERING_LOWER_ROMAN = 7,
    NUMBERING_START = 8,
};

// The numbers of numbered paragraphs. A writer gives each numbered
// paragraph its number as text (a "pntext" or "listtext" group) beside the
// numbering's description (a "pn" group) for readers that do not number;
// some write the description alone, and then the reader makes the number,
// so that the list keeps its numbers. The description holds for the
// paragraphs after it until "pard"; paragraphs numbered one after another
// the same way count on.
class RtfParagraphNumbering {
public:
    // Text pieces: bytes and whether they are in the document's code page.
    using Pieces = std::vector<std::pair<std::string, bool>>;

    // A "pn" group begins; its text before and after the number follows.
    void startDescription();
    void setProperty(RtfNumberingProperty property, int value);
    void addTextBefore(const char *data, std::size_t length, bool needsConversion);
    void addTextAfter(const char *data, std::size_t length, bool needsConversion);
    // The "pn" group ends: its description numbers this paragraph on.
    void finishDescription();
    // "pard": the paragraphs after it are not numbered.
    void endDescription() { myActive = false; }
    // The paragraph carries its number as text of its own.
    void markNumberGiven() { myNumberGiven = true; }
    void breakParagraph();
    // At the paragraph's first text: the number to put before it, when the
    // paragraph is numbered and has no number yet; false otherwise.
    bool takeNumber(Pieces &number);

private:
    struct Description {
        int kind = NUMBERING_BODY;
        int style = NUMBERING_DECIMAL;
        int start = -1;
        Pieces before;
        Pieces after;
    };

    static std::string formatted(int style, int value);

    Description myParsed;
    Description myCurrent;
    bool myActive = false;
    bool myNumberGiven = false;
    bool myParagraphNumbered = false;
    bool myLastParagraphNumbered = false;
    int myLastNumber = 0;
    int myLastStyle = -1;
};

#endif // RTFPARAGRAPHNUMBERING_H
