/*
 * Passes the rules that the inherited parser collects to the caller's table, which may drop them.
 */
#include "StyleSheetTableParser.h"

StyleSheetTableParser::StyleSheetTableParser(StyleSheetTable &table) : myTable(table) {}

void StyleSheetTableParser::storeRule(const std::string &tag, const std::string &styleClass,
                                      const StyleSheetTable::PropertyMap &properties) {
    myTable.addRule(tag, styleClass, properties);
}
