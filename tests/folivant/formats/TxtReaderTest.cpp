#include <gtest/gtest.h>

#include <string>

#include "FormatsTestSupport.h"
#include "KXFile.h"
#include "KXInputStream.h"
#include "KXUnicodeUtil.h"
#include "ReadingPassState.h"
#include "TxtReader.h"

namespace {

// Records the handler calls: "[piece]" for text, "|" for a line end.
class RecordingReader : public TxtReader {
public:
    explicit RecordingReader(const std::string &encoding) : TxtReader(encoding) {}
    std::string log;

protected:
    void startDocumentHandler() override { log += "<"; }
    void endDocumentHandler() override { log += ">"; }
    bool characterDataHandler(std::string &text) override {
        log += "[" + text + "]";
        return true;
    }
    bool newLineHandler() override {
        log += "|";
        return true;
    }
};

std::string readAll(FormatsScope &scope, const std::string &bytes,
                    const std::string &encoding = "UTF-8") {
    resetReadingState();
    KXSharedPtr<KXInputStream> stream = KXFile(scope.writeFile("t.txt", bytes)).openInputStream();
    RecordingReader reader(encoding);
    reader.readDocument(*stream);
    EXPECT_EQ(BookPartlyRead, 0);
    EXPECT_EQ(BookLoadingState, 0);
    return reader.log;
}

TEST(TxtReaderTest, SplitsLines) {
    FormatsScope scope;
    struct Case {
        std::string bytes;
        std::string want;
    };
    const Case cases[] = {
        {"a\r\nb", "<[a\n]|[b]>"},
        {"a\rb", "<[a\r]|[b]>"},
        {"a\n\nb\n", "<[a\n]|[\n]|[b\n]|>"},
        {"x\fy\vz\tw", "<[x y z\tw]>"},
        {"", "<>"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(readAll(scope, c.bytes), c.want);
    }
}

TEST(TxtReaderTest, CarriageReturnAndLineFeedAcrossBlocksAreOneLineEnd) {
    FormatsScope scope;
    const std::string head(TxtReader::BlockSize - 1, 'a');
    const std::string log = readAll(scope, head + "\r\nb");
    EXPECT_EQ(log, "<[" + head + "\r]|[b]>");
}

TEST(TxtReaderTest, CharacterCutByTheBlockEndStaysWhole) {
    FormatsScope scope;
    // "é" in UTF-8 straddles the first block boundary.
    const std::string head(TxtReader::BlockSize - 1, 'a');
    const std::string log = readAll(scope, head + "\xC3\xA9z\n");
    std::string joined;
    for (char c : log) {
        if (c != '[' && c != ']') {
            joined += c;
        }
    }
    EXPECT_EQ(joined, "<" + head + "\xC3\xA9z\n|>");
}

TEST(TxtReaderTest, TruncatedCharacterAtTheEndIsReplaced) {
    FormatsScope scope;
    const std::string log = readAll(scope, "ab\xE2\x82", "UTF-8");
    EXPECT_NE(log.find("ab"), std::string::npos);
    EXPECT_EQ(log.substr(log.size() - 1), ">");
}

// Code points as UTF-16 in either byte order (a value above 0xFFFF as a
// pair; a lone surrogate as it stands) and as UTF-8.
std::string txtReaderTestUtf16(const std::u32string &text, bool littleEndian) {
    std::string bytes;
    const auto unit = [&](unsigned value) {
        const char high = static_cast<char>(value >> 8);
        const char low = static_cast<char>(value & 0xFF);
        bytes += littleEndian ? low : high;
        bytes += littleEndian ? high : low;
    };
    for (const char32_t ch : text) {
        if (ch > 0xFFFF) {
            unit(0xD800 + ((ch - 0x10000) >> 10));
            unit(0xDC00 + ((ch - 0x10000) & 0x3FF));
        } else {
            unit(ch);
        }
    }
    return bytes;
}

std::string txtReaderTestUtf8(const std::u32string &text) {
    std::string bytes;
    for (const char32_t ch : text) {
        char buffer[8];
        bytes.append(buffer, ucs4ToUtf8(buffer, ch));
    }
    return bytes;
}

// The log without the piece brackets: the text and the line ends.
std::string txtReaderTestJoined(const std::string &log) {
    std::string joined;
    for (const char c : log) {
        if (c != '[' && c != ']') {
            joined += c;
        }
    }
    return joined;
}

TEST(TxtReaderTest, TwoByteTextIsDecodedBeforeLinesAreCut) {
    FormatsScope scope;
    // Every byte value in both halves of a unit, none of them ASCII: the
    // line feeds, carriage returns, blanks and brackets among them are
    // parts of ideographs, kana and letters. Lines are long enough to
    // cross blocks, and two characters lie beyond the first plane.
    std::u32string line1;
    std::u32string line2;
    for (char32_t low = 0; low < 0x100; ++low) {
        line1 += 0x4E00 + low;
        line1 += low < 0x60 ? 0x3040 + low : 0x5000 + low;
    }
    for (char32_t high = 1; high < 0x100; ++high) {
        if (high < 0xD8 || high > 0xDF) {
            line2 += (high << 8) | 0x0A;
            line2 += (high << 8) | 0x0D;
        }
    }
    line2 += U"\U00020B9F\U0001F600";
    const std::u32string text =
        U"\u4E00\u500B\u5B57\uFF0C\u597D\u3002\n" + line1 + U"\n" + line2 + U"\n";
    const std::string want = "<" + txtReaderTestUtf8(U"\u4E00\u500B\u5B57\uFF0C\u597D\u3002\n") +
                             "|" + txtReaderTestUtf8(line1 + U"\n") + "|" +
                             txtReaderTestUtf8(line2 + U"\n") + "|>";
    const struct {
        const char *encoding;
        bool littleEndian;
        const char *mark;
    } cases[] = {
        {"UTF-16", true, "\xFF\xFE"},   {"UTF-16", false, "\xFE\xFF"},
        {"UTF-16", false, ""},          {"UTF-16LE", true, ""},
        {"UTF-16BE", false, ""},        {"UCS-2LE", true, "\xFF\xFE"},
        {"UCS-2BE", false, "\xFE\xFF"}, {"utf-16le", true, "\xFF\xFE"},
    };
    for (const auto &c : cases) {
        const std::string bytes = c.mark + txtReaderTestUtf16(text, c.littleEndian);
        EXPECT_EQ(txtReaderTestJoined(readAll(scope, bytes, c.encoding)), want)
            << c.encoding << (c.littleEndian ? " LE " : " BE ") << (*c.mark ? "marked" : "");
    }
    // Without a mark, "UTF-16" text whose blanks and Latin letters put
    // their zero bytes second is little-endian.
    EXPECT_EQ(readAll(scope, txtReaderTestUtf16(U"Ab c\r\nd", true), "UTF-16"), "<[Ab c\n]|[d]>");
    // Line ends and blanks that are units of their own still count.
    EXPECT_EQ(readAll(scope, txtReaderTestUtf16(U"a\fb\vc\rd\r\ne", false), "UTF-16BE"),
              "<[a b c\r]|[d\n]|[e]>");
}

TEST(TxtReaderTest, LoneSurrogatesBecomeOneReplacementEach) {
    FormatsScope scope;
    // One unit short of a block.
    const std::string blockHead =
        txtReaderTestUtf16(std::u32string(TxtReader::BlockSize / 2 - 1, U'x'), true);
    const std::string blockText(TxtReader::BlockSize / 2 - 1, 'x');
    const std::string replacement = "\xEF\xBF\xBD";
    const struct {
        const char *what;
        std::string bytes;
        std::string want;
    } cases[] = {
        {"high before a letter",
         txtReaderTestUtf16(U"a", true) + std::string("\x00\xD8", 2) +
             txtReaderTestUtf16(U"b\u4E00", true),
         "a" + replacement + "b\xE4\xB8\x80"},
        {"low alone", std::string("\x00\xDC", 2) + txtReaderTestUtf16(U"b", true),
         replacement + "b"},
        {"two highs and a low", std::string("\x00\xD8\x3D\xD8\x00\xDE", 6),
         replacement + "\xF0\x9F\x98\x80"},
        {"high at the end", txtReaderTestUtf16(U"ab", true) + std::string("\x00\xD8", 2),
         "ab" + replacement},
        {"odd byte at the end", txtReaderTestUtf16(U"ab", true) + "c", "ab" + replacement},
        // The block boundary falls between the units.
        {"pair across blocks",
         blockHead + std::string("\x3D\xD8\x00\xDE", 4) + txtReaderTestUtf16(U"z", true),
         blockText + "\xF0\x9F\x98\x80z"},
        {"high ending a block", blockHead + "\x3D\xD8" + txtReaderTestUtf16(U"z", true),
         blockText + replacement + "z"},
        {"high ending a block, then a line end",
         blockHead + "\x3D\xD8" + txtReaderTestUtf16(U"\nz", true),
         blockText + replacement + "\n|z"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(txtReaderTestJoined(readAll(scope, c.bytes, "UTF-16LE")), "<" + c.want + ">")
            << c.what;
    }
}

TEST(TxtReaderTest, ByteOrderMarksAreNotText) {
    FormatsScope scope;
    EXPECT_EQ(readAll(scope,
                      "\xEF\xBB\xBF"
                      "ab\n",
                      "UTF-8"),
              "<[ab\n]|>");
    EXPECT_EQ(readAll(scope, "\xEF\xBB\xBF", "UTF-8"), "<>");
    EXPECT_EQ(readAll(scope, "\xFF\xFE" + txtReaderTestUtf16(U"ab", true), "UTF-16LE"), "<[ab]>");
    EXPECT_EQ(readAll(scope, "\xFE\xFF" + txtReaderTestUtf16(U"ab", false), "UTF-16"), "<[ab]>");
    // A mark later in the text, or one of the other order, is text.
    EXPECT_EQ(readAll(scope, "a\xEF\xBB\xBF", "UTF-8"), "<[a\xEF\xBB\xBF]>");
    EXPECT_EQ(readAll(scope, "\xFE\xFF" + txtReaderTestUtf16(U"a", true), "UTF-16LE"),
              "<[\xEF\xBF\xBE"
              "a]>");
    // Single-byte text keeps bytes that look like a mark.
    EXPECT_EQ(readAll(scope,
                      "\xEF\xBB\xBF"
                      "a",
                      "windows-1252"),
              "<[\xC3\xAF\xC2\xBB\xC2\xBF"
              "a]>");
}

TEST(TxtReaderTest, MissingStreamChangesNothing) {
    FormatsScope scope;
    resetReadingState();
    BookReadBlocks = 7;
    KXSharedPtr<KXInputStream> stream = KXFile("/nonexistent/x.txt").openInputStream();
    if (!stream.isNull()) {
        RecordingReader reader("UTF-8");
        reader.readDocument(*stream);
        EXPECT_EQ(reader.log, "");
    }
    EXPECT_EQ(BookReadBlocks, 7);
}

} // namespace
