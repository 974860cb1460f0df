/*
 * Copies the input and reads it through a bit position that peekBits leaves alone and skipBits
 * moves, so a caller can look at a wide window and then consume fewer bits.
 */
#include "BitReader.h"

BitReader::BitReader(const unsigned char *bytes, std::size_t size)
    : data(bytes, bytes + size), length(static_cast<std::uint32_t>(size * 8)) {
    data.resize(size + 4, 0);
}

std::uint32_t BitReader::peekBits(std::uint32_t n) const {
    if (n == 0 || n > 32) {
        return 0;
    }
    std::uint64_t accumulator = 0;
    std::size_t index = position / 8;
    std::uint32_t gathered = 0;
    const std::uint32_t skip = position % 8;
    while (gathered < n + skip) {
        const unsigned char byte = index < data.size() ? data[index] : 0;
        accumulator = accumulator << 8 | byte;
        gathered += 8;
        ++index;
    }
    // With position 3 and n 8, two bytes are gathered and 16 - 3 - 8 = 5 low bits dropped; the
    // mask then removes the 3 skipped ones.
    accumulator >>= gathered - skip - n;
    return static_cast<std::uint32_t>(accumulator & ((std::uint64_t(1) << n) - 1));
}

bool BitReader::skipBits(std::uint32_t n) {
    const std::uint64_t next = static_cast<std::uint64_t>(position) + n;
    if (next > length) {
        position = length;
        return false;
    }
    position = static_cast<std::uint32_t>(next);
    return true;
}
