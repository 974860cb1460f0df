/*
 * Lays out single lines and checks their indent, width, end and flags. Most tests set the style
 * values, fill a book, open the fixture and ask fixture.line() for the line at a given paragraph,
 * element and character; feeding a line's end back in gives the next one. Others call layOutLine()
 * with a style and an end of their own, to see what is cached and where the style is left.
 * Expected widths include the indent, so a first line starts at 40.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KXTextAreaTestSupport.h"
#include "KXTextStyleEntry.h"
#include "KXTextTreeModel.h"
#include "KXTextTreeParagraph.h"

// Lines of the line builder, measured on a surface where a character is 10
// pixels, a space 5 and a line 20 + 5 high. A paragraph's first line is
// indented by 40 unless its style asks for more.

TEST(KXTextAreaLayoutTest, FirstLineIndentIsFortyOrTheStyleDelta) {
    // The first line gets the larger of 40 and left + delta: 10 + 45 = 55 wins, while 0 + 20, 10 +
    // 20 and 0 - 30 all give 40. Later lines get left alone.
    const struct {
        std::int16_t left;
        std::int16_t delta;
        int first;
        int next;
    } cases[] = {
        {0, 20, 40, 0},
        {10, 20, 40, 10},
        {10, 45, 55, 10},
        {0, -30, 40, 0},
    };
    for (const auto &c : cases) {
        AreaFixture fixture("en", 100);
        fixture.properties.base().left = c.left;
        fixture.properties.base().firstLine = c.delta;
        fixture.book.paragraph("aaaa bbbb cccc dddd");
        fixture.open();
        const KXSharedPtr<KXTextLineInfo> first = fixture.line(0);
        EXPECT_EQ(first->leftIndent, c.first) << c.delta;
        EXPECT_FALSE(first->end.isEndOfParagraph());
        // Starts at the first line's end and not at the paragraph's beginning, so neither the 40
        // nor the delta applies.
        const KXSharedPtr<KXTextLineInfo> second =
            fixture.line(0, first->end.elementIndex(), first->end.charIndex());
        EXPECT_EQ(second->leftIndent, c.next) << c.delta;
    }
}

TEST(KXTextAreaLayoutTest, SpacesCountOnlyBetweenWords) {
    const struct {
        std::string text;
        int width;
        int spaces;
    } cases[] = {
        {"ab cd ef", 40 + 60 + 10, 2},
        // A trailing space is neither measured nor counted.
        {"ab cd ", 40 + 40 + 5, 1},
        // Nor is one before the first word.
        {" ab", 40 + 20, 0},
        {"ab", 40 + 20, 0},
    };
    for (const auto &c : cases) {
        AreaFixture fixture;
        fixture.book.paragraph(c.text);
        fixture.open();
        const KXSharedPtr<KXTextLineInfo> line = fixture.line(0);
        EXPECT_EQ(line->width, c.width) << c.text;
        EXPECT_EQ(line->spaceCounter, c.spaces) << c.text;
        EXPECT_TRUE(line->end.isEndOfParagraph()) << c.text;
        EXPECT_TRUE(line->isVisible) << c.text;
        EXPECT_EQ(line->height, 20) << c.text;
        // The descent is kept apart from the height: 20 and 5, not 25 and 5.
        EXPECT_EQ(line->descent, 5) << c.text;
    }
}

TEST(KXTextAreaLayoutTest, AWordThatDoesNotFitMovesToTheNextLineWithoutItsSpace) {
    AreaFixture fixture("en", 100);
    fixture.book.paragraph("aaaa bbbb cccc");
    fixture.open();
    const KXSharedPtr<KXTextLineInfo> first = fixture.line(0);
    EXPECT_EQ(lineText(*first), "aaaa");
    // 40 of indent and 40 of text. The next word would need 5 + 40 more, which makes 125 on an
    // area of 100.
    EXPECT_EQ(first->width, 80);
    EXPECT_EQ(first->spaceCounter, 0);
    // The space before the word begins the next line, where it takes no
    // room.
    EXPECT_EQ(first->end.elementIndex(), 1);
    const KXSharedPtr<KXTextLineInfo> second = fixture.line(0, 1);
    EXPECT_EQ(lineText(*second), " bbbb cccc");
    EXPECT_EQ(second->leftIndent, 0);
    // No indent and nothing for the leading space: 40 + 5 + 40. Only the space between the two
    // words is counted.
    EXPECT_EQ(second->width, 85);
    EXPECT_EQ(second->spaceCounter, 1);
    EXPECT_TRUE(second->end.isEndOfParagraph());
}

TEST(KXTextAreaLayoutTest, WordsThatFillTheAreaExactlyStayOnTheirLine) {
    // On a 100-pixel area the first line has 60 pixels after its indent.
    const struct {
        const char *text;
        // The expected lines joined by a bar. A space after a bar is the one that begins the line;
        // it belongs to the text but takes no width.
        const char *lines;
    } cases[] = {
        {"a bb cc dd", "a bb cc| dd"},
        {"a bb ccc dd", "a bb| ccc dd"},
        {"xxxxxx aaa bbb ccc ddd", "xxxxxx| aaa bbb ccc| ddd"},
        {"xxxxxx aaa bbb cccc ddd", "xxxxxx| aaa bbb| cccc ddd"},
    };
    // 'a bb cc' is 50 + 2 * 5 = 60 and just fits after the indent, while 'a bb ccc' is 70 and does
    // not. On later lines 'aaa bbb ccc' is 90 + 10 = 100 and fits; one more letter moves the last
    // word down.
    for (const auto &c : cases) {
        AreaFixture fixture("en", 100);
        fixture.book.paragraph(c.text);
        fixture.open();
        std::string lines;
        int element = 0;
        int charIndex = 0;
        // Limits the walk in case a line ends where it started and the paragraph's end is never
        // reached.
        for (int count = 0; count < 10; ++count) {
            const KXSharedPtr<KXTextLineInfo> line = fixture.line(0, element, charIndex);
            EXPECT_LE(line->width, 100) << c.text;
            lines += (lines.empty() ? "" : "|") + lineText(*line);
            if (line->end.isEndOfParagraph()) {
                break;
            }
            element = line->end.elementIndex();
            charIndex = line->end.charIndex();
        }
        EXPECT_EQ(lines, c.lines) << c.text;
    }
}

TEST(KXTextAreaLayoutTest, AWordWiderThanTheAreaStaysWholeWithoutHyphenation) {
    AreaFixture fixture("en", 100);
    fixture.book.paragraph("hyphenation word");
    fixture.open();
    const KXSharedPtr<KXTextLineInfo> line = fixture.line(0);
    EXPECT_EQ(lineText(*line), "hyphenation");
    EXPECT_EQ(line->width, 40 + 110);
    // The line ends after the word, at the space, even though it is 150 wide on 100 pixels. A word
    // that fits nowhere has to be accepted, or the layout would make no progress.
    EXPECT_EQ(line->end.elementIndex(), 1);
    EXPECT_EQ(line->end.charIndex(), 0);
}

TEST(KXTextAreaLayoutTest, HyphenationCutsAtTheRightmostPointThatFits) {
    // en: hy-phen-ation.
    const struct {
        int width;
        std::string first;
        std::string rest;
        int end;
    } cases[] = {
        {100, "hy", "phenation", 2},
        {120, "hyphen", "ation", 6},
    };
    // After the indent, 100 leaves 60 pixels: 'hy' with its hyphen takes 30, 'hyphen' with one
    // takes 70. On 120 there are 80, so the later point fits, but the whole word with 110 does
    // not.
    for (const auto &c : cases) {
        AreaFixture fixture("en", c.width);
        StagedHyphenation patterns("en");
        fixture.book.paragraph("hyphenation");
        fixture.open();
        const KXSharedPtr<KXTextLineInfo> first = fixture.line(0);
        EXPECT_EQ(lineText(*first), c.first) << c.width;
        EXPECT_EQ(first->end.elementIndex(), 0);
        EXPECT_EQ(first->end.charIndex(), c.end);
        // Measured with the hyphen sign.
        EXPECT_EQ(first->width, 40 + (c.end + 1) * 10);
        // Begins inside the word, at the character where the first line was cut. It is no first
        // line, so it has no indent.
        const KXSharedPtr<KXTextLineInfo> second = fixture.line(0, 0, c.end);
        EXPECT_EQ(lineText(*second), c.rest);
        EXPECT_TRUE(second->end.isEndOfParagraph());
    }
}

TEST(KXTextAreaLayoutTest, AWordThatCannotBeCutToFitIsPlacedWholeAndEndsTheLineAfterIt) {
    // 60 leaves 20 pixels after the indent, and even 'hy' with its hyphen needs 30, so no cut
    // fits.
    AreaFixture fixture("en", 60);
    StagedHyphenation patterns("en");
    fixture.book.paragraph("hyphenation is");
    fixture.open();
    const KXSharedPtr<KXTextLineInfo> line = fixture.line(0);
    EXPECT_EQ(lineText(*line), "hyphenation");
    // After the word, not at its last character: painting takes a line
    // that ends inside a word for a broken one and adds a hyphen.
    EXPECT_EQ(line->end.elementIndex(), 1);
    EXPECT_EQ(line->end.charIndex(), 0);
    EXPECT_EQ(line->width, 40 + 110);
}

TEST(KXTextAreaLayoutTest, ShortWordsAreNotHyphenatedAfterOtherText) {
    AreaFixture fixture("en", 95);
    StagedHyphenation patterns("en");
    fixture.book.paragraph("aaaa hyphenation");
    fixture.open();
    // 80 + 5 taken, 10 left: two space widths or less, so no try.
    const KXSharedPtr<KXTextLineInfo> line = fixture.line(0);
    EXPECT_EQ(lineText(*line), "aaaa");
    EXPECT_EQ(line->end.elementIndex(), 1);
}

TEST(KXTextAreaLayoutTest, SpaceBeforeAndAfterGoToTheFirstAndLastLines) {
    AreaFixture fixture("en", 100);
    fixture.properties.base().before = 7;
    fixture.properties.base().after = 9;
    fixture.book.paragraph("aaaa bbbb cccc");
    fixture.open();
    const KXSharedPtr<KXTextLineInfo> first = fixture.line(0);
    // Space before is part of the first line's height, 20 + 7. Space after stays in a field of its
    // own on the last line, so 9 does not show up in that height of 20.
    EXPECT_EQ(first->height, 27);
    EXPECT_EQ(first->vSpaceAfter, 0);
    // The paragraph has two lines, since 'bbbb cccc' takes 85 of 100 pixels, so this one is the
    // last.
    const KXSharedPtr<KXTextLineInfo> last = fixture.line(0, first->end.elementIndex());
    EXPECT_EQ(last->height, 20);
    EXPECT_EQ(last->vSpaceAfter, 9);
}

TEST(KXTextAreaLayoutTest, LinesAreCachedByStartUnlessCutShortByTheLimit) {
    AreaFixture fixture("en", 100);
    fixture.book.paragraph("aaaa bbbb cccc dddd eeee");
    fixture.open();
    const KXSharedPtr<KXTextLineInfo> first = fixture.line(0);
    // Equality of pointers: the second request returns the stored line.
    EXPECT_EQ(fixture.line(0), first);
    EXPECT_EQ(fixture.area.lineInfoCache.size(), 1u);

    // A line limited by an end inside the paragraph and stopped by it.
    const KXTextCursor second = first->end;
    // Element 3 is the space after 'bbbb'. Without this limit the line would go on to take 'cccc'
    // as well.
    KXTextCursor limit = fixture.cursorAt(0, 3);
    KXTextArea::Style style(fixture.area, fixture.properties.baseStyle());
    const KXSharedPtr<KXTextLineInfo> cut = fixture.area.layOutLine(style, second, limit);
    EXPECT_EQ(cut->end.elementIndex(), 3);
    // Still only the first line. The cache goes by the start, so a shortened line stored there
    // would be handed to a later caller whose end lies further on.
    EXPECT_EQ(fixture.area.lineInfoCache.size(), 1u);
    KXTextArea::Style again(fixture.area, fixture.properties.baseStyle());
    // Since cut is still held, a new line cannot get its address, and different pointers do mean a
    // second layout. It gets a fresh style because laying out a line changes the style passed in.
    EXPECT_NE(fixture.area.layOutLine(again, second, limit), cut);
}

TEST(KXTextAreaLayoutTest, ACachedLineLeavesTheStyleWhereBuildingItDid) {
    AreaFixture fixture("en", 100);
    KXTextStyleEntry bold;
    bold.setFontModifier(KXTextStyleEntry::FONT_MODIFIER_BOLD, true);
    // Built by hand so that the style entry comes first, as element 0, with the text behind it.
    fixture.book.reader.openParagraph(KXTextParagraph::TEXT_PARAGRAPH);
    fixture.book.reader.appendStyle(bold);
    fixture.book.reader.appendText("aaaa bbbb cccc dddd");
    fixture.book.reader.closeParagraph();
    fixture.open();
    const KXTextCursor start = fixture.cursorAt(0);
    KXTextCursor end = start;
    // With the end at the paragraph's end no limit cuts the line short, which is what allows it to
    // be cached.
    end.toParagraphEnd();
    KXTextArea::Style built(fixture.area, fixture.properties.baseStyle());
    const KXSharedPtr<KXTextLineInfo> line = fixture.area.layOutLine(built, start, end);
    // The leading style element is applied and skipped.
    EXPECT_EQ(line->realStart.elementIndex(), 1);
    EXPECT_TRUE(line->startStyle->bold());
    EXPECT_TRUE(built.textStyle()->bold());
    // Starts again from the base style, which has not seen the bold entry. Taking the line from
    // the cache has to bring it to the same font and level as building did, or whatever is laid
    // out next would be measured with the wrong style.
    KXTextArea::Style cached(fixture.area, fixture.properties.baseStyle());
    EXPECT_EQ(fixture.area.layOutLine(cached, start, end), line);
    EXPECT_TRUE(cached.textStyle()->bold());
    EXPECT_EQ(cached.bidiLevel, built.bidiLevel);
}

TEST(KXTextAreaLayoutTest, AStartPastTheParagraphGivesAnUnreachableLine) {
    AreaFixture fixture;
    fixture.book.paragraph("aaaa bbbb");
    fixture.open();
    KXTextCursor start = fixture.cursorAt(0, 2);
    KXTextCursor end = start;
    end.toParagraphEnd();
    // Both cursors are made while the paragraph still has its elements; emptying it then leaves
    // the start beyond the last one.
    const EmptiedParagraph emptied(start);
    KXTextArea::Style style(fixture.area, fixture.properties.baseStyle());
    const KXSharedPtr<KXTextLineInfo> line = fixture.area.layOutLine(style, start, end);
    // The special height marks a line that could not be built. It stays out of the cache, so it
    // cannot be returned for that start later.
    EXPECT_EQ(line->height, KXTextLineInfo::UnreachableHeight);
    EXPECT_TRUE(fixture.area.lineInfoCache.empty());
}

TEST(KXTextAreaLayoutTest, SpecialParagraphsStandAloneAndOnlyEmptyLinesAreVisible) {
    const struct {
        int paragraphKind;
        bool visible;
    } cases[] = {
        {KXTextParagraph::EMPTY_LINE_PARAGRAPH, true},
        {KXTextParagraph::BEFORE_SKIP_PARAGRAPH, false},
        {KXTextParagraph::AFTER_SKIP_PARAGRAPH, false},
    };
    for (const auto &c : cases) {
        AreaFixture fixture("en", 100);
        // Special paragraphs follow regular text only.
        fixture.book.paragraph("x");
        fixture.book.reader.insertSpecialParagraph(c.paragraphKind);
        fixture.open();
        ASSERT_EQ(fixture.book.text().paragraphCount(), 2);
        const KXSharedPtr<KXTextLineInfo> line = fixture.line(1);
        EXPECT_EQ(line->isVisible, c.visible) << c.paragraphKind;
        EXPECT_TRUE(line->end.isEndOfParagraph()) << c.paragraphKind;
        // Wider than the area on purpose: nothing else fits beside such an element, so it has its
        // line to itself.
        EXPECT_GT(line->width, 100) << c.paragraphKind;
    }
}

TEST(KXTextAreaLayoutTest, RightToLeftParagraphsStartAtTheBaseLevel) {
    AreaFixture fixture("he", 100);
    fixture.book.paragraph("\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xD7\xA2\xD7\x95\xD7\x9C\xD7\x9D "
                           "\xD7\x98\xD7\x95\xD7\x91 abc");
    fixture.open();
    ASSERT_TRUE(fixture.area.isRightToLeft());
    const KXSharedPtr<KXTextLineInfo> first = fixture.line(0);
    // Level 1 is the base level of right-to-left text, against 0 for left-to-right.
    EXPECT_EQ(first->startBidiLevel, 1);
    EXPECT_TRUE(first->isVisible);
    // Four-letter words are 40 wide: 40 + 40 + 5 + 40 > 100.
    EXPECT_EQ(lineText(*first), "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D");
}

TEST(KXTextAreaLayoutTest, TreeLinesAreIndentedByTheirDepthAndCarryTheirNode) {
    AreaFixture fixture("en", 600);
    KXSharedPtr<KXTextModel> tree(new KXTextTreeModel("en"));
    KXTextTreeModel &model = static_cast<KXTextTreeModel &>(*tree);
    // Text goes to the paragraph created last, so each createParagraph() is followed by its own
    // text before the next one is made.
    KXTextTreeParagraph *top = model.createParagraph(nullptr);
    model.appendTextEntry("Part one");
    KXTextTreeParagraph *chapter = model.createParagraph(top);
    model.appendTextEntry("Chapter");
    KXTextTreeParagraph *section = model.createParagraph(chapter);
    model.appendTextEntry("Section");
    model.createParagraph(top);
    model.appendTextEntry("Appendix");
    ASSERT_EQ(section->depth(), 3);
    fixture.area.setModel(tree);

    // (20 + 2) / 3 = 7 pixels a unit, 4 units a level.
    const struct {
        int paragraph;
        int indent;
        bool leaf;
        // One entry for each level below the top, innermost first, true if the node there has a
        // later sibling. For paragraph 2, 'Section' has none, but its parent 'Chapter' is followed
        // by 'Appendix': {false, true}.
        std::vector<bool> stack;
    } cases[] = {
        {0, 40 + 4 * 7, false, {}},
        {1, 40 + 8 * 7, false, {true}},
        {2, 40 + 12 * 7, true, {false, true}},
        {3, 40 + 8 * 7, true, {false}},
    };
    // Depth 1 gives 40 + 28 = 68, depth 2 gives 96 and depth 3 gives 124. 'Chapter' and 'Appendix'
    // share a parent and therefore an indent.
    for (const auto &c : cases) {
        KXTextCursor start(KXTextParagraphCursor::cursor(model, c.paragraph));
        KXTextCursor end = start;
        end.toParagraphEnd();
        KXTextArea::Style style(fixture.area, fixture.properties.baseStyle());
        const KXSharedPtr<KXTextLineInfo> line = fixture.area.layOutLine(style, start, end);
        EXPECT_EQ(line->leftIndent, c.indent) << c.paragraph;
        ASSERT_FALSE(line->nodeInfo.isNull()) << c.paragraph;
        EXPECT_EQ(line->nodeInfo->paragraphIndex, c.paragraph);
        EXPECT_EQ(line->nodeInfo->isLeaf, c.leaf) << c.paragraph;
        EXPECT_TRUE(line->nodeInfo->isFirstLine);
        EXPECT_EQ(line->nodeInfo->verticalLinesStack, c.stack) << c.paragraph;
    }
    // Done while tree still holds the model: it is declared after the fixture and so is destroyed
    // before it.
    fixture.area.clear();
}
