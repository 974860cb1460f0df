/*
 * Tests the layers under the Palm readers from the bottom up: the integer readers, PdbHeader, and
 * PdbStream's reading and seeking. PdbStream is driven through RawRecordStream, whose fillBuffer()
 * delivers record bodies unchanged, so expected text can be read off the record list. Most cases
 * use the image from threeRecords(), whose 21 text bytes include an empty record to step over.
 * Damaged images must already be refused when the header is read or the stream opened.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "../FormatsTestSupport.h"
#include "KXFile.h"
#include "PalmTestDatabase.h"
#include "PdbHeader.h"
#include "PdbIntegerReaders.h"
#include "PdbStream.h"

using namespace palmtest;

namespace {

// Delivers records 1.. as they stand, each one whole record a fill.
class RawRecordStream : public PdbStream {
public:
    explicit RawRecordStream(KXSharedPtr<KXInputStream> base) : PdbStream(base) {}
    ~RawRecordStream() override { close(); }
    bool open() override {
        if (!PdbStream::open()) {
            return false;
        }
        buffer = new char[65535];
        // Record 0 is the header record. fillBuffer() increments before use, so the first fill
        // delivers record 1.
        myRecord = 0;
        return true;
    }

protected:
    bool fillBuffer() override {
        // A loop rather than a single step: an empty record gives length 0, equal to the offset,
        // and the next record is tried at once. Without it the empty record would look like the
        // end of the text.
        while (buffer != nullptr && bufferOffset == bufferLength) {
            if (++myRecord >= header.recordOffsets.size()) {
                return false;
            }
            const std::uint32_t start = recordOffset(myRecord);
            baseStream->seek(static_cast<int>(start), true);
            // For the last record the index myRecord + 1 is past the list, where recordOffset()
            // gives the file end, so the length is still right.
            bufferLength = static_cast<std::uint16_t>(
                baseStream->read(buffer, recordOffset(myRecord + 1) - start));
            bufferOffset = 0;
        }
        return buffer != nullptr;
    }

private:
    std::size_t myRecord = 0;
};

std::string threeRecords() {
    // Record 0 is followed by bodies of 3, 7, 0 and 11 bytes, 21 in all.
    return database("TEXtREAd", {"zero", "abc", "defghij", "", "klmnopqrstu"});
}

} // namespace

TEST(PdbIntegerReadersTest, ByteOrdersAndShortReads) {
    KXSharedPtr<KXInputStream> stream =
        memoryStream("\x12\x34\x56\x78\x9A\xBC\xDE\xF0\x01\x02\x03\x04\x05");
    ASSERT_TRUE(stream->open());
    std::uint16_t small = 0;
    std::uint32_t big = 0;
    readUInt16BE(*stream, small);
    EXPECT_EQ(0x1234, small);
    readUInt32BE(*stream, big);
    EXPECT_EQ(0x56789ABCu, big);
    readUInt32LE(*stream, big);
    EXPECT_EQ(0x0201F0DEu, big);
    // Three bytes, 03 04 05, are left for a four-byte read; the missing low byte counts as 0.
    readUInt32BE(*stream, big);
    EXPECT_EQ(0x03040500u, big);
}

TEST(PdbHeaderTest, ReadsFieldsAndOffsets) {
    const std::string bytes = threeRecords();
    KXSharedPtr<KXInputStream> stream = memoryStream(bytes);
    ASSERT_TRUE(stream->open());
    PdbHeader header;
    ASSERT_TRUE(header.read(stream));
    // The name keeps its zero padding, so its size is the whole field and the text is compared as
    // a C string.
    EXPECT_EQ(32u, header.name.size());
    EXPECT_EQ(0, std::strcmp(header.name.c_str(), "Test book"));
    EXPECT_EQ("TEXtREAd", header.typeAndCreator);
    ASSERT_EQ(5u, header.recordOffsets.size());
    EXPECT_EQ(78u + 40u, header.recordOffsets[0]);
    // Records 0 to 2 take 4 + 3 + 7 bytes, so record 3 starts at 132; being empty, it shares that
    // offset with record 4.
    EXPECT_EQ(header.recordOffsets[0] + 4 + 3 + 7, header.recordOffsets[3]);
    EXPECT_EQ(header.recordOffsets[3], header.recordOffsets[4]);
}

TEST(PdbHeaderTest, DamagedRecordListsFail) {
    const std::string good = threeRecords();
    struct Case {
        const char *what;
        std::string bytes;
    };
    std::string hugeCount = good;
    setUInt16BE(hugeCount, 76, 0xFFFF);
    std::string pastEnd = good;
    // Entry 2 of the list, one byte beyond the last offset that could still fit.
    setUInt32BE(pastEnd, 78 + 8 * 2, static_cast<std::uint32_t>(good.size() + 1));
    std::string wildOffset = good;
    // Close to the top of the 32-bit range; as a signed number it would be -16, so a signed
    // comparison with the size would let it through.
    setUInt32BE(wildOffset, 78, 0xFFFFFFF0u);
    const Case cases[] = {
        {"list cut short", good.substr(0, 78 + 8 * 3)},
        {"count beyond the file", hugeCount},
        {"offset past the end", pastEnd},
        {"offset far outside", wildOffset},
        {"no header", good.substr(0, 40)},
    };
    for (const Case &c : cases) {
        KXSharedPtr<KXInputStream> stream = memoryStream(c.bytes);
        ASSERT_TRUE(stream->open());
        PdbHeader header;
        EXPECT_FALSE(header.read(stream)) << c.what;
        RawRecordStream pdb(memoryStream(c.bytes));
        EXPECT_FALSE(pdb.open()) << c.what;
        // Reading after a failed open must give 0 bytes, even when skipping with a null buffer.
        EXPECT_EQ(0u, pdb.read(nullptr, 100)) << c.what;
    }
}

TEST(PdbStreamTest, EmptyRecordListDoesNotOpen) {
    RawRecordStream pdb(memoryStream(database("TEXtREAd", {})));
    EXPECT_FALSE(pdb.open());
}

TEST(PdbStreamTest, ReadsRunAcrossRecords) {
    RawRecordStream pdb(memoryStream(threeRecords()));
    ASSERT_TRUE(pdb.open());
    EXPECT_EQ(0u, pdb.openedSize());
    char two[2];
    ASSERT_EQ(2u, pdb.read(two, 2));
    EXPECT_EQ("ab", std::string(two, 2));
    // One left in "abc", the rest from the next record, in one call.
    char ten[10];
    // The 10 bytes are 1 from "abc", 7 from "defghij" and 2 from the last record, so this call
    // also steps over the empty one.
    ASSERT_EQ(10u, pdb.read(ten, 10));
    EXPECT_EQ("cdefghijkl", std::string(ten, 10));
    EXPECT_EQ(12u, pdb.offset());
    // A null buffer skips exactly as far.
    EXPECT_EQ(5u, pdb.read(nullptr, 5));
    EXPECT_EQ(17u, pdb.offset());
    char rest[10];
    // 17 of 21 bytes are consumed, so 4 remain and the read comes back short.
    EXPECT_EQ(4u, pdb.read(rest, 10));
    EXPECT_EQ("rstu", std::string(rest, 4));
    EXPECT_EQ(21u, pdb.offset());
}

TEST(PdbStreamTest, SeeksForwardAndBack) {
    RawRecordStream pdb(memoryStream(threeRecords()));
    ASSERT_TRUE(pdb.open());
    pdb.seek(5, true);
    char one;
    ASSERT_EQ(1u, pdb.read(&one, 1));
    EXPECT_EQ('f', one);
    // The read moved the offset to 6; going back 4 reaches 2, which lies in the record before the
    // buffered one.
    pdb.seek(-4, false);
    EXPECT_EQ(2u, pdb.offset());
    ASSERT_EQ(1u, pdb.read(&one, 1));
    EXPECT_EQ('c', one);
    pdb.seek(0, true);
    EXPECT_EQ(0u, pdb.offset());
    ASSERT_EQ(1u, pdb.read(&one, 1));
    EXPECT_EQ('a', one);
}

TEST(PdbStreamTest, RecordOffsetPastTheListIsTheFileEnd) {
    const std::string bytes = threeRecords();
    RawRecordStream pdb(memoryStream(bytes));
    ASSERT_TRUE(pdb.open());
    // Index 5 is the first past the five entries; 500 shows that the distance does not matter.
    EXPECT_EQ(bytes.size(), pdb.recordOffset(5));
    EXPECT_EQ(bytes.size(), pdb.recordOffset(500));
}

TEST(PdbStreamTest, OpensFromAFile) {
    FormatsScope scope;
    const std::string path = scope.writeFile("book.pdb", threeRecords());
    RawRecordStream pdb(KXFile(path).openInputStream());
    ASSERT_TRUE(pdb.open());
    char all[30];
    // Asking for 30 bytes gives the 21 there are.
    EXPECT_EQ(21u, pdb.read(all, 30));
    RawRecordStream missing(KXFile(path + ".none").openInputStream());
    EXPECT_FALSE(missing.open());
}
