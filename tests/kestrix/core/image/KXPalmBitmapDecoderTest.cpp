/*
 * Checks KXPalmBitmapDecoder in two ways: against fixture bitmaps with known pixels, and against
 * bitmaps put together byte by byte. The builders make a header, the tests append colour sizes, a
 * colour table, a size field or rows to it, and the decoder turns the whole string into pixels in
 * a MemoryImageData. That image gives back the picture for comparison and counts its
 * initialisations and pixel writes, which shows how far the decoder went on bad input. Each decode
 * gets a fresh image, so no result leaks from one case into the next.
 */
#include <gtest/gtest.h>

#include <initializer_list>

#include "ImageFixtures.h"
#include "KXPalmBitmapDecoder.h"
#include "PalmImageHeader.h"

using imagetest::MemoryImageData;
using imagetest::Picture;

namespace {

// High byte first: 0x4000 is stored as 40 00. Only the low 16 bits are kept.
void put16(std::string &out, unsigned value) {
    out.push_back(static_cast<char>((value >> 8) & 0xFF));
    out.push_back(static_cast<char>(value & 0xFF));
}

// Takes numbers instead of a string literal because much of the data has zero bytes, and a literal
// would end at the first of them when turned into a std::string.
std::string bytes(std::initializer_list<unsigned> values) {
    std::string out;
    for (unsigned value : values) {
        out.push_back(static_cast<char>(value));
    }
    return out;
}

// The 16-byte header of a bitmap before version 3.
std::string palmHeader(unsigned width, unsigned height, unsigned bytesPerRow, unsigned flags,
                       unsigned bitsPerPixel, unsigned version = 0, unsigned compression = 0,
                       unsigned nextWords = 0) {
    // Bytes 0 to 7 hold the four 16-bit fields, byte 8 the depth, 9 the version, 10 and 11 the
    // next offset, 13 the compression. The order of the pushes is the layout, so a field added or
    // moved here shifts all that follow.
    std::string out;
    put16(out, width);
    put16(out, height);
    put16(out, bytesPerRow);
    put16(out, flags);
    out.push_back(static_cast<char>(bitsPerPixel));
    out.push_back(static_cast<char>(version));
    // Counted in units of four bytes, not in bytes: 5 leads to byte 20, just past this header and
    // four bytes more.
    put16(out, nextWords);
    out.push_back(0); // transparent index
    out.push_back(static_cast<char>(compression));
    put16(out, 0);
    return out;
}

// The 24-byte header of a version 3 bitmap.
std::string palmHeader3(unsigned width, unsigned height, unsigned bytesPerRow, unsigned flags,
                        unsigned bitsPerPixel, unsigned pixelFormat, unsigned compression = 0,
                        unsigned headerSize = 24) {
    // The same as the older header up to the version at byte 9; bytes 10 and 11 then hold the
    // header size and pixel format in place of the next offset.
    std::string out;
    put16(out, width);
    put16(out, height);
    put16(out, bytesPerRow);
    put16(out, flags);
    out.push_back(static_cast<char>(bitsPerPixel));
    out.push_back(3);
    // Only the number is written, the header made here stays 24 bytes long. A caller that passes
    // 28 has to append the four extra bytes itself.
    out.push_back(static_cast<char>(headerSize));
    out.push_back(static_cast<char>(pixelFormat));
    out.push_back(0);
    out.push_back(static_cast<char>(compression));
    put16(out, 72);
    out.append(8, '\0'); // transparent value, next bitmap offset
    return out;
}

// The bit widths of red, green and blue come first, 5 + 6 + 5 = 16. In a 16-bit bitmap before
// version 3 these eight bytes stand between the header and the rows, or before the size field if
// the rows are compressed.
const std::string directColor565 = bytes({5, 6, 5, 0, 0, 0, 0, 0});

struct Decoded {
    bool ok;
    Picture picture;
};

// The result holds its own Picture, so it outlives the local image. The picture is taken whether
// or not decoding succeeded; callers must look at ok as well.
Decoded decode(const std::string &bitmap) {
    MemoryImageData data;
    const bool ok = KXPalmBitmapDecoder::decode(bitmap, data);
    return Decoded{ok, data.picture()};
}

// Pixels are 0xRRGGBB, row after row from the top. Nothing here checks that their number is width
// x height, so a wrong list shows up as a failed comparison.
Picture picture(int width, int height, std::vector<std::uint32_t> pixels) {
    Picture result;
    result.width = width;
    result.height = height;
    result.pixels = std::move(pixels);
    return result;
}

constexpr std::uint32_t White = 0xFFFFFF;
constexpr std::uint32_t Black = 0x000000;

} // namespace

// Every bitmap pnmtopalm wrote (each depth, version and compression it
// offers) decodes to the pixels palmtopnm reads from it.
TEST(KXPalmBitmapDecoderTest, DecodesWhatPalmtopnmDecodes) {
    for (const std::string &name : imagetest::palmFixtures()) {
        SCOPED_TRACE(name);
        const std::string bitmap = imagetest::readFixture(name + ".palm");
        const Picture expected = imagetest::readPnm(imagetest::readFixture(name + ".expected.pnm"));
        // These two stop the whole test, not just this fixture: without input or an expected
        // picture the comparison below would prove nothing.
        ASSERT_FALSE(bitmap.empty());
        ASSERT_GT(expected.width, 0);
        const Decoded decoded = decode(bitmap);
        EXPECT_TRUE(decoded.ok);
        EXPECT_EQ(decoded.picture, expected);
    }
}

TEST(KXPalmBitmapDecoderTest, ReadsTheHeaderFields) {
    PalmImageHeader header;
    // The compression byte is 1 here but flag 0x8000 is not set, which is the combination the
    // compressionType check below depends on.
    const std::string plain = palmHeader(10, 3, 2, 0x4000, 8, 2, 1, 7);
    ASSERT_TRUE(KXPalmBitmapDecoder::readHeader(
        reinterpret_cast<const std::uint8_t *>(plain.data()), plain.size(), header));
    EXPECT_EQ(header.width, 10);
    EXPECT_EQ(header.height, 3);
    EXPECT_EQ(header.bytesPerRow, 2);
    EXPECT_EQ(header.flags, 0x4000);
    EXPECT_EQ(header.bitsPerPixel, 8);
    // The compression byte counts only for compressed bitmaps.
    EXPECT_EQ(header.compressionType, PalmImageHeader::Uncompressed);
    // 7 units of 4 bytes.
    EXPECT_EQ(header.nextBitmapOffset, 28u);

    const std::string compressed = palmHeader(10, 3, 2, 0x8000, 8, 2, 1);
    ASSERT_TRUE(KXPalmBitmapDecoder::readHeader(
        reinterpret_cast<const std::uint8_t *>(compressed.data()), compressed.size(), header));
    EXPECT_EQ(header.compressionType, PalmImageHeader::RLECompression);

    // The string still has all 16 bytes; only the size passed in is one short, so the refusal must
    // come from that argument.
    ASSERT_FALSE(KXPalmBitmapDecoder::readHeader(
        reinterpret_cast<const std::uint8_t *>(plain.data()), 15, header));
}

// Hand-made bitmaps for the rules the fixtures do not reach.
TEST(KXPalmBitmapDecoderTest, DecodesDepthsAndLayouts) {
    // How some of the expected pixels come about. At 1 bit the highest bit is the leftmost pixel
    // and 1 is black: 0x81 0x7F at width 10 uses all of 10000001 and then only 01. At 2 bits 0x1B
    // is 00 01 10 11, giving greys 255, 170, 85 and 0. At 4 bits value 5 is (15 - 5) x 17 = 170,
    // or 0xAA. The colour table starts with its count, 3, and each entry is an index and three
    // colour bytes; 0x18 then picks entries 0, 1 and 2.
    struct Case {
        const char *what;
        std::string bitmap;
        Picture expected;
    };
    // The size field before compressed data counts its own two bytes: 12 stands for 10 bytes of
    // PackBits. There 0xFE repeats the next pixel three times and 0x02 copies three pixels. The
    // 16-bit RLE pairs give four bytes 0xFF and two bytes 0, so a run covers two pixels. In the
    // scan-line case 0x40 has only its second bit set: the first pixel comes from the zeros above,
    // the second is 45; in the next row 0x80 takes 255 and then repeats 45 from above. The
    // placeholder is recognised by depth 255 and its offset 5 leads to byte 20.
    const Case cases[] = {
        {"1 bit, width 10: the six bits past the width are ignored",
         palmHeader(10, 1, 2, 0, 1) + bytes({0x81, 0x7F}),
         picture(10, 1, {Black, White, White, White, White, White, White, Black, White, Black})},
        {"version 0 with no depth is 1 bit", palmHeader(4, 1, 2, 0, 0) + bytes({0x50, 0}),
         picture(4, 1, {White, Black, White, Black})},
        {"2 bits: value v is the grey (3 - v) x 85", palmHeader(4, 1, 2, 0, 2) + bytes({0x1B, 0}),
         picture(4, 1, {0xFFFFFF, 0xAAAAAA, 0x555555, 0x000000})},
        {"4 bits, odd width: only the high nibble of the last byte",
         palmHeader(3, 1, 2, 0, 4) + bytes({0x0F, 0x5A}), picture(3, 1, {White, Black, 0xAAAAAA})},
        {"8 bits: the system palette", palmHeader(3, 1, 4, 0, 8) + bytes({0, 45, 255, 0}),
         picture(3, 1, {White, 0x9966CC, Black})},
        {"compressed flag with compression 255 is uncompressed",
         palmHeader(2, 1, 2, 0x8000, 8, 2, 255) + bytes({0, 255}), picture(2, 1, {White, Black})},
        {"16 bits, 5-6-5: white, red, green, blue",
         palmHeader(4, 1, 8, 0x0400, 16, 2) + directColor565 +
             bytes({0xFF, 0xFF, 0xF8, 0x00, 0x07, 0xE0, 0x00, 0x1F}),
         picture(4, 1, {White, 0xFF0000, 0x00FF00, 0x0000FF})},
        {"version 3, 16 bits little-endian",
         palmHeader3(2, 1, 4, 0x0400, 16, 2) + bytes({0x00, 0xF8, 0x1F, 0x00}),
         picture(2, 1, {0xFF0000, 0x0000FF})},
        {"version 3, 4-bit pixels filled from the low bits",
         palmHeader3(2, 1, 2, 0, 4, 3) + bytes({0xF0, 0}), picture(2, 1, {White, Black})},
        {"version 3 with a longer header",
         palmHeader3(2, 1, 2, 0, 8, 0, 0, 28) + "pad!" + bytes({0, 255}),
         picture(2, 1, {White, Black})},
        {"colour table at 2 bits",
         palmHeader(3, 1, 2, 0x4000, 2, 1) +
             bytes({0, 3, 0, 255, 0, 0, 1, 0, 255, 0, 2, 0, 0, 255}) + bytes({0x18, 0}),
         picture(3, 1, {0xFF0000, 0x00FF00, 0x0000FF})},
        {"16-bit PackBits works in pixels (as palmtopnm reads it)",
         palmHeader(3, 2, 6, 0x8400, 16, 2, 2) + directColor565 + bytes({0, 12}) +
             bytes({0xFE, 0xF8, 0x00, 0x02, 0x00, 0x1F, 0x07, 0xE0, 0xFF, 0xFF}),
         picture(3, 2, {0xFF0000, 0xFF0000, 0xFF0000, 0x0000FF, 0x00FF00, White})},
        {"16-bit RLE works in bytes (as palmtopnm reads it)",
         palmHeader(3, 1, 6, 0x8400, 16, 2, 1) + directColor565 + bytes({0, 6}) +
             bytes({4, 0xFF, 2, 0x00}),
         picture(3, 1, {White, White, Black})},
        {"scan-line: clear bits repeat the row above, zeros above the first row",
         palmHeader(2, 2, 2, 0x8000, 8, 2, 0) + bytes({0, 6}) + bytes({0x40, 45, 0x80, 255}),
         picture(2, 2, {White, 0x9966CC, Black, 0x9966CC})},
        {"an RLE run may go on into the next row",
         palmHeader(2, 2, 2, 0x8000, 8, 2, 1) + bytes({0, 4}) + bytes({4, 255}),
         picture(2, 2, {Black, Black, Black, Black})},
        {"a placeholder rendition is skipped by its next offset",
         palmHeader(0, 0, 0, 0, 255, 1, 0, 5) + bytes({1, 2, 3, 4}) + palmHeader(1, 1, 2, 0, 8, 1) +
             bytes({255, 0}),
         picture(1, 1, {Black})},
        {"height 0 is an empty picture", palmHeader(5, 0, 2, 0, 1), picture(5, 0, {})},
    };
    // Both checks are non-fatal, so one broken layout does not hide the others; the trace tells
    // which one failed.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const Decoded decoded = decode(c.bitmap);
        EXPECT_TRUE(decoded.ok);
        EXPECT_EQ(decoded.picture, c.expected);
    }
}

TEST(KXPalmBitmapDecoderTest, SystemPalette) {
    struct Entry {
        // Wider than the byte systemColor takes, so that the trace prints a number and not a
        // character.
        unsigned index;
        std::uint32_t rgb;
    };
    // The entries sit where the pattern changes. Up to 214 they fit a colour cube with steps of
    // 0x33: green falls with each index, blue every 6, red every 18. Blue runs through FF, CC and
    // 99 below 108, and through 66, 33 and 00 from there on. So 45 = 2 x 18 + 1 x 6 + 3 is red 99,
    // blue CC, green 66. Black would be next at 215, but greys begin there; it comes at 230
    // instead.
    const Entry entries[] = {
        {0, 0xFFFFFF},   {1, 0xFFCCFF},   {6, 0xFFFFCC},   {18, 0xCCFFFF},
        {107, 0x000099}, {108, 0xFFFF66}, {214, 0x003300}, {215, 0x111111},
        {224, 0xEEEEEE}, {225, 0xC0C0C0}, {226, 0x800000}, {227, 0x800080},
        {228, 0x008000}, {229, 0x008080}, {230, 0x000000}, {255, 0x000000},
    };
    for (const Entry &entry : entries) {
        SCOPED_TRACE(entry.index);
        const KXPalmBitmapDecoder::Color color =
            KXPalmBitmapDecoder::systemColor(static_cast<std::uint8_t>(entry.index));
        EXPECT_EQ((std::uint32_t(color.red) << 16) | (std::uint32_t(color.green) << 8) | color.blue,
                  entry.rgb);
    }
}

// A damaged bitmap fails that one decoding: no crash, no read past the
// bytes, no picture larger than the bytes can fill.
TEST(KXPalmBitmapDecoderTest, RefusesDamagedBitmaps) {
    // There is no expected picture: a refused bitmap may leave anything in the image, and only the
    // return value counts here.
    struct Case {
        const char *what;
        std::string bitmap;
    };
    // Several cases carry more bytes than the decoder may use. The RLE case declares 6 bytes, so
    // two runs fill two of three rows and the third run lies outside; likewise the 7 after
    // PackBits 0xFD is beyond the declared 3. The 16-bit case with two rows of 4 bytes has 12
    // bytes after the header, but 8 of them are the colour sizes, so only one row is there. The
    // table of 300 entries (0x012C) is complete with its 1200 bytes and a row, so its count alone
    // must be refused.
    const Case cases[] = {
        {"empty", ""},
        {"header cut short", palmHeader(1, 1, 2, 0, 1).substr(0, 15)},
        {"rows cut short", palmHeader(2, 2, 2, 0, 8) + bytes({0, 0, 0})},
        {"depth 3", palmHeader(2, 1, 2, 0, 3) + bytes({0, 0})},
        {"depth 32", palmHeader(1, 1, 4, 0, 32) + bytes({0, 0, 0, 0})},
        {"version 4", palmHeader(1, 1, 2, 0, 8, 4) + bytes({0, 0})},
        {"1 bit, width 17 in 2 bytes a row", palmHeader(17, 1, 2, 0, 1) + bytes({0, 0, 0, 0})},
        {"8 bits, width 3 in 2 bytes a row", palmHeader(3, 2, 2, 0, 8) + bytes({0, 0, 0, 0, 0, 0})},
        {"16 bits, width 3 in 4 bytes a row",
         palmHeader(3, 1, 4, 0x0400, 16, 2) + directColor565 + bytes({0, 0, 0, 0, 0, 0})},
        {"16 bits without the direct colour sizes", palmHeader(1, 1, 2, 0x0400, 16, 2)},
        {"16 bits, red of 0 bits",
         palmHeader(1, 1, 2, 0x0400, 16, 2) + bytes({0, 6, 5, 0, 0, 0, 0, 0}) + bytes({1, 1})},
        {"16 bits, blue of 0 bits",
         palmHeader(1, 1, 2, 0x0400, 16, 2) + bytes({5, 6, 0, 0, 0, 0, 0, 0}) + bytes({1, 1})},
        {"16 bits, green of 17 bits",
         palmHeader(1, 1, 2, 0x0400, 16, 2) + bytes({5, 17, 5, 0, 0, 0, 0, 0}) + bytes({1, 1})},
        {"16 bits, rows counted from the start of the sizes",
         palmHeader(2, 2, 4, 0x0400, 16, 2) + directColor565 + bytes({0, 0, 0, 0})},
        {"colour table cut short", palmHeader(1, 1, 2, 0x4000, 8, 1) + bytes({0, 2, 0, 1, 2, 3})},
        {"colour table count missing", palmHeader(1, 1, 2, 0x4000, 8, 1) + bytes({0})},
        {"colour table of 300 entries", palmHeader(1, 1, 2, 0x4000, 8, 1) + bytes({0x01, 0x2C}) +
                                            std::string(1200, '\0') + bytes({0, 0})},
        {"pixel outside the colour table",
         palmHeader(2, 1, 2, 0x4000, 8, 1) + bytes({0, 1, 0, 9, 9, 9}) + bytes({0, 1})},
        {"unknown compression", palmHeader(2, 1, 2, 0x8000, 8, 2, 7) + bytes({0, 2, 0, 0})},
        {"compressed size missing", palmHeader(2, 1, 2, 0x8000, 8, 2, 1) + bytes({0})},
        {"compressed size below its own field",
         palmHeader(2, 1, 2, 0x8000, 8, 2, 1) + bytes({0, 1, 2, 0})},
        {"compressed size past the end",
         palmHeader(2, 1, 2, 0x8000, 8, 2, 1) + bytes({0, 9, 2, 0})},
        {"RLE data ends before the last row",
         palmHeader(2, 3, 2, 0x8000, 8, 2, 1) + bytes({0, 6, 2, 0, 2, 0, 2, 0})},
        {"scan-line data ends inside a group",
         palmHeader(2, 1, 2, 0x8000, 8, 2, 0) + bytes({0, 4, 0xC0, 5})},
        {"PackBits literal past the data",
         palmHeader(4, 1, 4, 0x8000, 8, 2, 2) + bytes({0, 5, 3, 1, 2})},
        {"PackBits run without its value",
         palmHeader(4, 1, 4, 0x8000, 8, 2, 2) + bytes({0, 3, 0xFD}) + bytes({7})},
        {"version 3 header cut short", palmHeader3(1, 1, 2, 0, 8, 0).substr(0, 20)},
        {"version 3 header size below 24", palmHeader3(1, 1, 2, 0, 8, 0, 0, 16) + bytes({0, 0})},
        {"version 3 header size past the end",
         palmHeader3(1, 1, 2, 0, 8, 0, 0, 200) + bytes({0, 0})},
        {"placeholder without a next offset", palmHeader(0, 0, 0, 0, 255, 1, 0, 0)},
        {"placeholder pointing past the end",
         palmHeader(0, 0, 0, 0, 255, 1, 0, 1000) + palmHeader(1, 1, 2, 0, 8, 1) + bytes({0, 0})},
        {"placeholder pointing at a cut-short header",
         palmHeader(0, 0, 0, 0, 255, 1, 0, 4) + bytes({0, 0})},
        {"huge uncompressed picture", palmHeader(65535, 65535, 65535, 0, 8) + bytes({0, 0})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        MemoryImageData data;
        EXPECT_FALSE(KXPalmBitmapDecoder::decode(c.bitmap, data));
    }
}

// The size is checked before the picture is made: a few bytes of RLE that
// claim 65535 x 65535 pixels (4 Gpixels, 16 GB of picture) allocate nothing.
TEST(KXPalmBitmapDecoderTest, ChecksTheSizeBeforeAllocating) {
    for (unsigned bits : {1u, 8u, 16u}) {
        SCOPED_TRACE(bits);
        std::string bitmap = palmHeader(65535, 65535, 65535 * bits / 8 + 1, 0x8000 | 0x0400, bits,
                                        2, PalmImageHeader::RLECompression);
        if (bits == 16) {
            bitmap += directColor565;
        }
        // The size 6 leaves two runs of 255 zero bytes, 510 bytes in all, far too few for the
        // claimed picture.
        bitmap += bytes({0, 6, 255, 0, 255, 0});
        MemoryImageData data;
        EXPECT_FALSE(KXPalmBitmapDecoder::decode(bitmap, data));
        // A failed decode alone would not be enough: it could also fail after the picture was
        // made.
        EXPECT_EQ(data.initCount, 0);
    }
    // The largest picture allowed (as many pixels as 2492 x 1844) is made;
    // its data then runs out. One column more is refused.
    std::string bitmap =
        palmHeader(2492, 1844, 312, 0x8000, 1, 2, PalmImageHeader::RLECompression) +
        bytes({0, 6, 255, 0, 255, 0});
    MemoryImageData data;
    EXPECT_FALSE(KXPalmBitmapDecoder::decode(bitmap, data));
    EXPECT_EQ(data.largestInit, 2492 * 1844);
    std::string wider = palmHeader(2493, 1844, 312, 0x8000, 1, 2, PalmImageHeader::RLECompression) +
                        bytes({0, 6, 255, 0, 255, 0});
    MemoryImageData none;
    EXPECT_FALSE(KXPalmBitmapDecoder::decode(wider, none));
    EXPECT_EQ(none.initCount, 0);
}

// Every cut of a fixture before its end fails (the two fixtures with
// trailing renditions or padding are left out: they decode without them).
TEST(KXPalmBitmapDecoderTest, RefusesEveryTruncation) {
    for (const std::string &name : imagetest::palmFixtures()) {
        // A new fixture with bytes after its last needed one must be added here, or the loop below
        // will find a cut that still decodes.
        if (name == "depth8-offset" || name == "depth1-dummy") {
            continue;
        }
        SCOPED_TRACE(name);
        const std::string bitmap = imagetest::readFixture(name + ".palm");
        // Starts with the empty string and stops one byte short of the whole file, which would
        // decode.
        for (std::size_t length = 0; length < bitmap.size(); ++length) {
            MemoryImageData data;
            EXPECT_FALSE(KXPalmBitmapDecoder::decode(bitmap.substr(0, length), data)) << length;
        }
    }
}

// Every header byte of every fixture set to a few telling values: whatever
// the result, the decoder stays inside the bytes and the picture (the
// sanitizers watch) and never sets pixels it did not allocate.
TEST(KXPalmBitmapDecoderTest, SurvivesDamagedHeaders) {
    for (const std::string &name : imagetest::palmFixtures()) {
        SCOPED_TRACE(name);
        const std::string bitmap = imagetest::readFixture(name + ".palm");
        // 32 bytes go beyond both header sizes, so the colour sizes, table count or size field
        // right after a 16-byte header are damaged as well.
        for (std::size_t at = 0; at < std::min<std::size_t>(bitmap.size(), 32); ++at) {
            for (unsigned value : {0x00u, 0x01u, 0x02u, 0x07u, 0x10u, 0x11u, 0x80u, 0xFEu, 0xFFu}) {
                // Copied anew each time, so that exactly one byte differs from the fixture.
                std::string damaged = bitmap;
                damaged[at] = static_cast<char>(value);
                MemoryImageData data;
                const bool ok = KXPalmBitmapDecoder::decode(damaged, data);
                // Either result is accepted, since some changes still leave a valid bitmap.
                if (ok) {
                    // The cast comes before the product, so that a large width and height do not
                    // overflow an int. For height 0 the limit is one row.
                    EXPECT_LE(data.setPixelCount,
                              static_cast<long>(data.width()) * std::max(data.height(), 1));
                }
            }
        }
    }
}
