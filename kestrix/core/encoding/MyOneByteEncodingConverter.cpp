#include "MyOneByteEncodingConverter.h"

#include <cstdint>
#include <cstring>

#include "EncodingCharReader.h"
#include "EncodingIntReader.h"
#include "KXUnicodeUtil.h"

namespace {

const std::uint64_t OnesWord = 0x0101010101010101u;
const std::uint64_t HighBitsWord = 0x8080808080808080u;

std::uint64_t oneByteWord(const char *at) {
    std::uint64_t word;
    std::memcpy(&word, at, sizeof word);
    return word;
}

} // namespace

MyOneByteEncodingConverter::MyOneByteEncodingConverter(const std::string &encoding,
                                                       const std::vector<unsigned char> &slots)
    : myEncoding(encoding) {
    std::memset(mySlots, 0, sizeof(mySlots));
    for (int byte = 1; byte < TableSize; ++byte) {
        ucs4ToUtf8(mySlots[byte], static_cast<KXUcs4Char>(byte));
    }
    const std::size_t needed = static_cast<std::size_t>(EncodingCharReader::OneByteTableSize) *
                               EncodingCharReader::SlotSize;
    if (slots.size() < needed) {
        return;
    }
    for (int byte = 0; byte < TableSize; ++byte) {
        const unsigned char *slot =
            &slots[static_cast<std::size_t>(byte) * EncodingCharReader::SlotSize];
        if (slot[0] == EncodingCharReader::NoEntry) {
            continue;
        }
        std::memset(mySlots[byte], 0, sizeof(mySlots[byte]));
        for (int i = 0; i < slot[0] && i < 3; ++i) {
            mySlots[byte][i] = static_cast<char>(slot[1 + i]);
        }
    }
    for (int byte = 0; byte < TableSize; ++byte) {
        const char *slot = mySlots[byte];
        myLengths[byte] = slot[0] == 0 ? 0 : slot[1] == 0 ? 1 : slot[2] == 0 ? 2 : 3;
    }
    myAsciiSame = true;
    for (int byte = 1; byte < 128; ++byte) {
        myAsciiSame = myAsciiSame && myLengths[byte] == 1 && mySlots[byte][0] == byte;
    }
}

void MyOneByteEncodingConverter::convert(std::string &dst, const char *start, const char *end) {
    if (start == nullptr || end <= start) {
        return;
    }
    if (myAsciiSame) {
        // A text is mostly ASCII: its leading run is copied as it is, with
        // no step through the table a byte.
        const char *run = start;
        // Thirty-two bytes a step, then eight, while none of them is 0 or
        // above 127 (a word that only seems to hold one goes on byte by byte).
        while (end - run >= 32) {
            const std::uint64_t a = oneByteWord(run);
            const std::uint64_t b = oneByteWord(run + 8);
            const std::uint64_t c = oneByteWord(run + 16);
            const std::uint64_t d = oneByteWord(run + 24);
            if ((((a | b | c | d) |
                  ((a - OnesWord) | (b - OnesWord) | (c - OnesWord) | (d - OnesWord))) &
                 HighBitsWord) != 0) {
                break;
            }
            run += 32;
        }
        while (end - run >= 8) {
            const std::uint64_t bytes = oneByteWord(run);
            if (((bytes | (bytes - OnesWord)) & HighBitsWord) != 0) {
                break;
            }
            run += 8;
        }
        // Fewer than eight bytes left: they are looked at as the word that
        // ends the text, when there is one.
        if (run != end && end - run < 8 && end - start >= 8) {
            const std::uint64_t bytes = oneByteWord(end - 8);
            if (((bytes | (bytes - OnesWord)) & HighBitsWord) == 0) {
                run = end;
            }
        }
        while (run < end && static_cast<unsigned char>(*run) - 1u < 127u) {
            ++run;
        }
        dst.append(start, static_cast<std::size_t>(run - start));
        start = run;
        if (start == end) {
            return;
        }
    }
    const std::size_t oldLength = dst.size();
    // One byte more than the worst case: every slot is copied whole.
    dst.resize(oldLength + 3 * (end - start) + 1);
    char *out = &dst[oldLength];
    for (const char *in = start; in < end; ++in) {
        const unsigned char byte = static_cast<unsigned char>(*in);
        std::memcpy(out, mySlots[byte], 4);
        out += myLengths[byte];
    }
    dst.resize(out - dst.data());
}

void MyOneByteEncodingConverter::reset() {}

bool MyOneByteEncodingConverter::fillTable(int *table) {
    EncodingIntReader reader(myEncoding);
    return reader.fillTable(table);
}
