/*
 * Checks how style sheet text becomes rules, table entries and single styles. Most of the checks
 * go through a recording parser whose rules are flattened into one string, so that a whole sheet
 * is compared at once and a failure prints both sides in readable form. The same text is also fed
 * in small pieces to show that the parser keeps its state between calls. The last two tests drive
 * the parsers that fill a table and read a style attribute.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "StyleSheetParser.h"
#include "StyleSheetSingleStyleParser.h"
#include "StyleSheetTable.h"
#include "StyleSheetTableParser.h"

namespace {

struct StyleSheetParserTestRule {
    std::string tag;
    std::string styleClass;
    StyleSheetTable::PropertyMap properties;
};

// Keeps every rule the machine stores, in order.
class StyleSheetParserTestRecorder : public StyleSheetParser {
public:
    std::vector<StyleSheetParserTestRule> rules;

protected:
    void storeRule(const std::string &tag, const std::string &styleClass,
                   const StyleSheetTable::PropertyMap &properties) override {
        rules.push_back({tag, styleClass, properties});
    }
};

// The text goes in as a single piece with the last argument true; the tests that feed pieces or a
// table pass false.
std::vector<StyleSheetParserTestRule> styleSheetParserTestRules(const std::string &css) {
    StyleSheetParserTestRecorder parser;
    parser.parse(css.data(), css.size(), true);
    return parser.rules;
}

// One line a rule: tag|class|name=v1,v2;name2=...
std::string styleSheetParserTestDescribe(const std::vector<StyleSheetParserTestRule> &rules) {
    std::string out;
    for (const StyleSheetParserTestRule &rule : rules) {
        out += rule.tag + "|" + rule.styleClass + "|";
        for (const auto &property : rule.properties) {
            out += property.first + "=";
            // A property without values still leaves its name and the equals sign, so p{a} is
            // described as "a=;" and differs from a rule without properties.
            for (std::size_t i = 0; i < property.second.size(); ++i) {
                out += (i > 0 ? "," : "") + property.second[i];
            }
            out += ";";
        }
        out += "\n";
    }
    return out;
}

} // namespace

TEST(StyleSheetParserTest, RulesAsTheMachineStoresThem) {
    // The expected text holds one line for each stored rule, so a dropped rule shows as a missing
    // line. A surplus closing brace stores a rule with all three parts empty, written "||":
    // p{a:b}} therefore expects two lines. A repeated property keeps its last values, as a:1;a:2 3
    // ends as a=2,3.
    const struct {
        const char *css;
        const char *rules;
    } cases[] = {
        {"p { text-indent : 1em }", "p||text-indent=1em;\n"},
        {"p{text-indent:1em;}", "p||text-indent=1em;\n"},
        {".note{a:b}", "|note|a=b;\n"},
        {"p.x.y{a:b}", "p|x.y|a=b;\n"},
        // Descendant selectors join with single blanks; a class from a
        // later word keeps its leading blank.
        {"div  p {a:b}", "div p||a=b;\n"},
        {"div p.c {a:b}", "div p| c|a=b;\n"},
        {".a .b {a:b}", "|b|a=b;\n"},
        {"h1, h2 {a:b}", "h1, h2||a=b;\n"},
        // A pseudo-class and a colon in a value drop the whole rule only.
        {"a:hover{a:b} i{c:d}", "i||c=d;\n"},
        {"p{x:y; background:url(http://e/x)} i{c:d}", "i||c=d;\n"},
        // A semicolon outside a rule drops the rule after it.
        {"@import x; p{a:b} i{c:d}", "i||c=d;\n"},
        // The first inner rule of a media block is lost; the outer brace
        // stores a rule without properties.
        {"@media print { p{a:b} i{c:d} }", "i||c=d;\n||\n"},
        {"p{a:1;a:2 3}", "p||a=2,3;\n"},
        {"p{a}", "p||a=;\n"},
        {"p{font-family:\"Times New Roman\"}", "p||font-family=\"Times,New,Roman\";\n"},
        {"p/*x*/{a:b}", "p||a=b;\n"},
        {"p{/* a:b; } */c:d}", "p||c=d;\n"},
        {"p{a:b} /* open i{c:d}", "p||a=b;\n"},
        {"P{a:b} p{A:b}", "P||a=b;\np||A=b;\n"},
        {"<!-- p{a:b}", "<!-- p||a=b;\n"},
        {"p{a:b}}", "p||a=b;\n||\n"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.rules, styleSheetParserTestDescribe(styleSheetParserTestRules(c.css))) << c.css;
    }
}

TEST(StyleSheetParserTest, PiecesCutAnywhereGiveTheSameRules) {
    // The comment holds a colon, a semicolon and both braces, which would change the rules if a
    // cut made the parser forget that it is inside a comment.
    const std::string css = "body { margin-left: 2em } /* c:o;m{m}ent */ h1.title{font-weight:"
                            "bold;text-align:center}\n.x{a:b c}";
    const std::string whole = styleSheetParserTestDescribe(styleSheetParserTestRules(css + "\n"));
    // Comparing two equally empty results would prove nothing, so the rules are counted first:
    // body, h1.title and .x.
    ASSERT_EQ(3u, styleSheetParserTestRules(css + "\n").size());
    // A step of 1 separates every pair of characters, also the two that open or close a comment;
    // longer steps move the cuts through names and values.
    for (std::size_t step = 1; step <= 7; ++step) {
        StyleSheetParserTestRecorder parser;
        for (std::size_t at = 0; at < css.size(); at += step) {
            // The last piece may be shorter than the step and must not run past the end of the
            // text.
            const std::size_t n = std::min(step, css.size() - at);
            parser.parse(css.data() + at, n, false);
        }
        parser.parse("\n", 1, false);
        EXPECT_EQ(whole, styleSheetParserTestDescribe(parser.rules)) << "step " << step;
    }
}

TEST(StyleSheetParserTest, TableParserFillsItsTable) {
    StyleSheetTable table;
    {
        // The parser is gone before the table is queried, so the rule must have reached the table
        // by the end of the parse call or of the parser's life.
        StyleSheetTableParser parser(table);
        const char css[] = "p.x { font-style: italic; page-break-before: always }";
        parser.parse(css, std::strlen(css), false);
    }
    const KXSharedPtr<KXTextStyleEntry> entry = table.styleEntry("p", "x");
    ASSERT_FALSE(entry.isNull());
    EXPECT_EQ(KXTextStyleEntry::FONT_MODIFIER_ITALIC, entry->fontModifiers());
    EXPECT_TRUE(table.breakBefore("p", "x"));
}

TEST(StyleSheetParserTest, SingleStyleParserReadsOneAttributeAtATime) {
    // One parser serves all the attributes below, so anything left over from one would show up in
    // the next.
    StyleSheetSingleStyleParser parser;
    KXSharedPtr<KXTextStyleEntry> entry =
        parser.parseString("font-weight: bold; font-style:italic");
    EXPECT_EQ(KXTextStyleEntry::FONT_MODIFIER_BOLD | KXTextStyleEntry::FONT_MODIFIER_ITALIC,
              entry->fontModifiers());

    // An attribute without declarations still gives an entry, one with nothing set, and not a null
    // pointer.
    entry = parser.parseString("");
    ASSERT_FALSE(entry.isNull());
    EXPECT_EQ(0u, entry->mask());
    EXPECT_EQ(0, entry->supportedFontModifiers());

    // A brace throws away what came before; nothing carries into the next
    // attribute, not even an open comment.
    entry = parser.parseString("font-style: italic } p { text-align: left");
    EXPECT_EQ(0, entry->supportedFontModifiers());
    EXPECT_TRUE(entry->isFeatureSupported(KXTextStyleEntry::ALIGNMENT_TYPE));
    entry = parser.parseString("text-align: right /* open");
    // Alignment 2 is right: a value counts although the comment after it is never closed.
    EXPECT_EQ(2, entry->alignmentType());
    entry = parser.parseString("font-variant: small-caps");
    EXPECT_EQ(KXTextStyleEntry::FONT_MODIFIER_SMALLCAPS, entry->fontModifiers());
}
