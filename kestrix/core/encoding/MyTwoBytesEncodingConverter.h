#ifndef MYTWOBYTESENCODINGCONVERTER_H
#define MYTWOBYTESENCODINGCONVERTER_H

#include <string>
#include <vector>

#include "KXEncodingConverter.h"

// A two-byte encoding from a table file: bytes below 0x80 stand for
// themselves, a byte from 0x80 up leads a pair that the table maps. A pair
// the table lacks gives nothing; a lead byte at the end of a chunk waits for
// its trail in the next one.
class MyTwoBytesEncodingConverter : public KXEncodingConverter {
public:
    // slots: EncodingCharReader's two-byte table, taken over.
    explicit MyTwoBytesEncodingConverter(std::vector<unsigned char> &&slots);

    void convert(std::string &dst, const char *start, const char *end) override;
    void reset() override;
    // Always false: no byte table describes pairs.
    bool fillTable(int *table) override;
    // A lead byte still waiting becomes U+FFFD.
    void flush(std::string &dst) override;

private:
    void appendPair(std::string &dst, unsigned char lead, unsigned char trail) const;

    std::vector<unsigned char> mySlots;
    unsigned char myLastLead = 0;
    bool myHasLastLead = false;
};

#endif // MYTWOBYTESENCODINGCONVERTER_H
