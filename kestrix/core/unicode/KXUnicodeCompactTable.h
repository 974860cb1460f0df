#ifndef KXUNICODECOMPACTTABLE_H
#define KXUNICODECOMPACTTABLE_H

#include <string>

#include "KXUnicodeTable.h"

// The shipped "unicode.xml.gz", compiled into the engine by the table's
// generator: what reading that file gives, character by character, in a
// few kilobytes of constant data. Parsing the file took most of every
// start-up; the engine takes this copy only when the file in its framework
// folder is byte for byte the one it was made from, and reads any other
// file as before.
class KXUnicodeCompactTable {
public:
    // True when the disk file at path holds exactly the bytes of the file
    // the copy was made from (its size and checksum).
    static bool describesFile(const std::string &path);
    // The entry the file gives the character; false when it lists none.
    static bool find(KXUcs4Char ch, KXUnicodeCharInfo &info);
};

#endif // KXUNICODECOMPACTTABLE_H
