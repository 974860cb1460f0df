#include "LZXDecoder.h"

#include <cstring>

namespace {

const int LzxMaxSlots = 51;

struct LZXDecoderSlotTable {
    std::uint32_t base[LzxMaxSlots];
    int extra[LzxMaxSlots];

    LZXDecoderSlotTable() {
        std::uint32_t b = 0;
        for (int s = 0; s < LzxMaxSlots; ++s) {
            extra[s] = s < 4 ? 0 : (s / 2 - 1 < 17 ? s / 2 - 1 : 17);
            base[s] = b;
            b += std::uint32_t(1) << extra[s];
        }
    }
};

const LZXDecoderSlotTable &lzxDecoderSlots() {
    static const LZXDecoderSlotTable table;
    return table;
}

std::uint32_t lzxDecoderReadLE32(const unsigned char *&input, const unsigned char *end) {
    if (end - input < 4) {
        input = end;
        return 0;
    }
    const std::uint32_t v = std::uint32_t(input[0]) | (std::uint32_t(input[1]) << 8) |
                            (std::uint32_t(input[2]) << 16) | (std::uint32_t(input[3]) << 24);
    input += 4;
    return v;
}

} // namespace

LZXDecoder::LZXDecoder(int windowBits)
    : myWindow(windowBits >= 15 && windowBits <= 21 ? std::size_t(1) << windowBits : 0, 0),
      myPositionSlots(positionSlots(windowBits)) {
    reset();
}

int LZXDecoder::positionSlots(int windowBits) {
    if (windowBits == 20) {
        return 42;
    }
    if (windowBits == 21) {
        return 50;
    }
    return 2 * windowBits;
}

void LZXDecoder::reset() {
    if (myWindowDirty > 0) {
        std::memset(myWindow.data(), 0, myWindowDirty);
        myWindowDirty = 0;
    }
    myWindowPosition = 0;
    myCarry = 0;
    myR0 = myR1 = myR2 = 1;
    myHeaderPending = true;
    myBlockType = NONE;
    myBlockLength = 0;
    myBlockRemaining = 0;
    myMainTree.clearLengths();
    myLengthTree.clearLengths();
    myTranslator.start(0);
}

bool LZXDecoder::readLengths(LZXHuffmanTable &tree, std::size_t first, std::size_t count) {
    myPreTree.lengths.assign(20, 0);
    for (std::uint8_t &length : myPreTree.lengths) {
        length = static_cast<std::uint8_t>(readBits(4));
    }
    if (!myPreTree.build()) {
        return false;
    }
    const std::size_t end = first + count;
    if (tree.lengths.size() < end) {
        tree.lengths.resize(end, 0);
    }
    std::size_t i = first;
    while (i < end) {
        const int symbol = decodeSymbol(myPreTree);
        std::size_t run = 1;
        int value = 0;
        if (symbol == 17) {
            run = readBits(4) + 4;
        } else if (symbol == 18) {
            run = readBits(5) + 20;
        } else if (symbol == 19) {
            run = readBits(1) + 4;
            const int z = decodeSymbol(myPreTree);
            value = ((tree.lengths[i] - z) % 17 + 17) % 17;
        } else {
            value = ((tree.lengths[i] - symbol) % 17 + 17) % 17;
        }
        if (i + run > end) {
            return false;
        }
        std::memset(&tree.lengths[i], value, run);
        i += run;
    }
    return true;
}

bool LZXDecoder::readBlockHeader(std::uint32_t &r0, std::uint32_t &r1, std::uint32_t &r2) {
    if (myBlockType == UNCOMPRESSED) {
        if ((myBlockLength & 1) != 0 && myInput < myInputEnd) {
            ++myInput;
        }
        myBitBuffer = 0;
        myBitCount = 0;
    }
    myBlockType = static_cast<int>(readBits(3));
    myBlockLength = readLongBits(24);
    myBlockRemaining = myBlockLength;
    switch (myBlockType) {
    case ALIGNED:
        myAlignedTree.lengths.assign(8, 0);
        for (std::uint8_t &length : myAlignedTree.lengths) {
            length = static_cast<std::uint8_t>(readBits(3));
        }
        if (!myAlignedTree.build()) {
            return false;
        }
        // fall through
    case VERBATIM: {
        const std::size_t slotLengths = static_cast<std::size_t>(myPositionSlots) * 8;
        return readLengths(myMainTree, 0, 256) && readLengths(myMainTree, 256, slotLengths) &&
               readLengths(myLengthTree, 0, 249) && myMainTree.build() && myLengthTree.build();
    }
    case UNCOMPRESSED:
        // The stored bytes start at the word after the header: give back
        // the whole words the bit reader took ahead.
        myInput -= 2 * (myBitCount / 16);
        myBitCount %= 16;
        if (myBitCount == 0) {
            myInput += myInputEnd - myInput >= 2 ? 2 : myInputEnd - myInput;
        }
        myBitBuffer = 0;
        myBitCount = 0;
        r0 = lzxDecoderReadLE32(myInput, myInputEnd);
        r1 = lzxDecoderReadLE32(myInput, myInputEnd);
        r2 = lzxDecoderReadLE32(myInput, myInputEnd);
        return true;
    default:
        return false;
    }
}

bool LZXDecoder::decodeRun(std::size_t n, std::size_t limit, std::size_t &produced,
                           std::size_t &position, std::uint32_t &r0, std::uint32_t &r1,
                           std::uint32_t &r2) {
    unsigned char *window = myWindow.data();
    const std::size_t windowSize = myWindow.size();
    if (myBlockType == UNCOMPRESSED) {
        if (static_cast<std::size_t>(myInputEnd - myInput) < n) {
            return false;
        }
        std::memcpy(window + position, myInput, n);
        myInput += n;
        position += n;
        produced = n;
        return true;
    }
    const LZXDecoderSlotTable &slotTable = lzxDecoderSlots();
    produced = 0;
    while (produced < n) {
        const std::uint16_t symbol = decodeSymbol(myMainTree);
        if (symbol < 256) {
            window[position++] = static_cast<unsigned char>(symbol);
            ++produced;
            continue;
        }
        const unsigned code = symbol - 256u;
        std::size_t matchLength = code & 7;
        if (matchLength == 7) {
            matchLength += decodeSymbol(myLengthTree);
        }
        matchLength += 2;
        // A match may run on past the frame (compressors do so at the end
        // of the data), never past its block or the window.
        if (matchLength > limit - produced) {
            return false;
        }
        const unsigned slot = code >> 3;
        std::uint32_t offset;
        if (slot == 0) {
            offset = r0;
        } else if (slot == 1) {
            offset = r1;
            r1 = r0;
            r0 = offset;
        } else if (slot == 2) {
            offset = r2;
            r2 = r0;
            r0 = offset;
        } else {
            if (slot >= static_cast<unsigned>(LzxMaxSlots)) {
                return false;
            }
            const int extra = slotTable.extra[slot];
            const std::uint32_t base = slotTable.base[slot];
            if (myBlockType == VERBATIM || extra == 1 || extra == 2) {
                offset = base - 2 + readLongBits(extra);
            } else if (extra == 3) {
                offset = base - 2 + decodeSymbol(myAlignedTree);
            } else if (extra == 0) {
                offset = 1;
            } else {
                offset = base - 2 + (readLongBits(extra - 3) << 3) + decodeSymbol(myAlignedTree);
            }
            r2 = r1;
            r1 = r0;
            r0 = offset;
        }
        if (offset > position + windowSize) {
            return false;
        }
        std::size_t source = position + windowSize - offset;
        if (source >= windowSize) {
            source -= windowSize;
            if (source >= windowSize) {
                return false;
            }
        }
        if (source + matchLength <= windowSize) {
            unsigned char *to = window + position;
            const unsigned char *from = window + source;
            if (offset >= matchLength) {
                // Damaged data may point ahead of the bytes made, into
                // the window's end: there the two may overlap.
                std::memmove(to, from, matchLength);
            } else {
                // Forward byte by byte: the match repeats the bytes it makes.
                for (std::size_t k = 0; k < matchLength; ++k) {
                    to[k] = from[k];
                }
            }
            position += matchLength;
        } else {
            for (std::size_t k = 0; k < matchLength; ++k) {
                window[position++] = window[source++];
                if (source == windowSize) {
                    source = 0;
                }
            }
        }
        produced += matchLength;
    }
    return true;
}

bool LZXDecoder::decodeFrame(const std::string &compressed, unsigned char *out,
                             std::size_t length) {
    const std::size_t windowSize = myWindow.size();
    if (windowSize == 0 || length > windowSize || myCarry > myWindowPosition) {
        return false;
    }
    myInput = reinterpret_cast<const unsigned char *>(compressed.data());
    myInputEnd = myInput + compressed.size();
    myBitBuffer = 0;
    myBitCount = 0;
    if (myHeaderPending) {
        if (readBits(1) != 0) {
            const std::uint32_t high = readBits(16);
            const std::uint32_t low = readBits(16);
            myTranslator.start(static_cast<std::int32_t>((high << 16) | low));
        }
        myHeaderPending = false;
    }
    std::size_t position = myWindowPosition;
    std::uint32_t r0 = myR0;
    std::uint32_t r1 = myR1;
    std::uint32_t r2 = myR2;
    // Bytes a match of the last frame decoded beyond it begin this one.
    const std::size_t frameStart = position - myCarry;
    std::size_t wanted = length > myCarry ? length - myCarry : 0;
    std::size_t carry = length < myCarry ? myCarry - length : 0;
    while (wanted > 0) {
        if (myBlockRemaining == 0 && !readBlockHeader(r0, r1, r2)) {
            return false;
        }
        while (wanted > 0 && myBlockRemaining > 0) {
            const std::size_t step = wanted < myBlockRemaining ? wanted : myBlockRemaining;
            if (position + step > windowSize) {
                return false;
            }
            const std::size_t room = windowSize - position;
            const std::size_t limit = room < myBlockRemaining ? room : myBlockRemaining;
            std::size_t produced = 0;
            const bool decoded = decodeRun(step, limit, produced, position, r0, r1, r2);
            if (position > myWindowDirty) {
                myWindowDirty = position;
            }
            if (!decoded) {
                return false;
            }
            wanted -= step;
            carry = produced - step;
            myBlockRemaining -= static_cast<std::uint32_t>(produced);
            if (position == windowSize) {
                position = 0;
            }
        }
    }
    if (frameStart + length > windowSize) {
        return false;
    }
    std::memcpy(out, myWindow.data() + frameStart, length);
    myCarry = carry;
    myWindowPosition = position;
    myR0 = r0;
    myR1 = r1;
    myR2 = r2;
    myTranslator.translate(out, length);
    return true;
}
