#include "KXPalmBitmapDecoder.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "KXImageData.h"
#include "PalmImageHeader.h"

namespace {

std::uint16_t readBigEndian16(const std::uint8_t *bytes) {
    return static_cast<std::uint16_t>((bytes[0] << 8) | bytes[1]);
}

std::uint32_t readBigEndian32(const std::uint8_t *bytes) {
    return (static_cast<std::uint32_t>(bytes[0]) << 24) |
           (static_cast<std::uint32_t>(bytes[1]) << 16) |
           (static_cast<std::uint32_t>(bytes[2]) << 8) | static_cast<std::uint32_t>(bytes[3]);
}

using Color = KXPalmBitmapDecoder::Color;

// How the pixels of a bitmap turn into colours.
struct PixelLayout {
    unsigned bitsPerPixel = 0;
    // Indexed pixels of version 3 "little-endian" bitmaps fill each byte
    // from its low bits.
    bool lowBitsFirst = false;
    // Indexed colours; entries past paletteSize are not in the bitmap's
    // colour table, and a pixel naming one makes the bitmap unreadable.
    Color palette[256] = {};
    unsigned paletteSize = 0;
    // Direct colour (16 bits per pixel).
    bool littleEndian = false;
    unsigned redBits = 0;
    unsigned greenBits = 0;
    unsigned blueBits = 0;
};

// Delivers the bitmap's rows of bytesPerRow bytes one after the other,
// either straight from the bytes or decompressed into a row buffer. A
// compressed stream is read only inside its declared length; a stream that
// ends before the last row ends the decoding.
class RowSource {
public:
    RowSource(const std::uint8_t *begin, const std::uint8_t *end, std::size_t bytesPerRow,
              std::uint8_t compression, unsigned bitsPerPixel)
        : myInput(begin), myEnd(end), myBytesPerRow(bytesPerRow), myCompression(compression),
          myUnitSize(bitsPerPixel == 16 ? 2 : 1) {
        if (compression != PalmImageHeader::Uncompressed) {
            // Scan-line compression copies unchanged bytes from the row
            // above; above the first row there are zeros.
            myRow.assign(bytesPerRow, 0);
        }
    }

    // The next row, or null when the bytes run out.
    const std::uint8_t *nextRow() {
        switch (myCompression) {
        case PalmImageHeader::Uncompressed:
            return nextPlainRow();
        case PalmImageHeader::ScanLineCompression:
            return readScanLineRow() ? myRow.data() : nullptr;
        case PalmImageHeader::RLECompression:
            return readRLERow() ? myRow.data() : nullptr;
        case PalmImageHeader::PackBitsCompression:
            return readPackBitsRow() ? myRow.data() : nullptr;
        default:
            return nullptr;
        }
    }

private:
    std::size_t left() const { return static_cast<std::size_t>(myEnd - myInput); }

    const std::uint8_t *nextPlainRow() {
        if (left() < myBytesPerRow) {
            return nullptr;
        }
        const std::uint8_t *row = myInput;
        myInput += myBytesPerRow;
        return row;
    }

    // Each group of up to eight bytes starts with a byte whose bits, highest
    // first, say which bytes follow; the others repeat the row above.
    bool readScanLineRow() {
        for (std::size_t i = 0; i < myBytesPerRow; i += 8) {
            if (left() < 1) {
                return false;
            }
            const unsigned changed = *myInput++;
            const std::size_t groupSize = std::min<std::size_t>(8, myBytesPerRow - i);
            for (std::size_t k = 0; k < groupSize; ++k) {
                if ((changed & (0x80u >> k)) != 0) {
                    if (left() < 1) {
                        return false;
                    }
                    myRow[i + k] = *myInput++;
                }
            }
        }
        return true;
    }

    // Pairs of count and byte. A run may go on into the next row.
    bool readRLERow() {
        std::size_t filled = 0;
        while (filled < myBytesPerRow) {
            if (myRunLeft == 0) {
                if (left() < 2) {
                    return false;
                }
                myRunLeft = myInput[0];
                myRunUnit[0] = myInput[1];
                myInput += 2;
                continue;
            }
            const std::size_t count = std::min(myRunLeft, myBytesPerRow - filled);
            std::memset(myRow.data() + filled, myRunUnit[0], count);
            filled += count;
            myRunLeft -= count;
        }
        return true;
    }

    // A signed count byte: 0 to 127 introduce that many units plus one
    // taken as they are, -1 to -127 repeat the one unit that follows
    // 1 - count times, -128 does nothing. A unit is a byte, or a pixel of
    // two bytes in 16-bit bitmaps.
    bool readPackBitsRow() {
        std::size_t filled = 0;
        while (filled < myBytesPerRow) {
            if (myLiteralLeft > 0) {
                const std::size_t count = std::min(myLiteralLeft, myBytesPerRow - filled);
                if (left() < count) {
                    return false;
                }
                std::memcpy(myRow.data() + filled, myInput, count);
                myInput += count;
                filled += count;
                myLiteralLeft -= count;
            } else if (myRunLeft > 0) {
                myRow[filled++] = myRunUnit[myRunPhase];
                myRunPhase = (myRunPhase + 1) % myUnitSize;
                --myRunLeft;
            } else {
                if (left() < 1) {
                    return false;
                }
                const int count = static_cast<std::int8_t>(*myInput++);
                if (count >= 0) {
                    myLiteralLeft = static_cast<std::size_t>(count + 1) * myUnitSize;
                } else if (count != -128) {
                    if (left() < myUnitSize) {
                        return false;
                    }
                    std::memcpy(myRunUnit, myInput, myUnitSize);
                    myInput += myUnitSize;
                    myRunLeft = static_cast<std::size_t>(1 - count) * myUnitSize;
                    myRunPhase = 0;
                }
            }
        }
        return true;
    }

    const std::uint8_t *myInput;
    const std::uint8_t *const myEnd;
    const std::size_t myBytesPerRow;
    const std::uint8_t myCompression;
    const std::size_t myUnitSize;
    std::vector<std::uint8_t> myRow;
    std::size_t myRunLeft = 0;
    std::size_t myLiteralLeft = 0;
    std::uint8_t myRunUnit[2] = {0, 0};
    std::size_t myRunPhase = 0;
};

// Sets one row of indexed pixels; false at an index outside the colour
// table.
bool paintIndexedRow(const std::uint8_t *row, unsigned width, const PixelLayout &layout,
                     KXImageData &data) {
    const unsigned bits = layout.bitsPerPixel;
    const unsigned mask = (1u << bits) - 1;
    const unsigned perByte = 8 / bits;
    for (unsigned x = 0; x < width; ++x) {
        const unsigned slot = x % perByte;
        const unsigned shift = layout.lowBitsFirst ? slot * bits : 8 - bits - slot * bits;
        const unsigned index = (row[x / perByte] >> shift) & mask;
        if (index >= layout.paletteSize) {
            return false;
        }
        const Color &color = layout.palette[index];
        data.setPixel(color.red, color.green, color.blue);
        data.moveX(1);
    }
    return true;
}

void paintDirectRow(const std::uint8_t *row, unsigned width, const PixelLayout &layout,
                    KXImageData &data) {
    const unsigned maxRed = (1u << layout.redBits) - 1;
    const unsigned maxGreen = (1u << layout.greenBits) - 1;
    const unsigned maxBlue = (1u << layout.blueBits) - 1;
    for (unsigned x = 0; x < width; ++x) {
        const std::uint8_t *pixel = row + 2 * x;
        const unsigned value =
            layout.littleEndian ? (pixel[1] << 8) | pixel[0] : (pixel[0] << 8) | pixel[1];
        const unsigned red = (value >> (16 - layout.redBits)) * 255 / maxRed;
        const unsigned green = ((value >> layout.blueBits) & maxGreen) * 255 / maxGreen;
        const unsigned blue = (value & maxBlue) * 255 / maxBlue;
        data.setPixel(static_cast<std::uint8_t>(red), static_cast<std::uint8_t>(green),
                      static_cast<std::uint8_t>(blue));
        data.moveX(1);
    }
}

// The default colours of an indexed depth: greys from white (0) to black
// for 1, 2 and 4 bits, the system palette for 8 bits.
void setDefaultPalette(PixelLayout &layout) {
    const unsigned bits = layout.bitsPerPixel;
    layout.paletteSize = 1u << bits;
    for (unsigned index = 0; index < layout.paletteSize; ++index) {
        if (bits == 8) {
            layout.palette[index] =
                KXPalmBitmapDecoder::systemColor(static_cast<std::uint8_t>(index));
        } else {
            const unsigned maxValue = layout.paletteSize - 1;
            const std::uint8_t grey =
                static_cast<std::uint8_t>((maxValue - index) * 255 / maxValue);
            layout.palette[index] = Color{grey, grey, grey};
        }
    }
}

} // namespace

bool KXPalmBitmapDecoder::readHeader(const std::uint8_t *bytes, std::size_t size,
                                     PalmImageHeader &header) {
    if (size < 16) {
        return false;
    }
    header.width = readBigEndian16(bytes);
    header.height = readBigEndian16(bytes + 2);
    header.bytesPerRow = readBigEndian16(bytes + 4);
    header.flags = readBigEndian16(bytes + 6);
    header.bitsPerPixel = bytes[8];
    header.version = bytes[9];
    header.compressionType = (header.flags & PalmImageHeader::FlagCompressed) != 0
                                 ? bytes[13]
                                 : PalmImageHeader::Uncompressed;
    header.pixelFormat = 0;
    if (header.version > 3) {
        return false;
    }
    if (header.version < 3) {
        header.headerSize = 16;
        // Counted in 4-byte words.
        header.nextBitmapOffset = static_cast<std::size_t>(readBigEndian16(bytes + 10)) * 4;
        // Version 0 bitmaps are all 1-bit and may leave the field 0.
        if (header.version == 0 && header.bitsPerPixel == 0) {
            header.bitsPerPixel = 1;
        }
        return true;
    }
    if (size < 24) {
        return false;
    }
    header.headerSize = bytes[10];
    header.pixelFormat = bytes[11];
    header.nextBitmapOffset = readBigEndian32(bytes + 20);
    return header.headerSize >= 24 && header.headerSize <= size;
}

bool KXPalmBitmapDecoder::decode(const std::string &bytes, KXImageData &data) {
    const std::uint8_t *const begin = reinterpret_cast<const std::uint8_t *>(bytes.data());
    const std::uint8_t *const end = begin + bytes.size();

    // Skip placeholders to the first rendition with pixels. Every step
    // moves forward inside the bytes, so the walk ends.
    const std::uint8_t *start = begin;
    PalmImageHeader header;
    for (;;) {
        const std::size_t available = static_cast<std::size_t>(end - start);
        if (!readHeader(start, available, header)) {
            return false;
        }
        if (header.bitsPerPixel != PalmImageHeader::DummyBitsPerPixel) {
            break;
        }
        if (header.nextBitmapOffset == 0 || header.nextBitmapOffset >= available) {
            return false;
        }
        start += header.nextBitmapOffset;
    }

    PixelLayout layout;
    layout.bitsPerPixel = header.bitsPerPixel;
    const unsigned bits = layout.bitsPerPixel;
    if (bits != 1 && bits != 2 && bits != 4 && bits != 8 && bits != 16) {
        return false;
    }
    // A row's pixels must lie inside the row.
    if (static_cast<std::size_t>(header.width) * bits >
        static_cast<std::size_t>(header.bytesPerRow) * 8) {
        return false;
    }
    if (!KXImageData::isAllowedSize(header.width, header.height)) {
        return false;
    }

    const std::uint8_t *position = start + header.headerSize;
    auto left = [&]() { return static_cast<std::size_t>(end - position); };

    if ((header.flags & PalmImageHeader::FlagHasColorTable) != 0) {
        if (left() < 2) {
            return false;
        }
        const std::size_t entries = readBigEndian16(position);
        position += 2;
        if (entries > 256 || left() < entries * 4) {
            return false;
        }
        // Each entry is an index byte (not needed: entries are in order)
        // followed by red, green and blue.
        for (std::size_t i = 0; i < entries; ++i) {
            layout.palette[i] = Color{position[1], position[2], position[3]};
            position += 4;
        }
        layout.paletteSize = static_cast<unsigned>(entries);
    } else if (bits <= 8) {
        setDefaultPalette(layout);
    }

    if (bits == 16) {
        if (header.version < 3) {
            if (left() < 8) {
                return false;
            }
            layout.redBits = position[0];
            layout.greenBits = position[1];
            layout.blueBits = position[2];
            position += 8;
        } else {
            layout.redBits = 5;
            layout.greenBits = 6;
            layout.blueBits = 5;
            layout.littleEndian = header.pixelFormat == PalmImageHeader::Format565LittleEndian;
        }
        // A component of no bits has no colour scale, and one of more than
        // 16 does not fit in the pixel.
        for (unsigned componentBits : {layout.redBits, layout.greenBits, layout.blueBits}) {
            if (componentBits == 0 || componentBits > 16) {
                return false;
            }
        }
    } else if (header.version >= 3 &&
               header.pixelFormat == PalmImageHeader::FormatIndexedLittleEndian) {
        layout.lowBitsFirst = true;
    }

    const std::uint8_t *pixels = position;
    const std::uint8_t *pixelsEnd = end;
    switch (header.compressionType) {
    case PalmImageHeader::Uncompressed:
        if (static_cast<std::size_t>(header.bytesPerRow) * header.height > left()) {
            return false;
        }
        break;
    case PalmImageHeader::ScanLineCompression:
    case PalmImageHeader::RLECompression:
    case PalmImageHeader::PackBitsCompression: {
        // The compressed length counts its own field.
        const std::size_t fieldSize = header.version >= 3 ? 4 : 2;
        if (left() < fieldSize) {
            return false;
        }
        const std::size_t length =
            fieldSize == 4 ? readBigEndian32(position) : readBigEndian16(position);
        if (length < fieldSize || length > left()) {
            return false;
        }
        pixels = position + fieldSize;
        pixelsEnd = position + length;
        break;
    }
    default:
        return false;
    }

    data.init(header.width, header.height);
    if (header.width == 0 || header.height == 0) {
        return true;
    }
    if (data.width() != header.width || data.height() != header.height) {
        return false;
    }

    RowSource rows(pixels, pixelsEnd, header.bytesPerRow, header.compressionType, bits);
    for (int y = 0; y < header.height; ++y) {
        const std::uint8_t *row = rows.nextRow();
        if (row == nullptr) {
            return false;
        }
        data.setPosition(0, y);
        if (bits == 16) {
            paintDirectRow(row, header.width, layout, data);
        } else if (!paintIndexedRow(row, header.width, layout, data)) {
            return false;
        }
    }
    return true;
}

KXPalmBitmapDecoder::Color KXPalmBitmapDecoder::systemColor(std::uint8_t index) {
    // A 6 x 6 x 6 colour cube in two halves, ten greys, the four basic
    // colours the cube lacks, then black.
    static const std::uint8_t greys[10] = {17, 34, 68, 85, 119, 136, 170, 187, 221, 238};
    static const Color extras[5] = {
        {192, 192, 192}, {128, 0, 0}, {128, 0, 128}, {0, 128, 0}, {0, 128, 128}};
    const unsigned i = index;
    if (i < 108) {
        return Color{static_cast<std::uint8_t>(255 - 51 * (i / 18)),
                     static_cast<std::uint8_t>(255 - 51 * (i % 6)),
                     static_cast<std::uint8_t>(255 - 51 * ((i % 18) / 6))};
    }
    if (i < 215) {
        const unsigned j = i - 108;
        return Color{static_cast<std::uint8_t>(255 - 51 * (j / 18)),
                     static_cast<std::uint8_t>(255 - 51 * (j % 6)),
                     static_cast<std::uint8_t>(102 - 51 * ((j % 18) / 6))};
    }
    if (i < 225) {
        return Color{greys[i - 215], greys[i - 215], greys[i - 215]};
    }
    if (i < 230) {
        return extras[i - 225];
    }
    return Color{0, 0, 0};
}
