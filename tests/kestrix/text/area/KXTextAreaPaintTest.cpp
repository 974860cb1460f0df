#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "KXLinkFocus.h"
#include "KXTextAreaHooks.h"
#include "KXTextTreeNodeInfo.h"
#include "PaintTestSupport.h"

// Painting on a surface where a character is 10 pixels wide, a space 5 and
// a line 20 + 5 high; a paragraph's first line starts 40 pixels in.

namespace {

// A line of paragraph 0 from one position to another, built by hand.
KXSharedPtr<KXTextLineInfo> handLine(PaintFixture &fixture, int startElement, int startChar,
                                     int endElement, int endChar) {
    KXSharedPtr<KXTextLineInfo> line(new KXTextLineInfo(
        fixture.cursorAt(0, startElement, startChar), fixture.properties.baseStyle(), 0));
    line->end = fixture.cursorAt(0, endElement, endChar);
    line->isVisible = true;
    line->height = 20;
    line->descent = 5;
    return line;
}

} // namespace

TEST(KXTextAreaPaintTest, ElementAreasAreTheLaidOutWords) {
    PaintFixture fixture("en", 200, 400);
    fixture.book.paragraph("The quick brown fox jumps over the lazy dog and runs far away");
    fixture.book.paragraph("Second paragraph here");
    fixture.layOut();
    ASSERT_GE(fixture.area.lineInfos.size(), 4u);

    std::string areasText;
    for (const KXTextElementArea &a : fixture.area.elementAreas) {
        const std::string text = fixture.areaText(a);
        areasText += (areasText.empty() ? "" : " ") + text;
        EXPECT_EQ(a.XEnd - a.XStart + 1, 10 * static_cast<int>(text.size())) << text;
        EXPECT_GE(a.XStart, 0) << text;
        EXPECT_LT(a.XEnd, 200) << text;
        // 20 above the baseline (the baseline row included), 5 below.
        EXPECT_EQ(a.YEnd - a.YStart + 1, 25) << text;
        EXPECT_EQ(a.Kind, KXTextElement::WORD_ELEMENT);
    }
    EXPECT_EQ(areasText, "The quick brown fox jumps over the lazy dog and runs far away Second "
                         "paragraph here");
    // Drawn in the same order, each at its area's left edge and baseline.
    EXPECT_EQ(fixture.context.drawnText(), areasText);
    const std::vector<FixedWidthPaintContext::Call> strings = fixture.callsOf("string");
    ASSERT_EQ(strings.size(), fixture.area.elementAreas.size());
    for (std::size_t i = 0; i < strings.size(); ++i) {
        EXPECT_EQ(strings[i].x0, fixture.area.elementAreas[i].XStart);
        EXPECT_EQ(strings[i].y0, fixture.area.elementAreas[i].YEnd - 5);
    }

    // The rows follow the lines: each line's areas share a baseline that is
    // the sum of the lines above.
    int top = 0;
    std::size_t next = 0;
    for (const KXSharedPtr<KXTextLineInfo> &line : fixture.area.lineInfos) {
        const int baseline = top + line->height;
        while (next < fixture.area.elementAreas.size() &&
               fixture.area.elementAreas[next].YEnd - 5 == baseline) {
            ++next;
        }
        top += line->height + line->descent + line->vSpaceAfter;
    }
    EXPECT_EQ(next, fixture.area.elementAreas.size());

    // Offsets move the drawing, not the map.
    fixture.area.hOffset = 7;
    fixture.area.vOffset = 30;
    const std::vector<KXTextElementArea> before = fixture.area.elementAreas;
    fixture.paint();
    ASSERT_EQ(fixture.area.elementAreas.size(), before.size());
    EXPECT_EQ(fixture.area.elementAreas[0].XStart, before[0].XStart);
    EXPECT_EQ(fixture.callsOf("string")[0].x0, before[0].XStart + 7);
    EXPECT_EQ(fixture.callsOf("string")[0].y0, before[0].YEnd - 5 + 30);
}

TEST(KXTextAreaPaintTest, AlignmentShiftsTheLine) {
    // "ab cd" on a first line: 40 + 20 + 5 + 20 = 85 used of 200, 115 free.
    const struct {
        int alignment;
        int shift;
    } cases[] = {
        {ALIGN_UNDEFINED, 0}, {ALIGN_LEFT, 0},    {ALIGN_RIGHT, 115},
        {ALIGN_CENTER, 57},   {ALIGN_JUSTIFY, 0}, {ALIGN_LINESTART, 0},
    };
    for (const auto &c : cases) {
        PaintFixture fixture("en", 200, 400);
        fixture.properties.base().align = c.alignment;
        fixture.book.paragraph("ab cd");
        fixture.layOut();
        ASSERT_EQ(fixture.area.lineInfos.size(), 1u);
        ASSERT_EQ(fixture.area.lineInfos[0]->width, 85);
        ASSERT_EQ(fixture.area.elementAreas.size(), 2u);
        EXPECT_EQ(fixture.area.elementAreas[0].XStart, 40 + c.shift) << c.alignment;
        EXPECT_EQ(fixture.area.elementAreas[1].XStart, 65 + c.shift) << c.alignment;
    }
}

TEST(KXTextAreaPaintTest, JustificationSpreadsFullLinesToTheRightEdge) {
    PaintFixture fixture("en", 121, 400);
    fixture.properties.base().align = ALIGN_JUSTIFY;
    fixture.book.paragraph("aa bb cc dd ee ff gg hh ii");
    fixture.layOut();
    ASSERT_GE(fixture.area.lineInfos.size(), 3u);
    const std::vector<KXTextElementArea> &areas = fixture.area.elementAreas;

    // First line "aa bb cc": 110 of 121 used; the 11 free pixels go 5 to
    // the first space and 6, the remainder, to the last.
    ASSERT_EQ(fixture.areaText(areas[2]), "cc");
    EXPECT_EQ(areas[0].XStart, 40);
    EXPECT_EQ(areas[1].XStart, 70);
    EXPECT_EQ(areas[2].XStart, 101);
    EXPECT_EQ(areas[2].XEnd, 120);

    // Every line but the paragraph's last ends on the right edge.
    std::size_t index = 0;
    const auto &lines = fixture.area.lineInfos;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int baseline = areas[index].YEnd - 5;
        std::size_t last = index;
        while (last + 1 < areas.size() && areas[last + 1].YEnd - 5 == baseline) {
            ++last;
        }
        if (i + 1 < lines.size()) {
            EXPECT_EQ(areas[last].XEnd, 120) << "line " << i;
        } else {
            EXPECT_LT(areas[last].XEnd, 120) << "the last line stays ragged";
            EXPECT_EQ(areas[index].XStart, 0);
        }
        index = last + 1;
    }
    EXPECT_EQ(index, areas.size());
}

TEST(KXTextAreaPaintTest, BrokenWordGetsAHyphenUnlessItEndsInOne) {
    const struct {
        const char *text;
        int breakAt;
        const char *first;
        bool hyphen;
        const char *rest;
    } cases[] = {
        {"abcdefgh", 4, "abcd-", true, "efgh"},
        {"well-known", 5, "well-", false, "known"},
    };
    for (const auto &c : cases) {
        PaintFixture fixture("en", 600, 400);
        fixture.book.paragraph(c.text);
        fixture.area.setModel(fixture.book.model.bookTextModel());
        fixture.area.lineInfos.push_back(handLine(fixture, 0, 0, 0, c.breakAt));
        fixture.area.lineInfos.push_back(handLine(fixture, 0, c.breakAt, 1, 0));
        fixture.paint();

        ASSERT_EQ(fixture.area.elementAreas.size(), 2u) << c.text;
        const KXTextElementArea &head = fixture.area.elementAreas[0];
        EXPECT_EQ(head.StartCharIndex, 0);
        EXPECT_EQ(head.Length, c.breakAt);
        EXPECT_EQ(head.AddHyphenationSign, c.hyphen) << c.text;
        EXPECT_EQ(head.XEnd - head.XStart + 1, 10 * static_cast<int>(std::string(c.first).size()));
        const KXTextElementArea &tail = fixture.area.elementAreas[1];
        EXPECT_EQ(tail.StartCharIndex, c.breakAt);
        EXPECT_FALSE(tail.AddHyphenationSign);
        EXPECT_EQ(tail.YStart, head.YEnd + 1);
        EXPECT_EQ(fixture.context.drawnText(), std::string(c.first) + " " + c.rest);
    }
}

// A line that ends inside a word of a reversed run lists that word's first
// part before the run's other words: every one of them is drawn, not only
// those listed before it.
TEST(KXTextAreaPaintTest, ALineEndingInsideAReversedRunDrawsAllItsWords) {
    PaintFixture fixture("en", 600, 400);
    // [one] _ 11 [אבג] _ [דהוז] 12
    fixture.book.paragraph("one \xD7\x90\xD7\x91\xD7\x92 \xD7\x93\xD7\x94\xD7\x95\xD7\x96");
    fixture.area.setModel(fixture.book.model.bookTextModel());
    fixture.area.lineInfos.push_back(handLine(fixture, 0, 0, 5, 2));
    fixture.paint();

    std::vector<std::string> drawn;
    for (const FixedWidthPaintContext::Call &call : fixture.callsOf("string")) {
        drawn.push_back(call.text + "@" + std::to_string(call.x0));
    }
    // The run's span after "one" (the hand-made line counts no space)
    // holds the broken word's part with its hyphen first, then the whole
    // word.
    EXPECT_EQ(drawn, (std::vector<std::string>{"one@0", "\xD7\x93\xD7\x94-@30",
                                               "\xD7\x90\xD7\x91\xD7\x92@60"}));
}

TEST(KXTextAreaPaintTest, RightToLeftPageIsDrawnMirrored) {
    PaintFixture fixture("he", 600, 400);
    fixture.properties.base().align = ALIGN_LINESTART;
    fixture.book.paragraph("אבג דהוז");
    fixture.layOut();
    ASSERT_TRUE(fixture.area.isRightToLeft());
    const std::vector<KXTextElementArea> &areas = fixture.area.elementAreas;
    ASSERT_EQ(areas.size(), 2u);
    // Logical coordinates run from the right edge like a left-to-right line.
    EXPECT_EQ(areas[0].XStart, 40);
    EXPECT_EQ(areas[1].XStart, 75);
    EXPECT_EQ(areas[0].BidiLevel, 1);

    const std::vector<FixedWidthPaintContext::Call> strings = fixture.callsOf("string");
    ASSERT_EQ(strings.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const int w = areas[i].XEnd - areas[i].XStart + 1;
        EXPECT_EQ(strings[i].x0, 600 - areas[i].XStart - w - 1);
        EXPECT_TRUE(strings[i].rtl);
    }
    // Hit tests take the mirrored column.
    EXPECT_EQ(fixture.area.realX(600 - 45 - 1), 45);

    // Left and right swap their logical sides on a right-to-left page.
    const int rest = 600 - fixture.area.lineInfos[0]->width;
    fixture.properties.base().align = ALIGN_LEFT;
    fixture.paint();
    EXPECT_EQ(fixture.area.elementAreas[0].XStart, 40 + rest);
    fixture.properties.base().align = ALIGN_RIGHT;
    fixture.paint();
    EXPECT_EQ(fixture.area.elementAreas[0].XStart, 40);
}

TEST(KXTextAreaPaintTest, ReversedRunsAreMirroredInsideTheirSpan) {
    PaintFixture fixture("en", 600, 400);
    fixture.book.paragraph("x");
    fixture.area.setModel(fixture.book.model.bookTextModel());
    KXTextArea &area = fixture.area;
    KXTextArea::Style style(area, fixture.properties.baseStyle());
    auto place = [&](int level, int xStart, int xEnd, int element) {
        style.bidiLevel = static_cast<unsigned char>(level);
        area.addElementArea(style, KXTextElementArea(xStart, xEnd, 0, 10, 0, element, 0, 1, false,
                                                     style.textStyle(), 0, style.bidiLevel));
    };
    // "a [B C [d e] F] g": a run of level 1 holding a run of level 2.
    place(0, 0, 9, 0);
    place(1, 15, 24, 1);
    place(1, 30, 49, 2);
    place(2, 55, 64, 3);
    place(2, 70, 89, 4);
    area.flushRevertedElements(style, 1);
    place(1, 95, 104, 5);
    area.flushRevertedElements(style, 0);
    place(0, 110, 119, 6);

    std::vector<std::string> placed;
    for (const KXTextElementArea &a : area.elementAreas) {
        placed.push_back(std::to_string(a.ElementIndex) + ":" + std::to_string(a.XStart) + "-" +
                         std::to_string(a.XEnd));
    }
    // The inner run keeps its order after being reversed twice; the outer
    // run's words come last first; every area stays inside 15 .. 104.
    EXPECT_EQ(placed, (std::vector<std::string>{"0:0-9", "5:15-24", "3:30-39", "4:45-64", "2:70-89",
                                                "1:95-104", "6:110-119"}));
    for (const std::vector<KXTextElementArea> &run : area.reversedRuns) {
        EXPECT_TRUE(run.empty());
    }
}

TEST(KXTextAreaPaintTest, MixedDirectionParagraphDrawsItsRunsInReadingOrder) {
    // Levels from the bidi library, through the element builder, the line
    // builder and painting: the two Hebrew words of an English line are one
    // run, drawn right to left between the English words around it.
    PaintFixture fixture("en", 600, 400);
    fixture.properties.base().align = ALIGN_LINESTART;
    fixture.book.paragraph("one \xD7\x90\xD7\x91 \xD7\x92\xD7\x93\xD7\x94 two");
    fixture.layOut();
    const KXTextElementArea *one = fixture.areaOf("one");
    const KXTextElementArea *first = fixture.areaOf("\xD7\x90\xD7\x91");
    const KXTextElementArea *second = fixture.areaOf("\xD7\x92\xD7\x93\xD7\x94");
    const KXTextElementArea *two = fixture.areaOf("two");
    ASSERT_TRUE(one != nullptr && first != nullptr && second != nullptr && two != nullptr);
    EXPECT_EQ(first->BidiLevel, 1);
    EXPECT_EQ(one->BidiLevel, 0);
    // one, then the run with its second word first, then two.
    EXPECT_LT(one->XEnd, second->XStart);
    EXPECT_LT(second->XEnd, first->XStart);
    EXPECT_LT(first->XEnd, two->XStart);
    // The run keeps the span the two words and their space took.
    EXPECT_EQ(second->XStart, one->XEnd + 1 + 5);
    EXPECT_EQ(first->XEnd - second->XStart + 1, 20 + 5 + 30);
    for (const FixedWidthPaintContext::Call &call : fixture.callsOf("string")) {
        EXPECT_EQ(call.rtl, call.x0 > one->XEnd && call.x0 < two->XStart);
    }
}

TEST(KXTextAreaPaintTest, SearchMarksAreHighlightedPieceByPiece) {
    PaintFixture fixture("en", 600, 400);
    fixture.book.paragraph("hello");
    fixture.area.setModel(fixture.book.model.bookTextModel());
    KXTextWord *latin = fixture.wordAt(0, 0);
    ASSERT_NE(latin, nullptr);
    latin->addMark(1, 2);
    fixture.area.preparePage();
    fixture.paint();

    const KXColor highlighted = fixture.properties.colors[KXTextStyle::HighlightedTextColor];
    const KXColor background = fixture.properties.colors[KXTextStyle::SelectionBackgroundColor];
    std::vector<FixedWidthPaintContext::Call> strings = fixture.callsOf("string");
    std::vector<FixedWidthPaintContext::Call> fills = fixture.callsOf("fill");
    ASSERT_EQ(strings.size(), 3u);
    ASSERT_EQ(fills.size(), 1u);

    // Left to right: "h", then "el" over its box, then "lo".
    EXPECT_EQ(strings[0].text, "h");
    EXPECT_EQ(strings[0].x0, 40);
    EXPECT_EQ(strings[1].text, "el");
    EXPECT_EQ(strings[1].x0, 50);
    EXPECT_EQ(strings[1].color, highlighted);
    EXPECT_EQ(strings[2].text, "lo");
    EXPECT_EQ(strings[2].x0, 70);
    EXPECT_NE(strings[2].color, highlighted);
    EXPECT_EQ(fills[0].x0, 50);
    EXPECT_EQ(fills[0].x1, 70);
    EXPECT_EQ(fills[0].y0, 20 - 20 + 6);
    EXPECT_EQ(fills[0].y1, 20 + 6);
    EXPECT_EQ(fills[0].color, background);

    // A right-to-left word on a left-to-right page: pieces from its right
    // end leftwards, each box behind its piece.
    KXTextArea::Style style(fixture.area, fixture.properties.baseStyle());
    const std::string hebrew = "אבגדה";
    KXTextMark mark(2, 2); // the second letter
    fixture.area.drawString(style, 95, 20, hebrew.data(), static_cast<int>(hebrew.size()), &mark, 0,
                            true);
    strings = fixture.callsOf("string");
    fills = fixture.callsOf("fill");
    ASSERT_EQ(strings.size(), 6u);
    ASSERT_EQ(fills.size(), 2u);
    const int x = 95;
    EXPECT_EQ(strings[3].text, "א");
    EXPECT_EQ(strings[3].x0, x + 40);
    EXPECT_EQ(strings[4].text, "ב");
    EXPECT_EQ(strings[4].x0, x + 30);
    EXPECT_EQ(strings[4].color, highlighted);
    EXPECT_EQ(fills[1].x0, x + 30);
    EXPECT_EQ(fills[1].x1, x + 40);
    EXPECT_EQ(strings[5].text, "גדה");
    EXPECT_EQ(strings[5].x0, x);
}

TEST(KXTextAreaPaintTest, MarkBeforeTheFragmentIsClippedToItsFirstByte) {
    PaintFixture fixture("en", 600, 400);
    fixture.book.paragraph("abcdefgh");
    fixture.area.setModel(fixture.book.model.bookTextModel());
    fixture.wordAt(0, 0)->addMark(2, 4); // "cdef"
    fixture.area.lineInfos.push_back(handLine(fixture, 0, 0, 0, 4));
    fixture.area.lineInfos.push_back(handLine(fixture, 0, 4, 1, 0));
    fixture.paint();
    const std::vector<FixedWidthPaintContext::Call> strings = fixture.callsOf("string");
    ASSERT_EQ(strings.size(), 4u);
    EXPECT_EQ(strings[0].text, "ab");
    EXPECT_EQ(strings[1].text, "cd-");
    EXPECT_EQ(strings[2].text, "ef");
    EXPECT_EQ(strings[2].x0, 0);
    EXPECT_EQ(strings[3].text, "gh");
    EXPECT_EQ(strings[3].x0, 20);
}

TEST(KXTextAreaPaintTest, SelectionRectangles) {
    PaintFixture fixture("en", 200, 400);
    fixture.properties.base().after = 7;
    fixture.book.paragraph("one two");
    fixture.book.paragraph("three four five six seven");
    fixture.layOut();
    const KXColor background = fixture.properties.colors[KXTextStyle::SelectionBackgroundColor];

    // A word: exactly behind its characters.
    const KXTextElementArea two = *fixture.areaOf("two");
    ASSERT_TRUE(fixture.selection().selectWord(two.XStart + 3, two.YStart + 3));
    fixture.paint();
    std::vector<FixedWidthPaintContext::Call> fills = fixture.callsOf("fill");
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].x0, two.XStart);
    EXPECT_EQ(fills[0].x1, two.XEnd + 1);
    EXPECT_EQ(fills[0].y0, 1);
    EXPECT_EQ(fills[0].y1, 25);
    EXPECT_EQ(fills[0].color, background);

    // From inside "one" into "four": the first paragraph's line reaches the
    // right edge and covers its space after; the second starts at x 0 and
    // ends at the character where the drag ended.
    const KXTextElementArea one = *fixture.areaOf("one");
    const KXTextElementArea four = *fixture.areaOf("four");
    KXTextSelectionModel &selection = fixture.selection();
    selection.activate(one.XStart + 12, one.YStart + 2);
    EXPECT_EQ(selection.extendTo(four.XStart + 21, four.YStart + 2), 1);
    selection.deactivate();
    EXPECT_EQ(selection.text(), "ne two\nthree fo");
    fixture.paint();
    fills = fixture.callsOf("fill");
    ASSERT_EQ(fills.size(), 2u);
    EXPECT_EQ(fills[0].x0, one.XStart + 10);
    EXPECT_EQ(fills[0].x1, 199);
    EXPECT_EQ(fills[0].y1, 25 + 7);
    EXPECT_EQ(fills[1].x0, 0);
    EXPECT_EQ(fills[1].x1, four.XStart + 20);

    // Without selection the paint clears it.
    fixture.properties.selectionEnabled = false;
    fixture.paint();
    EXPECT_TRUE(selection.isEmpty());
    EXPECT_TRUE(fixture.callsOf("fill").empty());
}

TEST(KXTextAreaPaintTest, TreeLinesAndNodeBoxes) {
    const struct {
        bool leaf;
        bool open;
        bool box;
        bool plus;
    } cases[] = {
        {false, false, true, true},
        {false, true, true, false},
        {true, false, false, false},
    };
    for (const auto &c : cases) {
        PaintFixture fixture("en", 600, 400);
        fixture.book.paragraph("entry");
        fixture.area.setModel(fixture.book.model.bookTextModel());
        KXSharedPtr<KXTextLineInfo> line = handLine(fixture, 0, 0, 1, 0);
        KXSharedPtr<KXTextTreeNodeInfo> node(new KXTextTreeNodeInfo());
        node->isLeaf = c.leaf;
        node->isOpen = c.open;
        node->isFirstLine = true;
        node->paragraphIndex = 0;
        node->verticalLinesStack = {true};
        line->nodeInfo = node;
        fixture.area.lineInfos.push_back(line);
        fixture.paint();

        // u = (20 + 2) / 3 = 7; the node's column starts 4u right of the
        // one level above it; the box spans u to 3u in it; t = 14 / 5 = 2.
        const std::vector<FixedWidthPaintContext::Call> lines = fixture.callsOf("line");
        auto drawn = [&](int x0, int y0, int x1, int y1) {
            for (const FixedWidthPaintContext::Call &call : lines) {
                if (call.x0 == x0 && call.y0 == y0 && call.x1 == x1 && call.y1 == y1) {
                    return true;
                }
            }
            return false;
        };
        EXPECT_TRUE(drawn(14, 25, 14, 1)) << "the parent level's line goes on";
        EXPECT_EQ(drawn(35, 20, 49, 20), c.box) << "box bottom";
        EXPECT_EQ(drawn(42, 18, 42, 8), c.plus) << "plus bar";
        EXPECT_EQ(drawn(42, 25, 42, 20), c.open) << "line down to the children";
        EXPECT_EQ(lines.empty() ? KXColor() : lines[0].color,
                  fixture.properties.colors[KXTextStyle::TreeLinesColor]);
        ASSERT_EQ(fixture.area.treeNodeAreas.size(), c.box ? 1u : 0u);
        if (c.box) {
            const KXTextTreeNodeArea &box = fixture.area.treeNodeAreas[0];
            EXPECT_EQ(box.XStart, 28);
            EXPECT_EQ(box.XEnd, 56);
            EXPECT_EQ(box.YStart, 1);
            EXPECT_EQ(box.YEnd, 20);
            EXPECT_EQ(fixture.area.treeNodeAreaAt(30, 10, false), &box);
        }
    }
}

namespace {

KXLinkFocus testFocus;
KXLinkFocus *testLinkFocus() {
    return &testFocus;
}

} // namespace

TEST(KXTextAreaPaintTest, LinkFocusBoxIsDrawnAndErasedOnce) {
    PaintFixture fixture("en", 600, 400);
    fixture.properties.base().color = "internal";
    fixture.book.paragraph("link");
    fixture.layOut();
    KXTextAreaHooks::installed().linkFocus = &testLinkFocus;
    // The word is drawn at (40, 20): the box answers focus points from
    // 40 + 4 - 21 to 40 + 4 + 19 across, 20 - 36 to 20 + 4 down.
    const struct {
        int mode;
        int x;
        int y;
        bool box;
        int modeAfter;
    } cases[] = {
        {1, 50, 10, true, 1},  {2, 50, 10, true, 0},  {0, 50, 10, false, 0}, {1, 23, -16, true, 1},
        {1, 22, 10, false, 1}, {1, 64, 10, false, 1}, {1, 50, 25, false, 1},
    };
    for (const auto &c : cases) {
        testFocus.mode = c.mode;
        testFocus.x = c.x;
        testFocus.y = c.y;
        fixture.paint();
        const std::vector<FixedWidthPaintContext::Call> fills = fixture.callsOf("fill");
        ASSERT_EQ(fills.size(), c.box ? 1u : 0u) << c.mode << " " << c.x << "," << c.y;
        if (c.box) {
            EXPECT_EQ(fills[0].x0, 43);
            EXPECT_EQ(fills[0].y0, 4);
            EXPECT_EQ(fills[0].x1, 44 + 40);
            EXPECT_EQ(fills[0].y1, 26);
            EXPECT_EQ(fills[0].color,
                      c.mode == 2 ? KXColor(255, 255, 255) : KXColor(128, 128, 128));
        }
        EXPECT_EQ(testFocus.mode, c.modeAfter);
    }
    KXTextAreaHooks::installed().linkFocus = nullptr;
    testFocus.mode = 1;
    fixture.paint();
    EXPECT_TRUE(fixture.callsOf("fill").empty()) << "no reading window, no box";
}

TEST(KXTextAreaPaintTest, LineRunningPastItsParagraphStopsWithTheDecodeFlag) {
    PaintFixture fixture("en", 600, 400);
    fixture.book.paragraph("one two three");
    fixture.area.setModel(fixture.book.model.bookTextModel());
    // Its end lies before its start, so the walk runs off the paragraph.
    KXSharedPtr<KXTextLineInfo> line = handLine(fixture, 2, 0, 1, 0);
    fixture.area.lineInfos.push_back(line);
    fixture.area.lineInfos.push_back(handLine(fixture, 0, 0, 1, 0));
    fixture.paint();
    EXPECT_EQ(fixture.hooks.decodeExit, 1);
    // The areas made before the failure stay; the next line is unharmed.
    ASSERT_EQ(fixture.area.elementAreas.size(), 3u);
    EXPECT_EQ(fixture.areaText(fixture.area.elementAreas[2]), "one");
    EXPECT_EQ(fixture.area.elementAreas[2].YStart, 26);
}

namespace {

// The words of one line as drawn, left to right: "text@x0" each.
std::vector<std::string> drawnLines(const FixedWidthPaintContext &context) {
    std::map<int, std::vector<std::pair<int, std::string>>> rows;
    for (const FixedWidthPaintContext::Call &call : context.calls) {
        if (call.what == "string") {
            rows[call.y0].emplace_back(call.x0, call.text);
        }
    }
    std::vector<std::string> lines;
    for (auto &row : rows) {
        std::sort(row.second.begin(), row.second.end());
        std::string line;
        for (const auto &word : row.second) {
            line += (line.empty() ? "" : " ") + word.second + "@" + std::to_string(word.first);
        }
        lines.push_back(line);
    }
    return lines;
}

} // namespace

// Each paragraph runs the way its own first strong letter says, whichever
// way the page runs: its first line starts 40 pixels in from its own start
// side (the right for a right-to-left one) and its words stand in the order
// the bidirectional algorithm gives. A paragraph without a strong letter
// runs as the one before it, the first one as the page. The page runs as
// most of the book's paragraphs do: the same paragraphs are laid out on a
// left-to-right page and on a right-to-left one, and land alike.
TEST(KXTextAreaPaintTest, EachParagraphRunsTheWayItsOwnFirstStrongLetterSays) {
    const std::string ab = "\xD7\x90\xD7\x91";                            // Hebrew, 2 letters
    const std::string gdh = "\xD7\x92\xD7\x93\xD7\x94";                   // Hebrew, 3
    const std::string ktb = "\xD9\x83\xD8\xAA\xD8\xA8";                   // Arabic, 3
    const std::string qndyl = "\xD8\xA7\xD9\x84\xD9\x82\xD9\x86\xD8\xAF"; // Arabic, 5
    const struct {
        const char *name;
        std::string text;
        // R: from the right, L: from the left, P: as the page.
        char side;
        // The words as they stand, left to right.
        std::vector<std::string> leftToRight;
    } rows[] = {
        {"digits first: as the page", "1999", 'P', {"1999"}},
        {"English", "one two", 'L', {"one", "two"}},
        {"Hebrew", ab + " " + gdh, 'R', {gdh, ab}},
        {"digits after Hebrew", "2024", 'R', {"2024"}},
        {"Arabic", ktb + " " + qndyl, 'R', {qndyl, ktb}},
        {"English quoting Hebrew", "abc " + ab, 'L', {"abc", ab}},
        {"signs after English", "(7)", 'L', {"(7)"}},
        {"Hebrew quoting English", ab + " abc de", 'R', {"abc", "de", ab}},
        {"digits, then Hebrew, then English", "12 " + ab + " abc", 'R', {"abc", ab, "12"}},
    };
    for (const bool rightToLeftPage : {false, true}) {
        SCOPED_TRACE(rightToLeftPage ? "right-to-left page" : "left-to-right page");
        PaintFixture fixture("en", 600, 800);
        fixture.properties.base().align = ALIGN_LINESTART;
        for (const auto &row : rows) {
            fixture.book.paragraph(row.text);
        }
        // The page's own direction, from the majority, after the rows.
        for (int i = 0; i < 12; ++i) {
            fixture.book.paragraph(rightToLeftPage ? gdh : "xyz");
        }
        fixture.layOut();
        ASSERT_EQ(fixture.area.isRightToLeft(), rightToLeftPage);
        const std::vector<std::string> lines = drawnLines(fixture.context);
        ASSERT_GE(lines.size(), std::size(rows));
        for (std::size_t i = 0; i < std::size(rows); ++i) {
            const auto &row = rows[i];
            SCOPED_TRACE(row.name);
            const bool fromRight = row.side == 'R' || (row.side == 'P' && rightToLeftPage);
            const std::vector<std::string> &words = row.leftToRight;
            int span = -5;
            for (const std::string &word : words) {
                span += FixedWidthPaintContext::characters(word.data(), int(word.size())) * 10 + 5;
            }
            // 40 in from the start side; a mirrored page draws a pixel to
            // the left of the mirror image.
            int x = fromRight ? 600 - 40 - span - (rightToLeftPage ? 1 : 0) : 40;
            std::string expected;
            for (const std::string &word : words) {
                expected += (expected.empty() ? "" : " ") + word + "@" + std::to_string(x);
                x += FixedWidthPaintContext::characters(word.data(), int(word.size())) * 10 + 5;
            }
            EXPECT_EQ(lines[i], expected);
        }
    }
}
