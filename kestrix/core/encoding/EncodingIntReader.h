#ifndef ENCODINGINTREADER_H
#define ENCODINGINTREADER_H

#include <string>

#include "EncodingReader.h"

// Reads a one-byte table file into the Unicode values of the 256 bytes, for
// the XML parser.
class EncodingIntReader : public EncodingReader {
public:
    explicit EncodingIntReader(const std::string &encoding);

    // Every byte first stands for itself; the file's entries replace that.
    // False when the file cannot be read.
    bool fillTable(int *table);

protected:
    void startElementHandler(const char *tag, const char **attributes) override;

private:
    int *myTable = nullptr;
};

#endif // ENCODINGINTREADER_H
