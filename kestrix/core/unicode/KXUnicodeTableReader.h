#ifndef KXUNICODETABLEREADER_H
#define KXUNICODETABLEREADER_H

#include "KXXMLReader.h"

// Reads the character table file: every "symbol" element, at any depth,
// becomes one table entry; an earlier entry of the same code stays.
class KXUnicodeTableReader : public KXXMLReader {
protected:
    void startElementHandler(const char *tag, const char **attributes) override;
};

#endif // KXUNICODETABLEREADER_H
