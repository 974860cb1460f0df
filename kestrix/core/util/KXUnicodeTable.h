#ifndef KXUNICODETABLE_H
#define KXUNICODETABLE_H

#include <cstdint>
#include <map>

#include "KXUnicodeUtil.h"

// What the character table knows of one character.
struct KXUnicodeCharInfo {
    enum Category : std::int32_t {
        LowerCaseLetter = 0,
        UpperCaseLetter = 1,
        OtherLetter = 2,
        NotLetter = 3,
    };

    std::int32_t category = NotLetter;
    KXUcs4Char lower = 0;
    KXUcs4Char upper = 0;
};

// The process-wide character table behind the case mapping. It is empty
// until the table file is read; nothing here reads it.
class KXUnicodeTable {
public:
    // The entry of a character, or null.
    static const KXUnicodeCharInfo *find(KXUcs4Char ch);
    static bool isEmpty();
    // Keeps an earlier entry of the same code.
    static void insert(KXUcs4Char code, const KXUnicodeCharInfo &info);
    static void clear();

private:
    static std::map<KXUcs4Char, KXUnicodeCharInfo> &table();
};

#endif // KXUNICODETABLE_H
