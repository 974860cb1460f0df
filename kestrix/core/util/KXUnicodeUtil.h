#ifndef KXUNICODEUTIL_H
#define KXUNICODEUTIL_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// UTF-8 decoding and encoding, character classes and case mapping. Decoders
// read the length of a character from its first byte only and turn every
// four-byte form into the letter X; the case mapping and the letter test use
// the engine's own character table (unicode.xml.gz), not the system locale.

using KXUcs4Char = std::uint32_t;
using KXUcs2Char = std::uint16_t;
using KXUcs4String = std::vector<KXUcs4Char>;
using KXUcs2String = std::vector<KXUcs2Char>;

bool isValidUtf8(const char *data, std::size_t length);
bool isValidUtf8(const std::string &str);

// The number of characters, counted by their first bytes; a character cut
// short by the end of the range still counts.
std::size_t utf8Length(const char *data, std::size_t length);
std::size_t utf8Length(const std::string &str);

// The bytes that the first charCount characters take; the caller guarantees
// that they exist.
std::size_t utf8CharsToBytes(const char *data, std::size_t charCount);
std::size_t utf8CharsToBytes(const std::string &str, std::size_t charCount);

// Strict UTF-8 (no overlong forms, encoded surrogates or values above
// U+10FFFF), for text that may not be UTF-8 at all: the bytes [at, end)
// start a valid sequence of the returned length (1 to 4); 0 when they do
// not, with valid set to the length of the longest start of one (a maximal
// subpart, at least 1 byte); -1 when the end cuts a valid start short.
int utf8StrictSequence(const unsigned char *at, const unsigned char *end, int &valid);

// Decodes the character at data into ch; returns its byte length (1 to 4).
int utf8FirstChar(KXUcs4Char &ch, const char *data);
int utf8FirstChar(KXUcs4Char &ch, const std::string &str);

// Writes 1 to 3 bytes into a buffer of at least 4 bytes; returns the count.
int ucs4ToUtf8(char *to, KXUcs4Char ch);
int ucs2ToUtf8(char *to, KXUcs2Char ch);

bool isSpaceChar(KXUcs4Char ch);
// 1 for opening quotation marks and brackets, 2 for other punctuation and
// spaces above U+2000, 0 for everything else.
int punctuationKind(KXUcs4Char ch);

// Removes every byte that is not part of a complete UTF-8 sequence.
void cleanUtf8String(std::string &str);

// The decoders replace the vector's content. sizeHint is the expected number
// of characters; a negative hint counts them first.
void utf8ToUcs4Vector(KXUcs4String &to, const char *from, std::size_t length, int sizeHint = -1);
void utf8StringToUcs4Vector(KXUcs4String &to, const std::string &from, int sizeHint = -1);
void ucs2VectorFromUtf8(KXUcs2String &to, const char *from, std::size_t length, int sizeHint = -1);
void utf8StringToUcs2Vector(KXUcs2String &to, const std::string &from, int sizeHint = -1);
// The encoders replace the target string; a positive hint is reserved.
void ucs4VectorToUtf8(std::string &to, const KXUcs4String &from, int sizeHint = -1);
void ucs2VectorToUtf8(std::string &to, const KXUcs2String &from, int sizeHint = -1);

// Case mapping and the letter test, through the character table; a
// character without an entry maps to itself and is no letter.
KXUcs4Char charToUpperCase(KXUcs4Char ch);
KXUcs4Char charToLowerCase(KXUcs4Char ch);
void charsToUpperCase(KXUcs4String &chars);
void charsToLowerCase(KXUcs4String &chars);
bool isLetterChar(KXUcs4Char ch);
std::string stringToUpperCase(const std::string &str);
std::string stringToLowerCase(const std::string &str);

#endif // KXUNICODEUTIL_H
