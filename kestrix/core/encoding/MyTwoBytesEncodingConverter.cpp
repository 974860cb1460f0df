/*
 * Converts two-byte text to UTF-8 chunk by chunk, looking up each pair in a table of fixed-size
 * slots. The state kept between calls is a lead byte that ended a chunk: the next convert joins it
 * to its first byte, flush turns it into a replacement character, and reset drops it without
 * output.
 */
#include "MyTwoBytesEncodingConverter.h"

#include "EncodingCharReader.h"

MyTwoBytesEncodingConverter::MyTwoBytesEncodingConverter(std::vector<unsigned char> &&slots)
    : mySlots(std::move(slots)) {
    const std::size_t needed = static_cast<std::size_t>(EncodingCharReader::TwoBytesTableSize) *
                               EncodingCharReader::SlotSize;
    // A table of another size is replaced by zeros, whose slots have length 0, so pairs then give
    // nothing.
    if (mySlots.size() != needed) {
        mySlots.assign(needed, 0);
    }
}

void MyTwoBytesEncodingConverter::appendPair(std::string &dst, unsigned char lead,
                                             unsigned char trail) const {
    // A lead has its top bit set, so seven bits identify it: lead 0x81 and trail 0x40 give slot
    // 0x140.
    const std::size_t index = (static_cast<std::size_t>(lead & 0x7F) << 8) | trail;
    const unsigned char *slot = &mySlots[index * EncodingCharReader::SlotSize];
    // The slot's first byte is the length, the UTF-8 bytes follow.
    if (slot[0] != EncodingCharReader::NoEntry && slot[0] > 0) {
        dst.append(reinterpret_cast<const char *>(slot + 1), slot[0] < 3 ? slot[0] : 3);
    }
}

void MyTwoBytesEncodingConverter::convert(std::string &dst, const char *start, const char *end) {
    if (start == nullptr || end <= start) {
        return;
    }
    dst.reserve(dst.size() + (end - start) * 3 / 2);
    const unsigned char *in = reinterpret_cast<const unsigned char *>(start);
    const unsigned char *stop = reinterpret_cast<const unsigned char *>(end);
    if (myHasLastLead) {
        appendPair(dst, myLastLead, *in++);
        myHasLastLead = false;
    }
    while (in < stop) {
        const unsigned char c = *in;
        if (c < 0x80) {
            dst += static_cast<char>(c);
            ++in;
        } else if (in + 1 == stop) {
            myLastLead = c;
            myHasLastLead = true;
            break;
        } else {
            appendPair(dst, c, in[1]);
            in += 2;
        }
    }
}

void MyTwoBytesEncodingConverter::reset() {
    myHasLastLead = false;
}

bool MyTwoBytesEncodingConverter::fillTable(int *) {
    return false;
}

void MyTwoBytesEncodingConverter::flush(std::string &dst) {
    if (myHasLastLead) {
        dst += ReplacementCharacter;
        myHasLastLead = false;
    }
}
