/*
 * Checks how a table turns parsed properties into style entries and page breaks. Rules go in
 * through addRule and are looked up by tag and class, while single properties are checked through
 * the static buildStyleEntry, which needs no table. Entries and breaks follow different rules: an
 * entry is found by its exact selector and replaced as a whole, whereas breaks outlive a later
 * rule that does not mention them and fall back to the class and then the tag. The last test
 * limits the table's memory.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StyleSheetTable.h"

namespace {

// Each pair adds one value word to its property, so a name given twice collects two words instead
// of replacing the first. A value with blanks would stay one word here, while the parser splits
// it.
StyleSheetTable::PropertyMap
styleSheetTableTestProperties(std::initializer_list<std::pair<const char *, const char *>> pairs) {
    StyleSheetTable::PropertyMap properties;
    for (const auto &pair : pairs) {
        properties[pair.first].push_back(pair.second);
    }
    return properties;
}

} // namespace

TEST(StyleSheetTableTest, RulesWithoutSelectorOrPropertiesAreNotStored) {
    StyleSheetTable table;
    table.addRule("", "", styleSheetTableTestProperties({{"page-break-before", "always"}}));
    // Neither rule leaves a trace: the first has properties but no selector, the second a selector
    // but no properties.
    table.addRule("p", "", StyleSheetTable::PropertyMap());
    EXPECT_TRUE(table.styleEntry("", "").isNull());
    EXPECT_FALSE(table.breakBefore("", ""));
    EXPECT_TRUE(table.styleEntry("p", "").isNull());

    // A property that sets nothing in an entry still makes the rule worth storing. A caller can
    // thus tell a null entry, meaning no such rule, from one with an empty mask.
    table.addRule("p", "", styleSheetTableTestProperties({{"color", "red"}}));
    const KXSharedPtr<KXTextStyleEntry> entry = table.styleEntry("p", "");
    ASSERT_FALSE(entry.isNull());
    EXPECT_EQ(0u, entry->mask());
    EXPECT_EQ(0, entry->supportedFontModifiers());
    // Exact lookup only.
    EXPECT_TRUE(table.styleEntry("P", "").isNull());
    // A style lookup with a class does not fall back to the rule of the bare tag, unlike the
    // lookup of page breaks.
    EXPECT_TRUE(table.styleEntry("p", "x").isNull());
}

TEST(StyleSheetTableTest, LaterRuleReplacesTheEntryButKeepsEarlierBreaks) {
    StyleSheetTable table;
    table.addRule(
        "p", "",
        styleSheetTableTestProperties({{"text-align", "left"}, {"page-break-after", "always"}}));
    // The second rule names neither alignment nor breaks. The alignment is lost with the replaced
    // entry, but the break set by the first rule stays.
    table.addRule("p", "", styleSheetTableTestProperties({{"font-style", "italic"}}));
    const KXSharedPtr<KXTextStyleEntry> entry = table.styleEntry("p", "");
    EXPECT_FALSE(entry->isFeatureSupported(KXTextStyleEntry::ALIGNMENT_TYPE));
    EXPECT_EQ(KXTextStyleEntry::FONT_MODIFIER_ITALIC, entry->fontModifiers());
    EXPECT_TRUE(table.breakAfter("p", ""));
}

TEST(StyleSheetTableTest, PageBreakFallsBackFromTagAndClassToClassToTag) {
    StyleSheetTable table;
    table.addRule("h1", "", styleSheetTableTestProperties({{"page-break-before", "always"}}));
    table.addRule("", "keep", styleSheetTableTestProperties({{"page-break-before", "avoid"}}));
    table.addRule("", "auto", styleSheetTableTestProperties({{"page-break-before", "auto"}}));
    // This rule sets no break of its own, so a lookup of h1 with class keep must go on to the
    // class.
    table.addRule("h1", "keep", styleSheetTableTestProperties({{"color", "red"}}));
    EXPECT_TRUE(table.breakBefore("h1", ""));
    EXPECT_TRUE(table.breakBefore("h1", "other"));
    // The class answers before the tag: avoid on keep hides the always on h1.
    EXPECT_FALSE(table.breakBefore("h1", "keep"));
    // The value auto decides nothing, so the lookup passes over the class and finds the always of
    // h1.
    EXPECT_TRUE(table.breakBefore("h1", "auto"));
    EXPECT_FALSE(table.breakBefore("p", ""));
    EXPECT_FALSE(table.breakAfter("h1", ""));
    // The value left asks for a break as always does, and it replaces the avoid stored earlier for
    // the same class.
    table.addRule("", "keep", styleSheetTableTestProperties({{"page-break-before", "left"}}));
    EXPECT_TRUE(table.breakBefore("h1", "keep"));
}

TEST(StyleSheetTableTest, FontPropertiesDecideModifiers) {
    // The modifiers are bits: 1 for bold, 2 for italic, 4 for small capitals. Supported tells that
    // the rule decides a modifier, set tells which way, so a weight of 500 gives 1 and 0: the text
    // is expressly not bold. Values that give 0 and 0 are ignored, and the modifier stays
    // undecided.
    const struct {
        const char *property;
        const char *value;
        int supported;
        int set;
    } cases[] = {
        {"font-weight", "bold", 1, 1},    {"font-weight", "600", 1, 1},
        {"font-weight", "900", 1, 1},     {"font-weight", "500", 1, 0},
        {"font-weight", "100", 1, 0},     {"font-weight", "normal", 1, 0},
        {"font-weight", "1000", 0, 0},    {"font-weight", "050", 0, 0},
        {"font-weight", "bolder", 0, 0},  {"font-weight", "lighter", 0, 0},
        {"font-style", "italic", 2, 2},   {"font-style", "oblique", 2, 0},
        {"font-style", "normal", 2, 0},   {"font-variant", "small-caps", 4, 4},
        {"font-variant", "normal", 4, 0},
    };
    for (const auto &c : cases) {
        const KXSharedPtr<KXTextStyleEntry> entry = StyleSheetTable::buildStyleEntry(
            styleSheetTableTestProperties({{c.property, c.value}}));
        EXPECT_EQ(c.supported, entry->supportedFontModifiers()) << c.property << " " << c.value;
        EXPECT_EQ(c.set, entry->fontModifiers()) << c.property << " " << c.value;
    }
}

TEST(StyleSheetTableTest, AlignmentSizeAndFamily) {
    // The results are the stored numbers: alignments run from 1 for left to 4 for justify, and
    // sizes are steps around medium, from -3 to 3. Words match by exact case, so Center sets
    // nothing, and neither do sizes given as lengths, percentages or relative words.
    const struct {
        const char *property;
        const char *value;
        int feature; // -1: nothing set
        int result;
    } cases[] = {
        {"text-align", "justify", KXTextStyleEntry::ALIGNMENT_TYPE, 4},
        {"text-align", "left", KXTextStyleEntry::ALIGNMENT_TYPE, 1},
        {"text-align", "right", KXTextStyleEntry::ALIGNMENT_TYPE, 2},
        {"text-align", "center", KXTextStyleEntry::ALIGNMENT_TYPE, 3},
        {"text-align", "Center", -1, 0},
        {"text-align", "start", -1, 0},
        {"font-size", "xx-small", KXTextStyleEntry::FONT_SIZE_MAGNIFICATION, -3},
        {"font-size", "medium", KXTextStyleEntry::FONT_SIZE_MAGNIFICATION, 0},
        {"font-size", "xx-large", KXTextStyleEntry::FONT_SIZE_MAGNIFICATION, 3},
        {"font-size", "12pt", -1, 0},
        {"font-size", "larger", -1, 0},
        {"font-size", "120%", -1, 0},
    };
    for (const auto &c : cases) {
        const KXSharedPtr<KXTextStyleEntry> entry = StyleSheetTable::buildStyleEntry(
            styleSheetTableTestProperties({{c.property, c.value}}));
        if (c.feature < 0) {
            EXPECT_EQ(0u, entry->mask()) << c.value;
            continue;
        }
        // The mask has one bit for each feature, so comparing all of it also shows that no other
        // feature was set.
        EXPECT_EQ(1u << c.feature, entry->mask()) << c.value;
        const int result = c.feature == KXTextStyleEntry::ALIGNMENT_TYPE
                               ? entry->alignmentType()
                               : entry->fontSizeMagnification();
        EXPECT_EQ(c.result, result) << c.value;
    }

    // The parser splits a quoted name at its blanks, so the value arrives as three words; the
    // entry takes the first, with its quotation mark.
    StyleSheetTable::PropertyMap family;
    family["font-family"] = {"\"Times", "New", "Roman\","};
    EXPECT_EQ("\"Times", StyleSheetTable::buildStyleEntry(family)->fontFamily());
}

TEST(StyleSheetTableTest, LengthsByUnit) {
    // Units are 1 for em, 2 for ex, 3 for percent and 0 for all the rest, pt included. Sizes in em
    // and ex are stored in hundredths and cut, not rounded: 1.15em gives 114 because the product
    // falls just short of 115. The suffix is matched by case, so 1.5EM is a plain 1. A size is
    // kept in 16 bits, which turns 40000 into 40000 - 65536 = -25536.
    const struct {
        const char *value;
        int unit;
        int size;
    } cases[] = {
        {"2em", 1, 200},    {"1.5em", 1, 150}, {"-0.5em", 1, -50}, {"0.333em", 1, 33},
        {"1.15em", 1, 114}, {"0.5ex", 2, 50},  {"10%", 3, 10},     {"1.5%", 3, 1},
        {"12px", 0, 12},    {"12pt", 0, 12},   {"1.5EM", 0, 1},    {"40000", 0, -25536},
        {"em", 1, 0},       {"1e300em", 1, 0},
    };
    for (const auto &c : cases) {
        const KXSharedPtr<KXTextStyleEntry> entry = StyleSheetTable::buildStyleEntry(
            styleSheetTableTestProperties({{"text-indent", c.value}}));
        ASSERT_TRUE(entry->lengthSupported(KXTextStyleEntry::LENGTH_FIRST_LINE_INDENT_DELTA))
            << c.value;
        EXPECT_EQ(c.unit, entry->lengthUnit(KXTextStyleEntry::LENGTH_FIRST_LINE_INDENT_DELTA))
            << c.value;
        EXPECT_EQ(c.size, entry->lengthSize(KXTextStyleEntry::LENGTH_FIRST_LINE_INDENT_DELTA))
            << c.value;
    }
}

TEST(StyleSheetTableTest, PaddingWinsOverMarginAndShorthandsAreIgnored) {
    const KXSharedPtr<KXTextStyleEntry> entry =
        StyleSheetTable::buildStyleEntry(styleSheetTableTestProperties({{"margin-top", "1em"},
                                                                        {"padding-top", "3px"},
                                                                        {"margin-bottom", "2em"},
                                                                        {"margin", "9em"},
                                                                        {"padding", "9em"},
                                                                        {"margin-left", "5%"}}));
    EXPECT_EQ(0, entry->lengthUnit(KXTextStyleEntry::LENGTH_SPACE_BEFORE));
    // The 3 of padding-top is kept, not the 100 that margin-top: 1em would give.
    EXPECT_EQ(3, entry->lengthSize(KXTextStyleEntry::LENGTH_SPACE_BEFORE));
    EXPECT_EQ(200, entry->lengthSize(KXTextStyleEntry::LENGTH_SPACE_AFTER));
    EXPECT_EQ(5, entry->lengthSize(KXTextStyleEntry::LENGTH_LEFT_INDENT));
    // No property names the right side by itself, so a shorthand that was read would show here as
    // 900.
    EXPECT_FALSE(entry->lengthSupported(KXTextStyleEntry::LENGTH_RIGHT_INDENT));
    EXPECT_FALSE(entry->lengthSupported(KXTextStyleEntry::LENGTH_FIRST_LINE_INDENT_DELTA));
}

// A table past its budget takes no rule for a selector it does not hold,
// while a rule for a selector it holds still replaces the entry and sets
// its breaks; the rules kept are the first ones given.
TEST(StyleSheetTableTest, ATablePastItsBudgetTakesNoNewSelector) {
    StyleSheetTable table;
    // At roughly 250 bytes a rule the budget holds some 260 rules, far fewer than the 10000
    // offered, so the table must fill up within the loop.
    table.setBudget(64 * 1024);
    const auto rule = styleSheetTableTestProperties({{"text-align", "center"}});
    int kept = 0;
    for (int i = 0; i < 10000; ++i) {
        table.addRule("p", "c" + std::to_string(i), rule);
        // The table becomes full at the first rule it refuses, not at the last one it takes. The
        // count therefore equals the number of stored rules, and these are c0 to c(kept - 1).
        kept += table.full() ? 0 : 1;
    }
    EXPECT_TRUE(table.full());
    // Once one rule is refused, every later new selector is refused too, even if a smaller one
    // might still fit.
    EXPECT_EQ(std::size_t(10000 - kept), table.droppedRules());
    EXPECT_LE(table.cost(), 64u * 1024);
    // Some 250 bytes a rule: a map node, the entry, its count block.
    EXPECT_GT(kept, 64 * 1024 / 400);
    EXPECT_LT(kept, 64 * 1024 / 150);
    EXPECT_FALSE(table.styleEntry("p", "c0").isNull());
    EXPECT_FALSE(table.styleEntry("p", "c" + std::to_string(kept - 1)).isNull());
    EXPECT_TRUE(table.styleEntry("p", "c" + std::to_string(kept)).isNull());

    table.addRule(
        "p", "c0",
        styleSheetTableTestProperties({{"font-style", "italic"}, {"page-break-before", "always"}}));
    const KXSharedPtr<KXTextStyleEntry> entry = table.styleEntry("p", "c0");
    ASSERT_FALSE(entry.isNull());
    EXPECT_FALSE(entry->isFeatureSupported(KXTextStyleEntry::ALIGNMENT_TYPE));
    EXPECT_TRUE(table.breakBefore("p", "c0"));
    // Replacing an entry does not open the table again for new selectors.
    table.addRule("p", "new", rule);
    EXPECT_TRUE(table.styleEntry("p", "new").isNull());
}
