/*
 * Builds integers from single bytes, so the result does not depend on the machine's byte order.
 * The bytes start at zero, so those a short read leaves unfilled count as 0.
 */
#include "PdbIntegerReaders.h"

#include "KXInputStream.h"

void readUInt16BE(KXInputStream &stream, std::uint16_t &value) {
    unsigned char bytes[2] = {0, 0};
    stream.read(reinterpret_cast<char *>(bytes), 2);
    value = static_cast<std::uint16_t>(bytes[0] << 8 | bytes[1]);
}

void readUInt32BE(KXInputStream &stream, std::uint32_t &value) {
    unsigned char bytes[4] = {0, 0, 0, 0};
    stream.read(reinterpret_cast<char *>(bytes), 4);
    // Widened before the shift, since a byte of 0x80 or more shifted by 24 would not fit a signed
    // int.
    value = static_cast<std::uint32_t>(bytes[0]) << 24 |
            static_cast<std::uint32_t>(bytes[1]) << 16 | static_cast<std::uint32_t>(bytes[2]) << 8 |
            bytes[3];
}

// Lowest byte first: 78 56 34 12 gives 0x12345678.
void readUInt32LE(KXInputStream &stream, std::uint32_t &value) {
    unsigned char bytes[4] = {0, 0, 0, 0};
    stream.read(reinterpret_cast<char *>(bytes), 4);
    value = static_cast<std::uint32_t>(bytes[3]) << 24 |
            static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[1]) << 8 |
            bytes[0];
}
