/*
 * Checks the text area in three respects: the controller's state as models come and go, the lookup
 * of elements, tree nodes and paragraphs at a point, and the measuring of elements by
 * KXTextArea::Style. The lookup tests fill the area lists by hand and need no model, while the
 * tests that measure a word open a short book first and take the word from a cursor. Expected
 * widths are plain sums, since the paint context gives a character 10 pixels. Words and styles
 * keep what they have measured, so the order of calls inside a test matters.
 */
#include <gtest/gtest.h>

#include <string>

#include "../../core/view/SizedImage.h"
#include "KXTextAreaTestSupport.h"
#include "KXTextElementPool.h"
#include "KXTextImageElement.h"
#include "KXTextSpecialElement.h"

namespace {

// Varies just the rectangle and the two indices, which are what the point lookups compare and
// report. The style pointer stays null, so these areas suit tests that never ask for the style.
KXTextElementArea wordArea(int xStart, int xEnd, int yStart, int yEnd, int paragraph, int element) {
    return KXTextElementArea(xStart, xEnd, yStart, yEnd, paragraph, element, 0, 1, false,
                             KXSharedPtr<KXTextStyle>(), KXTextElement::WORD_ELEMENT, 0);
}

} // namespace

TEST(KXTextAreaTest, ANewAreaIsEmpty) {
    FixedWidthPaintContext context;
    TestAreaProperties properties;
    KXTextAreaController area(context, properties);
    EXPECT_EQ(area.width, 0);
    EXPECT_EQ(area.height, 0);
    EXPECT_TRUE(area.model.isNull());
    EXPECT_TRUE(area.startCursor.isNull());
    EXPECT_TRUE(area.endCursor.isNull());
    EXPECT_FALSE(area.isRightToLeft());
    EXPECT_FALSE(area.hasSelectionModel());
    EXPECT_EQ(area.paintState, KXTextAreaController::NoPage);
    // With no page laid out the lookups answer -1 or null, which callers have to expect.
    EXPECT_EQ(area.paragraphAt(1, 1, false), -1);
    EXPECT_EQ(area.elementAreaAt(1, 1, false), nullptr);
    EXPECT_EQ(area.treeNodeAreaAt(1, 1, false), nullptr);
    // The selection model is made on first request and then kept: hasSelectionModel() is false
    // above this line and true below it, and both calls give the same object. The order of these
    // checks is therefore part of the test.
    EXPECT_EQ(&area.selectionModel(), &area.selectionModel());
    EXPECT_TRUE(area.hasSelectionModel());
}

TEST(KXTextAreaTest, ARightToLeftModelIsDrawnMirroredUntilAnotherModelComes) {
    AreaFixture hebrew("he");
    hebrew.book.paragraph("\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D");
    AreaFixture english("en");
    english.book.paragraph("hello");
    AreaFixture empty("en");

    KXTextAreaController &area = hebrew.area;
    hebrew.open();
    EXPECT_TRUE(area.isRightToLeft());
    EXPECT_EQ(&area.drawingContext(), area.mirroredContext.get());
    // Mirroring maps x to width - 1 - x. The context is 600 wide, so 0 becomes 599 and 599 becomes
    // 0.
    EXPECT_EQ(area.realX(0), 599);
    EXPECT_EQ(area.realX(599), 0);
    // Opening fixes just the start of the page, at paragraph 0. The end is not known yet, hence
    // this state together with a null end cursor.
    EXPECT_EQ(area.paintState, KXTextAreaController::StartKnown);
    EXPECT_EQ(area.startCursor.paragraphIndex(), 0);
    EXPECT_TRUE(area.endCursor.isNull());

    // A model without paragraphs is dropped; the mirror stays.
    area.setModel(empty.book.model.bookTextModel());
    EXPECT_TRUE(area.model.isNull());
    EXPECT_TRUE(area.isRightToLeft());
    EXPECT_EQ(area.paintState, KXTextAreaController::NoPage);

    // The direction follows the new model, so drawing goes straight to the plain context again and
    // realX() returns its argument.
    area.setModel(english.book.model.bookTextModel());
    EXPECT_FALSE(area.isRightToLeft());
    EXPECT_EQ(&area.drawingContext(), &hebrew.context);
    EXPECT_EQ(area.realX(7), 7);
    area.setModel(KXSharedPtr<KXTextModel>());
    EXPECT_TRUE(area.model.isNull());
}

TEST(KXTextAreaTest, ClearKeepsTheModel) {
    AreaFixture fixture;
    fixture.book.paragraph("hello world");
    fixture.open();
    KXTextAreaController &area = fixture.area;
    area.preparePage();
    // The two area lists are filled by hand, so that clear() has entries to remove from them as
    // well as from the laid out lines.
    area.elementAreas.push_back(wordArea(0, 9, 0, 9, 0, 0));
    area.treeNodeAreas.push_back(KXTextTreeNodeArea(0, 9, 0, 9, 0));
    area.clear();
    EXPECT_FALSE(area.model.isNull());
    EXPECT_TRUE(area.startCursor.isNull());
    EXPECT_TRUE(area.lineInfos.empty());
    EXPECT_TRUE(area.elementAreas.empty());
    EXPECT_TRUE(area.treeNodeAreas.empty());
    EXPECT_EQ(area.paintState, KXTextAreaController::NoPage);
}

TEST(KXTextAreaTest, ElementAreasAreFoundWithTheirEdgesAndInListOrder) {
    FixedWidthPaintContext context;
    TestAreaProperties properties;
    KXTextArea area(context, properties);
    // With offsets set, an absolute point has them subtracted before the lookup: absolute (110,
    // 50) is relative (10, 0). Each case is asked both ways and must give the same area.
    area.hOffset = 100;
    area.vOffset = 50;
    // The two areas overlap from x 15 to 19. At (17, 5) both match and element 0 is expected,
    // because the first match in the list wins.
    area.elementAreas = {wordArea(10, 19, 0, 24, 0, 0), wordArea(15, 30, 0, 24, 0, 1)};
    area.treeNodeAreas = {KXTextTreeNodeArea(0, 8, 0, 20, 4)};
    const struct {
        int x;
        int y;
        int element; // -1: none
    } cases[] = {
        {10, 0, 0}, {19, 24, 0}, {9, 10, -1}, {10, 25, -1}, {17, 5, 0}, {30, 24, 1}, {31, 5, -1},
    };
    for (const auto &c : cases) {
        const KXTextElementArea *relative = area.elementAreaAt(c.x, c.y, false);
        const KXTextElementArea *absolute = area.elementAreaAt(c.x + 100, c.y + 50, true);
        EXPECT_EQ(relative, absolute) << c.x << "," << c.y;
        EXPECT_EQ(relative == nullptr ? -1 : relative->ElementIndex, c.element)
            << c.x << "," << c.y;
    }
    // Relative (8, 20) is the far corner of the node's rectangle and still belongs to it; x 9 is
    // already outside.
    ASSERT_NE(area.treeNodeAreaAt(108, 70, true), nullptr);
    EXPECT_EQ(area.treeNodeAreaAt(8, 20, false)->ParagraphIndex, 4);
    EXPECT_EQ(area.treeNodeAreaAt(9, 20, false), nullptr);
}

TEST(KXTextAreaTest, ParagraphAtFindsTheTextAroundAPoint) {
    FixedWidthPaintContext context;
    TestAreaProperties properties;
    KXTextArea area(context, properties);
    area.hOffset = 7;
    area.vOffset = 3;
    // Paragraph 0 over one and a half lines, paragraph 1 from x 40 of the
    // second line, indented.
    area.elementAreas = {
        wordArea(0, 19, 0, 24, 0, 0),   wordArea(25, 44, 0, 24, 0, 2),
        wordArea(0, 14, 25, 49, 0, 4),  wordArea(40, 59, 25, 49, 1, 0),
        wordArea(65, 90, 25, 49, 1, 2),
    };
    // A point in a gap belongs to a paragraph when the areas on both sides of it on that line do.
    // At (62, 30) the neighbours end at 59 and start at 65, both in paragraph 1. At (30, 30) they
    // are of paragraphs 0 and 1, so the answer is -1.
    const struct {
        int x;
        int y;
        int paragraph;
    } cases[] = {
        {5, 5, 0},     // on a word
        {22, 10, 0},   // between two words of a line
        {30, 30, -1},  // between the paragraphs
        {62, 30, 1},   // between two words of paragraph 1
        {-3, 30, -1},  // left of the second line's first word
        {10, 200, -1}, // below the last line
        {70, 40, 1},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(area.paragraphAt(c.x, c.y, false), c.paragraph) << c.x << "," << c.y;
        EXPECT_EQ(area.paragraphAt(c.x + 7, c.y + 3, true), c.paragraph) << c.x << "," << c.y;
    }
}

TEST(KXTextAreaTest, StyleMeasuresWordsOnceAndPiecesWithTheirHyphen) {
    AreaFixture fixture;
    fixture.book.paragraph("abcdef");
    fixture.open();
    const KXTextCursor cursor = fixture.cursorAt(0);
    const KXTextWord &word = static_cast<const KXTextWord &>(*cursor.element());
    KXTextArea::Style style(fixture.area, fixture.properties.baseStyle());
    // A width of -1 marks a word not measured yet. Measuring the whole word stores 60 in the word
    // itself, while the pieces measured below are computed apart from it.
    EXPECT_EQ(word.width(), -1);
    EXPECT_EQ(style.wordWidth(word, 0, -1, true), 60);
    EXPECT_EQ(word.width(), 60);
    // The arguments are start, length and whether a hyphen is added, with length -1 for the rest
    // of the word. Three letters and a hyphen make 40, four letters without one also 40, two
    // letters and a hyphen 30. The whole word above got no hyphen although the flag was set.
    EXPECT_EQ(style.wordWidth(word, 0, 3, true), 40);
    EXPECT_EQ(style.wordWidth(word, 2, -1, false), 40);
    EXPECT_EQ(style.wordWidth(word, 4, 2, true), 30);
    const KXTextStyleMetrics metrics(0, 0, 200, 100);
    EXPECT_EQ(style.elementWidth(word, 1, metrics), 50);
    EXPECT_EQ(style.elementDescent(word), 5);
}

TEST(KXTextAreaTest, HeightsFollowTheLineSpacing) {
    // A word's height is the font size times the spacing, cut to whole pixels, plus the shift: 26
    // * 1.4 = 36.4 gives 36, and 38 with a shift of 2. An image adds the extra spacing to its own
    // height, 26 * 0.4 = 10.4 giving 10, but no less than 3 in these cases, and ignores the shift.
    const struct {
        double spacing;
        int shift;
        int word;
        int image;
    } cases[] = {
        {1.4, 0, 36, 50 + 10},
        {1.4, 2, 38, 50 + 10},
        {1.0, 0, 26, 50 + 3},
        {0.8, 0, 20, 50 + 3},
    };
    for (const auto &c : cases) {
        AreaFixture fixture;
        fixture.properties.base().size = 26;
        fixture.properties.base().spacing = c.spacing;
        fixture.properties.base().shift = c.shift;
        fixture.book.paragraph("abc");
        fixture.open();
        const KXTextElement &word = *fixture.cursorAt(0).element();
        KXTextArea::Style style(fixture.area, fixture.properties.baseStyle());
        const KXTextStyleMetrics metrics(26, 13, 200, 100);
        EXPECT_EQ(style.elementHeight(word, metrics), c.word) << c.spacing;
        const KXTextImageElement image("i", KXSharedPtr<KXImageData>(new SizedImage(40, 50)));
        EXPECT_EQ(style.elementHeight(image, metrics), c.image) << c.spacing;
        EXPECT_EQ(style.elementWidth(image, 0, metrics), 40);
        EXPECT_EQ(style.elementDescent(image), 0);
    }
}

TEST(KXTextAreaTest, SpecialElementsAreWiderThanAnyLine) {
    AreaFixture fixture;
    fixture.properties.base().left = -10;
    fixture.properties.base().right = 20;
    fixture.properties.base().firstLine = 5;
    fixture.properties.base().before = 4;
    fixture.properties.base().after = 6;
    KXTextArea::Style style(fixture.area, fixture.properties.baseStyle());
    const KXTextStyleMetrics metrics(0, 0, 200, 100);
    KXTextElementPool &pool = KXTextElementPool::instance();
    // The heights are negative and crosswise: the element before a paragraph takes back the space
    // after (6), the one after it the space before (4). An empty line is as high as a line of
    // text.
    const struct {
        const KXTextElement *element;
        int height;
    } cases[] = {
        {pool.beforeParagraphElement(), -6},
        {pool.afterParagraphElement(), -4},
        {pool.emptyLineElement(), 20},
    };
    for (const auto &c : cases) {
        // The indents count by their size, so the left indent of -10 adds 10. The final 1 makes
        // the element wider than the full width of 200 whatever the indents are.
        EXPECT_EQ(style.elementWidth(*c.element, 0, metrics), 200 + 10 + 20 + 5 + 1);
        EXPECT_EQ(style.elementHeight(*c.element, metrics), c.height);
    }
    EXPECT_EQ(style.elementWidth(*pool.hSpaceElement(), 0, metrics), 0);
}

TEST(KXTextAreaTest, BidiLevelsNeverGoUnderTheBase) {
    for (const std::string language : {"en", "he"}) {
        AreaFixture fixture(language);
        // A Hebrew book's text is Hebrew: its letters make the page run
        // right to left.
        fixture.book.paragraph(language == "he" ? "\xD7\xA9" : "x");
        fixture.open();
        const unsigned char base = language == "he" ? 1 : 0;
        KXTextArea::Style style(fixture.area, fixture.properties.baseStyle());
        EXPECT_EQ(style.bidiLevel, base);
        // At the base level lowering does nothing. Below, two raises and one lowering leave
        // exactly one level above the base, which shows that the ignored call was not remembered.
        style.lowerBidiLevel();
        EXPECT_EQ(style.bidiLevel, base);
        style.raiseBidiLevel();
        style.raiseBidiLevel();
        style.lowerBidiLevel();
        EXPECT_EQ(style.bidiLevel, base + 1);
    }
}

TEST(KXTextAreaTest, ChangingToTheSameStyleKeepsTheWordHeight) {
    AreaFixture fixture;
    fixture.book.paragraph("abc");
    fixture.open();
    const KXTextElement &word = *fixture.cursorAt(0).element();
    KXTextArea::Style style(fixture.area, fixture.properties.baseStyle());
    const KXTextStyleMetrics metrics;
    EXPECT_EQ(style.elementHeight(word, metrics), 20);
    // The same object: the cached height stays although the font answers
    // differently now.
    fixture.context.fontSize = 30;
    style.changeTextStyle(style.textStyle(), 0);
    // The context now answers 30 whatever the call above did to the font, so a height of 20 can
    // come from the cached value alone.
    fixture.context.fontSize = 30;
    EXPECT_EQ(style.elementHeight(word, metrics), 20);
    // A different style object drops the cached height, and the word is measured again with the
    // new size.
    KXSharedPtr<KXTextStyle> other(new TestTextStyle());
    static_cast<TestTextStyle &>(*other).size = 30;
    style.changeTextStyle(other, 0);
    EXPECT_EQ(fixture.context.fontSize, 30);
    EXPECT_EQ(style.elementHeight(word, metrics), 30);
}
