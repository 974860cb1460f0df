/*
 * Checks what the style registry makes of a styles.xml file. The registry reads the file when
 * instance() builds it, so a test writes the file before that call and deletes the instance before
 * it uses another file. Decorations are looked up by a kind of one byte, and attributes from the
 * file end up as values of their options. The store behind these options outlives a deleted
 * registry and carries values over to the next one.
 */
#include <gtest/gtest.h>

#include <string>

#include "KXTextFullStyleDecoration.h"
#include "KXTextStyleDecoration.h"
#include "KXTextStyleRegistry.h"
#include "StyleTestFolders.h"

namespace {

std::string stylesXml(const std::string &body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<styles>\n" + body + "</styles>\n";
}

// Null both for a kind without a decoration and for a partial one. The cast is made only after the
// decoration itself says that it is full.
const KXTextFullStyleDecoration *full(std::uint8_t kind) {
    const KXTextStyleDecoration *deco = KXTextStyleRegistry::instance().decoration(kind);
    return deco != nullptr && deco->isFullDecoration()
               ? static_cast<const KXTextFullStyleDecoration *>(deco)
               : nullptr;
}

class KXTextStyleRegistryTest : public testing::Test {
protected:
    StyleTestFolders folders;
};

TEST_F(KXTextStyleRegistryTest, ReadsIdsAndNames) {
    folders.writeStyles(stylesXml("<style id=\"300\" name=\"Wrapped\"/>\n"
                                  "<style id=\"abc\" name=\"NoDigits\"/>\n"
                                  "<style id=\"-1\" name=\"Minus\"/>\n"
                                  "<style id=\"7x\" name=\"Lead\"/>\n"
                                  // Too many digits wrap instead of overflowing.
                                  "<style id=\"4294967338\" name=\"Huge\"/>\n"
                                  "<style name=\"NoId\"/>\n"
                                  "<style id=\"9\"/>\n"
                                  "<group><style id=\"12\" name=\"Nested\"/></group>\n"
                                  "<Style id=\"13\" name=\"Case\"/>\n"));
    KXTextStyleRegistry &registry = KXTextStyleRegistry::instance();
    // The id is cut to one byte: 300 - 256 = 44, -1 becomes 255, and 4294967338 is 2^32 + 42,
    // which leaves 42. Reading stops at the first character that is no digit, so "7x" is 7 and
    // "abc" is 0. A style without a name is dropped (9), one inside another element is found (12),
    // and the tag's case counts (13).
    struct Case {
        int kind;
        const char *name; // null: no decoration
    } cases[] = {{44, "Wrapped"}, {0, "NoDigits"}, {255, "Minus"}, {7, "Lead"}, {42, "Huge"},
                 {9, nullptr},    {12, "Nested"},  {13, nullptr},  {1, nullptr}};
    for (const Case &c : cases) {
        const KXTextStyleDecoration *deco = registry.decoration(static_cast<std::uint8_t>(c.kind));
        if (c.name == nullptr) {
            EXPECT_EQ(deco, nullptr) << c.kind;
        } else {
            ASSERT_NE(deco, nullptr) << c.kind;
            EXPECT_EQ(deco->name(), c.name);
            EXPECT_TRUE(deco->isFullDecoration());
        }
    }
}

TEST_F(KXTextStyleRegistryTest, ReadsAttributesAsTheFileFormatSpellsThem) {
    folders.writeStyles(stylesXml(
        "<style id=\"1\" name=\"A\" alignment=\"right\" bold=\"TRUE\" italic=\"1\"/>\n"
        "<style id=\"2\" name=\"B\" alignment=\"rigth\" bold=\"true\" italic=\"true\""
        " fontSizeDelta=\"20\" vShift=\"-3\" allowHyphenations=\"false\"/>\n"
        "<style id=\"3\" name=\"C\" alignment=\"linestart\" lineSpacingPercent=\"150\""
        " spaceBefore=\"200\" spaceAfter=\"-20\" leftIndent=\"12\" rightIndent=\"400\""
        " firstLineIndentDelta=\"-5\"/>\n"
        "<style id=\"4\" name=\"D\" lineSpacingPercent=\"0\" alignment=\"center\"/>\n"
        "<style id=\"5\" name=\"E\" lineSpacingPercent=\"-1\" alignment=\"justify\"/>\n"
        "<style id=\"6\" name=\"F\" partial=\"true\" hyperlink=\"internal\" fontSizeDelta=\"-3\""
        " spaceBefore=\"9\"/>\n"
        "<style id=\"8\" name=\"G\" partial=\"TRUE\" alignment=\"left\"/>\n"));

    const KXTextFullStyleDecoration *a = full(1);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->alignmentOption.value(), 0); // "right" is not a word of the format
    EXPECT_EQ(a->boldOption.value(), 0);      // anything but "true" is false, not unset
    EXPECT_EQ(a->italicOption.value(), 0);
    // Without the attribute the value is 2, which keeps unset apart from false (0).
    EXPECT_EQ(a->allowHyphenationsOption.value(), 2);
    EXPECT_EQ(a->fontSizeDeltaOption.value(), 0);
    EXPECT_EQ(a->lineSpaceOption.value(), 0.0);
    EXPECT_EQ(a->lineSpacePercentOption.value(), -1);
    EXPECT_EQ(a->colorName(), "");

    const KXTextFullStyleDecoration *b = full(2);
    ASSERT_NE(b, nullptr);
    // The format spells this word "rigth". With the usual spelling style B would get 0 here, as
    // style A does.
    EXPECT_EQ(b->alignmentOption.value(), 2);
    EXPECT_EQ(b->boldOption.value(), 1);
    EXPECT_EQ(b->italicOption.value(), 1);
    EXPECT_EQ(b->fontSizeDeltaOption.value(), 16);
    EXPECT_EQ(b->verticalShiftOption.value(), -3);
    EXPECT_EQ(b->allowHyphenationsOption.value(), 0);

    const KXTextFullStyleDecoration *c = full(3);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->alignmentOption.value(), 5);
    // One percentage sets two options: 150 / 100 = 1.5 as a factor, and 150 as it stands.
    EXPECT_DOUBLE_EQ(c->lineSpaceOption.value(), 1.5);
    EXPECT_EQ(c->lineSpacePercentOption.value(), 150);
    // Values outside a range move to its nearer end: 200 to 100, -20 to -10 and 400 to 300, like
    // the size delta of 20 that became 16 above. The indents 12 and -5 stay as they are.
    EXPECT_EQ(c->spaceBeforeOption.value(), 100);
    EXPECT_EQ(c->spaceAfterOption.value(), -10);
    EXPECT_EQ(c->leftIndentOption.value(), 12);
    EXPECT_EQ(c->rightIndentOption.value(), 300);
    EXPECT_EQ(c->firstLineIndentDeltaOption.value(), -5);

    // Neither 0 nor -1 is taken as a percentage: both options keep their unset values.
    for (int kind : {4, 5}) {
        const KXTextFullStyleDecoration *d = full(static_cast<std::uint8_t>(kind));
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->lineSpaceOption.value(), 0.0) << kind;
        EXPECT_EQ(d->lineSpacePercentOption.value(), -1) << kind;
    }
    EXPECT_EQ(full(4)->alignmentOption.value(), 3);
    EXPECT_EQ(full(5)->alignmentOption.value(), 4);

    // Asked for directly, because full() gives null for a partial decoration.
    const KXTextStyleDecoration *f = KXTextStyleRegistry::instance().decoration(6);
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->isFullDecoration());
    EXPECT_EQ(f->colorName(), "internal");
    EXPECT_EQ(f->fontSizeDeltaOption.value(), -3);
    // Only exactly "true" makes a partial decoration.
    EXPECT_NE(full(8), nullptr);
    EXPECT_EQ(full(8)->alignmentOption.value(), 1);
}

TEST_F(KXTextStyleRegistryTest, FirstStyleOfAKindWinsButEveryFamilyIsStored) {
    folders.writeStyles(stylesXml("<style id=\"21\" name=\"Code\" family=\"Serif\"/>\n"
                                  "<style id=\"21\" name=\"Other\" family=\"Mono\"/>\n"));
    // Both styles have kind 21 and the second is not kept, yet its family is still written. Stored
    // names begin with the style's name, so the two do not overwrite each other.
    const KXTextStyleDecoration *deco = KXTextStyleRegistry::instance().decoration(21);
    ASSERT_NE(deco, nullptr);
    EXPECT_EQ(deco->name(), "Code");
    EXPECT_EQ(deco->fontFamilyOption.value(), "Serif");
    EXPECT_EQ(folders.stored("Style", "Code:fontFamily"), "Serif");
    EXPECT_EQ(folders.stored("Style", "Other:fontFamily"), "Mono");
}

TEST_F(KXTextStyleRegistryTest, MissingEmptyOrBrokenFilesLeaveWhatWasRead) {
    // No file at all.
    EXPECT_EQ(KXTextStyleRegistry::instance().decoration(0), nullptr);
    // The lookup above has already built a registry without a file. It has to go, or the next
    // instance() would return it and the new file would not be read.
    KXTextStyleRegistry::deleteInstance();
    KXTextStyleRegistry::deleteInstance(); // nothing to delete: nothing happens

    folders.writeStyles(stylesXml("<other id=\"1\" name=\"X\"/>\n"));
    // The counter is an int: a one-byte counter would go from 255 back to 0 and the loop would not
    // end.
    for (int kind = 0; kind < 256; ++kind) {
        EXPECT_EQ(KXTextStyleRegistry::instance().decoration(static_cast<std::uint8_t>(kind)),
                  nullptr);
    }
    KXTextStyleRegistry::deleteInstance();

    // A parse error keeps the styles before it.
    folders.writeStyles("<styles><style id=\"1\" name=\"Before\"/><broken <style id=\"2\" "
                        "name=\"After\"/></styles>");
    // A '<' inside a tag is not well-formed XML, so parsing fails between the two styles.
    EXPECT_NE(KXTextStyleRegistry::instance().decoration(1), nullptr);
    EXPECT_EQ(KXTextStyleRegistry::instance().decoration(2), nullptr);
}

TEST_F(KXTextStyleRegistryTest, RebuildReadsTheFileAgainAndKeepsUserValues) {
    folders.writeStyles(stylesXml("<style id=\"31\" name=\"Header 1\" fontSizeDelta=\"8\"/>\n"));
    KXTextStyleDecoration *deco = KXTextStyleRegistry::instance().decoration(31);
    ASSERT_NE(deco, nullptr);
    // 3 differs from the 8 in the file, so the value found after the rebuild tells where it came
    // from.
    deco->fontSizeDeltaOption.setValue(3);
    KXTextStyleRegistry::instance().autoHyphenationOption.setValue(false);
    KXTextStyleRegistry::deleteInstance();

    folders.writeStyles(stylesXml("<style id=\"31\" name=\"Header 1\" fontSizeDelta=\"8\"/>\n"
                                  "<style id=\"32\" name=\"Header 2\"/>\n"));
    // Kind 32 shows that the new file was read, kind 31 that a stored value comes before the one
    // in the file.
    KXTextStyleRegistry &registry = KXTextStyleRegistry::instance();
    ASSERT_NE(registry.decoration(31), nullptr);
    EXPECT_EQ(registry.decoration(31)->fontSizeDeltaOption.value(), 3);
    EXPECT_NE(registry.decoration(32), nullptr);
    EXPECT_FALSE(registry.autoHyphenationOption.value());
    EXPECT_FALSE(registry.useCustomFontsOption.value());
}

} // namespace
