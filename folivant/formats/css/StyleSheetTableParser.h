#ifndef STYLESHEETTABLEPARSER_H
#define STYLESHEETTABLEPARSER_H

#include "StyleSheetParser.h"

// Reads CSS rules into a table that the caller owns and keeps alive
// longer than the parser.
class StyleSheetTableParser : public StyleSheetParser {
public:
    explicit StyleSheetTableParser(StyleSheetTable &table);

protected:
    void storeRule(const std::string &tag, const std::string &styleClass,
                   const StyleSheetTable::PropertyMap &properties) override;
    bool acceptsRules() const override { return !myTable.full(); }

private:
    StyleSheetTable &myTable;
};

#endif // STYLESHEETTABLEPARSER_H
