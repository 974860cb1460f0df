/*
 * Turns a table file into a flat array of slots while the XML parse runs. createTable starts the
 * parse and hands the array over only if the read succeeded; the element handler sizes the array
 * at "encoding" and fills a slot for each "char" it can place.
 */
#include "EncodingCharReader.h"

#include "KXUnicodeUtil.h"

EncodingCharReader::EncodingCharReader(const std::string &encoding) : EncodingReader(encoding) {}

bool EncodingCharReader::createTable(std::vector<unsigned char> &slots, int &bytesNumber) {
    myTable.clear();
    if (!readTableFile() || !myEncodingSeen) {
        myTable.clear();
        return false;
    }
    slots.swap(myTable);
    myTable.clear();
    bytesNumber = myBytesNumber;
    return true;
}

void EncodingCharReader::startElementHandler(const char *tag, const char **attributes) {
    EncodingReader::startElementHandler(tag, attributes);
    if (isEncodingTag(tag)) {
        const int size = myBytesNumber == 1 ? OneByteTableSize : TwoBytesTableSize;
        // Starting afresh here keeps the array as large as the current byte count demands,
        // whatever an earlier "encoding" left.
        myTable.assign(static_cast<std::size_t>(size) * SlotSize, 0);
        for (int i = 0; i < size; ++i) {
            myTable[static_cast<std::size_t>(i) * SlotSize] = NoEntry;
        }
        return;
    }
    long code;
    long unicode;
    if (!myEncodingSeen || !readCharEntry(tag, attributes, code, unicode)) {
        return;
    }
    long index;
    if (myBytesNumber == 1) {
        index = code >= 0 && code <= 0xFF ? code : -1;
    } else {
        // Code A1B0 gives 0xA1B0 - 0x8000 = 0x21B0, slot 8624; a code without the high bit has no
        // slot.
        index = code >= 0x8000 && code <= 0xFFFF ? code - 0x8000 : -1;
    }
    if (index < 0) {
        return;
    }
    storeSlot(&myTable[static_cast<std::size_t>(index) * SlotSize], storableUnicode(unicode));
}

void EncodingCharReader::storeSlot(unsigned char *slot, long value) {
    if (value == 0) {
        slot[0] = 0;
        return;
    }
    char utf8[4];
    // A value up to U+FFFF takes at most three bytes, which fit behind the length: U+0401 is
    // stored as 2, D0, 81.
    slot[0] = static_cast<unsigned char>(ucs4ToUtf8(utf8, static_cast<KXUcs4Char>(value)));
    for (int i = 0; i < slot[0]; ++i) {
        slot[1 + i] = static_cast<unsigned char>(utf8[i]);
    }
}
