/*
 * Reads PalmDoc and HUFF/CDIC databases as one continuous text and checks the bytes, the error
 * codes and the search for images. Most books are built in memory record by record, so a single
 * field or offset can be wrong while the rest holds. Each test calls open() first, which judges
 * the zero record and sets errorCode(), and reads only after that. Damage in later records shows
 * as a shorter text.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../FormatsTestSupport.h"
#include "../pdb/PalmTestDatabase.h"
#include "KXFile.h"
#include "PalmDocStream.h"

using namespace palmtest;

namespace {

std::string sampleText() {
    std::string text;
    for (int i = 0; i < 700; ++i) {
        text += "Line " + std::to_string(i) + ": a tale of two records, told again and again.\n";
    }
    return text;
}

std::string readAll(PalmDocStream &stream) {
    // 777 doesn't divide 4096, so chunks run across the ends of 4096-byte records and read() has
    // to join them.
    return readInChunks(stream, 777);
}

std::string mobiZeroRecord(std::uint32_t headerLength, std::uint32_t firstHuff,
                           std::uint32_t huffCount, std::uint16_t extraFlags) {
    // 17480 is the compression number of HUFF/CDIC books. The record is widened to 256 bytes to
    // hold the flags at 242, and it announces one text record unless the caller changes offset 8.
    std::string zero = palmDocZeroRecord(17480, 0, 1, 4096);
    zero.resize(256, '\0');
    setUInt32BE(zero, 20, headerLength);
    setUInt32BE(zero, 112, firstHuff);
    setUInt32BE(zero, 116, huffCount);
    setUInt16BE(zero, 242, extraFlags);
    return zero;
}

} // namespace

TEST(PalmDocStreamTest, DecodesWholeBooks) {
    const std::string text = sampleText();
    ASSERT_GT(text.size(), 3u * 4096u);
    for (bool compress : {false, true}) {
        PalmDocStream stream(memoryStream(palmDocBook(text, compress)));
        ASSERT_TRUE(stream.open()) << compress;
        EXPECT_EQ(compress ? 2 : 1, stream.compression());
        EXPECT_EQ(PalmDocLikeStream::None, stream.errorCode());
        EXPECT_EQ(text, readAll(stream)) << compress;
        EXPECT_FALSE(stream.hasRecordsAfterText());
        // Backwards seek reopens and decodes again.
        stream.seek(5000, true);
        char four[4];
        ASSERT_EQ(4u, stream.read(four, 4));
        EXPECT_EQ(text.substr(5000, 4), std::string(four, 4));
    }
}

TEST(PalmDocStreamTest, ZeroRecordOutcomes) {
    struct Case {
        const char *what;
        std::string type;
        std::string zero;
        PalmDocLikeStream::ErrorCode code;
    };
    // A HUFF/CDIC book needs one HUFF and at least one CDIC record, so a count of 1 is refused.
    // With first record 1 and count 0xFFFFFFFF the 32-bit sum wraps to 0, so a check of the sum
    // alone would let it through. Cut to 100 bytes, the Mobipocket header ends before the record
    // numbers at 112.
    const Case cases[] = {
        {"encryption field of a PalmDoc book is ignored", "TEXtREAd",
         palmDocZeroRecord(1, 3, 1, 4096, 7), PalmDocLikeStream::None},
        {"encrypted Mobipocket book", "BOOKMOBI", palmDocZeroRecord(1, 3, 1, 4096, 2),
         PalmDocLikeStream::Encrypted},
        {"unknown compression", "TEXtREAd", palmDocZeroRecord(3, 3, 1, 4096),
         PalmDocLikeStream::UnsupportedCompression},
        {"record size 0", "TEXtREAd", palmDocZeroRecord(1, 3, 1, 0), PalmDocLikeStream::Unknown},
        {"zero record cut short", "TEXtREAd", palmDocZeroRecord(1, 3, 1, 4096).substr(0, 8),
         PalmDocLikeStream::Unknown},
        {"one HUFF/CDIC record", "BOOKMOBI", mobiZeroRecord(232, 1, 1, 0),
         PalmDocLikeStream::UnsupportedCompression},
        {"HUFF/CDIC records outside", "BOOKMOBI", mobiZeroRecord(232, 1, 0xFFFFFFFFu, 0),
         PalmDocLikeStream::UnsupportedCompression},
        {"Mobipocket header cut short", "BOOKMOBI", mobiZeroRecord(232, 1, 2, 0).substr(0, 100),
         PalmDocLikeStream::Unknown},
    };
    for (const Case &c : cases) {
        PalmDocStream stream(memoryStream(database(c.type, {c.zero, "abc", "x", "y"})));
        EXPECT_EQ(c.code == PalmDocLikeStream::None, stream.open()) << c.what;
        EXPECT_EQ(c.code, stream.errorCode()) << c.what;
    }
}

TEST(PalmDocStreamTest, RecordCountsAndSizesBoundTheText) {
    // 300 records announced, 120 present: records 1 to 119.
    std::vector<std::string> records{palmDocZeroRecord(1, 0, 300, 8)};
    for (int i = 1; i < 120; ++i) {
        records.push_back("x");
    }
    PalmDocStream many(memoryStream(database("TEXtREAd", records)));
    ASSERT_TRUE(many.open());
    EXPECT_EQ(std::string(119, 'x'), readAll(many));

    // Records longer than the record size give their first bytes only.
    PalmDocStream longer(
        memoryStream(database("TEXtREAd", {palmDocZeroRecord(1, 0, 2, 4), "abcdefg", "hijk"})));
    ASSERT_TRUE(longer.open());
    EXPECT_EQ("abcdhijk", readAll(longer));

    PalmDocStream none(memoryStream(database("TEXtREAd", {palmDocZeroRecord(1, 0, 0, 4), "abc"})));
    ASSERT_TRUE(none.open());
    EXPECT_EQ("", readAll(none));
}

TEST(PalmDocStreamTest, BackwardRecordOffsetsEndTheText) {
    std::string bytes = database("TEXtREAd", {palmDocZeroRecord(1, 0, 3, 16), "abc", "def", "ghi"});
    const std::uint32_t first = static_cast<std::uint32_t>(78 + 8 * 4);
    // Record 3 now claims offset 110 + 16 = 126, which lies before the start of record 2. Record 2
    // would end before it begins, so the text stops after record 1.
    setUInt32BE(bytes, 78 + 8 * 3, first + 16);
    PalmDocStream stream(memoryStream(bytes));
    ASSERT_TRUE(stream.open());
    EXPECT_EQ("abc", readAll(stream));
}

TEST(PalmDocStreamTest, DecodesHuffCdicBooks) {
    // Eight-bit codes: byte 255 - n names phrase n of one CDIC record.
    std::string huff("HUFF");
    huff.resize(16, '\0');
    // The header takes 24 bytes: the 16 above and these two offsets. The first table follows at
    // once, the second 256 * 4 = 1024 bytes later.
    putUInt32BE(huff, 24);
    putUInt32BE(huff, 24 + 1024);
    for (int i = 0; i < 256; ++i) {
        // The entry packs code length 8, the mark 0x80 for a complete code, and the highest code
        // 255 above them. The phrase number is 255 minus the code read, so 0xFF gives 0 and 0xFE
        // gives 1.
        putUInt32LE(huff, 8 | 0x80 | 255u << 8);
    }
    huff.append(256, '\0');
    std::string cdic("CDIC");
    cdic.resize(12, '\0');
    putUInt32BE(cdic, 8);
    // Offsets count from the start of this table: two entries of 2 bytes put the first phrase at
    // 4, and its length word and four letters put the next at 10. The top bit of a length word
    // marks plain text that isn't decoded again.
    putUInt16BE(cdic, 4);
    putUInt16BE(cdic, 4 + 2 + 4);
    putUInt16BE(cdic, 0x8004);
    cdic += "Palm";
    putUInt16BE(cdic, 0x8001);
    cdic += " ";
    // With the flags in use, the low seven bits of the last byte say how many bytes to drop,
    // itself included: 0x81 drops one and leaves "Palm Palm", 0x83 drops three and leaves " Palm".
    const std::string text1 = "\xFF\xFE\xFF\x81", text2 = "\xFE\xFF\xFF\xFF\x83";
    for (std::uint32_t headerLength : {243u, 248u}) {
        // HUFF is record 3 and CDIC record 4, right behind the two text records.
        const std::string zero = mobiZeroRecord(headerLength, 3, 2, 0x3);
        std::string withCount = zero;
        setUInt16BE(withCount, 8, 2);
        PalmDocStream stream(
            memoryStream(database("BOOKMOBI", {withCount, text1, text2, huff, cdic})));
        ASSERT_TRUE(stream.open()) << headerLength;
        // Header length 243: no extra flags, so the trailing entry is decoded
        // as codes too, up to its last byte, which names no phrase.
        EXPECT_EQ(headerLength > 243 ? "Palm Palm Palm" : "Palm Palm PalmPalmPalm", readAll(stream))
            << headerLength;
        EXPECT_TRUE(stream.hasRecordsAfterText());
    }
}

TEST(PalmDocStreamTest, DamagedCopiesFailCleanly) {
    const std::string book = palmDocBook(sampleText(), true);
    // Starts with an empty file; the step of 97 then puts cuts in the header, the record list and
    // the records.
    for (std::size_t length = 0; length < book.size(); length += 97) {
        PalmDocStream stream(memoryStream(book.substr(0, length)));
        if (stream.open()) {
            EXPECT_LE(readAll(stream).size(), sampleText().size());
        }
    }
    // The fixed seed gives the same 300 damaged copies in each run, so a failure can be repeated.
    // The text isn't checked, since changed bytes may still decode; reading only has to come to an
    // end.
    std::uint32_t seed = 12345;
    for (int i = 0; i < 300; ++i) {
        std::string copy = book;
        for (int j = 0; j < 8; ++j) {
            seed = seed * 1103515245u + 12345u;
            copy[seed % copy.size()] = static_cast<char>(seed >> 24);
        }
        PalmDocStream stream(memoryStream(copy));
        if (stream.open()) {
            readAll(stream);
        }
    }
}

TEST(PalmDocStreamTest, FindsImagesAfterTheText) {
    FormatsScope scope;
    std::string jpeg("\xFF\xD8\xFF\xE0", 4);
    jpeg.resize(5000, 'j');
    const std::string bytes = database("TEXtREAd", {palmDocZeroRecord(1, 3, 1, 4096), "abc", "ab",
                                                    "text" + std::string(3996, 't'), jpeg});
    const std::string path = scope.writeFile("images.pdb", bytes);
    PalmDocStream stream{KXFile(path)};
    ASSERT_TRUE(stream.open());
    EXPECT_TRUE(stream.hasRecordsAfterText());
    // Image indexes count from the first record after the text: records 2, 3 and 4 have the
    // indexes 0, 1 and 2. The first two carry no image signature, so the JPEG is found at 2.
    EXPECT_EQ(2, stream.firstImageRecordIndex(path));
    const std::pair<int, int> last = stream.imageLocation(stream.pdbHeader(), 2);
    EXPECT_EQ(5000, last.second);
    // The JPEG is the last record, so it starts 5000 bytes before the end of the file.
    EXPECT_EQ(static_cast<int>(bytes.size()) - 5000, last.first);
    EXPECT_EQ(std::make_pair(-1, -1), stream.imageLocation(stream.pdbHeader(), 3));

    const std::string plain = scope.writeFile("plain.pdb", palmDocBook("just text", false));
    PalmDocStream textOnly{KXFile(plain)};
    ASSERT_TRUE(textOnly.open());
    EXPECT_FALSE(textOnly.hasRecordsAfterText());
    EXPECT_EQ(-1, textOnly.firstImageRecordIndex(plain));

    PalmDocStream missing{KXFile(path + ".gone")};
    EXPECT_FALSE(missing.open());
    EXPECT_EQ(PalmDocLikeStream::Unknown, missing.errorCode());
    EXPECT_FALSE(missing.error().empty());
    EXPECT_EQ(missing.error(), missing.error());
    EXPECT_TRUE(stream.error().empty());
}

TEST(PalmDocStreamTest, MatchesTxt2pdbdoc) {
    const std::string folder = std::string(QUILLO_TEST_DATA) + "/formats/palmdoc/";
    // Binary mode keeps the line ends as stored, which the byte-for-byte comparison needs.
    std::ifstream expectedFile(folder + "sample.txt", std::ios::binary);
    ASSERT_TRUE(expectedFile.good());
    std::stringstream expected;
    expected << expectedFile.rdbuf();
    FormatsScope scope;
    PalmDocStream stream{KXFile(folder + "sample.pdb")};
    ASSERT_TRUE(stream.open());
    EXPECT_EQ(2, stream.compression());
    EXPECT_EQ(expected.str(), readAll(stream));
}
