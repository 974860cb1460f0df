/*
 * Supplies picture tests with input, expected output and a place to decode into. A test reads a
 * fixture as bytes, has the code under test draw into a MemoryImageData, and compares its
 * picture() with what readPnm makes of the expected file. Both sides meet in Picture, whose pixels
 * are plain 0xRRGGBB numbers, so bitmaps, grey and colour files compare alike. Everything is
 * inline because the header is included by several test sources.
 */
#ifndef IMAGEFIXTURES_H
#define IMAGEFIXTURES_H

// Shared by the engine and toolkit picture tests: the fixtures of
// tests/data/image, a reader of the PNM pictures netpbm wrote as expected
// results, and image data that keeps its pixels in memory.

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "KXImageData.h"

namespace imagetest {

inline std::string fixturePath(const std::string &name) {
    // QUILLO_TEST_DATA has to be defined by the build as a string, the folder that holds "image".
    return std::string(QUILLO_TEST_DATA) + "/image/" + name;
}

// The whole file, or an empty string when it cannot be read.
inline std::string readFixture(const std::string &name) {
    std::ifstream in(fixturePath(name), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A picture as 0xRRGGBB values, row after row.
struct Picture {
    // -1 marks a picture that could not be read, which differs from a valid one of size 0.
    int width = -1;
    int height = -1;
    std::vector<std::uint32_t> pixels;

    bool operator==(const Picture &other) const {
        return width == other.width && height == other.height && pixels == other.pixels;
    }
};

inline std::ostream &operator<<(std::ostream &out, const Picture &picture) {
    out << picture.width << "x" << picture.height;
    // Large pictures would flood a failure message, so at most 12 pixels are printed, in hex; the
    // stream is set back to decimal afterwards for whatever the test prints next.
    const std::size_t shown = std::min<std::size_t>(picture.pixels.size(), 12);
    out << std::hex;
    for (std::size_t i = 0; i < shown; ++i) {
        out << " " << picture.pixels[i];
    }
    return out << std::dec << (picture.pixels.size() > shown ? " ..." : "");
}

// Reads P1 to P6 (8-bit samples), scaling samples to 0..255 as value *
// 255 / maxval; width -1 when the text is not such a picture.
inline Picture readPnm(const std::string &bytes) {
    Picture picture;
    std::size_t at = 0;
    // Skips white space and '#' comments. A comment is skipped up to its line break, which the
    // next turn of the loop takes as white space.
    auto skipBlanks = [&]() {
        while (at < bytes.size()) {
            if (bytes[at] == '#') {
                while (at < bytes.size() && bytes[at] != '\n') {
                    ++at;
                }
            } else if (std::isspace(static_cast<unsigned char>(bytes[at]))) {
                ++at;
            } else {
                break;
            }
        }
    };
    // Gives -1 when no digit follows. The header checks and the sample check both refuse negative
    // values, so a text that ends early needs no test of its own.
    auto number = [&]() {
        skipBlanks();
        long value = 0;
        bool any = false;
        while (at < bytes.size() && std::isdigit(static_cast<unsigned char>(bytes[at]))) {
            value = value * 10 + (bytes[at++] - '0');
            any = true;
        }
        return any ? value : -1;
    };
    if (bytes.size() < 2 || bytes[0] != 'P' || bytes[1] < '1' || bytes[1] > '6') {
        return picture;
    }
    const int kind = bytes[1] - '0';
    at = 2;
    const long width = number();
    const long height = number();
    // P1 and P4 hold one bit per pixel and have no maxval field; reading one would swallow pixel
    // data.
    const long maxval = (kind == 1 || kind == 4) ? 1 : number();
    if (width < 0 || height < 0 || maxval <= 0 || maxval > 255) {
        return picture;
    }
    const bool raw = kind >= 4;
    if (raw) {
        // Not skipBlanks(): the first sample may itself have the value of a blank or of '#'.
        ++at; // the one blank after the header
    }
    const int channels = (kind == 3 || kind == 6) ? 3 : 1;
    std::vector<std::uint32_t> pixels;
    for (long y = 0; y < height; ++y) {
        const std::size_t rowStart = at;
        for (long x = 0; x < width; ++x) {
            std::uint32_t rgb = 0;
            if (kind == 4) {
                // P4 packs eight pixels into a byte, highest bit first, and starts each row on a
                // new byte. The position stays at rowStart while the row is read and then moves on
                // by whole bytes: a width of 10 takes 2 bytes, the last 6 bits being padding.
                const std::size_t byte = rowStart + static_cast<std::size_t>(x / 8);
                if (byte >= bytes.size()) {
                    return Picture();
                }
                const bool black = (static_cast<unsigned char>(bytes[byte]) >> (7 - x % 8)) & 1;
                rgb = black ? 0 : 0xFFFFFF;
            } else if (kind == 1) {
                skipBlanks();
                if (at >= bytes.size()) {
                    return Picture();
                }
                // P1 digits may stand without blanks between them, so one character is taken at a
                // time; number() would read "0110" as a single value. In both bitmap kinds 1 is
                // black.
                rgb = bytes[at++] == '1' ? 0 : 0xFFFFFF;
            } else {
                std::uint32_t samples[3];
                for (int c = 0; c < channels; ++c) {
                    long value;
                    if (raw) {
                        if (at >= bytes.size()) {
                            return Picture();
                        }
                        value = static_cast<unsigned char>(bytes[at++]);
                    } else {
                        value = number();
                    }
                    if (value < 0 || value > maxval) {
                        return Picture();
                    }
                    // With maxval 15, the sample 7 becomes 7 * 255 / 15 = 119; maxval itself
                    // becomes 255.
                    samples[c] = static_cast<std::uint32_t>(value * 255 / maxval);
                }
                // Multiplying by 0x010101 repeats a grey sample in all three channels: 0x77
                // becomes 0x777777.
                rgb = channels == 3 ? (samples[0] << 16) | (samples[1] << 8) | samples[2]
                                    : samples[0] * 0x010101u;
            }
            pixels.push_back(rgb);
        }
        if (kind == 4) {
            at = rowStart + static_cast<std::size_t>((width + 7) / 8);
        }
    }
    picture.width = static_cast<int>(width);
    picture.height = static_cast<int>(height);
    picture.pixels = std::move(pixels);
    return picture;
}

// Image data in memory. Pictures above a million pixels keep their size
// only, so tests can claim large sizes cheaply. Counts what it is asked.
class MemoryImageData : public KXImageData {
public:
    int width() const override { return myWidth; }
    int height() const override { return myHeight; }
    void init(int width, int height) override {
        ++initCount;
        // Recorded before the size check, so a refused request shows up too. The product is taken
        // in 64 bits, as two large int sizes would overflow.
        largestInit = std::max<std::int64_t>(largestInit, std::int64_t(width) * height);
        myWidth = width;
        myHeight = height;
        // A refused size leaves a 0 x 0 picture, which callers can tell from width() and height().
        if (!isAllowedSize(width, height)) {
            myWidth = myHeight = 0;
        }
        const std::int64_t area = std::int64_t(myWidth) * myHeight;
        // The fill colour makes pixels that were never set stand out in a comparison. Above 1 <<
        // 20 pixels the vector stays empty, and setPixel and copyFrom then store nothing.
        myPixels.assign(area <= (1 << 20) ? static_cast<std::size_t>(area) : 0, 0xABCDEF);
    }
    void setPosition(int x, int y) override {
        myX = x;
        myY = y;
    }
    void moveX(int delta) override { myX += delta; }
    void moveY(int delta) override { myY += delta; }
    // Does not move the position; callers step with moveX. A pixel outside the picture is counted
    // but not stored.
    void setPixel(std::uint8_t red, std::uint8_t green, std::uint8_t blue) override {
        ++setPixelCount;
        if (myX >= 0 && myY >= 0 && myX < myWidth && myY < myHeight && !myPixels.empty()) {
            myPixels[static_cast<std::size_t>(myY) * myWidth + myX] =
                (std::uint32_t(red) << 16) | (std::uint32_t(green) << 8) | blue;
        }
    }
    // Parts that fall outside this picture are cut off, and negative offsets are allowed. Source
    // data of another class, or without stored pixels, copies nothing.
    void copyFrom(const KXImageData &source, int x, int y) override {
        const MemoryImageData *memory = dynamic_cast<const MemoryImageData *>(&source);
        if (memory == nullptr || memory->myPixels.empty() || myPixels.empty()) {
            return;
        }
        for (int sy = 0; sy < memory->myHeight; ++sy) {
            for (int sx = 0; sx < memory->myWidth; ++sx) {
                const int tx = x + sx;
                const int ty = y + sy;
                if (tx >= 0 && ty >= 0 && tx < myWidth && ty < myHeight) {
                    myPixels[static_cast<std::size_t>(ty) * myWidth + tx] =
                        memory->myPixels[static_cast<std::size_t>(sy) * memory->myWidth + sx];
                }
            }
        }
    }

    Picture picture() const {
        Picture result;
        result.width = myWidth;
        result.height = myHeight;
        result.pixels = myPixels;
        return result;
    }
    // Does no range check: x and y must lie inside the picture, and its pixels must have been
    // stored.
    std::uint32_t pixel(int x, int y) const {
        return myPixels[static_cast<std::size_t>(y) * myWidth + x];
    }

    // These add up over the life of the object; init() does not reset them.
    int initCount = 0;
    std::int64_t largestInit = 0;
    long setPixelCount = 0;

private:
    int myWidth = 0;
    int myHeight = 0;
    int myX = 0;
    int myY = 0;
    std::vector<std::uint32_t> myPixels;
};

// The Palm bitmaps of the fixtures; each has NAME.expected.pnm beside it,
// written by palmtopnm.
inline const std::vector<std::string> &palmFixtures() {
    static const std::vector<std::string> names = {
        "depth1-width10",
        "depth1",
        "depth2",
        "depth4",
        "depth8",
        "depth8-colormap",
        "depth8-transparent",
        "depth8-offset",
        "depth1-dummy",
        "depth16",
        "depth16-density",
        "depth8-density",
        "depth1-scanline",
        "depth2-scanline",
        "depth4-scanline",
        "depth8-scanline",
        "depth8-scanline-density",
        "depth1-rle",
        "depth2-rle",
        "depth4-rle",
        "depth8-rle",
        "depth8-rle-density",
        "depth1-packbits",
        "depth2-packbits",
        "depth4-packbits",
        "depth8-packbits",
        "depth8-packbits-density",
    };
    return names;
}

} // namespace imagetest

#endif // IMAGEFIXTURES_H
