#ifndef LZXDECODER_H
#define LZXDECODER_H

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "LZXBitReader.h"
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
    // The frame's length bytes, where they stay until the decoder decodes
    // again or is reset; null when the data is damaged: the window position
    // and repeated offsets are then left as they were, and no frame
    // decodes until the next reset.
    const unsigned char *decodeFrame(const unsigned char *compressed, std::size_t size,
                                     std::size_t length);
    // The same, copied into out; false when the data is damaged.
    bool decodeFrame(const std::string &compressed, unsigned char *out, std::size_t length);

    static int positionSlots(int windowBits);

private:
    enum { NONE = 0, VERBATIM = 1, ALIGNED = 2, UNCOMPRESSED = 3 };

    bool decodeBlocks(std::size_t length, std::size_t &position, std::size_t &carry,
                      std::uint32_t &r0, std::uint32_t &r1, std::uint32_t &r2);
    bool readBlockHeader(std::uint32_t &r0, std::uint32_t &r1, std::uint32_t &r2);
    bool readLengths(LZXHuffmanTable &tree, std::size_t first, std::size_t count);
    // Decodes at least n bytes; a last match may take it up to limit.
    bool decodeRun(std::size_t n, std::size_t limit, std::size_t &produced, std::size_t &position,
                   std::uint32_t &r0, std::uint32_t &r1, std::uint32_t &r2);
    // A match whose bytes are not all behind it: ahead in the window, past
    // its end, or where nothing was decoded since the reset (those bytes
    // are zeros, as in a new decoder's window). The position after it.
    std::size_t copyFromAhead(unsigned char *window, std::size_t position, std::size_t source,
                              std::size_t length) const;

    int myBlockType = NONE;
    bool myHeaderPending = true;
    // A frame failed: nothing decodes until the next reset.
    bool myFailed = false;
    // Not cleared: the bytes from myWindowFilled on are never read. A
    // match copied in pieces may write up to WindowSlack - 1 bytes past its
    // end, past the window's end too.
    static const std::size_t WindowSlack = 16;
    std::unique_ptr<unsigned char[]> myWindow;
    std::size_t myWindowSize = 0;
    std::size_t myWindowPosition = 0;
    // The window's bytes from 0 up to here have been written since the last
    // reset; the others read as zeros.
    std::size_t myWindowFilled = 0;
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
    LZXBitReader myBits;
    LZXCallTranslator myTranslator;
    // A frame with its calls translated, made when a stream asks for it:
    // the window keeps the bytes as they were.
    std::vector<unsigned char> myTranslated;
};

#endif // LZXDECODER_H
