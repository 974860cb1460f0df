#ifndef DUMMYENCODINGCONVERTER_H
#define DUMMYENCODINGCONVERTER_H

#include <string>

#include "KXEncodingConverter.h"

// Passes the bytes through unchanged: for text that is UTF-8 or US-ASCII
// already, and for text whose encoding nobody serves. Text said to be UTF-8
// comes out as UTF-8: what is no character there (an encoded surrogate, an
// overlong form, a stray byte) becomes U+FFFD, one for each maximal part.
class DummyEncodingConverter : public KXEncodingConverter {
public:
    // encoding: the name the converter was asked for; only UTF-8 (any
    // letter case) changes anything, by refusing a byte table.
    explicit DummyEncodingConverter(const std::string &encoding = std::string());

    void convert(std::string &dst, const char *start, const char *end) override;
    void reset() override;
    void flush(std::string &dst) override;
    // Each byte stands for itself; false for UTF-8, whose characters above
    // U+007F take several bytes.
    bool fillTable(int *table) override;
    bool copiesAscii() const override { return myHeld.empty(); }

private:
    // UTF-8 bytes, none held before them.
    void convertUtf8(std::string &dst, const char *start, const char *end);

    const bool myIsUtf8;
    // The start of a UTF-8 character the last piece ended in.
    std::string myHeld;
};

#endif // DUMMYENCODINGCONVERTER_H
