/*
 * Maps Windows-1252 bytes to characters, by table from 0x80 to 0x9F and by identity elsewhere, and
 * builds UTF-8 text from them byte by byte.
 */
#include "Cp1252Characters.h"

namespace {

// Bytes 0x80 to 0x9F; every other byte is its own Latin-1 character.
const KXUcs4Char HighControlRange[32] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178,
};

} // namespace

KXUcs4Char Cp1252Characters::character(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F) {
        return HighControlRange[byte - 0x80];
    }
    return byte;
}

std::string Cp1252Characters::toUtf8(const std::string &bytes) {
    std::string result;
    // Enough for ASCII alone; a byte above 0x7F takes two or three bytes, so the string may still
    // grow.
    result.reserve(bytes.size());
    char encoded[4];
    for (char byte : bytes) {
        const int length = ucs4ToUtf8(encoded, character(static_cast<unsigned char>(byte)));
        result.append(encoded, static_cast<std::size_t>(length));
    }
    return result;
}
