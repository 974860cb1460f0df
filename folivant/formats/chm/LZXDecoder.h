#ifndef LZXDECODER_H
#define LZXDECODER_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "LZXCallTranslator.h"
#include "LZXHuffmanTable.h"

// Decodes the LZX data of a CHM section one 32768-byte output frame at a
// time. Window, repeated offsets and code lengths carry from frame to
// frame until the caller resets the decoder at a reset point.
class LZXDecoder {
public:
    // Windows of 15 to 21 bits are what LZX defines; others are refused
    // by the directory before a decoder is made.
    explicit LZXDecoder(int windowBits);

    void reset();
    // false: the data is damaged; the window position and repeated offsets
    // are left as they were.
    bool decodeFrame(const std::string &compressed, unsigned char *out, std::size_t length);

    static int positionSlots(int windowBits);

private:
    enum { NONE = 0, VERBATIM = 1, ALIGNED = 2, UNCOMPRESSED = 3 };

    void ensureBits(int n);
    std::uint32_t readBits(int n);
    std::uint32_t readLongBits(int n);
    std::uint16_t decodeSymbol(const LZXHuffmanTable &tree);
    bool readBlockHeader(std::uint32_t &r0, std::uint32_t &r1, std::uint32_t &r2);
    bool readLengths(LZXHuffmanTable &tree, std::size_t first, std::size_t count);
    // Decodes at least n bytes; a last match may take it up to limit.
    bool decodeRun(std::size_t n, std::size_t limit, std::size_t &produced, std::size_t &position,
                   std::uint32_t &r0, std::uint32_t &r1, std::uint32_t &r2);

    int myBlockType = NONE;
    bool myHeaderPending = true;
    std::vector<unsigned char> myWindow;
    std::size_t myWindowPosition = 0;
    // Bytes decoded past the end of the last frame.
    std::size_t myCarry = 0;
    std::uint32_t myR0 = 1;
    std::uint32_t myR1 = 1;
    std::uint32_t myR2 = 1;
    std::uint32_t myBlockLength = 0;
    std::uint32_t myBlockRemaining = 0;
    int myPositionSlots = 0;
    LZXHuffmanTable myMainTree;
    LZXHuffmanTable myLengthTree;
    LZXHuffmanTable myAlignedTree;
    LZXHuffmanTable myPreTree;
    std::uint32_t myBitBuffer = 0;
    int myBitCount = 0;
    const unsigned char *myInput = nullptr;
    const unsigned char *myInputEnd = nullptr;
    LZXCallTranslator myTranslator;
};

#endif // LZXDECODER_H
