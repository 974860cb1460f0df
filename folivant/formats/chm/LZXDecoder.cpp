#include "LZXDecoder.h"

#include <cstring>
#include <type_traits>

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

// A code length from the last one and a pre-tree symbol: (last - symbol)
// mod 17. The last length is at most 16 and a damaged stream's symbol at
// most 19, so the difference is above -34: no division is needed.
inline int lzxDecoderLengthStep(int last, int symbol) {
    int value = last - symbol;
    if (value < 0) {
        value += 17;
    }
    if (value < 0) {
        value += 17;
    }
    return value;
}

// Copies a match forward whose source is ahead of it: each piece is read
// whole before it is written, so the bytes come out as one by one.
inline void lzxDecoderCopyFromAhead(unsigned char *to, const unsigned char *from,
                                    std::size_t length) {
    std::size_t k = 0;
    for (; k + 8 <= length; k += 8) {
        std::uint64_t piece;
        std::memcpy(&piece, from + k, 8);
        std::memcpy(to + k, &piece, 8);
    }
    for (; k < length; ++k) {
        to[k] = from[k];
    }
}

// Copies a match from at least 16 bytes behind in pieces of 16, the last
// running on by up to 15 bytes past the match.
inline void lzxDecoderCopyInPieces(unsigned char *to, const unsigned char *from,
                                   std::size_t length) {
    std::size_t k = 0;
    do {
        std::memcpy(to + k, from + k, 16);
        k += 16;
    } while (k < length);
}

// Copies a match of at least two bytes from at least eight bytes behind:
// in pieces of up to eight bytes, the last overlapping the one before it,
// as nothing a piece reads is written after it is read.
inline void lzxDecoderCopyFromBehind(unsigned char *to, const unsigned char *from,
                                     std::size_t length) {
    std::uint64_t piece;
    if (length >= 8) {
        std::size_t k = 0;
        do {
            std::memcpy(&piece, from + k, 8);
            std::memcpy(to + k, &piece, 8);
            k += 8;
        } while (k + 8 <= length);
        if (k < length) {
            std::memcpy(&piece, from + length - 8, 8);
            std::memcpy(to + length - 8, &piece, 8);
        }
        return;
    }
    std::uint32_t head;
    std::uint32_t tail;
    if (length >= 4) {
        std::memcpy(&head, from, 4);
        std::memcpy(&tail, from + length - 4, 4);
        std::memcpy(to, &head, 4);
        std::memcpy(to + length - 4, &tail, 4);
        return;
    }
    std::uint16_t first;
    std::uint16_t last;
    std::memcpy(&first, from, 2);
    std::memcpy(&last, from + length - 2, 2);
    std::memcpy(to, &first, 2);
    std::memcpy(to + length - 2, &last, 2);
}

} // namespace

LZXDecoder::LZXDecoder(int windowBits)
    : myWindowSize(windowBits >= 15 && windowBits <= 21 ? std::size_t(1) << windowBits : 0),
      myPositionSlots(positionSlots(windowBits)) {
    if (myWindowSize > 0) {
        myWindow.reset(new unsigned char[myWindowSize + WindowSlack]);
    }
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
    myWindowFilled = 0;
    myWindowPosition = 0;
    myCarry = 0;
    myR0 = myR1 = myR2 = 1;
    myHeaderPending = true;
    myFailed = false;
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
        length = static_cast<std::uint8_t>(myBits.read(4));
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
        const int symbol = myBits.decode(myPreTree);
        std::size_t run = 1;
        int value = 0;
        if (symbol == 17) {
            run = myBits.read(4) + 4;
        } else if (symbol == 18) {
            run = myBits.read(5) + 20;
        } else if (symbol == 19) {
            run = myBits.read(1) + 4;
            value = lzxDecoderLengthStep(tree.lengths[i], myBits.decode(myPreTree));
        } else {
            value = lzxDecoderLengthStep(tree.lengths[i], symbol);
        }
        if (i + run > end) {
            return false;
        }
        if (run == 1) {
            // Most lengths come one by one: a store, not a call.
            tree.lengths[i] = static_cast<std::uint8_t>(value);
        } else {
            std::memset(&tree.lengths[i], value, run);
        }
        i += run;
    }
    return true;
}

bool LZXDecoder::readBlockHeader(std::uint32_t &r0, std::uint32_t &r1, std::uint32_t &r2) {
    if (myBlockType == UNCOMPRESSED) {
        const unsigned char *&input = myBits.input();
        if ((myBlockLength & 1) != 0 && input < myBits.end()) {
            ++input;
        }
        myBits.restartAtInput();
    }
    myBlockType = static_cast<int>(myBits.read(3));
    myBlockLength = myBits.readLong(24);
    myBlockRemaining = myBlockLength;
    switch (myBlockType) {
    case ALIGNED:
        myAlignedTree.lengths.assign(8, 0);
        for (std::uint8_t &length : myAlignedTree.lengths) {
            length = static_cast<std::uint8_t>(myBits.read(3));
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
    case UNCOMPRESSED: {
        // The stored bytes start at the word after the header.
        myBits.alignToWord();
        const unsigned char *&input = myBits.input();
        r0 = lzxDecoderReadLE32(input, myBits.end());
        r1 = lzxDecoderReadLE32(input, myBits.end());
        r2 = lzxDecoderReadLE32(input, myBits.end());
        return true;
    }
    default:
        return false;
    }
}

std::size_t LZXDecoder::copyFromAhead(unsigned char *window, std::size_t position,
                                      std::size_t source, std::size_t length) const {
    const std::size_t windowSize = myWindowSize;
    const std::size_t end = position + length;
    // The bytes ahead were all written since the reset: one run forward.
    if (source + length <= myWindowFilled) {
        lzxDecoderCopyFromAhead(window + position, window + source, length);
        return end;
    }
    while (position < end) {
        const std::size_t filled = myWindowFilled > position ? myWindowFilled : position;
        window[position++] = source < filled ? window[source] : 0;
        if (++source == windowSize) {
            source = 0;
        }
    }
    return end;
}

bool LZXDecoder::decodeRun(std::size_t n, std::size_t limit, std::size_t &produced,
                           std::size_t &runPosition, std::uint32_t &runR0, std::uint32_t &runR1,
                           std::uint32_t &runR2) {
    unsigned char *const window = myWindow.get();
    const std::size_t windowSize = myWindowSize;
    if (myBlockType == UNCOMPRESSED) {
        const unsigned char *&input = myBits.input();
        if (static_cast<std::size_t>(myBits.end() - input) < n) {
            return false;
        }
        std::memcpy(window + runPosition, input, n);
        input += n;
        runPosition += n;
        produced = n;
        return true;
    }
    const LZXDecoderSlotTable &slotTable = lzxDecoderSlots();
    // Everything the loop touches is local: a byte written to the window
    // may alias any member or reference, which would be read again after
    // every byte.
    LZXBitReader bits = myBits;
    std::size_t position = runPosition;
    std::uint32_t r0 = runR0;
    std::uint32_t r1 = runR1;
    std::uint32_t r2 = runR2;
    const std::uint32_t *const mainTable = myMainTree.table.data();
    const int mainPrimary = myMainTree.primaryBits;
    const int mainLongest = myMainTree.maxLength;
    const std::uint32_t *const lengthTable = myLengthTree.table.data();
    const int lengthPrimary = myLengthTree.primaryBits;
    const int lengthLongest = myLengthTree.maxLength;
    const std::uint32_t *const alignedTable = myAlignedTree.table.data();
    const int alignedPrimary = myAlignedTree.primaryBits;
    const int alignedLongest = myAlignedTree.maxLength;
    // The extra bits from which an aligned block takes the last three
    // from its aligned tree; below (and in a verbatim block, always) they
    // are read plainly. None (slot 3) is the same read either way.
    const int alignedFrom = myBlockType == VERBATIM ? 32 : 3;
    const std::size_t start = position;
    const std::size_t wanted = start + n;
    const std::size_t last = start + limit;
    // Until the window fills, nothing from the position on is read back:
    // a match from at least 16 bytes behind may then be copied in whole
    // pieces that end past it; once it is full, none is (no distance
    // reaches past the window).
    const std::size_t piecesFrom = myWindowFilled <= start ? 16 : windowSize + 1;
    // While the input is at or before this, the next symbol's bits are
    // there to read without checks; null when the run starts short of it.
    const std::ptrdiff_t margin = 4 * LZXBitReader::AheadBytes;
    const unsigned char *const aheadLimit = bits.left() >= margin ? bits.end() - margin : nullptr;
    // The symbols of a run; with plenty of input left (Ahead), its bits
    // are read without the checks for its end. A symbol refills at most
    // four times (main code, length, extra bits, aligned bits), taking at
    // most AheadBytes each. False when the data is damaged.
    const auto symbols = [&](auto ahead) -> bool {
        constexpr bool Ahead = decltype(ahead)::value;
        const auto ensure = [&bits](int count) {
            if (Ahead) {
                bits.ensureAhead(count);
            } else {
                bits.ensure(count);
            }
        };
        const auto readExtra = [&bits](int count) -> std::uint32_t {
            if (Ahead) {
                bits.ensureAhead(count);
                return bits.readAhead(count);
            }
            return bits.readLong(count);
        };
        while (position < wanted && (!Ahead || bits.input() <= aheadLimit)) {
            ensure(mainLongest);
            const std::uint32_t symbol = bits.decode<Ahead>(mainTable, mainPrimary);
            if (symbol < 256) {
                window[position++] = static_cast<unsigned char>(symbol);
                continue;
            }
            const std::uint32_t code = symbol - 256u;
            std::size_t matchLength = code & 7;
            if (matchLength == 7) {
                ensure(lengthLongest);
                matchLength += bits.decode<Ahead>(lengthTable, lengthPrimary);
            }
            matchLength += 2;
            // A match may run on past the frame (compressors do so at the
            // end of the data), never past its block or the window.
            if (matchLength > last - position) {
                return false;
            }
            const std::uint32_t slot = code >> 3;
            std::uint32_t offset;
            // The slots with extra bits first: most matches are theirs.
            if (slot - 3u < static_cast<std::uint32_t>(LzxMaxSlots - 3)) {
                const int extra = slotTable.extra[slot];
                const std::uint32_t base = slotTable.base[slot];
                if (extra < alignedFrom) {
                    offset = base - 2 + readExtra(extra);
                } else if (extra == 3) {
                    ensure(alignedLongest);
                    offset = base - 2 + bits.decode<Ahead>(alignedTable, alignedPrimary);
                } else {
                    const std::uint32_t high = readExtra(extra - 3) << 3;
                    ensure(alignedLongest);
                    offset = base - 2 + high + bits.decode<Ahead>(alignedTable, alignedPrimary);
                }
                r2 = r1;
                r1 = r0;
                r0 = offset;
            } else if (slot == 0) {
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
                return false;
            }
            if (offset > position + windowSize) {
                return false;
            }
            std::size_t source = position + windowSize - offset;
            if (source >= windowSize) {
                source -= windowSize;
            }
            if (source < position) {
                // Behind, the common case; a short distance repeats the
                // bytes the match makes.
                const std::size_t distance = position - source;
                unsigned char *const to = window + position;
                const unsigned char *const from = window + source;
                if (distance >= piecesFrom) {
                    lzxDecoderCopyInPieces(to, from, matchLength);
                } else if (distance >= 8) {
                    lzxDecoderCopyFromBehind(to, from, matchLength);
                } else if (distance == 1) {
                    std::memset(to, *from, matchLength);
                } else {
                    for (std::size_t k = 0; k < matchLength; ++k) {
                        to[k] = from[k];
                    }
                }
                position += matchLength;
            } else {
                position = copyFromAhead(window, position, source, matchLength);
            }
        }
        return true;
    };
    const bool good =
        (aheadLimit == nullptr || symbols(std::true_type())) && symbols(std::false_type());
    myBits = bits;
    produced = position - start;
    runPosition = position;
    runR0 = r0;
    runR1 = r1;
    runR2 = r2;
    return good;
}

bool LZXDecoder::decodeBlocks(std::size_t length, std::size_t &position, std::size_t &carry,
                              std::uint32_t &r0, std::uint32_t &r1, std::uint32_t &r2) {
    const std::size_t windowSize = myWindowSize;
    std::size_t wanted = length > myCarry ? length - myCarry : 0;
    carry = length < myCarry ? myCarry - length : 0;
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
            if (position > myWindowFilled) {
                myWindowFilled = position;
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
    return true;
}

const unsigned char *LZXDecoder::decodeFrame(const unsigned char *compressed, std::size_t size,
                                             std::size_t length) {
    const std::size_t windowSize = myWindowSize;
    if (myFailed || windowSize == 0 || length > windowSize || myCarry > myWindowPosition) {
        return nullptr;
    }
    myBits.start(compressed, compressed + size);
    if (myHeaderPending) {
        if (myBits.read(1) != 0) {
            const std::uint32_t high = myBits.read(16);
            const std::uint32_t low = myBits.read(16);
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
    std::size_t carry = 0;
    if (!decodeBlocks(length, position, carry, r0, r1, r2) || frameStart + length > windowSize) {
        myFailed = true;
        return nullptr;
    }
    myCarry = carry;
    myWindowPosition = position;
    myR0 = r0;
    myR1 = r1;
    myR2 = r2;
    const unsigned char *frame = myWindow.get() + frameStart;
    if (!myTranslator.translates()) {
        return frame;
    }
    if (myTranslated.size() < length) {
        myTranslated.resize(length);
    }
    std::memcpy(myTranslated.data(), frame, length);
    myTranslator.translate(myTranslated.data(), length);
    return myTranslated.data();
}

bool LZXDecoder::decodeFrame(const std::string &compressed, unsigned char *out,
                             std::size_t length) {
    const unsigned char *frame = decodeFrame(
        reinterpret_cast<const unsigned char *>(compressed.data()), compressed.size(), length);
    if (frame == nullptr) {
        return false;
    }
    std::memcpy(out, frame, length);
    return true;
}
