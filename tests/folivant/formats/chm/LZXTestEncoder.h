#ifndef LZXTESTENCODER_H
#define LZXTESTENCODER_H

#include <cstdint>
#include <string>
#include <vector>

// Writes LZX frames for the decoder's tests, with codes of one length a
// tree for the main symbols (9 or 10 bits) and lengths (8), and of
// lengths 1 to 7 for the aligned offsets: the decoder sees every kind of
// block and match the tests ask for, and the tests know what it must make
// of them. The compilers of real books write verbatim blocks only.
class LZXTestEncoder {
public:
    enum { VERBATIM = 1, ALIGNED = 2 };

    explicit LZXTestEncoder(int windowBits);

    // As the decoder's reset: the next frame starts with its header (which
    // turns call translation on for a size other than 0), and the code
    // lengths are new.
    void reset(std::int32_t translationSize = 0);
    // A block of the type that will make length bytes.
    void startBlock(int type, std::uint32_t length);
    void literal(unsigned char byte);
    // A match of 2 to 257 bytes from offset bytes back, through a position
    // slot; it becomes the first repeated offset.
    void match(std::uint32_t offset, std::uint32_t length);
    // A match at repeated offset 0, 1 or 2.
    void repeat(int which, std::uint32_t length);
    // The frame's bytes, padded to a whole word; the next frame starts a
    // new word.
    std::string endFrame();

    // The repeated offsets as the decoder keeps them.
    std::uint32_t repeated(int which) const { return myRepeated[which]; }

private:
    void put(std::uint32_t value, int bits);
    void writeLengths(std::vector<std::uint8_t> &previous, std::size_t first, std::size_t count,
                      std::uint8_t length);
    void matchSymbol(std::uint32_t slot, std::uint32_t length);

    int myBlockType = VERBATIM;
    bool myHeaderPending = true;
    std::int32_t myTranslationSize = 0;
    int myMainBits;
    std::size_t myMainSymbols;
    std::vector<std::uint8_t> myMainLengths;
    std::vector<std::uint8_t> myLengthLengths;
    std::uint32_t myRepeated[3] = {1, 1, 1};
    std::uint32_t myWord = 0;
    int myWordBits = 0;
    std::string myBytes;
};

#endif // LZXTESTENCODER_H
