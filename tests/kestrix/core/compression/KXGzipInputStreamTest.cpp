/*
 * Checks gzip reading: header parsing, decompression, the trailer's checksum and length, and files
 * made of several members. Unlike damage further on, a bad first header already makes open() fail,
 * and the base is closed again. Later faults appear through hasErrors() once reading reaches them,
 * after the good bytes were delivered. Test input is either built whole by a helper or put
 * together by hand where particular header fields are needed.
 */
#include <gtest/gtest.h>

#include "CompressionTestSupport.h"
#include "KXGzipInputStream.h"
#include "KXMemoryInputStream.h"

using namespace compressiontest;

namespace {

// The order of the members matters: memory is created first, base takes it over, and gzip is built
// on base. Tests use the raw pointer to ask whether the base is open.
struct GzipReader {
    explicit GzipReader(const std::string &bytes, bool opens = true)
        : memory(new KXMemoryInputStream(bytes, opens)), base(memory), gzip(base) {}
    KXMemoryInputStream *memory;
    KXSharedPtr<KXInputStream> base;
    KXGzipInputStream gzip;
};

// A member whose header sets every optional field.
std::string memberWithAllFields(const std::string &content, const std::string &name) {
    // The explicit length keeps the zero bytes; without it the string would end at the first one,
    // after four bytes. The fields that follow must come in the order extra, name, comment, header
    // CRC, because a reader finds each one by walking over those before it.
    std::string header("\x1f\x8b\x08\x1e\0\0\0\0\0\x03", 10);
    header += std::string("\x04\0abcd", 6); // extra field of 4 bytes
    header += name + '\0';
    header += std::string("a comment") + '\0';
    header += std::string("\x12\x34", 2); // header CRC, not checked
    const std::uint32_t crc = crcOf(content);
    const std::uint32_t size = static_cast<std::uint32_t>(content.size());
    std::string trailer;
    for (const std::uint32_t value : {crc, size}) {
        // Writes the lowest byte first, as gzip demands. A size of 80000 is 0x13880 and becomes
        // the bytes 80 38 01 00.
        for (int i = 0; i < 4; ++i) {
            trailer += static_cast<char>((value >> (8 * i)) & 0xFF);
        }
    }
    return header + rawDeflate(content) + trailer;
}

TEST(KXGzipInputStreamTest, ReadsAMemberWithOrWithoutOptionalFields) {
    const std::string content = sampleText(80000);
    for (const std::string &bytes : {gzipMember(content), memberWithAllFields(content, "x.txt")}) {
        GzipReader reader(bytes);
        ASSERT_TRUE(reader.gzip.open());
        EXPECT_EQ(readAll(reader.gzip, 333), content);
        EXPECT_FALSE(reader.gzip.hasErrors());
        EXPECT_EQ(reader.gzip.offset(), content.size());
        // The decompressed size is never known in advance.
        EXPECT_EQ(reader.gzip.openedSize(), 0u);
    }
}

TEST(KXGzipInputStreamTest, EveryMemberOfAFileIsDelivered) {
    const std::string first = sampleText(5000, 1);
    const std::string second = sampleText(70000, 2);
    const std::string empty;
    // The empty member in the middle must not be taken for the end of the file, and the last one
    // shows that optional fields are also skipped in a later header.
    GzipReader reader(gzipMember(first) + gzipMember(empty) + gzipMember(second) +
                      memberWithAllFields(first, "third"));
    ASSERT_TRUE(reader.gzip.open());
    EXPECT_EQ(readAll(reader.gzip, 1000), first + second + first);
    EXPECT_FALSE(reader.gzip.hasErrors());
}

TEST(KXGzipInputStreamTest, BytesAfterTheLastMemberAreIgnored) {
    const std::string content = sampleText(3000);
    // The single byte 0x1f begins like a gzip signature but does not complete it, so it counts as
    // ignorable tail. Three matching header bytes, as in the damage test below, are a cut member
    // and an error.
    for (const std::string &tail :
         {std::string(512, '\0'), std::string("garbage"), std::string("\x1f", 1)}) {
        GzipReader reader(gzipMember(content) + tail);
        ASSERT_TRUE(reader.gzip.open());
        EXPECT_EQ(readAll(reader.gzip), content);
        EXPECT_FALSE(reader.gzip.hasErrors()) << tail.size();
    }
}

TEST(KXGzipInputStreamTest, DamageShowsAfterTheBytesBeforeIt) {
    const std::string content = sampleText(30000);
    const std::string good = gzipMember(content);
    std::string badCrc = good;
    // The trailer is the last 8 bytes: the checksum starts at size - 8, and the length ends at
    // size - 1. Flipping bit 0 of that final byte changes the stored length by 2^24, while the
    // data itself stays intact.
    badCrc[badCrc.size() - 8] = static_cast<char>(badCrc[badCrc.size() - 8] ^ 1);
    std::string badSize = good;
    badSize[badSize.size() - 1] = static_cast<char>(badSize[badSize.size() - 1] ^ 1);
    std::string badData = good;
    for (std::size_t i = 30; i < 50; ++i) {
        badData[i] = static_cast<char>(badData[i] ^ 0x33);
    }
    const struct {
        const char *what;
        std::string bytes;
    } cases[] = {
        {"CRC", badCrc},
        {"length", badSize},
        {"data", badData},
        {"cut in the data", good.substr(0, good.size() / 2)},
        {"cut in the trailer", good.substr(0, good.size() - 3)},
        {"second member cut", good + good.substr(0, 30)},
        {"second header cut", good + std::string("\x1f\x8b\x08", 3)},
        {"header only", good.substr(0, 10)},
    };
    for (const auto &c : cases) {
        GzipReader reader(c.bytes);
        ASSERT_TRUE(reader.gzip.open()) << c.what;
        const std::string result = readAll(reader.gzip, 4096);
        EXPECT_TRUE(reader.gzip.hasErrors()) << c.what;
        // What came before the damage is delivered as it is.
        const std::string whole = content + content;
        // For a bad checksum or length the data may arrive complete before the error shows; in the
        // other cases a shorter prefix is fine. A result longer than both copies fails the
        // comparison.
        EXPECT_EQ(result, whole.substr(0, std::min(result.size(), whole.size()))) << c.what;
    }
}

TEST(KXGzipInputStreamTest, OnlyGzipDeflateDataOpens) {
    const std::string content = "content";
    std::string otherMethod = gzipMember(content);
    // The third byte names the compression method. The signature before it stays valid, so the
    // refusal has to come from the method alone.
    otherMethod[2] = 7;
    for (const std::string &bytes : {std::string("plain text"), otherMethod, std::string()}) {
        GzipReader reader(bytes);
        EXPECT_FALSE(reader.gzip.open());
        // The base is closed again.
        EXPECT_FALSE(reader.memory->isOpen());
    }
    GzipReader unopenable(gzipMember(content), false);
    EXPECT_FALSE(unopenable.gzip.open());
}

TEST(KXGzipInputStreamTest, ANameCutShortByTheEndOpensAndDeliversNothing) {
    // The length 26 is 10 header bytes plus the 16 characters of the name, which leaves out the
    // literal's closing zero. The name therefore never ends, and the error is reported by the
    // read, not by open().
    GzipReader reader(std::string("\x1f\x8b\x08\x08\0\0\0\0\0\x03name-without-end", 26));
    ASSERT_TRUE(reader.gzip.open());
    char byte;
    EXPECT_EQ(reader.gzip.read(&byte, 1), 0u);
    EXPECT_TRUE(reader.gzip.hasErrors());
}

TEST(KXGzipInputStreamTest, SeeksForwardByDecodingAndBackwardByStartingAgain) {
    const std::string content = sampleText(100000);
    GzipReader reader(gzipMember(content));
    ASSERT_TRUE(reader.gzip.open());
    char buffer[10];
    reader.gzip.seek(50000, true);
    EXPECT_EQ(reader.gzip.offset(), 50000u);
    ASSERT_EQ(reader.gzip.read(buffer, 10), 10u);
    EXPECT_EQ(std::string(buffer, 10), content.substr(50000, 10));
    // The position is 50010 after the read, so this goes back to 10000, which lies behind the
    // decoder and forces a fresh start.
    reader.gzip.seek(-40010, false);
    EXPECT_EQ(reader.gzip.offset(), 10000u);
    ASSERT_EQ(reader.gzip.read(buffer, 10), 10u);
    EXPECT_EQ(std::string(buffer, 10), content.substr(10000, 10));
    reader.gzip.seek(0, true);
    ASSERT_EQ(reader.gzip.read(buffer, 10), 10u);
    EXPECT_EQ(std::string(buffer, 10), content.substr(0, 10));
    reader.gzip.seek(-100, true);
    EXPECT_EQ(reader.gzip.offset(), 0u);
    EXPECT_EQ(reader.gzip.read(buffer, 0), 0u);
    EXPECT_EQ(reader.gzip.offset(), 0u);
    // Skipping with a null buffer advances the position.
    EXPECT_EQ(reader.gzip.read(nullptr, 99990), 99990u);
    ASSERT_EQ(reader.gzip.read(buffer, 10), 10u);
    EXPECT_EQ(std::string(buffer, 10), content.substr(99990, 10));
    // The skip and the read used up exactly 100000 bytes. Reaching the end with a matching trailer
    // gives 0 without an error.
    EXPECT_EQ(reader.gzip.read(buffer, 10), 0u);
    EXPECT_FALSE(reader.gzip.hasErrors());
}

TEST(KXGzipInputStreamTest, OpeningAgainClearsAnEarlierError) {
    const std::string good = gzipMember(sampleText(1000));
    // The second member is cut after 20 bytes, so reading to the end is sure to leave an error for
    // the second open() to clear.
    GzipReader reader(good + good.substr(0, 20));
    ASSERT_TRUE(reader.gzip.open());
    readAll(reader.gzip);
    EXPECT_TRUE(reader.gzip.hasErrors());
    ASSERT_TRUE(reader.gzip.open());
    EXPECT_FALSE(reader.gzip.hasErrors());
}

} // namespace
