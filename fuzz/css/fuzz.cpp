// Style sheets from anywhere: a document's sheet read in pieces the first
// byte sizes, the rules it stored looked up and built into style entries,
// and the same bytes as one style attribute. Then the same bytes as the
// sheets of a book's documents (0x1E ends a sheet, 0x1D a document) laid
// into one small budget, each document's sheets asked for the selectors
// read: neither the sheets nor their merge may hold more than allowed,
// however many rules and sheets the input names.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "../support/FuzzEngine.h"
#include "StyleSheetCascade.h"
#include "StyleSheetLibrary.h"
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

// A book's worth of sheets in a budget small enough for a few of them.
const std::size_t CssFuzzBookBudget = 256 * 1024;

void cssFuzzBook(const std::string &input,
                 const std::vector<std::pair<std::string, std::string>> &selectors) {
    StyleSheetLibrary library(CssFuzzBookBudget);
    StyleSheetCascade cascade;
    std::size_t start = 0;
    while (start <= input.size()) {
        std::size_t end = input.find_first_of("\x1d\x1e", start);
        if (end == std::string::npos) {
            end = input.size();
        }
        const std::string text = input.substr(start, end - start);
        cascade.addSheet(library.add(text, text.size(), [&text](StyleSheetTable &table) {
            StyleSheetTableParser parser(table);
            parser.parse(text.data(), text.size(), true);
        }));
        if (library.cost() > library.budget()) {
            std::abort();
        }
        if (end == input.size() || input[end] == '\x1d') {
            for (const auto &selector : selectors) {
                cascade.styleEntry(selector.first, selector.second);
            }
            if (cascade.mergedCost() > StyleSheetCascade::MergeBudget) {
                std::abort();
            }
            cascade.clear();
        }
        start = end + 1;
    }
}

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
    cssFuzzBook(sheet, parser.selectors);
    return 0;
}
