/*
 * Reads declarations by starting the inherited state machine past the selector, then builds one
 * entry and resets.
 */
#include "StyleSheetSingleStyleParser.h"

#include <cstring>

KXSharedPtr<KXTextStyleEntry> StyleSheetSingleStyleParser::parseString(const char *text) {
    setReadState(PROPERTY_NAME);
    parse(text, std::strlen(text), true);
    KXSharedPtr<KXTextStyleEntry> entry = StyleSheetTable::buildStyleEntry(properties());
    resetState();
    return entry;
}
