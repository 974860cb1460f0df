#include <gtest/gtest.h>

#include "FVTextStyle.h"
#include "KXTextForcedStyle.h"
#include "KXTextFullStyleDecoration.h"
#include "KXTextStyleDecoration.h"
#include "KXTextStyleEntry.h"
#include "KXTextStyleHooks.h"
#include "KXTextStyleRegistry.h"
#include "KXViewHooks.h"
#include "StyleTestFolders.h"

namespace {

const KXTextStyleMetrics Metrics(26, 13, 500, 700);

// The base style's options are process-wide; every test starts them from
// their defaults, with the hooks of a run without a device, and puts them
// back afterwards.
class KXTextStyleChainTest : public testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }

    static void reset() {
        FVTextStyle &base = FVTextStyle::instance();
        base.fontFamilyOption.setValue("");
        base.fontSizeOption.setValue(26);
        base.boldOption.setValue(false);
        base.italicOption.setValue(false);
        base.alignmentOption.setValue(4);
        base.lineSpacingPercentOption.setValue(140);
        KXViewHooks::installed().applicationMode = nullptr;
        KXTextStyleHooks::installed() = KXTextStyleHooks();
        ourMode = 1;
        ourHtml = 0;
        ourLineSpacing = 140;
    }
    static void installDevice() {
        KXViewHooks::installed().applicationMode = [] { return ourMode; };
        KXTextStyleHooks::installed().htmlFamilyBookFlag = &ourHtml;
        KXTextStyleHooks::installed().bookLineSpacing = &ourLineSpacing;
    }

    static int ourMode;
    static unsigned char ourHtml;
    static int ourLineSpacing;

    StyleTestFolders folders;
    KXSharedPtr<KXTextStyle> base = FVTextStyle::sharedInstance();
};

int KXTextStyleChainTest::ourMode = 1;
unsigned char KXTextStyleChainTest::ourHtml = 0;
int KXTextStyleChainTest::ourLineSpacing = 140;

KXTextStyleEntry magnified(int magnification) {
    KXTextStyleEntry entry;
    entry.setFontSizeMagnification(static_cast<signed char>(magnification));
    return entry;
}

TEST_F(KXTextStyleChainTest, BaseStyleDefaultsAndOptions) {
    EXPECT_FALSE(base->isDecorated());
    EXPECT_EQ(base->fontFamily(), "");
    EXPECT_EQ(base->fontSize(), 26);
    EXPECT_FALSE(base->bold());
    EXPECT_FALSE(base->italic());
    EXPECT_EQ(base->alignment(), 4);
    EXPECT_DOUBLE_EQ(base->lineSpace(), 1.4);
    EXPECT_EQ(base->colorName(), "");
    EXPECT_TRUE(base->allowHyphenations());
    EXPECT_EQ(base->spaceBefore(Metrics), 0);
    EXPECT_EQ(base->leftIndent(Metrics, true), 0);
    EXPECT_EQ(base->firstLineIndentDelta(Metrics), 0);
    EXPECT_EQ(base->verticalShift(), 0);
    EXPECT_EQ(&FVTextStyle::instance(), base.get());

    FVTextStyle &options = FVTextStyle::instance();
    struct Case {
        int percent;
        double lineSpace;
    } spacings[] = {{140, 1.4}, {100, 1.0}, {180, 1.8}};
    for (const Case &c : spacings) {
        options.lineSpacingPercentOption.setValue(c.percent);
        EXPECT_DOUBLE_EQ(base->lineSpace(), c.lineSpace) << c.percent;
    }
    options.fontSizeOption.setValue(100);
    EXPECT_EQ(base->fontSize(), 72);
    options.fontSizeOption.setValue(2);
    EXPECT_EQ(base->fontSize(), 5);
}

TEST_F(KXTextStyleChainTest, ContentsViewHasFixedSizeAndSpacing) {
    installDevice();
    FVTextStyle::instance().fontSizeOption.setValue(30);
    FVTextStyle::instance().lineSpacingPercentOption.setValue(180);
    const KXTextFullStyleDecoration deco("Title", 4, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0.0, 2);
    const KXSharedPtr<KXTextStyle> title = deco.createDecoratedStyle(base);

    struct Case {
        int mode;
        unsigned char html;
        int size;
        double baseLineSpace;
        double titleLineSpace;
    } cases[] = {
        {4, 0, 24, 2.0, 2.0}, {4, 1, 16, 2.1, 2.1}, // the contents view
        {1, 0, 30, 1.8, 1.4}, {1, 1, 30, 1.8, 1.4}, // the book: BookLineSpacing for decorations
        {2, 1, 30, 1.8, 1.4},
    };
    for (const Case &c : cases) {
        ourMode = c.mode;
        ourHtml = c.html;
        EXPECT_EQ(base->fontSize(), c.size) << c.mode << "/" << int(c.html);
        EXPECT_DOUBLE_EQ(base->lineSpace(), c.baseLineSpace) << c.mode << "/" << int(c.html);
        EXPECT_DOUBLE_EQ(title->lineSpace(), c.titleLineSpace) << c.mode << "/" << int(c.html);
        EXPECT_EQ(title->fontSize(), c.size + 4);
    }
    ourMode = 1;
    ourLineSpacing = 100;
    EXPECT_DOUBLE_EQ(title->lineSpace(), 1.0);
}

// The chain as a table: base size, a decoration's delta between the base
// and a forced style, the forced magnification -> the sizes.
TEST_F(KXTextStyleChainTest, FontSizesThroughTheChain) {
    struct Case {
        int baseSize;
        int delta;
        int magnification;
        int decorated;
        int forced;
    } cases[] = {
        {26, 0, 1, 26, 31},  {26, 0, 2, 26, 37},  {26, 0, -1, 26, 21},  {26, 0, -2, 26, 18},
        {24, 0, 1, 24, 28},  {24, 0, -1, 24, 20}, {26, 4, 1, 30, 31},   {26, 4, 0, 30, 26},
        {26, -6, 0, 20, 26}, {26, 40, 0, 42, 26}, {26, -20, 1, 10, 31}, {100, 0, 0, 72, 72},
        {2, 0, 3, 5, 8},     {72, 16, 1, 88, 86}, {5, 0, -3, 5, 2},
    };
    for (const Case &c : cases) {
        FVTextStyle::instance().fontSizeOption.setValue(c.baseSize);
        const KXTextStyleDecoration deco("Deco", c.delta, 2, 2, 0, 2);
        const KXSharedPtr<KXTextStyle> decorated = deco.createDecoratedStyle(base);
        const KXTextStyleEntry entry = magnified(c.magnification);
        const KXSharedPtr<KXTextStyle> forced(new KXTextForcedStyle(decorated, entry));
        EXPECT_EQ(decorated->fontSize(), c.decorated) << c.baseSize << " " << c.delta;
        EXPECT_EQ(forced->fontSize(), c.forced)
            << c.baseSize << " " << c.delta << " " << c.magnification;
        // Without a magnification the forced style keeps its base's size.
        const KXTextStyleEntry plain;
        const KXTextForcedStyle unmagnified(decorated, plain);
        EXPECT_EQ(unmagnified.fontSize(), c.decorated);
    }
}

TEST_F(KXTextStyleChainTest, PartialDecorationAnswers) {
    FVTextStyle::instance().fontFamilyOption.setValue("Base Sans");
    FVTextStyle::instance().boldOption.setValue(true);
    const KXTextStyleDecoration unset("Unset", 0, 2, 2, 0, 2);
    const KXSharedPtr<KXTextStyle> same = unset.createDecoratedStyle(base);
    EXPECT_TRUE(same->isDecorated());
    EXPECT_EQ(same->fontFamily(), "Base Sans");
    EXPECT_EQ(same->fontSize(), 26);
    EXPECT_TRUE(same->bold());
    EXPECT_FALSE(same->italic());
    EXPECT_EQ(same->colorName(), "");
    EXPECT_EQ(same->verticalShift(), 0);
    EXPECT_EQ(same->alignment(), 4);
    EXPECT_DOUBLE_EQ(same->lineSpace(), 1.4);
    EXPECT_TRUE(same->allowHyphenations());
    EXPECT_EQ(same.staticCast<KXTextDecoratedStyle>()->base(), base);

    KXTextStyleDecoration deco("Link", 3, 0, 1, 5, 0);
    deco.setColorName("internal");
    deco.fontFamilyOption.setValue("Mono");
    const KXSharedPtr<KXTextStyle> link = deco.createDecoratedStyle(base);
    EXPECT_EQ(link->fontFamily(), "Mono");
    EXPECT_EQ(link->fontSize(), 29);
    EXPECT_FALSE(link->bold());
    EXPECT_TRUE(link->italic());
    EXPECT_EQ(link->colorName(), "internal");
    EXPECT_EQ(link->verticalShift(), 5);
    EXPECT_FALSE(link->allowHyphenations());
    // Read at each question: a changed option shows at once.
    deco.fontSizeDeltaOption.setValue(40);
    EXPECT_EQ(link->fontSize(), 26 + 16);
    deco.fontSizeDeltaOption.setValue(-20);
    EXPECT_EQ(link->fontSize(), 26 - 16);
    deco.boldOption.setValue(2);
    EXPECT_TRUE(link->bold());
    // Paragraph values are the base's.
    const KXTextFullStyleDecoration block("Block", 0, 2, 2, 7, 8, 9, 10, 11, 0, 3, 0.0, 2);
    const KXSharedPtr<KXTextStyle> blockStyle = block.createDecoratedStyle(base);
    const KXSharedPtr<KXTextStyle> inner = deco.createDecoratedStyle(blockStyle);
    EXPECT_EQ(inner->spaceBefore(Metrics), 7);
    EXPECT_EQ(inner->spaceAfter(Metrics), 8);
    EXPECT_EQ(inner->leftIndent(Metrics, false), 9);
    EXPECT_EQ(inner->rightIndent(Metrics, false), 10);
    EXPECT_EQ(inner->alignment(), 3);
}

TEST_F(KXTextStyleChainTest, FullDecorationAnswers) {
    const KXTextFullStyleDecoration outer("Outer", 0, 2, 2, 4, 6, 10, 20, 30, 0, 0, 0.0, 2);
    const KXSharedPtr<KXTextStyle> outerStyle = outer.createDecoratedStyle(base);
    EXPECT_EQ(outerStyle->spaceBefore(Metrics), 4);
    EXPECT_EQ(outerStyle->alignment(), 4); // 0 inherits

    const KXTextFullStyleDecoration inner("Inner", 0, 1, 2, -5, 200, 300, -300, 7, 2, 0, 1.5, 1);
    const KXSharedPtr<KXTextStyle> innerStyle = inner.createDecoratedStyle(outerStyle);
    EXPECT_EQ(innerStyle->spaceBefore(Metrics), -5); // replaced, not added
    EXPECT_EQ(innerStyle->spaceAfter(Metrics), 100); // clamped
    EXPECT_EQ(innerStyle->leftIndent(Metrics, false), 310);
    EXPECT_EQ(innerStyle->rightIndent(Metrics, false), -280);
    EXPECT_EQ(innerStyle->leftIndent(Metrics, true), 310); // not swapped
    EXPECT_EQ(innerStyle->firstLineIndentDelta(Metrics), 37);
    EXPECT_EQ(innerStyle->verticalShift(), 2);
    EXPECT_TRUE(innerStyle->bold());
    EXPECT_TRUE(innerStyle->allowHyphenations());
    EXPECT_EQ(inner.lineSpacePercentOption.value(), 150);

    // Centred: no first-line indent, whatever the base and decoration give.
    const KXTextFullStyleDecoration centre("Centre", 0, 2, 2, 0, 0, 0, 0, 50, 0, 3, 0.0, 2);
    const KXSharedPtr<KXTextStyle> centred = centre.createDecoratedStyle(innerStyle);
    EXPECT_EQ(centred->alignment(), 3);
    EXPECT_EQ(centred->firstLineIndentDelta(Metrics), 0);
    EXPECT_EQ(centred->leftIndent(Metrics, false), 310);

    // Sums wrap at 16 bits.
    KXTextStyleEntry wide;
    wide.setLength(KXTextStyleEntry::LENGTH_LEFT_INDENT, 32700, KXTextStyleEntry::SIZE_UNIT_PIXEL);
    const KXSharedPtr<KXTextStyle> forced(new KXTextForcedStyle(base, wide));
    const KXSharedPtr<KXTextStyle> wrapped = outer.createDecoratedStyle(forced);
    EXPECT_EQ(wrapped->leftIndent(Metrics, false), static_cast<std::int16_t>(32710 - 65536));
}

TEST_F(KXTextStyleChainTest, ForcedStyleAnswers) {
    FVTextStyle::instance().fontFamilyOption.setValue("Base Sans");
    const KXTextFullStyleDecoration deco("Para", 0, 2, 2, 3, 4, 5, 6, 7, 1, 1, 0.0, 0);
    const KXSharedPtr<KXTextStyle> para = deco.createDecoratedStyle(base);

    const KXTextStyleEntry empty;
    const KXTextForcedStyle same(para, empty);
    EXPECT_EQ(same.fontFamily(), "Base Sans");
    EXPECT_EQ(same.spaceBefore(Metrics), 3);
    EXPECT_EQ(same.leftIndent(Metrics, false), 5);
    EXPECT_EQ(same.rightIndent(Metrics, true), 6);
    EXPECT_EQ(same.firstLineIndentDelta(Metrics), 7);
    EXPECT_EQ(same.alignment(), 1);
    EXPECT_EQ(same.verticalShift(), 1);
    EXPECT_FALSE(same.allowHyphenations());

    KXTextStyleEntry entry;
    entry.setLength(KXTextStyleEntry::LENGTH_LEFT_INDENT, 10, KXTextStyleEntry::SIZE_UNIT_PIXEL);
    entry.setLength(KXTextStyleEntry::LENGTH_RIGHT_INDENT, 50, KXTextStyleEntry::SIZE_UNIT_EM_100);
    entry.setLength(KXTextStyleEntry::LENGTH_SPACE_BEFORE, 10, KXTextStyleEntry::SIZE_UNIT_PERCENT);
    entry.setLength(KXTextStyleEntry::LENGTH_FIRST_LINE_INDENT_DELTA, 0,
                    KXTextStyleEntry::SIZE_UNIT_PIXEL);
    entry.setAlignmentType(3);
    entry.setFontModifier(KXTextStyleEntry::FONT_MODIFIER_BOLD, true);
    entry.setFontModifier(KXTextStyleEntry::FONT_MODIFIER_ITALIC, false);
    entry.setFontFamily("Book Serif");
    const KXTextForcedStyle forced(para, entry);
    EXPECT_EQ(forced.leftIndent(Metrics, false), 10); // replaced, not added
    EXPECT_EQ(forced.rightIndent(Metrics, false), 13);
    EXPECT_EQ(forced.leftIndent(Metrics, true), 13); // the book's right is the left
    EXPECT_EQ(forced.rightIndent(Metrics, true), 10);
    EXPECT_EQ(forced.spaceBefore(Metrics), 70);
    EXPECT_EQ(forced.spaceAfter(Metrics), 4);
    EXPECT_EQ(forced.firstLineIndentDelta(Metrics), 0);
    EXPECT_EQ(forced.alignment(), 3);
    EXPECT_TRUE(forced.bold());
    EXPECT_FALSE(forced.italic());
    EXPECT_EQ(forced.fontFamily(), "Book Serif");
    KXTextStyleRegistry::instance().useCustomFontsOption.setValue(true);
    EXPECT_EQ(forced.fontFamily(), "Base Sans");
    KXTextStyleRegistry::instance().useCustomFontsOption.setValue(false);
}

} // namespace
