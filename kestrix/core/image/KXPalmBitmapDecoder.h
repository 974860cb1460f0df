#ifndef KXPALMBITMAPDECODER_H
#define KXPALMBITMAPDECODER_H

#include <cstdint>
#include <string>

class KXImageData;
struct PalmImageHeader;

// Decodes Palm OS bitmaps ("image/palm"), the pictures of the Palm-database
// book formats: versions 0 to 3, 1, 2, 4, 8 and 16 bits per pixel, with or
// without a colour table, uncompressed or compressed by scan line, RLE or
// PackBits. A file holding several renditions decodes its first one.
//
// The bytes come from a book and are not trusted: every length and offset
// is checked against what is there, and the picture's size is checked
// before it is allocated.
class KXPalmBitmapDecoder {
public:
    struct Color {
        std::uint8_t red;
        std::uint8_t green;
        std::uint8_t blue;
    };

    // Fills data; false (data then holds no finished picture) when the
    // bytes are not a bitmap this decoder can read whole.
    static bool decode(const std::string &bytes, KXImageData &data);

    // Reads the header of the bitmap at the start of bytes, which holds
    // size bytes; false when it is cut short or of an unknown version.
    static bool readHeader(const std::uint8_t *bytes, std::size_t size, PalmImageHeader &header);

    // The Palm system palette, used by 8-bit bitmaps without a colour table.
    static Color systemColor(std::uint8_t index);
};

#endif // KXPALMBITMAPDECODER_H
