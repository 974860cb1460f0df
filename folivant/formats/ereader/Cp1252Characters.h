#ifndef CP1252CHARACTERS_H
#define CP1252CHARACTERS_H

#include <string>

#include "KXUnicodeUtil.h"

// The Windows-1252 character set, in which eReader books write their
// metadata and their numbered character escapes. Kept here rather than
// asked of the encoding collection: the escapes need it whatever the
// book's own encoding is.
class Cp1252Characters {
public:
    // The character of a byte; U+FFFD for the five unassigned bytes.
    static KXUcs4Char character(unsigned char byte);
    // The UTF-8 text of Windows-1252 bytes.
    static std::string toUtf8(const std::string &bytes);
};

#endif // CP1252CHARACTERS_H
