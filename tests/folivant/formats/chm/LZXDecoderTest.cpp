#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../FormatsTestSupport.h"
#include "CHMInputStream.h"
#include "KXMemoryInputStream.h"
#include "LZXBitReader.h"
#include "LZXCallTranslator.h"
#include "LZXDecoder.h"
#include "LZXHuffmanTable.h"
#include "LZXTestEncoder.h"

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

// A stream of LZX frames and the bytes it must decode to.
struct LZXTestStream {
    std::vector<std::string> frames;
    std::string expected;
};

struct LZXTestStreamShape {
    int windowBits;
    std::size_t total;
    // Frames between resets; 0: none after the first.
    std::size_t resetFrames;
    // Blocks end after this many bytes or at a reset, verbatim and aligned
    // in turn.
    std::size_t blockSize;
    // Matches may reach back past the reset, where the window holds
    // nothing yet.
    bool pastTheReset;
};

// Literals of a small alphabet and matches of every distance and length
// the window allows, drawn from a fixed seed; the expected bytes follow
// each match byte by byte, as LZX defines it.
LZXTestStream lzxTestStream(const LZXTestStreamShape &shape, std::uint32_t seed) {
    const std::size_t frameSize = 32768;
    const std::size_t windowSize = std::size_t(1) << shape.windowBits;
    LZXTestEncoder encoder(shape.windowBits);
    LZXTestStream stream;
    std::string &out = stream.expected;
    std::uint32_t state = seed;
    const auto next = [&state](std::uint32_t bound) {
        state = state * 1103515245u + 12345u;
        return (state >> 8) % bound;
    };
    std::size_t resetStart = 0;
    std::size_t blockEnd = 0;
    int blockType = LZXTestEncoder::ALIGNED;
    while (out.size() < shape.total) {
        const std::size_t position = out.size();
        // A match that runs on past a frame's end belongs to that frame.
        if (position >= (stream.frames.size() + 1) * frameSize) {
            stream.frames.push_back(encoder.endFrame());
        }
        const bool reset = position == 0 || (shape.resetFrames > 0 &&
                                             position % (shape.resetFrames * frameSize) == 0);
        if (reset) {
            encoder.reset();
            resetStart = position;
        }
        if (reset || position == blockEnd) {
            std::size_t end = position + shape.blockSize;
            if (shape.resetFrames > 0) {
                const std::size_t interval = shape.resetFrames * frameSize;
                end = std::min(end, (position / interval + 1) * interval);
            }
            blockEnd = std::min(end, shape.total);
            blockType = blockType == LZXTestEncoder::VERBATIM ? LZXTestEncoder::ALIGNED
                                                              : LZXTestEncoder::VERBATIM;
            encoder.startBlock(blockType, static_cast<std::uint32_t>(blockEnd - position));
        }
        const std::size_t made = position - resetStart;
        const std::size_t reach =
            shape.pastTheReset ? windowSize - 3 : std::min(made, windowSize - 3);
        // Nor does a match run on past the window's end.
        const std::size_t room =
            std::min(blockEnd - position, windowSize - (position - resetStart) % windowSize);
        if (reach == 0 || room < 2 || next(10) < 4) {
            const unsigned char byte = static_cast<unsigned char>("etaoin shrdlu\n"[next(14)]);
            encoder.literal(byte);
            out += static_cast<char>(byte);
            continue;
        }
        std::size_t length = next(20) == 0 ? 2 + next(256) : 2 + next(18);
        length = std::min(length, room);
        std::uint32_t offset;
        const std::uint32_t kind = next(20);
        const int which = static_cast<int>(next(3));
        if (kind == 0 && encoder.repeated(which) <= reach) {
            offset = encoder.repeated(which);
            encoder.repeat(which, static_cast<std::uint32_t>(length));
        } else {
            // Short distances repeat the bytes the match makes; long ones
            // reach across the window.
            const std::size_t ranges[] = {7, 15, 300, reach};
            const std::size_t range = std::min(ranges[next(4)], reach);
            offset = static_cast<std::uint32_t>(1 + next(static_cast<std::uint32_t>(range)));
            encoder.match(offset, static_cast<std::uint32_t>(length));
        }
        for (std::size_t k = 0; k < length; ++k) {
            const std::size_t at = out.size();
            out += at - resetStart >= offset ? out[at - offset] : '\0';
        }
    }
    // A last match may make the last frame's bytes: its data is empty.
    stream.frames.push_back(encoder.endFrame());
    while (stream.frames.size() * frameSize < shape.total) {
        stream.frames.push_back(std::string());
    }
    return stream;
}

// The stream through the decoder, reset where the encoder was.
std::string lzxTestDecode(LZXDecoder &decoder, const LZXTestStream &stream,
                          std::size_t resetFrames) {
    std::string decoded;
    std::vector<unsigned char> out(32768);
    for (std::size_t i = 0; i < stream.frames.size(); ++i) {
        if (i == 0 || (resetFrames > 0 && i % resetFrames == 0)) {
            decoder.reset();
        }
        const std::size_t length =
            std::min<std::size_t>(32768, stream.expected.size() - decoded.size());
        if (!decoder.decodeFrame(stream.frames[i], out.data(), length)) {
            return decoded + "<failed at frame " + std::to_string(i) + ">";
        }
        decoded.append(out.begin(), out.begin() + static_cast<long>(length));
    }
    return decoded;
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

TEST(LZXDecoderTest, DecodesEveryKindOfBlockAndMatchAsWritten) {
    // Resets every two frames in a 64 KiB window, as book compilers write;
    // a window that fills and wraps; frames reset one by one; the largest
    // window, whose main symbols take 10 bits. Blocks end inside frames and
    // matches run on past a frame's end.
    const LZXTestStreamShape shapes[] = {
        {16, 5 * 32768 + 1000, 2, 40000, false},
        {15, 4 * 32768 + 77, 0, 50000, false},
        {17, 3 * 32768, 1, 20000, false},
        {21, 2 * 32768 + 5, 0, 65541, false},
    };
    for (const LZXTestStreamShape &shape : shapes) {
        const LZXTestStream stream =
            lzxTestStream(shape, 7u + static_cast<std::uint32_t>(shape.windowBits));
        LZXDecoder decoder(shape.windowBits);
        const std::string decoded = lzxTestDecode(decoder, stream, shape.resetFrames);
        const std::size_t at =
            static_cast<std::size_t>(std::mismatch(decoded.begin(), decoded.end(),
                                                   stream.expected.begin(), stream.expected.end())
                                         .first -
                                     decoded.begin());
        EXPECT_TRUE(decoded == stream.expected)
            << "window bits " << shape.windowBits << ": from byte " << at << ", "
            << decoded.substr(at, 40);
    }
}

TEST(LZXDecoderTest, AResetDecoderReadsNothingLeftFromBefore) {
    // Damaged data reaching back past the reset: what the window held
    // before reads as zeros, in a new decoder and in one reset after use.
    const LZXTestStreamShape shape = {16, 2 * 32768, 2, 30000, true};
    const LZXTestStream stream = lzxTestStream(shape, 99);
    LZXDecoder fresh(16);
    EXPECT_TRUE(lzxTestDecode(fresh, stream, 2) == stream.expected);
    LZXDecoder used(16);
    const LZXTestStream before = lzxTestStream({16, 2 * 32768, 2, 30000, false}, 5);
    ASSERT_TRUE(lzxTestDecode(used, before, 2) == before.expected);
    EXPECT_TRUE(lzxTestDecode(used, stream, 2) == stream.expected);
}

TEST(LZXDecoderTest, AFailedFrameStopsTheDecoderUntilItIsReset) {
    // Each frame a block of its own: the second starts with its header.
    const LZXTestStream stream = lzxTestStream({16, 2 * 32768, 0, 32768, false}, 3);
    std::vector<unsigned char> out(32768);
    LZXDecoder decoder(16);
    ASSERT_TRUE(decoder.decodeFrame(stream.frames[0], out.data(), 32768));
    // Block type 0 is no block. What the decoder holds after a failure is
    // not to be trusted: the good frame after it is refused too.
    EXPECT_FALSE(decoder.decodeFrame(std::string(8, '\0'), out.data(), 32768));
    EXPECT_FALSE(decoder.decodeFrame(stream.frames[1], out.data(), 32768));
    decoder.reset();
    ASSERT_TRUE(decoder.decodeFrame(stream.frames[0], out.data(), 32768));
    ASSERT_TRUE(decoder.decodeFrame(stream.frames[1], out.data(), 32768));
    EXPECT_TRUE(std::string(out.begin(), out.end()) == stream.expected.substr(32768));
}

TEST(LZXDecoderTest, CallsAreTranslatedInTheFramesNotInTheWindow) {
    // A call to an absolute target and its copies, which the second frame
    // takes from the first: they must copy the bytes as compressed.
    const std::int32_t size = 1000000;
    const std::string call("\xE8\x00\x01\x00\x00 filler text", 16);
    LZXTestEncoder encoder(16);
    encoder.reset(size);
    encoder.startBlock(LZXTestEncoder::VERBATIM, 2 * 32768);
    std::string plain = call;
    for (const char c : call) {
        encoder.literal(static_cast<unsigned char>(c));
    }
    std::vector<std::string> frames;
    while (plain.size() < 2 * 32768) {
        const std::size_t frameEnd = (plain.size() / 32768 + 1) * 32768;
        const std::size_t length = std::min<std::size_t>(257, frameEnd - plain.size());
        encoder.match(16, static_cast<std::uint32_t>(length));
        for (std::size_t k = 0; k < length; ++k) {
            plain += plain[plain.size() - 16];
        }
        if (plain.size() == frameEnd) {
            frames.push_back(encoder.endFrame());
        }
    }
    LZXCallTranslator translator;
    translator.start(size);
    LZXDecoder decoder(16);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        std::string expected = plain.substr(i * 32768, 32768);
        translator.translate(reinterpret_cast<unsigned char *>(&expected[0]), expected.size());
        ASSERT_NE(expected, plain.substr(i * 32768, 32768));
        std::vector<unsigned char> out(32768);
        ASSERT_TRUE(decoder.decodeFrame(frames[i], out.data(), 32768));
        EXPECT_TRUE(std::string(out.begin(), out.end()) == expected) << "frame " << i;
    }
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

TEST(LZXDecoderTest, HuffmanCodesDecodeInOneOrTwoLookUps) {
    const struct {
        std::vector<std::uint8_t> lengths;
        const char *bits;
        std::vector<std::uint16_t> symbols;
    } cases[] = {
        {{1, 2, 3, 3}, "0 10 110 111 0", {0, 1, 2, 3, 0}},
        // Symbol k below 16 is k ones and a zero, symbol 16 sixteen ones:
        // the long codes go on past the first look-up.
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 16},
         "1111111111111111 1111111110 1111111111111110 0 11111111110 10 1111111111111111",
         {16, 9, 15, 0, 10, 1, 16}},
        // Unused patterns of an incomplete code are symbol 0, of symbol 0's
        // length: none, one bit, in the second look-up too.
        {{0, 2, 2}, "00 01 11", {1, 2, 0, 0}},
        {{2, 2}, "01 11 00", {1, 0, 0}},
        {{1, 12}, "1000000000 11 100000000000", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
        // No code at all: symbol 0, taking no bits.
        {{0, 0}, "1111", {0, 0, 0}},
    };
    for (const auto &c : cases) {
        std::string bits;
        for (const char *b = c.bits; *b != '\0'; ++b) {
            if (*b != ' ') {
                bits += *b;
            }
        }
        bits.resize((bits.size() + 15) / 16 * 16 + 32, '0');
        std::string bytes;
        for (std::size_t w = 0; w < bits.size(); w += 16) {
            const unsigned word = static_cast<unsigned>(std::stoul(bits.substr(w, 16), nullptr, 2));
            lzxTestPutWord(bytes, word);
        }
        LZXHuffmanTable table;
        table.lengths = c.lengths;
        ASSERT_TRUE(table.build()) << c.bits;
        LZXBitReader reader;
        const unsigned char *input = reinterpret_cast<const unsigned char *>(bytes.data());
        reader.start(input, input + bytes.size());
        std::vector<std::uint16_t> decoded;
        for (std::size_t k = 0; k < c.symbols.size(); ++k) {
            decoded.push_back(reader.decode(table));
        }
        EXPECT_EQ(c.symbols, decoded) << c.bits;
    }
    LZXHuffmanTable table;
    table.lengths = {1, 1, 1};
    EXPECT_FALSE(table.build());
    table.lengths = {17};
    EXPECT_FALSE(table.build());
}

TEST(LZXDecoderTest, CallTranslation) {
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
