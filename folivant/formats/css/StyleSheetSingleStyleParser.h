#ifndef STYLESHEETSINGLESTYLEPARSER_H
#define STYLESHEETSINGLESTYLEPARSER_H

#include <string>

#include "KXSharedPtr.h"
#include "KXTextStyleEntry.h"
#include "StyleSheetParser.h"

// Reads the value of one style attribute (declarations only) into a style
// entry; one parser serves every attribute of a document.
class StyleSheetSingleStyleParser : public StyleSheetParser {
public:
    // Never null; nothing of one attribute reaches the next.
    KXSharedPtr<KXTextStyleEntry> parseString(const char *text);
};

#endif // STYLESHEETSINGLESTYLEPARSER_H
