#ifndef DUMMYENCODINGCONVERTER_H
#define DUMMYENCODINGCONVERTER_H

#include <string>

#include "KXEncodingConverter.h"

// Passes the bytes through unchanged: for text that is UTF-8 or US-ASCII
// already, and for text whose encoding nobody serves.
class DummyEncodingConverter : public KXEncodingConverter {
public:
    // encoding: the name the converter was asked for; only UTF-8 (any
    // letter case) changes anything, by refusing a byte table.
    explicit DummyEncodingConverter(const std::string &encoding = std::string());

    void convert(std::string &dst, const char *start, const char *end) override;
    void reset() override;
    // Each byte stands for itself; false for UTF-8, whose characters above
    // U+007F take several bytes.
    bool fillTable(int *table) override;

private:
    const bool myIsUtf8;
};

#endif // DUMMYENCODINGCONVERTER_H
