#include "DummyEncodingConverter.h"

#include <strings.h>

// The name is plain ASCII; comparing it needs no character table.
DummyEncodingConverter::DummyEncodingConverter(const std::string &encoding)
    : myIsUtf8(strcasecmp(encoding.c_str(), "utf-8") == 0) {}

void DummyEncodingConverter::convert(std::string &dst, const char *start, const char *end) {
    if (start < end) {
        dst.append(start, end);
    }
}

void DummyEncodingConverter::reset() {}

bool DummyEncodingConverter::fillTable(int *table) {
    if (myIsUtf8) {
        // A one-byte table would read UTF-8 as ISO-8859-1.
        return false;
    }
    for (int byte = 0; byte < TableSize; ++byte) {
        table[byte] = byte;
    }
    return true;
}
