#include "KXUnicodeTable.h"

std::map<KXUcs4Char, KXUnicodeCharInfo> &KXUnicodeTable::table() {
    static std::map<KXUcs4Char, KXUnicodeCharInfo> characters;
    return characters;
}

const KXUnicodeCharInfo *KXUnicodeTable::find(KXUcs4Char ch) {
    const std::map<KXUcs4Char, KXUnicodeCharInfo> &characters = table();
    const auto it = characters.find(ch);
    return it == characters.end() ? nullptr : &it->second;
}

bool KXUnicodeTable::isEmpty() {
    return table().empty();
}

void KXUnicodeTable::insert(KXUcs4Char code, const KXUnicodeCharInfo &info) {
    table().emplace(code, info);
}

void KXUnicodeTable::clear() {
    table().clear();
}
