#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DummyEncodingConverter.h"
#include "DummyEncodingConverterProvider.h"
#include "EncodingTestSupport.h"
#include "IConvEncodingConverter.h"
#include "IConvEncodingConverterProvider.h"
#include "MyEncodingConverterProvider.h"

using namespace encodingtest;

namespace {

std::string convertOnce(KXEncodingConverter &converter, const std::string &bytes) {
    std::string result;
    converter.convertString(result, bytes);
    return result;
}

// A one-byte table: A8 is Ё, C0 is А, 80 gives nothing (value 0); E9 is not
// listed and so reads as ISO-8859-1.
const char EncodingConverterOneByteTable[] = R"(<?xml version="1.0" encoding="US-ASCII"?>
<encoding bytes="1">
  <char code="A8" unicode="0401"/>
  <char code="C0" unicode="0410"/>
  <char code="80" unicode="0"/>
  <char code="C0" unicode="0411"/>
  <char code="1FF" unicode="0412"/>
  <char code="81"/>
</encoding>
)";

// A two-byte table: B0A1 is 啊, 8140 is 丂; nothing else.
const char TwoBytesTable[] = R"(<?xml version="1.0" encoding="US-ASCII"?>
<encoding bytes="2">
  <char code="B0A1" unicode="554A"/>
  <char code="8140" unicode="4E02"/>
  <char code="41" unicode="42"/>
</encoding>
)";

const std::string Ah = "\xE5\x95\x8A";  // U+554A
const std::string Kao = "\xE4\xB8\x82"; // U+4E02

} // namespace

TEST(IConvEncodingConverterTest, ACharacterCutByAChunkEndComesOnceWithTheNextChunk) {
    IConvEncodingConverter converter("gbk");
    const std::string gbk = "a\xB0\xA1"
                            "b";
    std::string result;
    converter.convert(result, gbk.data(), gbk.data() + 2);
    EXPECT_EQ(result, "a");
    converter.convert(result, gbk.data() + 2, gbk.data() + gbk.size());
    EXPECT_EQ(result, "a" + Ah + "b");

    // gb18030's four-byte characters may be cut anywhere.
    IConvEncodingConverter gb18030("gb18030");
    const std::string fourBytes = "\x95\x32\x82\x36"; // U+20000
    for (std::size_t cut = 1; cut < 4; ++cut) {
        EXPECT_EQ(convertInPieces(gb18030, fourBytes, {cut}), "\xF0\xA0\x80\x80") << cut;
    }
}

TEST(IConvEncodingConverterTest, AnInvalidByteBecomesAReplacementAndTheChunkGoesOn) {
    const struct {
        const char *encoding;
        std::string bytes;
        std::string expected;
    } cases[] = {
        // At the start, in the middle, twice in a row, at the end.
        {"gbk",
         "\xFF"
         "ab",
         std::string(Replacement) + "ab"},
        {"gbk",
         "a\xFF"
         "b\xB0\xA1",
         "a" + std::string(Replacement) + "b" + Ah},
        {"gbk",
         "a\xFF\xFF"
         "b",
         "a" + std::string(Replacement) + Replacement + "b"},
        {"gbk", "ab\xFF", "ab" + std::string(Replacement)},
        // A lead byte whose trail is no trail: the lead alone is replaced.
        {"gbk", "\xB0 x", std::string(Replacement) + " x"},
        {"big5",
         "a\xFF"
         "b",
         "a" + std::string(Replacement) + "b"},
        {"shift_jis",
         "a\xFF"
         "b",
         "a" + std::string(Replacement) + "b"},
        {"windows-1251",
         "a\x98"
         "b",
         "a" + std::string(Replacement) + "b"},
    };
    for (const auto &c : cases) {
        IConvEncodingConverter converter(c.encoding);
        std::string result;
        converter.convert(result, c.bytes.data(), c.bytes.data() + c.bytes.size());
        // All of it in the same call: nothing waits for the next chunk.
        EXPECT_EQ(result, c.expected) << c.encoding << " " << c.bytes;
        converter.flush(result);
        EXPECT_EQ(result, c.expected) << c.encoding << " " << c.bytes;
    }
}

TEST(IConvEncodingConverterTest, TheLastChunkFlushesAnUnfinishedCharacter) {
    IConvEncodingConverter converter("gbk");
    std::string result;
    const std::string bytes = "ab\xB0";
    converter.convertString(result, bytes);
    EXPECT_EQ(result, "ab");
    // An empty range changes nothing, even with a byte held back.
    converter.convert(result, bytes.data(), bytes.data());
    EXPECT_EQ(result, "ab");
    converter.flush(result);
    EXPECT_EQ(result, "ab" + std::string(Replacement));
    // The flush started afresh: the next text is not glued to the old byte.
    converter.convertString(result, "\xA1"
                                    "c");
    converter.flush(result);
    EXPECT_EQ(result, "ab" + std::string(Replacement) + Replacement + "c");
}

TEST(IConvEncodingConverterTest, ResetForgetsHeldBackBytes) {
    IConvEncodingConverter converter("gbk");
    std::string result;
    converter.convertString(result, "x\xB0");
    converter.reset();
    converter.convertString(result, "\xB0\xA1");
    converter.flush(result);
    EXPECT_EQ(result, "x" + Ah);
}

TEST(IConvEncodingConverterTest, LettersWaitingForACombiningMarkAreNotLostOrReordered) {
    // windows-1258 keeps a letter back until it knows whether a combining
    // mark follows; â (E2) + acute (EC) composes to ấ (U+1EA5).
    IConvEncodingConverter converter("windows-1258");
    EXPECT_EQ(convertInPieces(converter, "a\xE2\xEC", {2}), "a\xE1\xBA\xA5");
    EXPECT_EQ(convertInPieces(converter, "\xE2", {}), "\xC3\xA2");
    // The letter before an invalid byte comes before its replacement.
    EXPECT_EQ(convertInPieces(converter, "x\xE2\x81y", {}),
              "x\xC3\xA2" + std::string(Replacement) + "y");
}

TEST(IConvEncodingConverterTest, OnlyOneByteEncodingsFillAByteTable) {
    int table[KXEncodingConverter::TableSize];
    IConvEncodingConverter cyrillic("windows-1251");
    ASSERT_TRUE(cyrillic.fillTable(table));
    EXPECT_EQ(table[0x41], 0x41);
    EXPECT_EQ(table[0xC0], 0x410);
    EXPECT_EQ(table[0x98], 0xFFFD); // no character in windows-1251

    // Each byte on its own, not as the letter that a previous byte left
    // waiting in iconv's state.
    IConvEncodingConverter vietnamese("windows-1258");
    ASSERT_TRUE(vietnamese.fillTable(table));
    EXPECT_EQ(table[0x61], 0x61);
    EXPECT_EQ(table[0xE2], 0xE2);
    EXPECT_EQ(table[0xEC], 0x301);

    // A byte table would read these byte by byte, that is as ISO-8859-1.
    for (const char *encoding : {"gbk", "big5", "gb18030", "euc-jp", "shift_jis", "utf-16le"}) {
        IConvEncodingConverter multiByte(encoding);
        EXPECT_FALSE(multiByte.fillTable(table)) << encoding;
        // And the converter still converts afterwards.
        EXPECT_EQ(convertOnce(multiByte, std::string(encoding) == "utf-16le"
                                             ? std::string("o\0k\0", 4)
                                             : std::string("ok")),
                  "ok");
    }

    IConvEncodingConverter unknown("no-such-encoding");
    EXPECT_FALSE(unknown.fillTable(table));
    EXPECT_EQ(convertOnce(unknown, "abc"), "");
}

TEST(EncodingProvidersTest, AcceptTheirNames) {
    StagedFramework staged; // its character table lower-cases the names
    DummyEncodingConverterProvider dummy;
    EXPECT_TRUE(dummy.providesConverter("utf-8"));
    EXPECT_TRUE(dummy.providesConverter("UTF-8"));
    EXPECT_TRUE(dummy.providesConverter("Us-Ascii"));
    EXPECT_FALSE(dummy.providesConverter("utf8"));
    EXPECT_FALSE(dummy.createConverter("whatever").isNull());

    IConvEncodingConverterProvider iconvProvider;
    EXPECT_TRUE(iconvProvider.providesConverter("GBK"));
    EXPECT_TRUE(iconvProvider.providesConverter("koi8-r"));
    EXPECT_FALSE(iconvProvider.providesConverter("no-such-encoding"));
    EXPECT_FALSE(iconvProvider.providesConverter(""));
    EXPECT_FALSE(iconvProvider.createConverter("gbk").isNull());

    FrameworkFolder folder;
    folder.write("my-table", EncodingConverterOneByteTable);
    std::filesystem::create_directory(folder.encodings() + "/a-folder");
    std::filesystem::create_symlink(folder.encodings() + "/my-table",
                                    folder.encodings() + "/a-link");
    MyEncodingConverterProvider tables;
    EXPECT_TRUE(tables.providesConverter("my-table"));
    EXPECT_FALSE(tables.providesConverter("MY-TABLE"));
    EXPECT_FALSE(tables.providesConverter("a-folder"));
    EXPECT_FALSE(tables.providesConverter("a-link"));
    EXPECT_TRUE(tables.createConverter("../encodings/my-table").isNull());
    // Files that appear later are not served: the folder was listed once.
    folder.write("later", EncodingConverterOneByteTable);
    EXPECT_FALSE(tables.providesConverter("later"));
}

TEST(DummyEncodingConverterTest, PassesBytesThrough) {
    DummyEncodingConverter ascii("us-ascii");
    const std::string bytes("a\0\xC3\xA9\xFF", 5);
    EXPECT_EQ(convertOnce(ascii, bytes), bytes);
    int table[KXEncodingConverter::TableSize];
    ASSERT_TRUE(ascii.fillTable(table));
    for (int byte = 0; byte < KXEncodingConverter::TableSize; ++byte) {
        EXPECT_EQ(table[byte], byte);
    }
    // UTF-8 read byte by byte would be ISO-8859-1.
    DummyEncodingConverter utf8("UTF-8");
    EXPECT_FALSE(utf8.fillTable(table));
    EXPECT_EQ(convertOnce(utf8, bytes), std::string("a\0\xC3\xA9", 4) + Replacement);
}

// Text said to be UTF-8 comes out as UTF-8 however it is cut into pieces:
// what is no character (encoded surrogates, overlong forms, bytes of
// another encoding, a character the end cuts) is U+FFFD, one for each
// maximal part of a sequence, as the Unicode standard advises.
TEST(DummyEncodingConverterTest, Utf8ComesOutValid) {
    const std::string r = Replacement;
    const struct {
        std::string bytes;
        std::string text;
    } cases[] = {
        {"caf\xC3\xA9 \xF0\x9F\x93\x96", "caf\xC3\xA9 \xF0\x9F\x93\x96"},
        {"a\xED\xA0\x80\xED\xB0\x80"
         "b",
         "a" + r + r + r + r + r + r + "b"},
        {"\xC0\xAF\xE0\x80\xAF", r + r + r + r + r},
        {"\xF4\x90\x80\x80", r + r + r + r},
        {"\xE4\xB9x\xE4\xB9", r + "x" + r},
        {"\xF0\x9F\x93", r},
        {"caf\xE9 au lait", "caf" + r + " au lait"},
    };
    for (const auto &c : cases) {
        DummyEncodingConverter utf8("utf-8");
        EXPECT_EQ(c.text, convertInPieces(utf8, c.bytes, {})) << c.bytes;
        for (std::size_t piece = 1; piece <= 3; ++piece) {
            DummyEncodingConverter pieces("utf-8");
            EXPECT_EQ(c.text, convertInPieces(pieces, c.bytes,
                                              std::vector<std::size_t>(c.bytes.size(), piece)))
                << c.bytes << " in pieces of " << piece;
        }
    }
}

// ASCII is passed over eight bytes a step: a byte or a sequence that ends
// the run is read wherever it stands in a step, in a short text and in a
// long one, and a character cut at a piece's end comes once, whole. A
// sequence cut short at the very end of the bytes is held for a piece that
// may complete it, and flushed as a replacement.
TEST(DummyEncodingConverterTest, AnAsciiRunEndsAtItsFirstOtherByteWhereverItStands) {
    const std::string r = Replacement;
    const std::string texts[] = {"The quick brown fox jumps over the lazy dog.", "Tiny"};
    const struct {
        std::string bytes;
        std::string converted;
        bool heldAtTheEnd;
    } cases[] = {{"\xC3\xA9", "\xC3\xA9", false},
                 {"\xE2\x80\x99", "\xE2\x80\x99", false},
                 {"\xFF", r, false},
                 {"\xE4\xB9", r, true},
                 {std::string("\0", 1), std::string("\0", 1), false}};
    for (const std::string &ascii : texts) {
        for (const auto &c : cases) {
            for (std::size_t at = 0; at <= ascii.size(); ++at) {
                std::string bytes = ascii;
                bytes.insert(at, c.bytes);
                std::string expected = ascii;
                expected.insert(at, c.converted);
                DummyEncodingConverter once("utf-8");
                EXPECT_EQ(convertOnce(once, bytes),
                          c.heldAtTheEnd && at == ascii.size() ? ascii : expected)
                    << bytes;
                // Cut inside the inserted bytes, or right after them.
                DummyEncodingConverter cut("utf-8");
                EXPECT_EQ(convertInPieces(cut, bytes, {at + 1}), expected) << bytes << " cut";
            }
        }
    }
}

// Bytes 1 to 127 may be taken as they stand only while nothing is held.
TEST(DummyEncodingConverterTest, CopiesAsciiOnlyWhileHoldingNothing) {
    DummyEncodingConverter utf8("utf-8");
    EXPECT_TRUE(utf8.copiesAscii());
    std::string text;
    utf8.convert(text, "a\xC3", "a\xC3" + 2);
    EXPECT_EQ("a", text);
    EXPECT_FALSE(utf8.copiesAscii());
    utf8.reset();
    EXPECT_TRUE(utf8.copiesAscii());
    DummyEncodingConverter other("us-ascii");
    EXPECT_TRUE(other.copiesAscii());
}

namespace {

// The converter of the one-byte table "cyr", written into the folder.
KXSharedPtr<KXEncodingConverter> tableConverter(const FrameworkFolder &folder) {
    folder.write("cyr", EncodingConverterOneByteTable);
    MyEncodingConverterProvider provider;
    return provider.createConverter("cyr");
}

} // namespace

TEST(MyOneByteEncodingConverterTest, ConvertsThroughItsTable) {
    FrameworkFolder folder;
    KXSharedPtr<KXEncodingConverter> converter = tableConverter(folder);
    ASSERT_FALSE(converter.isNull());
    // 00 and 80 give nothing, E9 reads as ISO-8859-1, A8 and C0 (the later
    // entry) from the table, 81 has too few attributes, 1FF is out of range.
    EXPECT_EQ(convertOnce(*converter, std::string("a\0\x80\xE9\xA8\xC0\x81\xFF", 8)),
              "a\xC3\xA9\xD0\x81\xD0\x91\xC2\x81\xC3\xBF");
    int table[KXEncodingConverter::TableSize];
    ASSERT_TRUE(converter->fillTable(table));
    EXPECT_EQ(table[0xA8], 0x401);
    EXPECT_EQ(table[0xC0], 0x411);
    EXPECT_EQ(table[0xE9], 0xE9);
    EXPECT_EQ(table[0x41], 0x41);
}

// A table that gives an ASCII byte another character: its ASCII text must
// go through the table like any other.
TEST(MyOneByteEncodingConverterTest, CopiesAsciiOnlyWhenItsTableWritesAsciiAsItself) {
    FrameworkFolder folder;
    KXSharedPtr<KXEncodingConverter> converter = tableConverter(folder);
    ASSERT_FALSE(converter.isNull());
    EXPECT_TRUE(converter->copiesAscii());
    folder.write("moved", R"(<?xml version="1.0" encoding="US-ASCII"?>
<encoding bytes="1">
  <char code="78" unicode="0416"/>
</encoding>
)");
    MyEncodingConverterProvider provider;
    KXSharedPtr<KXEncodingConverter> moved = provider.createConverter("moved");
    ASSERT_FALSE(moved.isNull());
    EXPECT_FALSE(moved->copiesAscii());
    EXPECT_EQ("a\xD0\x96", convertOnce(*moved, "ax"));
}

// The leading ASCII run is taken thirty-two and eight bytes a step, and its
// end as one word: a byte that ends it (a table byte, a 0 byte) is converted
// wherever it stands in a step, in a short text and in a long one.
TEST(MyOneByteEncodingConverterTest, AnAsciiRunEndsAtItsFirstOtherByteWhereverItStands) {
    FrameworkFolder folder;
    KXSharedPtr<KXEncodingConverter> converter = tableConverter(folder);
    ASSERT_FALSE(converter.isNull());
    const std::string texts[] = {
        "The quick brown fox jumps",
        "The quick brown fox jumps over the lazy dog, and then the dog sleeps on.", "Tiny"};
    const struct {
        char byte;
        std::string converted;
    } cases[] = {{'\xA8', "\xD0\x81"}, {'\xE9', "\xC3\xA9"}, {'\0', ""}, {'\x7F', "\x7F"}};
    for (const std::string &ascii : texts) {
        EXPECT_EQ(convertOnce(*converter, ascii), ascii);
        for (const auto &c : cases) {
            for (std::size_t at = 0; at <= ascii.size(); ++at) {
                std::string bytes = ascii;
                bytes.insert(at, 1, c.byte);
                std::string expected = ascii;
                expected.insert(at, c.converted);
                EXPECT_EQ(convertOnce(*converter, bytes), expected)
                    << "byte " << static_cast<int>(c.byte) << " at " << at << " of " << ascii;
            }
        }
    }
}

TEST(MyTwoBytesEncodingConverterTest, ConvertsPairsAndHoldsALeadByteBack) {
    FrameworkFolder folder;
    folder.write("dbcs", TwoBytesTable);
    MyEncodingConverterProvider provider;
    KXSharedPtr<KXEncodingConverter> converter = provider.createConverter("dbcs");
    ASSERT_FALSE(converter.isNull());

    // ASCII passes between pairs; an unlisted pair (B0B0) gives nothing and
    // leaves what follows alone.
    EXPECT_EQ(convertOnce(*converter, "x\xB0\xA1y\xB0\xB0z\x81\x40"), "x" + Ah + "yz" + Kao);

    // A lead byte at the end of one chunk and its trail at the start of the
    // next give the character once.
    std::string result;
    converter->convertString(result, "a\xB0");
    EXPECT_EQ(result, "a");
    converter->convertString(result, "\xA1"
                                     "b");
    EXPECT_EQ(result, "a" + Ah + "b");

    // The chunks after the one that finished the character convert as they
    // stand, without a reset between them: the lead byte is used once.
    const struct {
        std::vector<std::string> chunks;
        std::string converted;
    } sequences[] = {
        {{"a\xB0",
          "\xA1"
          "b",
          "cd"},
         "a" + Ah + "bcd"},
        {{"\xB0", "\xA1", "\x81\x40"}, Ah + Kao},
        {{"\xB0", "\xA1", "A", "z"}, Ah + "Az"},
        {{"\xB0", "\xA1\x81", "\x40z", "y"}, Ah + Kao + "zy"},
        {{"\x81", "\x40", "\xB0\xA1", "\x81\x40"}, Kao + Ah + Kao},
    };
    for (const auto &sequence : sequences) {
        std::string converted;
        for (const std::string &chunk : sequence.chunks) {
            converter->convertString(converted, chunk);
        }
        converter->flush(converted);
        EXPECT_EQ(converted, sequence.converted) << sequence.chunks.size() << " chunks";
    }

    // Reset loses the character: the trail then reads on its own.
    result.clear();
    converter->convertString(result, "\xB0");
    converter->reset();
    converter->convertString(result, "\xA1\x40"
                                     "c");
    EXPECT_EQ(result, "c"); // A1 40 is an unlisted pair
    result.clear();
    converter->convertString(result, "\xB0");
    converter->reset();
    converter->convertString(result, "Ac");
    EXPECT_EQ(result, "Ac");

    // The last chunk's waiting lead byte becomes a replacement.
    result.clear();
    converter->convertString(result, "q\x81");
    converter->flush(result);
    EXPECT_EQ(result, "q" + std::string(Replacement));

    int table[KXEncodingConverter::TableSize];
    EXPECT_FALSE(converter->fillTable(table));
}

TEST(MyEncodingConverterProviderTest, DamagedTablesGiveNoConverter) {
    FrameworkFolder folder;
    const struct {
        const char *name;
        const char *content;
    } cases[] = {
        {"cut-short", "<encoding bytes=\"1\"><char code=\"A8\" unicode=\"0401\"/>"},
        {"not-xml", "\x01\x02 this is no table"},
        {"no-encoding", "<table><char code=\"A8\" unicode=\"0401\"/></table>"},
        {"three-bytes", "<encoding bytes=\"3\"/>"},
        {"zero-bytes", "<encoding bytes=\"x\"/>"},
        {"empty", ""},
    };
    for (const auto &c : cases) {
        folder.write(c.name, c.content);
    }
    folder.write("bytes-not-first", "<encoding other=\"2\" bytes=\"2\"><char code=\"41\" "
                                    "unicode=\"0401\"/></encoding>");
    MyEncodingConverterProvider provider;
    for (const auto &c : cases) {
        EXPECT_TRUE(provider.providesConverter(c.name)) << c.name;
        EXPECT_TRUE(provider.createConverter(c.name).isNull()) << c.name;
    }
    // "bytes" counts only as the first attribute: this is a one-byte table.
    KXSharedPtr<KXEncodingConverter> oneByte = provider.createConverter("bytes-not-first");
    ASSERT_FALSE(oneByte.isNull());
    EXPECT_EQ(convertOnce(*oneByte, "A"), "\xD0\x81");
}
