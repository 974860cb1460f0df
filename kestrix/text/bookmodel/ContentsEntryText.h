#ifndef CONTENTSENTRYTEXT_H
#define CONTENTSENTRYTEXT_H

#include <string>

// How much of a contents entry's text fits one row of the device's
// contents list, measured as the device's own layout sets it: ideographs
// 24 pixels, the cached ranges by the device font's width table at size 24,
// every other character by the installed fallback measure (the base style's
// font, KXViewHooks::measureUncoveredChar). No toolkit here: tools that read
// books without showing them load none.
class ContentsEntryText {
public:
    // A row of the list sets an entry from column 98 to the list's end at
    // 580: the part kept, as wide as it is drawn, fills it without running
    // onto a second row.
    static constexpr int WIDTH_BUDGET = 470;
    static constexpr int HTML_FAMILY_WIDTH_BUDGET = 680;
    static constexpr int TABLE_TEXT_SIZE = 24;
    static constexpr int IDEOGRAPH_WIDTH = 24;

    // The budget of the open book.
    static int widthBudget();
    // The leading code units of text whose widths stay below the budget,
    // never ending inside a surrogate pair.
    static int fittingLength(const std::u16string &text, int budget);
    // The fitting part of UTF-8 text, as UTF-8. Bytes that are not UTF-8
    // become replacement characters, one for each byte where a character
    // cannot start or continue, as the device's toolkit reads them; a byte
    // order mark at the start is dropped.
    static std::string fittingPart(const std::string &text);
    // text read as fittingPart reads it, in UTF-16 code units.
    static std::u16string toUtf16(const std::string &text);
};

#endif // CONTENTSENTRYTEXT_H
