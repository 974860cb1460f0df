#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../FormatsTestSupport.h"
#include "CHMInputStream.h"
#include "KXMemoryInputStream.h"
#include "LZXCallTranslator.h"
#include "LZXDecoder.h"
#include "LZXHuffmanTable.h"

namespace {

void lzxTestPutWord(std::string &out, unsigned word) {
    out += static_cast<char>(word & 0xFF);
    out += static_cast<char>((word >> 8) & 0xFF);
}

// The header of an uncompressed block of the length, as the first block
// after a reset writes it (translation bit 0), then the three repeated
// offsets.
std::string lzxTestUncompressedHeader(std::uint32_t length, bool first) {
    std::string out;
    if (first) {
        lzxTestPutWord(out, (3u << 12) | (((length >> 16) & 0xFF) << 4) | ((length >> 12) & 0xF));
        lzxTestPutWord(out, (length & 0xFFF) << 4);
    } else {
        // Without the translation bit: 3 bits of type, then 24 of length.
        lzxTestPutWord(out, (3u << 13) | (((length >> 16) & 0xFF) << 5) | ((length >> 11) & 0x1F));
        lzxTestPutWord(out, (length & 0x7FF) << 5);
    }
    out += std::string(12, '\0');
    out[out.size() - 12] = 1;
    return out;
}

std::string lzxTestText(std::size_t n) {
    std::string text;
    for (std::size_t i = 0; text.size() < n; ++i) {
        text += "line " + std::to_string(i) + " of the stored block\n";
    }
    return text.substr(0, n);
}

} // namespace

TEST(LZXDecoderTest, StoredBlocksSpanFramesAndKeepTheirPadByte) {
    const std::string text = lzxTestText(65536 + 101);
    // An odd block of 101 bytes and its pad byte, then a stored block that
    // runs on through the next two frames.
    const std::string odd = text.substr(0, 101);
    const std::string rest = text.substr(101);
    std::string frame0 = lzxTestUncompressedHeader(101, true) + odd + std::string(1, '\xAA') +
                         lzxTestUncompressedHeader(static_cast<std::uint32_t>(rest.size()), false);
    frame0 += rest.substr(0, 32768 - 101);
    const std::string frame1 = rest.substr(32768 - 101, 32768);
    const std::string frame2 = rest.substr(65536 - 101);
    LZXDecoder decoder(16);
    std::vector<unsigned char> out(32768);
    ASSERT_TRUE(decoder.decodeFrame(frame0, out.data(), 32768));
    EXPECT_EQ(text.substr(0, 32768), std::string(out.begin(), out.end()));
    ASSERT_TRUE(decoder.decodeFrame(frame1, out.data(), 32768));
    EXPECT_EQ(text.substr(32768, 32768), std::string(out.begin(), out.end()));
    ASSERT_TRUE(decoder.decodeFrame(frame2, out.data(), 101));
    EXPECT_EQ(text.substr(65536), std::string(out.begin(), out.begin() + 101));

    // Stored bytes cut short, an invalid block type and a window LZX does
    // not define all fail the frame.
    LZXDecoder cut(16);
    EXPECT_FALSE(cut.decodeFrame(frame0.substr(0, 1000), out.data(), 32768));
    LZXDecoder zero(16);
    EXPECT_FALSE(zero.decodeFrame(std::string(64, '\0'), out.data(), 100));
    LZXDecoder tooLarge(22);
    EXPECT_FALSE(tooLarge.decodeFrame(frame0, out.data(), 100));
    EXPECT_EQ(32, LZXDecoder::positionSlots(16));
    EXPECT_EQ(42, LZXDecoder::positionSlots(20));
    EXPECT_EQ(50, LZXDecoder::positionSlots(21));
}

TEST(LZXDecoderTest, MemberStreamStopsAtAFailedBlockUntilReopened) {
    const std::string text = lzxTestText(2 * 32768);
    std::string content = lzxTestUncompressedHeader(65536, true) + text.substr(0, 32768);
    const std::uint32_t second = static_cast<std::uint32_t>(content.size());
    content += text.substr(32768);
    CHMSection section;
    section.windowBits = 16;
    section.resetInterval = 2;
    section.contentOffset = 0;
    section.contentLength = static_cast<std::uint32_t>(content.size());
    section.compressedLength = section.contentLength;
    section.uncompressedLength = 65536;
    section.resetTable = {0, second};

    KXSharedPtr<KXInputStream> good(new KXMemoryInputStream(content));
    good->open();
    CHMInputStream member(good, section, 30000, 10000);
    ASSERT_TRUE(member.open());
    EXPECT_EQ(text.substr(30000, 10000), readInChunks(member, 777));

    std::string damaged = content;
    damaged.replace(0, 4, std::string(4, '\0'));
    KXSharedPtr<KXInputStream> bad(new KXMemoryInputStream(damaged));
    bad->open();
    CHMInputStream broken(bad, section, 100, 50);
    ASSERT_TRUE(broken.open());
    char bytes[50];
    EXPECT_EQ(0u, broken.read(bytes, 50));
    EXPECT_TRUE(broken.failed());
    EXPECT_EQ(0u, broken.read(bytes, 50));
    ASSERT_TRUE(broken.open());
    EXPECT_FALSE(broken.failed());
    EXPECT_EQ(0u, broken.read(nullptr, 10));
    EXPECT_TRUE(broken.failed());
}

TEST(LZXDecoderTest, HuffmanTablesAndCallTranslation) {
    LZXHuffmanTable table;
    table.lengths = {1, 2, 3, 3};
    ASSERT_TRUE(table.build());
    EXPECT_EQ((std::vector<std::uint16_t>{0, 0, 0, 0, 1, 1, 2, 3}), table.table);
    table.lengths = {1, 1, 1};
    EXPECT_FALSE(table.build());
    table.lengths = {17};
    EXPECT_FALSE(table.build());
    table.lengths = {0, 0};
    ASSERT_TRUE(table.build());
    EXPECT_EQ(0, table.maxLength);

    const struct {
        std::int32_t target;
        std::int32_t translated;
    } cases[] = {{100, 100 - 5}, {-3, -3 + 1000}, {-6, -6}, {1000, 1000}};
    for (const auto &c : cases) {
        std::vector<unsigned char> frame(20, 0);
        frame[5] = 0xE8;
        for (int k = 0; k < 4; ++k) {
            frame[6 + k] =
                static_cast<unsigned char>(static_cast<std::uint32_t>(c.target) >> (8 * k));
        }
        LZXCallTranslator translator;
        translator.start(1000);
        translator.translate(frame.data(), frame.size());
        std::uint32_t value = 0;
        for (int k = 3; k >= 0; --k) {
            value = (value << 8) | frame[6 + k];
        }
        EXPECT_EQ(c.translated, static_cast<std::int32_t>(value)) << c.target;
    }
    std::vector<unsigned char> shortFrame(10, 0xE8);
    LZXCallTranslator translator;
    translator.start(1000);
    translator.translate(shortFrame.data(), shortFrame.size());
    EXPECT_EQ(std::vector<unsigned char>(10, 0xE8), shortFrame);
}
