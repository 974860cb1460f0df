#ifndef BITREADER_H
#define BITREADER_H

#include <cstddef>
#include <cstdint>
#include <vector>

// Reads bytes as a string of bits, most significant bit first; past the end
// it sees zero bits.
class BitReader {
public:
    BitReader(const unsigned char *data, std::size_t size);

    std::uint32_t peekBits(std::uint32_t n) const;
    // True while the new position is still inside the data.
    bool skipBits(std::uint32_t n);
    std::uint32_t remainingBits() const { return position <= length ? length - position : 0; }

private:
    std::vector<unsigned char> data;
    std::uint32_t position = 0;
    std::uint32_t length = 0;
};

#endif // BITREADER_H
