#ifndef HZENCODINGCONVERTER_H
#define HZENCODINGCONVERTER_H

#include <string>

#include "IConvEncodingConverter.h"
#include "KXEncodingConverter.h"

// Reads HZ text (the 7-bit form of GB2312 in mail and news): "~{" enters
// GB2312, "~}" leaves it, "~~" is a tilde and "~" before a line end joins
// the lines. The two-byte characters between the shifts are handed to the
// system's GB2312 converter with their high bits set; a line end ends the
// GB2312 part, so a lost "~}" damages one line only.
class HzEncodingConverter : public KXEncodingConverter {
public:
    HzEncodingConverter();

    void convert(std::string &dst, const char *start, const char *end) override;
    void reset() override;
    // HZ is no one-byte encoding.
    bool fillTable(int *table) override;
    void flush(std::string &dst) override;

private:
    enum class State { Ascii, AsciiTilde, Gb, GbTilde, GbLead };

    IConvEncodingConverter myGb2312;
    State myState = State::Ascii;
    unsigned char myLead = 0;
};

#endif // HZENCODINGCONVERTER_H
