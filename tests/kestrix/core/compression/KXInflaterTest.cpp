/*
 * Checks the raw deflate decoder that takes its input from a stream passed to each call. It
 * fetches compressed bytes in pieces and may hold decompressed bytes between calls, so the tests
 * vary the read sizes and compare content, checksum and byte count. When the deflate data ends,
 * the stream must stand right behind it, which means that input fetched too far is given back. A
 * missing end mark is an error, whether the stream or the size limit ran out.
 */
#include <gtest/gtest.h>

#include "CompressionTestSupport.h"
#include "KXInflater.h"
#include "KXMemoryInputStream.h"

using namespace compressiontest;

namespace {

// Takes a short read as the end, so decompress() must fill the buffer whenever more data exists.
// If the content is an exact multiple of chunk, one further call returns 0 and ends the loop. The
// chunk must be at least 1, because n < 0 could never become true.
std::string inflateAll(KXInputStream &stream, KXInflater &inflater, std::size_t chunk) {
    std::string result;
    std::string buffer(chunk, '\0');
    while (true) {
        const std::size_t n = inflater.decompress(stream, &buffer[0], chunk);
        result.append(buffer, 0, n);
        if (n < chunk) {
            return result;
        }
    }
}

TEST(KXInflaterTest, AnyReadSizeGivesTheWholeContent) {
    // Highly compressible data makes zlib fill its output buffer while it
    // still holds input bits: nothing of that may be lost at the end.
    const std::string contents[] = {sampleText(200000), std::string(300000, 'a'), noise(70000),
                                    std::string()};
    for (const std::string &content : contents) {
        const std::string compressed = rawDeflate(content);
        for (const std::size_t chunk : {std::size_t(1), std::size_t(7), std::size_t(2048),
                                        std::size_t(32768), std::size_t(1 << 20)}) {
            KXMemoryInputStream stream(compressed);
            stream.open();
            // The limit is exactly the compressed size, so the decoder has to reach the end mark
            // without asking for a byte more.
            KXInflater inflater(static_cast<std::uint32_t>(compressed.size()));
            const std::string result = inflateAll(stream, inflater, chunk);
            ASSERT_EQ(result.size(), content.size()) << "chunk " << chunk;
            EXPECT_TRUE(result == content) << "chunk " << chunk;
            // This holds for the empty content too: its compressed form still carries an end mark,
            // unlike the empty input tested at the end.
            EXPECT_TRUE(inflater.isFinished());
            EXPECT_FALSE(inflater.hasErrors());
            EXPECT_EQ(inflater.crc32(), crcOf(content));
            EXPECT_EQ(inflater.producedSize(), content.size());
        }
    }
}

TEST(KXInflaterTest, SmallAndLargeReadsInTurnGiveTheWholeContent) {
    // A large read that follows a small one first delivers what the small
    // one left decompressed, then the rest, in order and counted once.
    const std::string content = sampleText(400000);
    const std::string compressed = rawDeflate(content);
    KXMemoryInputStream stream(compressed);
    stream.open();
    KXInflater inflater(static_cast<std::uint32_t>(compressed.size()));
    std::string result;
    // One round adds up to 216536 bytes. The second round has reached 333072 when 100000 bytes are
    // asked for, and the remaining 66928 make the short read that ends the loop. The sizes 32768
    // and 32767 stand right next to each other to catch a wrong comparison at that bound.
    const std::size_t sizes[] = {1000, 50000, 1, 32768, 32767, 100000};
    for (std::size_t i = 0;; ++i) {
        const std::size_t size = sizes[i % (sizeof sizes / sizeof sizes[0])];
        std::string buffer(size, '\0');
        const std::size_t n = inflater.decompress(stream, &buffer[0], size);
        result.append(buffer, 0, n);
        if (n < size) {
            break;
        }
    }
    EXPECT_TRUE(result == content);
    EXPECT_EQ(inflater.crc32(), crcOf(content));
    EXPECT_EQ(inflater.producedSize(), content.size());
}

TEST(KXInflaterTest, StopsOnTheFirstByteAfterTheDeflateData) {
    const std::string content = sampleText(50000);
    const std::string compressed = rawDeflate(content);
    for (const std::size_t chunk : {std::size_t(1), std::size_t(2048), std::size_t(100000)}) {
        KXMemoryInputStream stream(compressed + "TRAILING BYTES");
        stream.open();
        // Without a limit the end can be found only through the end mark in the data, and the
        // trailing text is likely to be fetched along with the last piece.
        KXInflater inflater(KXInflater::NO_LIMIT);
        EXPECT_EQ(inflateAll(stream, inflater, chunk), content);
        EXPECT_EQ(stream.offset(), compressed.size()) << "chunk " << chunk;
        // Later calls deliver nothing more.
        char byte;
        EXPECT_EQ(inflater.decompress(stream, &byte, 1), 0u);
        EXPECT_EQ(stream.offset(), compressed.size());
    }
}

TEST(KXInflaterTest, EndMarkInAPieceThatGivesNoOutputStillRewinds) {
    // Stored blocks, then a sync flush, then the final empty block: the end
    // mark arrives in the second 2048-byte piece, which gives no output.
    const std::string content = noise(2040);
    z_stream zs;
    // Clearing the structure sets the allocator pointers to null, which makes zlib use its own
    // allocation functions.
    std::memset(&zs, 0, sizeof(zs));
    // Level 0 stores the bytes uncompressed, so the size of the output is predictable; the
    // negative window size leaves out the zlib header and trailer, giving raw deflate data.
    deflateInit2(&zs, 0, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    std::string compressed(4096, '\0');
    zs.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(content.data()));
    zs.avail_in = static_cast<uInt>(content.size());
    zs.next_out = reinterpret_cast<Bytef *>(&compressed[0]);
    zs.avail_out = static_cast<uInt>(compressed.size());
    deflate(&zs, Z_SYNC_FLUSH);
    // No input is left after the flush, so this call adds just the closing of the data. The 4096
    // bytes of output space hold the results of both calls.
    deflate(&zs, Z_FINISH);
    compressed.resize(zs.total_out);
    deflateEnd(&zs);
    // Guards the setup: 2040 bytes of content fit in the first piece, and the end mark must lie
    // beyond byte 2048. Otherwise the test would pass without reaching its case.
    ASSERT_GT(compressed.size(), 2048u);

    KXMemoryInputStream stream(compressed + std::string(5000, 'x'));
    stream.open();
    KXInflater inflater(KXInflater::NO_LIMIT);
    // Ten bytes more than the content, so the call cannot stop when the last content byte is
    // delivered and has to read on to the end mark.
    std::string result(content.size() + 10, '\0');
    EXPECT_EQ(inflater.decompress(stream, &result[0], result.size()), content.size());
    EXPECT_TRUE(inflater.isFinished());
    EXPECT_EQ(stream.offset(), compressed.size());
}

TEST(KXInflaterTest, CutShortAndGarbledDataAreErrors) {
    const std::string content = sampleText(20000);
    const std::string compressed = rawDeflate(content);

    KXMemoryInputStream cut(compressed.substr(0, compressed.size() / 2));
    cut.open();
    KXInflater cutInflater(KXInflater::NO_LIMIT);
    const std::string partial = inflateAll(cut, cutInflater, 1000);
    EXPECT_LT(partial.size(), content.size());
    EXPECT_EQ(partial, content.substr(0, partial.size()));
    EXPECT_TRUE(cutInflater.hasErrors());
    EXPECT_FALSE(cutInflater.isFinished());

    // A limit that ends the input early is a cut as well.
    KXMemoryInputStream limited(compressed);
    limited.open();
    // The stream still has the last 10 bytes, but the decoder must not take them.
    KXInflater limitedInflater(static_cast<std::uint32_t>(compressed.size() - 10));
    inflateAll(limited, limitedInflater, 1000);
    EXPECT_TRUE(limitedInflater.hasErrors());

    std::string garbled = compressed;
    for (std::size_t i = 20; i < 60; ++i) {
        garbled[i] = static_cast<char>(garbled[i] ^ 0x5A);
    }
    KXMemoryInputStream bad(garbled);
    bad.open();
    KXInflater badInflater(static_cast<std::uint32_t>(garbled.size()));
    const std::string decoded = inflateAll(bad, badInflater, 1000);
    // Changed bits can still form valid deflate data, so an error is not certain. In that case the
    // checksum has to differ.
    EXPECT_TRUE(badInflater.hasErrors() || badInflater.crc32() != crcOf(content));
    EXPECT_FALSE(decoded == content);
}

TEST(KXInflaterTest, DiscardingCountsTheBytes) {
    const std::string content = sampleText(100000);
    const std::string compressed = rawDeflate(content);
    KXMemoryInputStream stream(compressed);
    stream.open();
    KXInflater inflater(KXInflater::NO_LIMIT);
    EXPECT_EQ(inflater.decompress(stream, nullptr, 60000), 60000u);
    std::string rest(50000, '\0');
    // Asks for 50000 where 100000 - 60000 = 40000 are left, so the read comes back short.
    EXPECT_EQ(inflater.decompress(stream, &rest[0], rest.size()), 40000u);
    EXPECT_EQ(rest.substr(0, 40000), content.substr(60000));
    // The check value covers the discarded bytes too.
    EXPECT_EQ(inflater.crc32(), crcOf(content));
}

TEST(KXInflaterTest, EmptyInputIsAnError) {
    KXMemoryInputStream stream("");
    stream.open();
    KXInflater inflater(KXInflater::NO_LIMIT);
    char byte;
    EXPECT_EQ(inflater.decompress(stream, &byte, 1), 0u);
    EXPECT_TRUE(inflater.hasErrors());
    // maxSize 0 reads nothing.
    KXInflater idle(KXInflater::NO_LIMIT);
    // The stream is already at its end, so any attempt to read input here would turn into an
    // error.
    EXPECT_EQ(idle.decompress(stream, &byte, 0), 0u);
    EXPECT_FALSE(idle.hasErrors());
}

} // namespace
