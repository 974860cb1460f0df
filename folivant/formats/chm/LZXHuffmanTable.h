#ifndef LZXHUFFMANTABLE_H
#define LZXHUFFMANTABLE_H

#include <cstdint>
#include <vector>

// One canonical Huffman code of an LZX stream as a direct lookup table:
// the next maximum-length bits of input index the symbol.
class LZXHuffmanTable {
public:
    // False for a length above 16 or an over-full code. An incomplete code
    // decodes its unused bit patterns as symbol 0.
    bool build();
    void clearLengths() { lengths.clear(); }

    std::uint8_t maxLength = 0;
    std::vector<std::uint16_t> table;
    std::vector<std::uint8_t> lengths;
};

#endif // LZXHUFFMANTABLE_H
