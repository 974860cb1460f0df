#ifndef LZXBITREADER_H
#define LZXBITREADER_H

#include <cstddef>
#include <cstdint>

#include "LZXHuffmanTable.h"

// The bits of an LZX frame: 16-bit little-endian words, most significant
// bit first. Missing bits at the end of the input read as zeros and are
// not taken; a single trailing byte is never read as bits. It runs for
// every symbol of a book, so it lives in the header to be inlined, and
// the decoder's loop keeps a copy of it in registers.
class LZXBitReader {
public:
    void start(const unsigned char *input, const unsigned char *end) {
        myInput = input;
        myEnd = end;
        myBuffer = 0;
        myCount = 0;
    }

    // At least n bits (up to 32) are buffered, unless the input ends.
    void ensure(int n) {
        if (myCount < n) {
            refill();
        }
    }
    std::uint32_t read(int n) {
        if (n == 0) {
            return 0;
        }
        ensure(n);
        const std::uint32_t value = static_cast<std::uint32_t>(myBuffer >> (64 - n));
        take(n);
        return value;
    }
    // Up to 24 bits, as the high bits above 16 and then 16 more.
    std::uint32_t readLong(int n) {
        if (n <= 16) {
            return read(n);
        }
        const std::uint32_t high = read(n - 16);
        return (high << 16) | read(16);
    }
    std::uint16_t decode(const LZXHuffmanTable &tree) {
        ensure(tree.maxLength);
        return decode(tree.table.data(), tree.primaryBits);
    }
    // With the tree's table and primary bits at hand: the decoder's loop
    // keeps them in registers.
    template <bool Ahead = false>
    std::uint16_t decode(const std::uint32_t *table, int primaryBits) {
        std::uint32_t entry = table[myBuffer >> (64 - primaryBits)];
        if ((entry & LZXHuffmanTable::Link) != 0) {
            const int secondaryBits = static_cast<int>((entry >> 24) & 0xF);
            entry = table[(entry & 0xFFFFFF) + ((myBuffer << primaryBits) >> (64 - secondaryBits))];
        }
        take<Ahead>(static_cast<int>((entry >> 16) & 0xFF));
        return static_cast<std::uint16_t>(entry);
    }

    // The same without the checks for the end of the input, for a loop
    // that knows at least AheadBytes are left before every refill: a
    // refill then always brings the buffer to 48 bits or more, and what
    // was ensured is always there to take.
    static const std::ptrdiff_t AheadBytes = 8;
    std::ptrdiff_t left() const { return myEnd - myInput; }
    void ensureAhead(int n) {
        if (myCount < n) {
            refillWhole();
        }
    }
    // Up to 32 bits, ensured before; none reads as 0.
    std::uint32_t readAhead(int n) {
        const std::uint32_t value = static_cast<std::uint32_t>((myBuffer >> 1) >> (63 - n));
        myBuffer <<= n;
        myCount -= n;
        return value;
    }

    // Before the stored bytes of an uncompressed block: the words read
    // ahead go back to the input, and the bits of the word begun are
    // dropped (a whole word when none was begun).
    void alignToWord() {
        myInput -= 2 * (myCount / 16);
        if (myCount % 16 == 0) {
            myInput += myEnd - myInput >= 2 ? 2 : myEnd - myInput;
        }
        myBuffer = 0;
        myCount = 0;
    }
    // After stored bytes: bits start again at the input as it stands.
    void restartAtInput() {
        myBuffer = 0;
        myCount = 0;
    }
    const unsigned char *&input() { return myInput; }
    const unsigned char *end() const { return myEnd; }

private:
    template <bool Ahead = false> void take(int n) {
        if (Ahead || myCount >= n) {
            myBuffer <<= n;
            myCount -= n;
        }
    }
    // The words that fit go below the buffered bits, one by one near the
    // end of the input.
    void refill() {
        if (myEnd - myInput >= AheadBytes) {
            refillWhole();
            return;
        }
        while (myCount <= 48 && myEnd - myInput >= 2) {
            const std::uint64_t word = std::uint64_t(myInput[0]) | (std::uint64_t(myInput[1]) << 8);
            myBuffer |= word << (48 - myCount);
            myCount += 16;
            myInput += 2;
        }
    }
    // From eight bytes on, four words are put in at once and only the
    // whole ones counted: the bits of a word put in only in part are its
    // own, and are put in again, in the same place, when it is counted.
    // Below 32 bits, that brings the buffer to 48 or more.
    void refillWhole() {
        const std::uint64_t bytes =
            std::uint64_t(myInput[0]) | (std::uint64_t(myInput[1]) << 8) |
            (std::uint64_t(myInput[2]) << 16) | (std::uint64_t(myInput[3]) << 24) |
            (std::uint64_t(myInput[4]) << 32) | (std::uint64_t(myInput[5]) << 40) |
            (std::uint64_t(myInput[6]) << 48) | (std::uint64_t(myInput[7]) << 56);
        // The first word on top: the bytes reversed, then each word's two
        // swapped back.
        const std::uint64_t reversed = __builtin_bswap64(bytes);
        const std::uint64_t words =
            ((reversed >> 8) & 0x00FF00FF00FF00FFu) | ((reversed & 0x00FF00FF00FF00FFu) << 8);
        myBuffer |= words >> myCount;
        const int taken = (64 - myCount) >> 4;
        myInput += 2 * taken;
        myCount += 16 * taken;
    }

    // Unread bits from the top down; below them zeros, or the first bits
    // of the next unread word.
    std::uint64_t myBuffer = 0;
    int myCount = 0;
    const unsigned char *myInput = nullptr;
    const unsigned char *myEnd = nullptr;
};

#endif // LZXBITREADER_H
