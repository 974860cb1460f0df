#ifndef LANGUAGEMENUPAGES_H
#define LANGUAGEMENUPAGES_H

#include <QString>

#include <array>
#include <cstdint>

// The language menu's pages: ten positions a page beside the position keys,
// the languages offered by the settings' list. Page 1 holds languages 1 to
// 9 (and 10 when there are exactly ten); a later page s holds the step back
// at position 1, languages 8(s - 1) + 2 to 8(s - 1) + 9, and at position 10
// either the step on or, on the last page, language 8(s - 1) + 10.
struct LanguageMenuList {
    int count = 9;                   // languages offered
    std::array<uint8_t, 10> first{}; // positions 1 to 10 of page 1
    std::array<uint8_t, 32> table{}; // by language number; 0 holds 255
};

struct LanguageMenuPosition {
    enum Kind { Empty, Language, Previous, Next } kind = Empty;
    int language = 0; // the language index for Language
};

// What position 1 to 10 of the page holds.
LanguageMenuPosition languageMenuPosition(const LanguageMenuList &list, int page, int position);
// Pages of the list (1 up to ten languages).
int languageMenuPageCount(int count);
// The page picture's device path.
QString languageMenuPicture(int count, int page);

// The list of the settings record.
LanguageMenuList languageMenuListFromSettings();

#endif // LANGUAGEMENUPAGES_H
