#ifndef LZXHUFFMANTABLE_H
#define LZXHUFFMANTABLE_H

#include <cstdint>
#include <vector>

// One canonical Huffman code of an LZX stream as lookup tables. The next
// primaryBits bits of input index a first table; a code longer than that
// goes on in a second table under its first bits, indexed by the bits up
// to the longest code. A single table of 2^16 entries, what the longest
// codes would need, costs more to fill for every block than its symbols
// take to decode, and more memory than the rest of the decoder.
class LZXHuffmanTable {
public:
    // Codes up to this length decode with one look-up.
    static const int PrimaryBits = 10;
    // An entry holds a symbol (low 16 bits) and its code length (the next 8
    // bits); a link entry instead holds where its second table starts (low
    // 24 bits) and how many bits index it (the next 4 bits).
    static const std::uint32_t Link = 0x80000000u;

    // False for a length above 16 or an over-full code. An incomplete code
    // decodes its unused bit patterns as symbol 0, taking symbol 0's length.
    bool build();
    void clearLengths() { lengths.clear(); }

    std::uint8_t maxLength = 0;
    std::uint8_t primaryBits = 1;
    // Until the first build: one pattern, symbol 0 of no length.
    std::vector<std::uint32_t> table = std::vector<std::uint32_t>(2, 0);
    std::vector<std::uint8_t> lengths;
};

#endif // LZXHUFFMANTABLE_H
