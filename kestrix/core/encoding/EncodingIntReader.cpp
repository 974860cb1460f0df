/*
 * Fills a table owned by the caller: fillTable presets it and lends it to the element handler for
 * the length of one parse.
 */
#include "EncodingIntReader.h"

#include "KXEncodingConverter.h"

EncodingIntReader::EncodingIntReader(const std::string &encoding) : EncodingReader(encoding) {}

bool EncodingIntReader::fillTable(int *table) {
    for (int byte = 0; byte < KXEncodingConverter::TableSize; ++byte) {
        table[byte] = byte;
    }
    myTable = table;
    const bool result = readTableFile();
    myTable = nullptr;
    // A failed read does not undo the entries stored before it stopped, so the table may be partly
    // replaced.
    return result;
}

void EncodingIntReader::startElementHandler(const char *tag, const char **attributes) {
    EncodingReader::startElementHandler(tag, attributes);
    long code;
    long unicode;
    if (myTable != nullptr && myEncodingSeen && readCharEntry(tag, attributes, code, unicode) &&
        code >= 0 && code < KXEncodingConverter::TableSize) {
        myTable[code] = static_cast<int>(storableUnicode(unicode));
    }
}
