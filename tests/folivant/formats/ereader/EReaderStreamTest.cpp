/*
 * Builds small eReader books in memory, opens them with EReaderStream and checks the text,
 * footnotes, images and error codes that come back. A Book lays out consistent records; several
 * tests then change the ZeroRecord it computes, or bytes of the finished file, so that the numbers
 * and the real records disagree. Reading starts with the main text and switchStreamDestination
 * moves on to a footnote, so the order of reads within a test matters.
 */
#include <gtest/gtest.h>

#include <string>

#include "../FormatsTestSupport.h"
#include "../pdb/PalmTestDatabase.h"
#include "EReaderStream.h"
#include "EReaderTestBook.h"
#include "FormatPluginRegistry.h"

using namespace ereadertest;
using namespace palmtest;

namespace {

class EReaderStreamTest : public ::testing::Test {
protected:
    // Runs before the fixture's members are destroyed, so the registry is deleted while scope
    // still exists.
    void TearDown() override { FormatPluginRegistry::deleteInstance(); }

    // Reads from the present position until a read returns 0. The chunk is smaller than some
    // records: a 5000-byte one needs several calls, and the stream has to keep its place between
    // them.
    static std::string readAll(EReaderStream &stream) {
        std::string text;
        char chunk[1000];
        for (std::size_t n; (n = stream.read(chunk, sizeof chunk)) > 0;) {
            text.append(chunk, n);
        }
        return text;
    }

    // The footnote's text, or "-" when the stream does not know the id.
    static std::string footnote(EReaderStream &stream, const std::string &id) {
        if (!stream.switchStreamDestination(EReaderStream::FOOTNOTE, id)) {
            return "-";
        }
        // A known id with nothing to read gives an empty string, which callers can tell from the
        // "-" of an unknown one.
        return readAll(stream);
    }

    FormatsScope scope;
};

TEST_F(EReaderStreamTest, TextRecordsDecodeInOrderWithoutNulBytes) {
    for (std::uint16_t compression : {2, 10}) {
        Book book;
        book.compression = compression;
        // The explicit length 10 keeps the NULs inside and at the end of the literal; once they
        // are dropped, the seven characters "one two" remain.
        book.texts = {std::string("one\0 two\0\0", 10), std::string(5000, 'x'), "three"};
        EReaderStream stream(memoryStream(book.bytes()));
        ASSERT_TRUE(stream.open()) << compression;
        EXPECT_EQ(EReaderStream::None, stream.errorCode());
        EXPECT_EQ("one two" + std::string(5000, 'x') + "three", readAll(stream)) << compression;
    }
}

TEST_F(EReaderStreamTest, TextRecordsEndWhereRecordZeroOrTheFileSays) {
    Book book;
    struct Case {
        // Number of the first record that is no longer text, so the text is records 1 to
        // firstNonText - 1: 3 gives records 1 and 2, "ab".
        std::uint16_t firstNonText;
        const char *text;
    };
    // 0 counts as 65535: every record of the file after record 0 is text.
    const Case cases[] = {{1, ""}, {2, "a"}, {3, "ab"}, {4, "abc"}, {60000, "abcd"}, {0, "abcd"}};
    for (const Case &c : cases) {
        ZeroRecord zero = book.zero();
        zero.firstNonText = c.firstNonText;
        // Put together by hand, without the metadata record that Book::bytes appends, because 0
        // and 60000 make every record up to the end of the file count as text.
        EReaderStream stream(
            memoryStream(database("PNRdPPrs", {zero.bytes(), book.record("a"), book.record("b"),
                                               book.record("c"), book.record("d")})));
        ASSERT_TRUE(stream.open());
        EXPECT_EQ(c.text, readAll(stream)) << c.firstNonText;
    }
}

TEST_F(EReaderStreamTest, CompressionDecidesTheOpening) {
    struct Case {
        std::uint16_t compression;
        EReaderStream::ErrorCode error;
    };
    const Case cases[] = {{2, EReaderStream::None},
                          {10, EReaderStream::None},
                          {1, EReaderStream::UnsupportedCompression},
                          {17480, EReaderStream::Encrypted},
                          {260, EReaderStream::Encrypted},
                          {272, EReaderStream::Encrypted},
                          {255, EReaderStream::UnsupportedCompression}};
    for (const Case &c : cases) {
        Book book;
        book.texts = {"text"};
        ZeroRecord zero = book.zero();
        // Only the number in record 0 changes; the text record stays zlib-packed, as Book's
        // default of 10 makes it. That is enough here, since the text is not read.
        zero.compression = c.compression;
        EReaderStream stream(memoryStream(book.bytes(zero)));
        EXPECT_EQ(c.error == EReaderStream::None, stream.open()) << c.compression;
        EXPECT_EQ(c.error, stream.errorCode()) << c.compression;
    }
}

TEST_F(EReaderStreamTest, FootnoteIdsNameTheRecordsAfterTheirs) {
    Book book;
    book.texts = {"main"};
    // The empty names between the leading and doubled NULs must not use up a record number:
    // footnote10 is the third real name and so belongs to idRecord + 3.
    book.footnoteIds = std::string("\0\0footnote1\0footnote2\0\0footnote10\0", 35);
    book.footnoteTexts = {"first", "second", "tenth"};
    EReaderStream stream(memoryStream(book.bytes()));
    ASSERT_TRUE(stream.open());
    // With one text and no images the id record is number 2, so the footnotes are records 3, 4 and
    // 5.
    const std::uint16_t idRecord = book.zero().firstFootnote;
    const std::map<std::string, std::uint16_t> expected{
        {"footnote1", idRecord + 1}, {"footnote2", idRecord + 2}, {"footnote10", idRecord + 3}};
    EXPECT_EQ(expected, stream.footnotes());
    EXPECT_EQ("main", readAll(stream));
    EXPECT_EQ("-", footnote(stream, "footnote3"));
    // Records are read forwards only: one behind the last read is empty.
    EXPECT_EQ("first", footnote(stream, "footnote1"));
    // This moves past record 4, where footnote2 lies. Its id is still known, so the next call
    // gives an empty string and not "-".
    EXPECT_EQ("tenth", footnote(stream, "footnote10"));
    EXPECT_EQ("", footnote(stream, "footnote2"));
}

TEST_F(EReaderStreamTest, FootnoteIdsStayWithinTheRecords) {
    Book book;
    book.texts = {"main"};
    // Five names for two footnotes, so that the names never run out before the count or the
    // records set the limit.
    book.footnoteIds = std::string("a\0b\0c\0d\0e", 9);
    book.footnoteTexts = {"A", "B"};
    struct Case {
        const char *name;
        std::uint16_t count;
        std::uint16_t firstFootnote;
        std::uint16_t dataEnd;
        std::size_t ids;
    };
    // The id record is 2, the footnotes are 3 and 4, and the metadata record, 5, is the last in
    // the file. With a count of 5 and an end of 65535, records 3, 4 and 5 are left for names,
    // which gives 3 ids.
    const ZeroRecord zero = book.zero();
    const Case cases[] = {
        {"as made", zero.footnoteCount, zero.firstFootnote, zero.dataEnd, 2},
        {"no count", 0, zero.firstFootnote, zero.dataEnd, 0},
        // The end of the data reaches past the file: only the records there.
        {"end past the file", 5, zero.firstFootnote, 65535, 3},
        {"id record past the file", 5, 60000, 65535, 0},
        {"id record is the last", 5, static_cast<std::uint16_t>(zero.dataEnd), 65535, 0},
    };
    for (const Case &c : cases) {
        ZeroRecord changed = zero;
        changed.footnoteCount = c.count;
        changed.firstFootnote = c.firstFootnote;
        changed.dataEnd = c.dataEnd;
        EReaderStream stream(memoryStream(book.bytes(changed)));
        ASSERT_TRUE(stream.open()) << c.name;
        EXPECT_EQ(c.ids, stream.footnotes().size()) << c.name;
        for (const auto &footnote : stream.footnotes()) {
            EXPECT_LT(footnote.second, stream.pdbHeader().recordOffsets.size()) << c.name;
        }
    }
}

TEST_F(EReaderStreamTest, AFootnoteThatDecodesToNothingEnds) {
    // An empty PalmDoc record is 0 bytes long, an empty zlib one is not.
    for (std::uint16_t compression : {2, 10}) {
        Book book;
        book.compression = compression;
        book.texts = {"main"};
        book.footnoteIds = std::string("empty\0nul\0short", 15);
        // The second text decodes to three NULs that are all dropped, so a record with bytes can
        // still add no text. Neither it nor the empty one may run on into the next footnote, or
        // "x" would turn up in their place.
        book.footnoteTexts = {"", std::string(3, '\0'), "x"};
        EReaderStream stream(memoryStream(book.bytes()));
        ASSERT_TRUE(stream.open());
        EXPECT_EQ("main", readAll(stream));
        EXPECT_EQ("", footnote(stream, "empty")) << compression;
        EXPECT_EQ("", footnote(stream, "nul")) << compression;
        EXPECT_EQ("x", footnote(stream, "short")) << compression;
    }
}

TEST_F(EReaderStreamTest, ImageHeadsGiveWhereThePicturesLie) {
    const std::string png = tinyPng();
    Book book;
    book.texts = {"text"};
    // The bytes after the PNG in a.png show that size reaches to the end of the record, not to the
    // end of the picture data.
    book.images = {{"b.png", png}, {"a.png", png + "more"}};
    const std::string bytes = book.bytes();
    EReaderStream stream(memoryStream(bytes));
    ASSERT_TRUE(stream.open());
    ASSERT_EQ(2u, stream.images().size());
    const EReaderImageInfo &a = stream.images().at("a.png");
    const EReaderImageInfo &b = stream.images().at("b.png");
    EXPECT_EQ("PNG", a.type);
    // The offset counts from the start of the whole file and lies past the 62-byte head, so the
    // slice begins with the PNG signature.
    EXPECT_EQ(png + "more", bytes.substr(a.offset, a.size));
    EXPECT_EQ(png, bytes.substr(b.offset, b.size));
    EXPECT_EQ("text", readAll(stream));
}

TEST_F(EReaderStreamTest, ImageHeadsStopAtTheFirstBadOne) {
    const std::string png = tinyPng();
    struct Case {
        const char *name;
        // The whole second image record, head included, between two good ones. A count of 1 means
        // that reading stopped there, 2 that it was passed over and the third still found.
        std::string second;
        std::size_t images;
    };
    const Case cases[] = {
        {"good", imageRecord("PNG", "two", png), 3},
        {"no name", imageRecord("PNG", "", png), 1},
        {"no blank", std::string("PNGtwo") + std::string(56, '\0') + png, 1},
        // A picture this reader cannot show is passed over.
        {"no signature", imageRecord("JPEG", "two", "\xFF\xD8 jpeg"), 2},
        {"short record", "P", 1},
        {"empty record", "", 1},
    };
    for (const Case &c : cases) {
        Book book;
        book.texts = {"text"};
        // These only make zero() count three image records, giving firstImage 2 and imagesEnd 5;
        // the records in the file are those listed below.
        book.images = {{"one", png}, {"two", png}, {"three", png}};
        std::vector<std::string> records{book.zero().bytes(),
                                         book.record("text"),
                                         imageRecord("PNG", "one", png),
                                         c.second,
                                         imageRecord("PNG", "three", png),
                                         book.metadata};
        EReaderStream stream(memoryStream(database("PNRdPPrs", records)));
        ASSERT_TRUE(stream.open()) << c.name;
        EXPECT_EQ(c.images, stream.images().size()) << c.name;
    }
}

TEST_F(EReaderStreamTest, ImageRangesStayWithinTheRecords) {
    Book book;
    book.texts = {"text"};
    book.images = {{"one", tinyPng()}};
    struct Case {
        std::uint16_t first;
        std::uint16_t end;
        std::uint16_t dataEnd;
        std::size_t images;
    };
    // The picture is record 2, and imagesEnd and dataEnd are both 3. The ends are exclusive and
    // the smaller one wins: either of them set to 2 leaves no image.
    const ZeroRecord zero = book.zero();
    const Case cases[] = {
        {zero.firstImage, zero.imagesEnd, zero.dataEnd, 1},
        {zero.firstImage, zero.firstImage, zero.dataEnd, 0},
        // The image range runs on into the metadata record, which holds no
        // picture, and past the file.
        {zero.firstImage, 65535, 65535, 1},
        {zero.firstImage, 65535, zero.firstImage, 0},
        {60000, 65535, 65535, 0},
        {0, 65535, 65535, 0},
    };
    for (const Case &c : cases) {
        ZeroRecord changed = zero;
        changed.firstImage = c.first;
        changed.imagesEnd = c.end;
        changed.dataEnd = c.dataEnd;
        EReaderStream stream(memoryStream(book.bytes(changed)));
        ASSERT_TRUE(stream.open()) << c.first << " " << c.end;
        EXPECT_EQ(c.images, stream.images().size()) << c.first << " " << c.end;
    }
}

TEST_F(EReaderStreamTest, DamagedBooksFailToOpenOrEndTheText) {
    Book book;
    book.texts = {"first record", "second record"};
    book.footnoteIds = "note";
    book.footnoteTexts = {"footnote"};
    book.images = {{"pic", tinyPng()}};
    const std::string good = book.bytes();

    // Record 0 too short for its values.
    ZeroRecord shortZero = book.zero();
    // The value dataEnd takes bytes 52 and 53, so a record of 53 bytes loses its low half.
    shortZero.size = 53;
    EReaderStream shortStream(memoryStream(book.bytes(shortZero)));
    EXPECT_FALSE(shortStream.open());
    EXPECT_EQ(EReaderStream::Unknown, shortStream.errorCode());

    // A record count far beyond the file.
    std::string hugeCount = good;
    // Bytes 76 and 77 of a Palm database header hold the number of records. The record entries
    // follow from 78, eight bytes each, with the offset in the first four.
    setUInt16BE(hugeCount, 76, 65535);
    EReaderStream hugeStream(memoryStream(hugeCount));
    EXPECT_FALSE(hugeStream.open());

    // A record offset past the end of the file.
    std::string pastEnd = good;
    setUInt32BE(pastEnd, 78 + 8 * 2, static_cast<std::uint32_t>(good.size() + 100));
    EReaderStream pastStream(memoryStream(pastEnd));
    EXPECT_FALSE(pastStream.open());

    // Offsets that go backwards end the text there.
    std::string backwards = good;
    // Record 2 now begins before record 1, so record 1 would end before it starts and not even
    // "first record" is expected. Refusing to open is accepted too.
    setUInt32BE(backwards, 78 + 8 * 2, 78);
    EReaderStream backStream(memoryStream(backwards));
    if (backStream.open()) {
        EXPECT_EQ("", readAll(backStream));
    }

    // Every cut of the file opens or not, and ends its text.
    for (std::size_t size = 0; size < good.size(); ++size) {
        EReaderStream cut(memoryStream(good.substr(0, size)));
        if (cut.open()) {
            // Both texts together have 12 + 13 = 25 bytes; a cut file may give less but must not
            // give more.
            EXPECT_LE(readAll(cut).size(), 25u) << size;
            // The result is left unchecked, since a cut can lose the ids or the footnote; the call
            // only has to return.
            footnote(cut, "note");
        }
    }
}

} // namespace
