#ifndef CONTENTSENTRYTEXT_H
#define CONTENTSENTRYTEXT_H

#include <QString>
#include <string>

// How much of a contents entry's text fits one row of the device's
// contents list, measured as the device's own layout sets it: ideographs
// 24 pixels, the cached ranges by the device font's width table at size 24,
// every other character by the base style's font.
class ContentsEntryText {
public:
    static constexpr int WIDTH_BUDGET = 380;
    static constexpr int HTML_FAMILY_WIDTH_BUDGET = 680;
    static constexpr int TABLE_TEXT_SIZE = 24;
    static constexpr int IDEOGRAPH_WIDTH = 24;

    // The budget of the open book.
    static int widthBudget();
    // The leading code units of text whose widths stay below the budget,
    // never ending inside a surrogate pair.
    static int fittingLength(const QString &text, int budget);
    // The fitting part of UTF-8 text, as UTF-8.
    static std::string fittingPart(const std::string &text);
};

#endif // CONTENTSENTRYTEXT_H
