#ifndef PLAINTEXTFORMATOPTIONS_H
#define PLAINTEXTFORMATOPTIONS_H

#include <string>

#include "KXBooleanOption.h"
#include "KXIntegerOption.h"
#include "KXIntegerRangeOption.h"

// How the lines of one plain-text file become paragraphs and sections,
// kept per file in the "books" options under the file's path.
class PlainTextFormatOptions {
public:
    // Bits of breakType.
    static const int BREAK_AT_LINE_END = 1;
    static const int BREAK_AT_EMPTY_LINE = 2;
    static const int BREAK_AT_INDENT = 4;

    explicit PlainTextFormatOptions(const std::string &path);

    KXBooleanOption initialized;
    KXIntegerOption breakType;
    KXIntegerRangeOption ignoredIndent;
    KXIntegerRangeOption emptyLinesBeforeNewSection;
    KXBooleanOption createContentsTable;
};

#endif // PLAINTEXTFORMATOPTIONS_H
