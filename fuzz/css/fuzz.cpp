// Style sheets from anywhere: a document's sheet read in pieces the first
// byte sizes, the rules it stored looked up and built into style entries,
// and the same bytes as one style attribute.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "../support/FuzzEngine.h"
#include "StyleSheetSingleStyleParser.h"
#include "StyleSheetTable.h"
#include "StyleSheetTableParser.h"

namespace {

// Records every selector it stores, for the look-ups afterwards.
class CssFuzzTableParser : public StyleSheetTableParser {
public:
    explicit CssFuzzTableParser(StyleSheetTable &table) : StyleSheetTableParser(table) {}
    std::vector<std::pair<std::string, std::string>> selectors;

protected:
    void storeRule(const std::string &tag, const std::string &styleClass,
                   const StyleSheetTable::PropertyMap &properties) override {
        StyleSheetTableParser::storeRule(tag, styleClass, properties);
        if (selectors.size() < 256) {
            selectors.emplace_back(tag, styleClass);
        }
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    startFuzzEngine();
    const std::size_t piece = size > 0 ? 1 + data[0] : 1;
    const std::string sheet(reinterpret_cast<const char *>(data) + (size > 0 ? 1 : 0),
                            size > 0 ? size - 1 : 0);
    StyleSheetTable table;
    CssFuzzTableParser parser(table);
    for (std::size_t at = 0; at < sheet.size(); at += piece) {
        const std::size_t n = sheet.size() - at < piece ? sheet.size() - at : piece;
        parser.parse(sheet.data() + at, n, false);
    }
    parser.parse("", 0, true);
    for (const auto &selector : parser.selectors) {
        table.styleEntry(selector.first, selector.second);
        table.breakBefore(selector.first, selector.second);
        table.breakAfter(selector.first, selector.second);
    }
    StyleSheetSingleStyleParser single;
    single.parseString(sheet.c_str());
    return 0;
}
