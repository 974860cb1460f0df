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
// until the table file is read; nothing here reads it. The entries of the
// shipped file can come from the engine's compiled copy of it instead of
// one insertion a character.
class KXUnicodeTable {
public:
    // The entry of a character; false when it has none.
    static bool find(KXUcs4Char ch, KXUnicodeCharInfo &info);
    static bool isEmpty();
    // Keeps an earlier entry of the same code.
    static void insert(KXUcs4Char code, const KXUnicodeCharInfo &info);
    // Adds every entry of the compiled copy of the shipped file at once,
    // ahead of any inserted one.
    static void insertCompact();
    // Whether the entries came from the compiled copy.
    static bool isCompact();
    static void clear();

private:
    static std::map<KXUcs4Char, KXUnicodeCharInfo> &table();
    static bool ourCompact;
};

#endif // KXUNICODETABLE_H
