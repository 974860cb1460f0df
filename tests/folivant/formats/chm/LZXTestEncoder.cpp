/*
 * Packs literals and matches into LZX frames with codes so regular that each one is computed from
 * its symbol and needs no tree lookup. After a reset, startBlock writes the frame header once,
 * then the block's type, length and trees; the literals and matches that follow are coded for that
 * block. All bits go through put, and endFrame hands out the bytes. Code lengths and repeated
 * offsets carry over between blocks and frames until the next reset.
 */
#include "LZXTestEncoder.h"

#include "LZXDecoder.h"

namespace {

// The LZX position slots: extra bits and base of each.
int lzxTestExtraBits(std::uint32_t slot) {
    return slot < 4 ? 0 : (slot / 2 - 1 < 17 ? static_cast<int>(slot / 2 - 1) : 17);
}

// The base is the summed size of the slots below. Slots 0 to 3 hold one value each, so slot 4
// starts at 4, slot 5 at 6, slot 6 at 8 and slot 8 at 16.
std::uint32_t lzxTestSlotBase(std::uint32_t slot) {
    std::uint32_t base = 0;
    for (std::uint32_t s = 0; s < slot; ++s) {
        base += std::uint32_t(1) << lzxTestExtraBits(s);
    }
    return base;
}

} // namespace

LZXTestEncoder::LZXTestEncoder(int windowBits)
    : myMainSymbols(256 + 8 * static_cast<std::size_t>(LZXDecoder::positionSlots(windowBits))) {
    // All main symbols get codes of one length, so the canonical code of a symbol is its own
    // number; 9 bits can number 512 symbols at most.
    myMainBits = myMainSymbols <= 512 ? 9 : 10;
    reset();
}

void LZXTestEncoder::reset(std::int32_t translationSize) {
    myHeaderPending = true;
    myTranslationSize = translationSize;
    myMainLengths.assign(myMainSymbols, 0);
    myLengthLengths.assign(249, 0);
    myRepeated[0] = myRepeated[1] = myRepeated[2] = 1;
}

void LZXTestEncoder::put(std::uint32_t value, int bits) {
    for (int k = bits - 1; k >= 0; --k) {
        // Bits enter from the top and a full word goes out low byte first: 0x1234 put on an empty
        // word gives the bytes 34 12.
        myWord = (myWord << 1) | ((value >> k) & 1);
        if (++myWordBits == 16) {
            myBytes += static_cast<char>(myWord & 0xFF);
            myBytes += static_cast<char>(myWord >> 8);
            myWord = 0;
            myWordBits = 0;
        }
    }
}

// Every length of the range becomes the given one, each as a pre-tree
// symbol of 5 bits: the change from the length before, modulo 17.
void LZXTestEncoder::writeLengths(std::vector<std::uint8_t> &previous, std::size_t first,
                                  std::size_t count, std::uint8_t length) {
    for (int k = 0; k < 20; ++k) {
        put(5, 4);
    }
    for (std::size_t i = first; i < first + count; ++i) {
        // After a reset the old length is 0, so 9 is written as (0 - 9 + 17) % 17 = 8; the next
        // block finds 9 there and writes 0.
        put(static_cast<std::uint32_t>((previous[i] - length + 17) % 17), 5);
        previous[i] = length;
    }
}

void LZXTestEncoder::startBlock(int type, std::uint32_t length) {
    if (myHeaderPending) {
        const std::uint32_t size = static_cast<std::uint32_t>(myTranslationSize);
        put(size != 0 ? 1 : 0, 1);
        if (size != 0) {
            put(size >> 16, 16);
            put(size & 0xFFFF, 16);
        }
        myHeaderPending = false;
    }
    myBlockType = type;
    put(static_cast<std::uint32_t>(type), 3);
    put(length >> 16, 8);
    put(length & 0xFFFF, 16);
    if (type == ALIGNED) {
        // Aligned offset k in k + 1 bits (7 in 7): unlike three plain bits,
        // so a decoder that skipped the aligned tree would fail.
        for (int k = 0; k < 8; ++k) {
            put(k < 7 ? k + 1 : 7, 3);
        }
    }
    const std::uint8_t mainLength = static_cast<std::uint8_t>(myMainBits);
    writeLengths(myMainLengths, 0, 256, mainLength);
    writeLengths(myMainLengths, 256, myMainSymbols - 256, mainLength);
    writeLengths(myLengthLengths, 0, 249, 8);
}

void LZXTestEncoder::literal(unsigned char byte) {
    put(byte, myMainBits);
}

void LZXTestEncoder::matchSymbol(std::uint32_t slot, std::uint32_t length) {
    const std::uint32_t header = length - 2 < 7 ? length - 2 : 7;
    put(256 + slot * 8 + header, myMainBits);
    if (header == 7) {
        put(length - 9, 8);
    }
}

void LZXTestEncoder::match(std::uint32_t offset, std::uint32_t length) {
    // Formatted offsets 0 to 2 stand for the repeated offsets, so offset must be at least 1 and
    // the search starts at slot 3. Offset 20 becomes 22, which lies in slot 8 (16 to 23) with 3
    // extra bits and a rest of 6.
    const std::uint32_t formatted = offset + 2;
    std::uint32_t slot = 3;
    while (lzxTestSlotBase(slot + 1) <= formatted) {
        ++slot;
    }
    matchSymbol(slot, length);
    const int extra = lzxTestExtraBits(slot);
    const std::uint32_t rest = formatted - lzxTestSlotBase(slot);
    if (myBlockType == VERBATIM || extra == 1 || extra == 2) {
        put(rest, extra);
    } else if (extra >= 3) {
        put(rest >> 3, extra - 3);
        const std::uint32_t aligned = rest & 7;
        if (aligned < 7) {
            // The canonical code of k below 7 is k ones and a zero, so 6 is written as 126 in 7
            // bits; 7 takes the one code left, 127.
            put((1u << (aligned + 1)) - 2, static_cast<int>(aligned) + 1);
        } else {
            put(127, 7);
        }
    }
    myRepeated[2] = myRepeated[1];
    myRepeated[1] = myRepeated[0];
    myRepeated[0] = offset;
}

void LZXTestEncoder::repeat(int which, std::uint32_t length) {
    matchSymbol(static_cast<std::uint32_t>(which), length);
    const std::uint32_t offset = myRepeated[which];
    // The offset used changes places with the first one; unlike after a new match, nothing is
    // shifted.
    myRepeated[which] = myRepeated[0];
    myRepeated[0] = offset;
}

std::string LZXTestEncoder::endFrame() {
    if (myWordBits > 0) {
        put(0, 16 - myWordBits);
    }
    std::string frame;
    frame.swap(myBytes);
    return frame;
}
