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

    // The bit reader and the symbol decoder run for every byte of a book:
    // they are defined here so that the decoding loop inlines them.
    void ensureBits(int n) {
        if (myBitCount >= n) {
            return;
        }
        // A 64-bit buffer takes up to four 16-bit words at a time, so the
        // loop refills once for several symbols.
        while (myBitCount <= 48 && myInputEnd - myInput >= 2) {
            const std::uint64_t word = std::uint64_t(myInput[0]) | (std::uint64_t(myInput[1]) << 8);
            myBitBuffer |= word << (48 - myBitCount);
            myBitCount += 16;
            myInput += 2;
        }
    }
    std::uint32_t readBits(int n) {
        if (n == 0) {
            return 0;
        }
        ensureBits(n);
        const std::uint32_t value = static_cast<std::uint32_t>(myBitBuffer >> (64 - n));
        if (myBitCount >= n) {
            myBitBuffer <<= n;
            myBitCount -= n;
        }
        return value;
    }
    std::uint32_t readLongBits(int n) {
        if (n <= 16) {
            return readBits(n);
        }
        const std::uint32_t high = readBits(n - 16);
        return (high << 16) | readBits(16);
    }
    std::uint16_t decodeSymbol(const LZXHuffmanTable &tree) {
        const int maxLength = tree.maxLength;
        ensureBits(maxLength);
        const std::size_t index =
            maxLength == 0 ? 0 : static_cast<std::size_t>(myBitBuffer >> (64 - maxLength));
        const std::uint16_t symbol = index < tree.table.size() ? tree.table[index] : 0;
        const int length = symbol < tree.lengths.size() ? tree.lengths[symbol] : 0;
        if (length > 0 && myBitCount >= length) {
            myBitBuffer <<= length;
            myBitCount -= length;
        }
        return symbol;
    }
    bool readBlockHeader(std::uint32_t &r0, std::uint32_t &r1, std::uint32_t &r2);
    bool readLengths(LZXHuffmanTable &tree, std::size_t first, std::size_t count);
    // Decodes at least n bytes; a last match may take it up to limit.
    bool decodeRun(std::size_t n, std::size_t limit, std::size_t &produced, std::size_t &position,
                   std::uint32_t &r0, std::uint32_t &r1, std::uint32_t &r2);

    int myBlockType = NONE;
    bool myHeaderPending = true;
    std::vector<unsigned char> myWindow;
    std::size_t myWindowPosition = 0;
    // The window's bytes from 0 up to here have been written since the last
    // reset: a reset clears them, so that a reused decoder decodes exactly
    // as a new one.
    std::size_t myWindowDirty = 0;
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
    // Unread bits from the top down; the bits below them are 0.
    std::uint64_t myBitBuffer = 0;
    int myBitCount = 0;
    const unsigned char *myInput = nullptr;
    const unsigned char *myInputEnd = nullptr;
    LZXCallTranslator myTranslator;
};

#endif // LZXDECODER_H
