#ifndef PALMIMAGEHEADER_H
#define PALMIMAGEHEADER_H

#include <cstddef>
#include <cstdint>

// The header of one Palm bitmap (one rendition of a bitmap family), as the
// decoder reads it. Multi-byte fields are big-endian in the file.
struct PalmImageHeader {
    static constexpr std::uint16_t FlagCompressed = 0x8000;
    static constexpr std::uint16_t FlagHasColorTable = 0x4000;
    static constexpr std::uint8_t Uncompressed = 255;
    static constexpr std::uint8_t ScanLineCompression = 0;
    static constexpr std::uint8_t RLECompression = 1;
    static constexpr std::uint8_t PackBitsCompression = 2;
    // The bits per pixel of the placeholder that introduces high-density
    // renditions; it has no pixels of its own.
    static constexpr std::uint8_t DummyBitsPerPixel = 255;
    // Pixel formats of version 3 bitmaps.
    static constexpr std::uint8_t FormatIndexedLittleEndian = 3;
    static constexpr std::uint8_t Format565LittleEndian = 2;

    std::uint16_t width = 0;
    std::uint16_t height = 0;
    std::uint16_t bytesPerRow = 0;
    std::uint16_t flags = 0;
    std::uint8_t bitsPerPixel = 0;
    // Byte 13 when the compressed flag is set, otherwise Uncompressed.
    std::uint8_t compressionType = Uncompressed;
    std::uint8_t version = 0;
    std::uint8_t pixelFormat = 0;
    // 16 bytes before version 3; version 3 bitmaps give their own.
    std::size_t headerSize = 16;
    // From the first byte of this bitmap to the next rendition, 0 for none.
    std::size_t nextBitmapOffset = 0;
};

#endif // PALMIMAGEHEADER_H
