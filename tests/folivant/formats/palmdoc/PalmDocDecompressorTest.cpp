/*
 * Checks PalmDoc decoding from three sides: hand-made control bytes, a round trip through the
 * tests' own compressor, and the bit reader. The byte cases call the static expand() on memory.
 * The stream cases use decompress(), which must first fetch the compressed bytes from an opened
 * stream.
 */
#include <gtest/gtest.h>

#include <string>

#include "../pdb/PalmTestDatabase.h"
#include "BitReader.h"
#include "PalmDocDecompressor.h"

namespace {

// The '#' filling makes a returned length larger than what was written show up in the comparison.
std::string expand(const std::string &in, std::size_t room) {
    std::string out(room, '#');
    const std::size_t n = PalmDocDecompressor::expand(
        reinterpret_cast<const unsigned char *>(in.data()), in.size(), &out[0], room);
    return out.substr(0, n);
}

} // namespace

TEST(PalmDocDecompressorTest, ControlSequences) {
    struct Case {
        const char *what;
        std::string in;
        std::size_t room;
        std::string out;
    };
    // A two-byte reference holds the distance in bits 3 to 13 and the length minus 3 in bits 0 to
    // 2: 0x800F is distance 1 and length 7 + 3 = 10, so one 'a' becomes eleven. A sequence that
    // doesn't fit whole in the room or the input adds nothing, and the text before it stays.
    const Case cases[] = {
        {"literal and space pair", "\x41\xC2", 10, "A B"},
        {"literal run", std::string("\x03x\xF0z", 4), 10, "x\xF0z"},
        {"zero byte", std::string(1, '\0'), 10, std::string(1, '\0')},
        {"distance 1 repeats", "a\x80\x0F", 20, std::string(11, 'a')},
        {"distance 3 copies", "abc\x80\x18", 20, "abcabc"},
        {"reference before the start is skipped",
         "\x80\x0F"
         "b",
         20, "b"},
        {"exact fit", "abc", 3, "abc"},
        {"space pair without room", "ab\xC2", 3, "ab"},
        {"run without room", "a\x03xyz", 3, "a"},
        {"reference without room", "a\x80\x0F", 5, "a"},
        {"run cut short", "a\x05xy", 10, "a"},
        {"reference cut short", "ab\x80", 10, "ab"},
        {"distance 0 ends the record",
         "ab\x80\x07"
         "cd",
         20, "ab"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.out, expand(c.in, c.room)) << c.what;
    }
}

TEST(PalmDocDecompressorTest, RoundTripsOurCompressor) {
    std::string text;
    for (int i = 0; i < 300; ++i) {
        text += "The quick brown fox " + std::to_string(i * 7919 % 1000) + " jumps\t\x01\xE9\n";
    }
    const std::string packed = palmtest::compressPalmDoc(text);
    EXPECT_LT(packed.size(), text.size());
    EXPECT_EQ(text, expand(packed, text.size()));
    KXSharedPtr<KXInputStream> stream = palmtest::memoryStream(packed);
    ASSERT_TRUE(stream->open());
    std::string out(text.size(), '\0');
    EXPECT_EQ(text.size(),
              PalmDocDecompressor().decompress(*stream, &out[0], packed.size(), out.size()));
    EXPECT_EQ(text, out);
}

TEST(PalmDocDecompressorTest, ShortReadGivesNothing) {
    KXSharedPtr<KXInputStream> stream = palmtest::memoryStream("abc");
    ASSERT_TRUE(stream->open());
    char out[10];
    // The three bytes would decode as literals, but asking for four gives 0, not a partial text.
    EXPECT_EQ(0u, PalmDocDecompressor().decompress(*stream, out, 4, sizeof out));
}

TEST(BitReaderTest, PeeksAndSkips) {
    const unsigned char byte = 0xA5;
    BitReader reader(&byte, 1);
    EXPECT_EQ(0xAu, reader.peekBits(4));
    EXPECT_EQ(0u, reader.peekBits(0));
    EXPECT_EQ(0u, reader.peekBits(33));
    EXPECT_EQ(0xA5000000u, reader.peekBits(32));
    EXPECT_TRUE(reader.skipBits(4));
    // 0xA5 is 1010 0101: after four skipped bits 0101 is left, and zeros fill it up to 0x50.
    EXPECT_EQ(0x50u, reader.peekBits(8));
    EXPECT_EQ(0x50000000u, reader.peekBits(32));
    EXPECT_EQ(4u, reader.remainingBits());
    EXPECT_TRUE(reader.skipBits(4));
    EXPECT_EQ(0u, reader.remainingBits());
    EXPECT_FALSE(reader.skipBits(1));
}
