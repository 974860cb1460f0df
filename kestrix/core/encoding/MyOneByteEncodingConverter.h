#ifndef MYONEBYTEENCODINGCONVERTER_H
#define MYONEBYTEENCODINGCONVERTER_H

#include <string>
#include <vector>

#include "KXEncodingConverter.h"

// A one-byte encoding from a table file: each byte is looked up in a slot of
// four bytes (its UTF-8 form and a zero). Bytes the file does not list read
// as ISO-8859-1; byte 0x00 gives nothing.
class MyOneByteEncodingConverter : public KXEncodingConverter {
public:
    // slots: EncodingCharReader's one-byte table.
    MyOneByteEncodingConverter(const std::string &encoding,
                               const std::vector<unsigned char> &slots);

    void convert(std::string &dst, const char *start, const char *end) override;
    void reset() override;
    // Read again from the table file.
    bool fillTable(int *table) override;
    bool copiesAscii() const override { return myAsciiSame; }

private:
    const std::string myEncoding;
    char mySlots[TableSize][4];
    unsigned char myLengths[TableSize];
    // Bytes 1 to 127 stand for themselves, as in most of these encodings.
    bool myAsciiSame = false;
};

#endif // MYONEBYTEENCODINGCONVERTER_H
