/*
 * Keeps the process-wide character entries in two layers: a flag that switches on the compiled
 * copy, and a map filled by single insertions. A lookup asks the compiled copy first while the
 * flag is set, then the map. Clearing resets both layers.
 */
#include "KXUnicodeTable.h"

#include "KXUnicodeCompactTable.h"

bool KXUnicodeTable::ourCompact = false;

std::map<KXUcs4Char, KXUnicodeCharInfo> &KXUnicodeTable::table() {
    // Made on first use, so static initialisers elsewhere can already insert.
    static std::map<KXUcs4Char, KXUnicodeCharInfo> characters;
    return characters;
}

bool KXUnicodeTable::find(KXUcs4Char ch, KXUnicodeCharInfo &info) {
    // The compiled copy's entries were there first: an insertion of the
    // same code afterwards does not replace them.
    if (ourCompact && KXUnicodeCompactTable::find(ch, info)) {
        return true;
    }
    const std::map<KXUcs4Char, KXUnicodeCharInfo> &characters = table();
    const auto it = characters.find(ch);
    if (it == characters.end()) {
        return false;
    }
    info = it->second;
    return true;
}

bool KXUnicodeTable::isEmpty() {
    return !ourCompact && table().empty();
}

void KXUnicodeTable::insert(KXUcs4Char code, const KXUnicodeCharInfo &info) {
    table().emplace(code, info);
}

void KXUnicodeTable::insertCompact() {
    ourCompact = true;
}

bool KXUnicodeTable::isCompact() {
    return ourCompact;
}

void KXUnicodeTable::clear() {
    ourCompact = false;
    table().clear();
}
