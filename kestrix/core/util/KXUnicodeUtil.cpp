/*
 * Converts text between UTF-8 bytes and vectors of character codes, sorts characters into spaces,
 * punctuation and letters, changes case, and checks or cleans UTF-8. The decoders take a
 * character's length from its first byte and do not check the marker bits of the rest; the
 * checking functions stand apart and are not called by them. The vector decoders share one
 * template, and the encoders all end in ucs4ToUtf8. Case and letter lookups load the process-wide
 * character table first, but strings of plain ASCII change case without it.
 */
#include "KXUnicodeUtil.h"

#include "KXUnicodeTable.h"
#include "KXUnicodeTableLoader.h"

namespace {

// The byte length of a character by its first byte alone.
std::size_t charLength(unsigned char first) {
    if (first < 0x80) {
        return 1;
    }
    // Single bits tell the lead bytes apart: 0xC3 has 0x20 clear and gives 2, 0xE2 has 0x10 clear
    // and gives 3, 0xF0 gives 4. A continuation byte is judged by the same bits, 0x80 giving 2.
    // The result is never 0, so the loops that step by it always advance.
    if ((first & 0x20) == 0) {
        return 2;
    }
    if ((first & 0x10) == 0) {
        return 3;
    }
    return 4;
}

// Decodes one character of at most `left` bytes. A character cut short by
// the end of the range yields nothing (returns false); its length is still
// stored, so the caller steps past the range.
bool decodeChar(KXUcs4Char &ch, std::size_t &length, const unsigned char *p, std::size_t left) {
    // Reads p[0] before looking at left, so callers must have at least one byte.
    length = charLength(p[0]);
    if (length > left) {
        return false;
    }
    switch (length) {
    case 1:
        ch = p[0];
        break;
    case 2:
        // 0xC3 0xA9 gives (3 << 6) + 0x29, that is 0xE9.
        ch = (static_cast<KXUcs4Char>(p[0] & 0x1F) << 6) + (p[1] & 0x3F);
        break;
    case 3:
        // 0xE2 0x82 0xAC gives 0x2000 + 0x80 + 0x2C, that is 0x20AC.
        ch = (static_cast<KXUcs4Char>(p[0] & 0x0F) << 12) +
             (static_cast<KXUcs4Char>(p[1] & 0x3F) << 6) + (p[2] & 0x3F);
        break;
    default:
        // A four-byte character becomes this one letter, whatever its value. The other cases reach
        // 0xFFFF at most, so every decoded value fits in 16 bits.
        ch = 'X';
        break;
    }
    return true;
}

template <class Vector>
void decodeRange(Vector &to, const char *from, std::size_t length, int sizeHint) {
    to.clear();
    // A negative hint costs an extra pass to count the characters. Any other hint only sizes the
    // reservation: a wrong one does not limit the result.
    if (sizeHint < 0) {
        to.reserve(utf8Length(from, length));
    } else {
        to.reserve(static_cast<std::size_t>(sizeHint));
    }
    const unsigned char *p = reinterpret_cast<const unsigned char *>(from);
    std::size_t position = 0;
    while (position < length) {
        KXUcs4Char ch = 0;
        std::size_t charBytes = 0;
        if (decodeChar(ch, charBytes, p + position, length - position)) {
            to.push_back(static_cast<typename Vector::value_type>(ch));
        }
        position += charBytes;
    }
}

bool inRange(KXUcs4Char ch, KXUcs4Char first, KXUcs4Char last) {
    return ch >= first && ch <= last;
}

} // namespace

// expected holds the continuation bytes still owed to the open sequence. Only this
// lead-and-continuation shape is tested; the value ranges are the business of utf8StrictSequence.
// Empty input is valid.
bool isValidUtf8(const char *data, std::size_t length) {
    int expected = 0;
    for (std::size_t i = 0; i < length; ++i) {
        const unsigned char byte = static_cast<unsigned char>(data[i]);
        if (expected > 0) {
            if ((byte & 0xC0) != 0x80) {
                return false;
            }
            --expected;
        } else if (byte < 0x80) {
            continue;
        } else if ((byte & 0xE0) == 0xC0) {
            expected = 1;
        } else if ((byte & 0xF0) == 0xE0) {
            expected = 2;
        } else if ((byte & 0xF8) == 0xF0) {
            expected = 3;
        } else {
            return false;
        }
    }
    // A sequence still open at the end makes the text invalid.
    return expected == 0;
}

bool isValidUtf8(const std::string &str) {
    return isValidUtf8(str.data(), str.size());
}

std::size_t utf8Length(const char *data, std::size_t length) {
    const unsigned char *p = reinterpret_cast<const unsigned char *>(data);
    std::size_t count = 0;
    // Steps from lead to lead without looking between them. A last character cut short still
    // counts, so 'a' followed by a lone 0xC3 counts 2 where decodeRange stores 1.
    for (std::size_t position = 0; position < length; position += charLength(p[position])) {
        ++count;
    }
    return count;
}

std::size_t utf8Length(const std::string &str) {
    return utf8Length(str.data(), str.size());
}

// There is no length to stop at: the data must hold at least charCount whole characters. For
// characters of 1, 2 and 3 bytes, a count of 2 gives offset 3.
std::size_t utf8CharsToBytes(const char *data, std::size_t charCount) {
    const unsigned char *p = reinterpret_cast<const unsigned char *>(data);
    std::size_t position = 0;
    for (std::size_t i = 0; i < charCount; ++i) {
        position += charLength(p[position]);
    }
    return position;
}

std::size_t utf8CharsToBytes(const std::string &str, std::size_t charCount) {
    // Never step past the string, whatever count the caller gives.
    const unsigned char *p = reinterpret_cast<const unsigned char *>(str.data());
    std::size_t position = 0;
    for (std::size_t i = 0; i < charCount && position < str.size(); ++i) {
        position += charLength(p[position]);
    }
    return position;
}

int utf8FirstChar(KXUcs4Char &ch, const char *data) {
    const unsigned char *p = reinterpret_cast<const unsigned char *>(data);
    std::size_t length = 0;
    // No character is longer than 4 bytes, so with this limit the decoding never refuses and ch is
    // always set. The caller must see to it that the data holds all the bytes its first byte
    // announces.
    decodeChar(ch, length, p, 4);
    return static_cast<int>(length);
}

int utf8FirstChar(KXUcs4Char &ch, const std::string &str) {
    std::size_t length = 0;
    // The empty test must come first, as decodeChar reads the first byte. For a character cut
    // short the whole size is returned with ch 0, so a caller stepping by the result lands on the
    // end.
    if (str.empty() ||
        !decodeChar(ch, length, reinterpret_cast<const unsigned char *>(str.data()), str.size())) {
        ch = 0;
        return static_cast<int>(str.empty() ? 0 : str.size());
    }
    return static_cast<int>(length);
}

// Writes one to four bytes, without a closing zero, and returns how many; the caller must provide
// room for four.
int ucs4ToUtf8(char *to, KXUcs4Char ch) {
    if (ch <= 0x7F) {
        to[0] = static_cast<char>(ch);
        return 1;
    }
    if (ch < 0x800) {
        // 0xE9 gives 0xC0 | 3 and 0x80 | 0x29, the bytes 0xC3 0xA9.
        to[0] = static_cast<char>(0xC0 | (ch >> 6));
        to[1] = static_cast<char>(0x80 | (ch & 0x3F));
        return 2;
    }
    if (ch > 0xFFFF) {
        // Beyond the 16-bit plane: a proper four-byte form up to U+10FFFF
        // (the decoders read it as X), the replacement character above.
        if (ch > 0x10FFFF) {
            // Ends after one further call, since 0xFFFD takes the three-byte path below: 0xEF 0xBF
            // 0xBD.
            return ucs4ToUtf8(to, 0xFFFD);
        }
        to[0] = static_cast<char>(0xF0 | (ch >> 18));
        to[1] = static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
        to[2] = static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        to[3] = static_cast<char>(0x80 | (ch & 0x3F));
        return 4;
    }
    // A surrogate is half of a UTF-16 pair, no character: its three-byte
    // form is invalid UTF-8, so it becomes the replacement character.
    if (ch >= 0xD800 && ch <= 0xDFFF) {
        return ucs4ToUtf8(to, 0xFFFD);
    }
    // ch is at most 0xFFFF here, so the shift leaves no more than 0xF and the lead byte stays
    // within 0xE0 to 0xEF.
    to[0] = static_cast<char>(0xE0 | ((ch >> 12) & 0x1F));
    to[1] = static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    to[2] = static_cast<char>(0x80 | (ch & 0x3F));
    return 3;
}

int ucs2ToUtf8(char *to, KXUcs2Char ch) {
    // Each unit is encoded alone: the pair 0xD83D 0xDE00 comes out as two replacement characters,
    // not as one four-byte form.
    return ucs4ToUtf8(to, ch);
}

bool isSpaceChar(KXUcs4Char ch) {
    // The no-break space 0xA0 is not in the list, whereas 0x202F and the zero-width 0x200B are.
    return inRange(ch, 0x09, 0x0D) || ch == 0x20 || ch == 0x1680 || inRange(ch, 0x2000, 0x200B) ||
           ch == 0x2028 || ch == 0x2029 || ch == 0x202F || ch == 0x205F || ch == 0x3000;
}

int punctuationKind(KXUcs4Char ch) {
    // ASCII punctuation ends here with 0. Above it, kind 1 holds opening marks such as 0x2018 and
    // 0x300C, kind 2 other marks such as their partners 0x2019 and 0x300D, and 0 means neither.
    if (ch <= 0x2000) {
        return 0;
    }
    switch (ch) {
    case 0x2018:
    case 0x201A:
    case 0x201B:
    case 0x201C:
    case 0x201E:
    case 0x201F:
    case 0x2039:
    case 0x2045:
    case 0x207D:
    case 0x208D:
    case 0x2329:
    case 0x3008:
    case 0x300A:
    case 0x300C:
    case 0x300E:
    case 0x3010:
    case 0x3014:
    case 0x3016:
    case 0x3018:
    case 0x301A:
    case 0x301D:
    case 0xFD3E:
    case 0xFE35:
    case 0xFE37:
    case 0xFE39:
    case 0xFE3B:
    case 0xFE3D:
    case 0xFE3F:
    case 0xFE41:
    case 0xFE43:
    case 0xFE59:
    case 0xFE5B:
    case 0xFE5D:
    case 0xFF08:
    case 0xFF3B:
    case 0xFF5B:
    case 0xFF62:
        return 1;
    default:
        break;
    }
    static const KXUcs4Char OtherRanges[][2] = {
        {0x2001, 0x2006}, {0x2008, 0x2017}, {0x2019, 0x2019}, {0x201D, 0x201D}, {0x2020, 0x2038},
        {0x203A, 0x2044}, {0x2046, 0x2046}, {0x207E, 0x207E}, {0x208E, 0x208E}, {0x232A, 0x232A},
        {0x3001, 0x3003}, {0x3009, 0x3009}, {0x300B, 0x300B}, {0x300D, 0x300D}, {0x300F, 0x300F},
        {0x3011, 0x3011}, {0x3015, 0x3015}, {0x3017, 0x3017}, {0x3019, 0x3019}, {0x301B, 0x301C},
        {0x301E, 0x301F}, {0x3030, 0x3030}, {0x30FB, 0x30FB}, {0xFD3F, 0xFD3F}, {0xFE30, 0xFE34},
        {0xFE36, 0xFE36}, {0xFE38, 0xFE38}, {0xFE3A, 0xFE3A}, {0xFE3C, 0xFE3C}, {0xFE3E, 0xFE3E},
        {0xFE40, 0xFE40}, {0xFE42, 0xFE42}, {0xFE44, 0xFE44}, {0xFE49, 0xFE52}, {0xFE54, 0xFE58},
        {0xFE5A, 0xFE5A}, {0xFE5C, 0xFE5C}, {0xFE5E, 0xFE61}, {0xFE63, 0xFE63}, {0xFE68, 0xFE68},
        {0xFE6A, 0xFE6B}, {0xFF01, 0xFF03}, {0xFF05, 0xFF07}, {0xFF09, 0xFF0A}, {0xFF0C, 0xFF0F},
        {0xFF1A, 0xFF1B}, {0xFF1F, 0xFF20}, {0xFF3C, 0xFF3D}, {0xFF3F, 0xFF3F}, {0xFF5D, 0xFF5D},
        {0xFF61, 0xFF61}, {0xFF63, 0xFF65},
    };
    // Both ends of a range belong to it; a single character is a range with equal ends.
    for (const KXUcs4Char *range : OtherRanges) {
        if (inRange(ch, range[0], range[1])) {
            return 2;
        }
    }
    return 0;
}

// Compacts the string in place. written never passes i, so copying down does not overwrite unread
// bytes. What remains has the shape isValidUtf8 accepts.
void cleanUtf8String(std::string &str) {
    std::size_t written = 0;
    std::size_t sequenceStart = 0; // where the open sequence was copied to
    std::size_t expected = 0;
    std::size_t seen = 0;
    for (std::size_t i = 0; i < str.size();) {
        const unsigned char byte = static_cast<unsigned char>(str[i]);
        // Equal counts mean that no sequence is open: either none was begun or the last one is
        // complete. A byte that is neither ASCII nor a lead is then skipped without being copied.
        if (seen == expected) {
            expected = seen = 0;
            if (byte < 0x80) {
                str[written++] = str[i];
            } else if ((byte & 0xE0) == 0xC0 || (byte & 0xF0) == 0xE0 || (byte & 0xF8) == 0xF0) {
                expected = (byte & 0xE0) == 0xC0 ? 2 : ((byte & 0xF0) == 0xE0 ? 3 : 4);
                seen = 1;
                sequenceStart = written;
                str[written++] = str[i];
            }
            ++i;
        } else if ((byte & 0xC0) == 0x80) {
            str[written++] = str[i];
            ++seen;
            ++i;
        } else {
            // The sequence ends incomplete: drop it and look at this byte
            // again as a possible start.
            written = sequenceStart;
            expected = seen = 0;
        }
    }
    // The end of the string can also cut a sequence short.
    if (seen != expected) {
        written = sequenceStart;
    }
    str.resize(written);
}

void utf8ToUcs4Vector(KXUcs4String &to, const char *from, std::size_t length, int sizeHint) {
    decodeRange(to, from, length, sizeHint);
}

void utf8StringToUcs4Vector(KXUcs4String &to, const std::string &from, int sizeHint) {
    decodeRange(to, from.data(), from.size(), sizeHint);
}

void ucs2VectorFromUtf8(KXUcs2String &to, const char *from, std::size_t length, int sizeHint) {
    decodeRange(to, from, length, sizeHint);
}

void utf8StringToUcs2Vector(KXUcs2String &to, const std::string &from, int sizeHint) {
    decodeRange(to, from.data(), from.size(), sizeHint);
}

void ucs4VectorToUtf8(std::string &to, const KXUcs4String &from, int sizeHint) {
    to.clear();
    // Unlike in decodeRange, a negative hint here means no reservation, not a count.
    if (sizeHint > 0) {
        to.reserve(static_cast<std::size_t>(sizeHint));
    }
    char buffer[4];
    for (KXUcs4Char ch : from) {
        // The inner call fills the buffer before append reads it; four bytes hold the longest
        // form.
        to.append(buffer, static_cast<std::size_t>(ucs4ToUtf8(buffer, ch)));
    }
}

void ucs2VectorToUtf8(std::string &to, const KXUcs2String &from, int sizeHint) {
    to.clear();
    if (sizeHint > 0) {
        to.reserve(static_cast<std::size_t>(sizeHint));
    }
    char buffer[4];
    for (KXUcs2Char ch : from) {
        to.append(buffer, static_cast<std::size_t>(ucs2ToUtf8(buffer, ch)));
    }
}

KXUcs4Char charToUpperCase(KXUcs4Char ch) {
    // Must come before the lookup: a table without entries would return every character unchanged.
    // The stored mapping is used as it is, so an entry for a character without case needs the
    // character itself there, not the default 0.
    loadUnicodeTable();
    KXUnicodeCharInfo info;
    return KXUnicodeTable::find(ch, info) ? info.upper : ch;
}

KXUcs4Char charToLowerCase(KXUcs4Char ch) {
    loadUnicodeTable();
    KXUnicodeCharInfo info;
    return KXUnicodeTable::find(ch, info) ? info.lower : ch;
}

void charsToUpperCase(KXUcs4String &chars) {
    for (KXUcs4Char &ch : chars) {
        ch = charToUpperCase(ch);
    }
}

void charsToLowerCase(KXUcs4String &chars) {
    for (KXUcs4Char &ch : chars) {
        ch = charToLowerCase(ch);
    }
}

bool isLetterChar(KXUcs4Char ch) {
    loadUnicodeTable();
    KXUnicodeCharInfo info;
    // Relies on the order of the categories, the three letter kinds being 0 to 2. A character
    // without an entry is no letter.
    return KXUnicodeTable::find(ch, info) && info.category >= KXUnicodeCharInfo::LowerCaseLetter &&
           info.category <= KXUnicodeCharInfo::OtherLetter;
}

namespace {

// Plain ASCII needs no character table: its only case pairs are A-Z and
// a-z. This keeps encoding names, extensions and option values from
// loading the whole table on the device just to compare a few letters.
bool isAscii(const std::string &str) {
    // Read as unsigned, since a plain char may be signed and would then never reach 0x80.
    for (unsigned char byte : str) {
        if (byte >= 0x80) {
            return false;
        }
    }
    return true;
}

} // namespace

std::string stringToUpperCase(const std::string &str) {
    if (isAscii(str)) {
        std::string result = str;
        for (char &byte : result) {
            if (byte >= 'a' && byte <= 'z') {
                byte = static_cast<char>(byte - 'a' + 'A');
            }
        }
        return result;
    }
    KXUcs4String chars;
    utf8StringToUcs4Vector(chars, str);
    charsToUpperCase(chars);
    std::string result;
    // The byte size is only a starting reservation; a mapped character may take more bytes than it
    // had.
    ucs4VectorToUtf8(result, chars, static_cast<int>(str.size()));
    return result;
}

std::string stringToLowerCase(const std::string &str) {
    if (isAscii(str)) {
        std::string result = str;
        for (char &byte : result) {
            if (byte >= 'A' && byte <= 'Z') {
                byte = static_cast<char>(byte - 'A' + 'a');
            }
        }
        return result;
    }
    KXUcs4String chars;
    utf8StringToUcs4Vector(chars, str);
    charsToLowerCase(chars);
    std::string result;
    ucs4VectorToUtf8(result, chars, static_cast<int>(str.size()));
    return result;
}

// Returns the length of a well-formed sequence, 0 for a malformed one and -1 for one that the end
// cuts short. valid counts the leading bytes accepted, and is 1 even when the first byte is
// refused. at must lie before end.
int utf8StrictSequence(const unsigned char *at, const unsigned char *end, int &valid) {
    const unsigned char lead = at[0];
    valid = 1;
    int length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead < 0x80) {
        return 1;
    }
    // 0xC0 and 0xC1 are left out because they could only begin overlong forms of ASCII.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;  // no overlong forms
        high = lead == 0xED ? 0x9F : 0xBF; // no encoded surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF; // nothing above U+10FFFF
    } else {
        return 0;
    }
    for (int i = 1; i < length; ++i) {
        // Reached only while the bytes so far fit: 0xE2 0x82 and then the end gives -1 with valid
        // 2, but 0xE2 0x41 gives 0 with valid 1.
        if (at + i >= end) {
            return -1;
        }
        const unsigned char byte = at[i];
        // Only the second byte has the narrowed range. 0xED 0xA0 would begin the surrogate 0xD800,
        // and 0xA0 is above 0x9F, so the result is 0.
        if (i == 1 ? (byte < low || byte > high) : (byte & 0xC0) != 0x80) {
            return 0;
        }
        valid = i + 1;
    }
    return length;
}
