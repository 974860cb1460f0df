/*
 * Collects a numbering description piece by piece and makes the number text for paragraphs that
 * bring none. The parsed settings stay apart from those in force until the group ends, so a
 * half-read description numbers nothing. At each paragraph break the numbered flag moves one
 * paragraph back; together with the last style it decides whether the count goes on or starts
 * afresh.
 */
#include "RtfParagraphNumbering.h"

void RtfParagraphNumbering::startDescription() {
    myParsed = Description();
}

void RtfParagraphNumbering::setProperty(RtfNumberingProperty property, int value) {
    switch (property) {
    case NUMBERING_BODY:
    case NUMBERING_BULLET:
    case NUMBERING_CONTINUED:
        myParsed.kind = property;
        break;
    case NUMBERING_START:
        // A list starts at 1 or later; nothing counts below 0.
        myParsed.start = value < 0 ? 0 : value;
        break;
    default:
        myParsed.style = property;
        break;
    }
}

void RtfParagraphNumbering::addTextBefore(const char *data, std::size_t length,
                                          bool needsConversion) {
    // A number's text is a few characters; a longer one is no number.
    if (myParsed.before.size() < 16) {
        myParsed.before.emplace_back(std::string(data, length), needsConversion);
    }
}

void RtfParagraphNumbering::addTextAfter(const char *data, std::size_t length,
                                         bool needsConversion) {
    if (myParsed.after.size() < 16) {
        myParsed.after.emplace_back(std::string(data, length), needsConversion);
    }
}

void RtfParagraphNumbering::finishDescription() {
    if (myParsed.kind == NUMBERING_CONTINUED) {
        // A paragraph of the item before that goes on without a number:
        // the list counts on after it.
        myNumberGiven = true;
        // Carrying the flag over keeps the count: item 2, a continued paragraph, then item 3.
        myParagraphNumbered = myLastParagraphNumbered;
        return;
    }
    myCurrent = myParsed;
    myActive = true;
}

void RtfParagraphNumbering::breakParagraph() {
    // Copied before the flag is cleared, or each number would start the list over.
    myLastParagraphNumbered = myParagraphNumbered;
    myParagraphNumbered = false;
    myNumberGiven = false;
}

bool RtfParagraphNumbering::takeNumber(Pieces &number) {
    if (!myActive || myNumberGiven) {
        return false;
    }
    // Marked at once, so that the paragraph's later text gets no second number.
    myNumberGiven = true;
    myParagraphNumbered = true;
    number = myCurrent.before;
    if (myCurrent.kind == NUMBERING_BULLET) {
        if (number.empty()) {
            number.emplace_back("\xE2\x80\xA2", false);
        }
    } else {
        const bool countsOn = myLastParagraphNumbered && myLastStyle == myCurrent.style;
        // With a start of 5, three paragraphs in a row get 5, 6 and 7. An unnumbered paragraph
        // between them or another style goes back to the start, or to 1 when none was set.
        myLastNumber = countsOn ? myLastNumber + 1 : (myCurrent.start >= 0 ? myCurrent.start : 1);
        myLastStyle = myCurrent.style;
        number.emplace_back(formatted(myCurrent.style, myLastNumber), false);
    }
    number.insert(number.end(), myCurrent.after.begin(), myCurrent.after.end());
    number.emplace_back("\t", false);
    return true;
}

std::string RtfParagraphNumbering::formatted(int style, int value) {
    // Values outside 1 to 3999 are written as decimals in every style.
    if (value <= 0 || style == NUMBERING_DECIMAL || value >= 4000) {
        return std::to_string(value);
    }
    std::string out;
    if (style == NUMBERING_UPPER_LETTER || style == NUMBERING_LOWER_LETTER) {
        // A, ..., Z, AA, BB, ...: the letter repeated once more a round.
        const char base = style == NUMBERING_UPPER_LETTER ? 'A' : 'a';
        // 28 gives 27 / 26 + 1 = 2 letters of index 27 % 26 = 1, so "BB".
        out.assign(static_cast<std::size_t>((value - 1) / 26 + 1),
                   static_cast<char>(base + (value - 1) % 26));
        return out;
    }
    static const struct {
        int value;
        const char *digits;
    } roman[] = {{1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"},
                 {90, "xc"},  {50, "l"},   {40, "xl"}, {10, "x"},   {9, "ix"},
                 {5, "v"},    {4, "iv"},   {1, "i"}};
    // Largest value first: 1994 takes m, cm, xc and iv.
    for (const auto &r : roman) {
        for (; value >= r.value; value -= r.value) {
            out += r.digits;
        }
    }
    if (style == NUMBERING_UPPER_ROMAN) {
        for (char &c : out) {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return out;
}
