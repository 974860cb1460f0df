#include "MyOneByteEncodingConverter.h"

#include <cstdint>
#include <cstring>

#include "EncodingCharReader.h"
#include "EncodingIntReader.h"
#include "KXUnicodeUtil.h"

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
        // Eight bytes a step while none of them is 0 or above 127.
        while (end - run >= 8) {
            std::uint64_t bytes;
            std::memcpy(&bytes, run, sizeof bytes);
            if (((bytes | (bytes - 0x0101010101010101u)) & 0x8080808080808080u) != 0) {
                break;
            }
            run += 8;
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
