/*
 * Decodes one compressed record in which each control byte stands for a literal, a run of
 * literals, a back-reference or a space followed by a character. decompress loads the record into
 * memory and passes it to expand, which does all the decoding. The output written so far is the
 * only dictionary, so a back-reference reaches no further than the start of the same record.
 */
#include "PalmDocDecompressor.h"

#include <cstring>
#include <vector>

#include "KXInputStream.h"

namespace {

enum ControlKind : unsigned char { Literal, LiteralRun, BackReference, SpaceAndCharacter };

// Bytes 0x00 and 0x09 to 0x7F stand for themselves, so plain ASCII text passes through unchanged.
struct ControlTable {
    unsigned char kinds[256];
    ControlTable() {
        for (int c = 0; c < 256; ++c) {
            if (c >= 0x01 && c <= 0x08) {
                kinds[c] = LiteralRun;
            } else if (c >= 0x80 && c <= 0xBF) {
                kinds[c] = BackReference;
            } else if (c >= 0xC0) {
                kinds[c] = SpaceAndCharacter;
            } else {
                kinds[c] = Literal;
            }
        }
    }
};

const ControlTable controlTable;

} // namespace

std::size_t PalmDocDecompressor::decompress(KXInputStream &stream, char *target,
                                            std::size_t compressedSize,
                                            std::size_t maxUncompressedSize) const {
    std::vector<unsigned char> input(compressedSize);
    if (compressedSize == 0) {
        return 0;
    }
    if (stream.read(reinterpret_cast<char *>(input.data()), compressedSize) != compressedSize) {
        return 0;
    }
    return expand(input.data(), compressedSize, target, maxUncompressedSize);
}

std::size_t PalmDocDecompressor::expand(const unsigned char *in, std::size_t inSize, char *target,
                                        std::size_t maxUncompressedSize) {
    if (target == nullptr || in == nullptr) {
        return 0;
    }
    const unsigned char *inEnd = in + inSize;
    char *out = target;
    char *const outEnd = target + maxUncompressedSize;
    while (in < inEnd && out < outEnd) {
        const unsigned char c = *in++;
        switch (controlTable.kinds[c]) {
        case Literal:
            *out++ = static_cast<char>(c);
            break;
        case LiteralRun:
            // The control byte is itself the run length: 0x05 copies the next five bytes. Input
            // and output are both checked first, so a run is copied whole or not at all.
            if (static_cast<std::size_t>(inEnd - in) < c ||
                static_cast<std::size_t>(outEnd - out) < c) {
                return static_cast<std::size_t>(out - target);
            }
            std::memcpy(out, in, c);
            in += c;
            out += c;
            break;
        // Flipping the top bit gives the character back: 0xE1 writes a space and 'a' (0x61).
        case SpaceAndCharacter:
            if (outEnd - out < 2) {
                return static_cast<std::size_t>(out - target);
            }
            *out++ = ' ';
            *out++ = static_cast<char>(c ^ 0x80);
            break;
        case BackReference: {
            if (in >= inEnd) {
                return static_cast<std::size_t>(out - target);
            }
            // The mask drops the two marker bits at the top, leaving 11 bits of distance and 3 of
            // length. Bytes 0x80 0x1B give w = 0x801B, so length 3 + 3 = 6 and distance 3: after
            // "abc" they add "abcabc".
            const unsigned int w = static_cast<unsigned int>(c) << 8 | *in;
            const std::size_t length = (w & 7) + 3;
            const std::size_t distance = (w >> 3) & 0x7FF;
            if (static_cast<std::size_t>(outEnd - out) < length) {
                return static_cast<std::size_t>(out - target);
            }
            ++in;
            // Distance 0 would copy bytes not yet written: the record is damaged.
            if (distance == 0) {
                return static_cast<std::size_t>(out - target);
            }
            if (static_cast<std::size_t>(out - target) < distance) {
                break;
            }
            // Source and target may overlap, so the copy goes byte by byte: distance 1 with length
            // 3 repeats the last byte three times, which memcpy could not do.
            const char *from = out - distance;
            for (std::size_t i = 0; i < length; ++i) {
                *out++ = *from++;
            }
            break;
        }
        }
    }
    return static_cast<std::size_t>(out - target);
}
