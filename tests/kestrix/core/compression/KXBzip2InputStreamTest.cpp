/*
 * Checks bzip2 decoding over an in-memory base: compressed bytes are built by a helper, read back
 * in pieces and compared with the source text. Opening succeeds even for input that is not bzip2
 * at all, so damage has to be looked for with hasErrors() after reading. Concatenated streams
 * count as one content, and seeking works on decompressed positions.
 */
#include <gtest/gtest.h>

#include "CompressionTestSupport.h"
#include "KXBzip2InputStream.h"
#include "KXMemoryInputStream.h"

using namespace compressiontest;

namespace {

// Members are initialised in the order of their declaration, so memory must stay first: base takes
// over the object it points to, and bzip2 is then built on base. The raw pointer is valid as long
// as base holds the stream.
struct Bzip2Reader {
    explicit Bzip2Reader(const std::string &bytes, bool opens = true)
        : memory(new KXMemoryInputStream(bytes, opens)), base(memory), bzip2(base) {}
    KXMemoryInputStream *memory;
    KXSharedPtr<KXInputStream> base;
    KXBzip2InputStream bzip2;
};

TEST(KXBzip2InputStreamTest, SmallReadsGetTheWholeContent) {
    // The decoder keeps a decoded block after it took the last input; reads
    // smaller than that block must still get all of it.
    const std::string content = sampleText(350000);
    const std::string compressed = bzip2Stream(content, 1);
    // The last size, 1 MiB, exceeds the 350000 bytes of content, so a single read has to cross
    // from one decoded block to the next.
    for (const std::size_t chunk : {std::size_t(100), std::size_t(5000), std::size_t(1 << 20)}) {
        Bzip2Reader reader(compressed);
        ASSERT_TRUE(reader.bzip2.open());
        const std::string result = readAll(reader.bzip2, chunk);
        EXPECT_EQ(result.size(), content.size()) << chunk;
        EXPECT_TRUE(result == content) << chunk;
        EXPECT_FALSE(reader.bzip2.hasErrors());
        EXPECT_EQ(reader.bzip2.offset(), content.size());
        EXPECT_EQ(reader.bzip2.openedSize(), 0u);
    }
}

TEST(KXBzip2InputStreamTest, EveryStreamOfAFileIsDelivered) {
    const std::string first = sampleText(1000, 1);
    const std::string second = sampleText(150000, 2);
    // With reads of 777 bytes the second one takes the last 223 bytes of the first stream and must
    // go on into the next. The empty stream at the end adds nothing and is no error.
    Bzip2Reader reader(bzip2Stream(first) + bzip2Stream(second, 1) + bzip2Stream(""));
    ASSERT_TRUE(reader.bzip2.open());
    EXPECT_EQ(readAll(reader.bzip2, 777), first + second);
    EXPECT_FALSE(reader.bzip2.hasErrors());
}

TEST(KXBzip2InputStreamTest, BytesAfterTheLastStreamAreIgnored) {
    const std::string content = sampleText(3000);
    for (const std::string &tail : {std::string(100, '\0'), std::string("garbage")}) {
        Bzip2Reader reader(bzip2Stream(content) + tail);
        ASSERT_TRUE(reader.bzip2.open());
        EXPECT_EQ(readAll(reader.bzip2), content);
        EXPECT_FALSE(reader.bzip2.hasErrors());
    }
}

TEST(KXBzip2InputStreamTest, DamageShowsAfterTheBytesBeforeIt) {
    const std::string content = sampleText(50000);
    const std::string good = bzip2Stream(content);
    std::string garbled = good;
    for (std::size_t i = 100; i < 120; ++i) {
        garbled[i] = static_cast<char>(garbled[i] ^ 0x33);
    }
    const struct {
        const char *what;
        std::string bytes;
    } cases[] = {
        {"cut", good.substr(0, good.size() / 2)},
        {"cut at the end", good.substr(0, good.size() - 4)},
        {"garbled", garbled},
        {"no bzip2 data", "plain text, no bzip2 data"},
        {"empty", ""},
        {"second stream cut", good + good.substr(0, 40)},
    };
    for (const auto &c : cases) {
        Bzip2Reader reader(c.bytes);
        ASSERT_TRUE(reader.bzip2.open()) << c.what;
        const std::string result = readAll(reader.bzip2);
        EXPECT_TRUE(reader.bzip2.hasErrors()) << c.what;
        // How much arrives before the damage is left open, even nothing passes, but whatever
        // arrives must be a correct prefix. The doubled content serves the last case, where a
        // whole stream precedes the cut one.
        EXPECT_EQ(result, (content + content).substr(0, result.size())) << c.what;
    }
}

TEST(KXBzip2InputStreamTest, SeeksAndSkips) {
    const std::string content = sampleText(20000);
    Bzip2Reader reader(bzip2Stream(content));
    ASSERT_TRUE(reader.bzip2.open());
    EXPECT_EQ(reader.bzip2.read(nullptr, 5000), 5000u);
    EXPECT_EQ(reader.bzip2.offset(), 5000u);
    char buffer[8];
    ASSERT_EQ(reader.bzip2.read(buffer, 8), 8u);
    EXPECT_EQ(std::string(buffer, 8), content.substr(5000, 8));
    reader.bzip2.seek(2, true);
    ASSERT_EQ(reader.bzip2.read(buffer, 8), 8u);
    EXPECT_EQ(std::string(buffer, 8), content.substr(2, 8));
    // A relative move: the read before ended at 2 + 8 = 10, so the target is 15010.
    reader.bzip2.seek(15000, false);
    ASSERT_EQ(reader.bzip2.read(buffer, 8), 8u);
    EXPECT_EQ(std::string(buffer, 8), content.substr(15010, 8));
    reader.bzip2.seek(-5, true);
    EXPECT_EQ(reader.bzip2.offset(), 0u);
    // A target past the end stops at the content's size, here 20000, just as a negative one stops
    // at 0.
    reader.bzip2.seek(100000, true);
    EXPECT_EQ(reader.bzip2.offset(), content.size());
}

TEST(KXBzip2InputStreamTest, OpenFailsWhenTheBaseDoes) {
    Bzip2Reader reader(bzip2Stream("x"), false);
    EXPECT_FALSE(reader.bzip2.open());
    char byte;
    EXPECT_EQ(reader.bzip2.read(&byte, 1), 0u);
}

} // namespace
