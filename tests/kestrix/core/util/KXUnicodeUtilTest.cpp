/*
 * Checks measuring, decoding, encoding, validating and cleaning UTF-8, the classes of spaces and
 * punctuation, and case mapping. The decoders go by a character's first byte alone and turn
 * four-byte characters into the letter X, while the encoder does write four bytes; several
 * expected values rest on that difference. Case mapping reads a table shared by the whole program,
 * so its fixture empties the table before and after each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "KXUnicodeTable.h"
#include "KXUnicodeTableLoader.h"
#include "KXUnicodeUtil.h"

namespace {

// a, U+00E9, U+20AC, U+1F600: one, two, three and four bytes.
const std::string Mixed = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";

// Builds a string from byte values. Unlike escapes in a literal, the values cannot run into a hex
// digit that follows, and a zero byte does not end the string.
std::string bytes(std::initializer_list<int> values) {
    std::string result;
    for (int value : values) {
        result += static_cast<char>(value);
    }
    return result;
}

TEST(KXUnicodeUtilTest, MeasuresAndDecodesByTheFirstByte) {
    EXPECT_EQ(utf8Length(Mixed), 4u);
    // The characters of Mixed take 1 + 2 + 3 + 4 bytes, so the first three end at 6 and all four
    // at 10.
    EXPECT_EQ(utf8CharsToBytes(Mixed, 3), 6u);
    EXPECT_EQ(utf8CharsToBytes(Mixed, 4), 10u);

    KXUcs4String chars;
    utf8StringToUcs4Vector(chars, Mixed);
    // The last character comes out as 0x58, the letter X, and not as 0x1F600. Its four bytes are
    // still used up, as the length of 4 returned below shows.
    EXPECT_EQ(chars, (KXUcs4String{0x61, 0xE9, 0x20AC, 0x58}));

    KXUcs4Char ch = 0;
    EXPECT_EQ(utf8FirstChar(ch, Mixed.data() + 6), 4);
    EXPECT_EQ(ch, 0x58u);
    EXPECT_EQ(utf8FirstChar(ch, Mixed.data() + 1), 2);
    EXPECT_EQ(ch, 0xE9u);
    EXPECT_EQ(utf8FirstChar(ch, std::string("\xE2\x82\xAC")), 3);
    EXPECT_EQ(ch, 0x20ACu);

    KXUcs2String shorts;
    utf8StringToUcs2Vector(shorts, Mixed, 2);
    // Four values come out although 2 was passed, so that argument does not limit the length of
    // the result.
    EXPECT_EQ(shorts, (KXUcs2String{0x61, 0xE9, 0x20AC, 0x58}));
}

TEST(KXUnicodeUtilTest, StrayContinuationBytesDecodeByTheirBits) {
    KXUcs4String chars;
    // 0x80-0x9F as a two-byte form, 0xA0-0xAF as three, 0xB0-0xBF as X.
    utf8StringToUcs4Vector(chars, bytes({0x81, 0x81, 0xA1, 0x81, 0x81, 0xB1, 1, 2, 3}));
    EXPECT_EQ(chars, (KXUcs4String{0x41, 0x1041, 0x58}));
}

TEST(KXUnicodeUtilTest, DecodersNeverReadPastTheRange) {
    // The range ends inside a character; the bytes after it are not the
    // decoder's to read (ASan would see a read past the heap copy).
    const std::string cut = bytes({'a', 0xE2, 0x82});
    const std::string copy(cut);
    KXUcs4String chars;
    utf8ToUcs4Vector(chars, copy.data(), copy.size());
    // Only the whole character in front is pinned down; what the cut one decodes to is left open.
    ASSERT_FALSE(chars.empty());
    EXPECT_EQ(chars[0], 0x61u);
    EXPECT_EQ(utf8Length(cut), 2u);
    // 0xE2 announces three bytes though two are there, so the answer is 1 + 3 = 4 for a string of
    // 3 bytes. A caller must not take the result as an offset that lies inside the string.
    EXPECT_EQ(utf8CharsToBytes(cut, 5), 4u);
}

TEST(KXUnicodeUtilTest, EncodesOneToThreeBytes) {
    // The values sit on both sides of the limits where the encoding grows: 0x7F is the last of one
    // byte, 0x7FF the last of two, and 0xFFFF the last of three.
    const struct {
        KXUcs4Char ch;
        std::string expected;
    } cases[] = {
        {0x41, "A"},
        {0x7F, bytes({0x7F})},
        {0x80, bytes({0xC2, 0x80})},
        {0x7FF, bytes({0xDF, 0xBF})},
        {0x800, bytes({0xE0, 0xA0, 0x80})},
        {0xFFFF, bytes({0xEF, 0xBF, 0xBF})},
        // Lone surrogates are no characters: the replacement character.
        {0xD7FF, bytes({0xED, 0x9F, 0xBF})},
        {0xD800, bytes({0xEF, 0xBF, 0xBD})},
        {0xDFFF, bytes({0xEF, 0xBF, 0xBD})},
        {0xE000, bytes({0xEE, 0x80, 0x80})},
    };
    for (const auto &c : cases) {
        char buffer[4];
        const int length = ucs4ToUtf8(buffer, c.ch);
        // The encoder returns the number of bytes written, and the string is built from that
        // count, not from a terminating zero.
        EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(length)), c.expected) << c.ch;
        if (c.ch <= 0xFFFF) {
            const int shortLength = ucs2ToUtf8(buffer, static_cast<KXUcs2Char>(c.ch));
            EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(shortLength)), c.expected);
        }
    }
    std::string text;
    ucs4VectorToUtf8(text, KXUcs4String{0x61, 0xE9, 0x20AC}, 6);
    EXPECT_EQ(text, "a\xC3\xA9\xE2\x82\xAC");
    // text still holds the previous result, so this also shows that the function replaces its
    // target and does not append to it.
    ucs2VectorToUtf8(text, KXUcs2String{0x20AC});
    EXPECT_EQ(text, "\xE2\x82\xAC");
}

TEST(KXUnicodeUtilTest, CharactersBeyondSixteenBitsStayWithinTheBuffer) {
    char buffer[4];
    EXPECT_EQ(ucs4ToUtf8(buffer, 0x1F600), 4);
    EXPECT_EQ(std::string(buffer, 4), bytes({0xF0, 0x9F, 0x98, 0x80}));
    EXPECT_EQ(ucs4ToUtf8(buffer, 0x7FFFFFFF), 3); // not a character: U+FFFD
    EXPECT_EQ(std::string(buffer, 3), bytes({0xEF, 0xBF, 0xBD}));
}

TEST(KXUnicodeUtilTest, ValidityAndCleaning) {
    // In E2 82 C3 A9 the first byte wants two more, but C3 starts a new character: the unfinished
    // E2 82 is dropped and C3 A9 kept. Likewise 61 C3 62 loses only the C3, since 62 cannot
    // continue it and stands by itself.
    const struct {
        std::string text;
        bool valid;
        std::string cleaned;
    } cases[] = {
        {bytes({0xC3, 0xA9}), true, bytes({0xC3, 0xA9})},
        {bytes({0xC3}), false, ""},
        {bytes({0xF8, 0x80, 0x80, 0x80, 0x80}), false, ""},
        {bytes({0x61, 0xC3, 0x62}), false, "ab"},
        {bytes({0x61, 0xE2, 0x82}), false, "a"},
        {bytes({0x80, 0x61}), false, "a"},
        {bytes({0xC0, 0x80}), true, bytes({0xC0, 0x80})}, // overlong forms pass
        {bytes({0xE2, 0x82, 0xC3, 0xA9}), false, bytes({0xC3, 0xA9})},
        {Mixed, true, Mixed},
        {"", true, ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(isValidUtf8(c.text), c.valid);
        EXPECT_EQ(isValidUtf8(c.text.data(), c.text.size()), c.valid);
        std::string text = c.text;
        cleanUtf8String(text);
        EXPECT_EQ(text, c.cleaned);
        EXPECT_TRUE(isValidUtf8(text));
    }
}

TEST(KXUnicodeUtilTest, SpacesAndPunctuation) {
    // The two no-break spaces differ: U+202F counts as a space, while U+00A0 in the list below
    // does not.
    for (KXUcs4Char ch : {0x09u, 0x0Du, 0x20u, 0x1680u, 0x2000u, 0x200Bu, 0x2028u, 0x2029u, 0x202Fu,
                          0x205Fu, 0x3000u}) {
        EXPECT_TRUE(isSpaceChar(ch)) << ch;
    }
    for (KXUcs4Char ch : {0x00u, 0x08u, 0x0Eu, 0xA0u, 0x200Cu, 0x2030u, 0x3001u}) {
        EXPECT_FALSE(isSpaceChar(ch)) << ch;
    }
    // Kind 1 is for opening marks such as U+300C and kind 2 for closing ones such as U+300D. Kind
    // 2 also takes marks like the ideographic comma U+3001, and the plain quote 0x22, which does
    // not show its side, is 0.
    const struct {
        KXUcs4Char ch;
        int kind;
    } cases[] = {
        {0x22, 0},   {0x2000, 0}, {0x2001, 2}, {0x2007, 0}, {0x2018, 1}, {0x2019, 2}, {0x201A, 1},
        {0x201C, 1}, {0x201D, 2}, {0x201E, 1}, {0x2020, 2}, {0x2039, 1}, {0x203A, 2}, {0x2045, 1},
        {0x2046, 2}, {0x2047, 0}, {0x300C, 1}, {0x300D, 2}, {0x3001, 2}, {0x30FB, 2}, {0xFE53, 0},
        {0xFE59, 1}, {0xFF08, 1}, {0xFF09, 2}, {0xFF04, 0}, {0xFF62, 1}, {0xFF65, 2}, {0xFF66, 0},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(punctuationKind(c.ch), c.kind) << std::hex << c.ch;
    }
}

// The case mapping over a table filled by hand; the file is not looked for
// while the table holds an entry.
class KXCaseMappingTest : public testing::Test {
protected:
    void SetUp() override {
        // The table must be emptied first: an entry already in it wins over a later insert, so
        // leftovers would hide the values below.
        forgetUnicodeTable();
        insert(0x41, KXUnicodeCharInfo::UpperCaseLetter, 0x61, 0x41);
        insert(0x61, KXUnicodeCharInfo::LowerCaseLetter, 0x61, 0x41);
        insert(0xC9, KXUnicodeCharInfo::UpperCaseLetter, 0xE9, 0xC9);
        insert(0xE9, KXUnicodeCharInfo::LowerCaseLetter, 0xE9, 0xC9);
        insert(0x4E00, KXUnicodeCharInfo::OtherLetter, 0x4E00, 0x4E00);
        insert(0x31, KXUnicodeCharInfo::NotLetter, 0x31, 0x31);
    }
    void TearDown() override { forgetUnicodeTable(); }

    static void insert(KXUcs4Char code, std::int32_t category, KXUcs4Char lower, KXUcs4Char upper) {
        KXUnicodeCharInfo info;
        info.category = category;
        info.lower = lower;
        info.upper = upper;
        KXUnicodeTable::insert(code, info);
    }
};

TEST_F(KXCaseMappingTest, MapsThroughTheTable) {
    EXPECT_EQ(charToUpperCase(0x61), 0x41u);
    EXPECT_EQ(charToLowerCase(0xC9), 0xE9u);
    EXPECT_EQ(charToUpperCase(0x62), 0x62u); // no entry
    EXPECT_TRUE(isLetterChar(0x61));
    EXPECT_TRUE(isLetterChar(0x4E00));
    EXPECT_FALSE(isLetterChar(0x31));
    EXPECT_FALSE(isLetterChar(0x62));

    KXUcs4String chars{0x61, 0xE9, 0x31};
    charsToUpperCase(chars);
    EXPECT_EQ(chars, (KXUcs4String{0x41, 0xC9, 0x31}));
    charsToLowerCase(chars);
    EXPECT_EQ(chars, (KXUcs4String{0x61, 0xE9, 0x31}));

    // U+20AC has no entry and stays as it is. The X at the end comes from the decoder's handling
    // of the four-byte character, not from the table.
    EXPECT_EQ(stringToUpperCase(Mixed), "A\xC3\x89\xE2\x82\xACX");
    EXPECT_EQ(stringToLowerCase("A\xC3\x89z"), "a\xC3\xA9z");
    EXPECT_EQ(stringToLowerCase(""), "");
}

TEST_F(KXCaseMappingTest, AnEarlierEntryStays) {
    // Were this insert to take effect, 0x61 would map to 0x62 and no longer be a letter.
    insert(0x61, KXUnicodeCharInfo::NotLetter, 0x62, 0x62);
    EXPECT_EQ(charToUpperCase(0x61), 0x41u);
    EXPECT_TRUE(isLetterChar(0x61));
}

} // namespace
