#ifndef ENCODINGCHARREADER_H
#define ENCODINGCHARREADER_H

#include <string>
#include <vector>

#include "EncodingReader.h"

// Reads a table file into UTF-8 slots for the table converters: 256 slots
// for a one-byte table (index: the byte), 32768 for a two-byte table (index:
// the lead byte without its high bit, then the trail byte).
class EncodingCharReader : public EncodingReader {
public:
    // A slot: its length byte, then up to three UTF-8 bytes. A slot whose
    // length byte is NoEntry was not listed in the file.
    static const int SlotSize = 4;
    static const unsigned char NoEntry = 0xFF;
    static const int OneByteTableSize = 256;
    static const int TwoBytesTableSize = 32768;

    explicit EncodingCharReader(const std::string &encoding);

    // False when the file is missing, damaged or has no "encoding" element;
    // otherwise the slots and the byte count of the file's last "encoding".
    bool createTable(std::vector<unsigned char> &slots, int &bytesNumber);
    // Writes the slot of a Unicode value a table can hold (0 to U+FFFF): a
    // zero length for U+0000.
    static void storeSlot(unsigned char *slot, long value);

protected:
    void startElementHandler(const char *tag, const char **attributes) override;

private:
    std::vector<unsigned char> myTable;
};

#endif // ENCODINGCHARREADER_H
