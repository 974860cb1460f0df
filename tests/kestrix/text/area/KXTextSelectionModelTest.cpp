#include <gtest/gtest.h>

#include <string>

#include "PaintTestSupport.h"

// Selections on a painted page where a character is 10 pixels wide, a space
// 5 and a line 20 + 5 high; a paragraph's first line starts 40 pixels in.

namespace {

// The middle of a character of an element area, in view coordinates.
struct Point {
    int x;
    int y;
};
Point at(const PaintFixture &fixture, const std::string &word, int charIndex) {
    const KXTextElementArea *a = fixture.areaOf(word);
    EXPECT_NE(a, nullptr) << word;
    if (a == nullptr) {
        return Point{-1, -1};
    }
    return Point{a->XStart + 10 * charIndex + 3 + fixture.area.hOffset,
                 a->YStart + 5 + fixture.area.vOffset};
}

// Presses at one point and drags to another.
void drag(KXTextSelectionModel &selection, const Point &from, const Point &to) {
    selection.activate(from.x, from.y);
    selection.extendTo(to.x, to.y);
}

} // namespace

TEST(KXTextSelectionModelTest, SelectWordTakesTheRunOfLettersAndDigits) {
    PaintFixture fixture("en", 600, 400);
    fixture.area.hOffset = 11;
    fixture.area.vOffset = 17;
    fixture.book.paragraph("Hello, world 42abc (x) end");
    fixture.layOut();
    const struct {
        const char *word;
        int charIndex;
        const char *text;
    } cases[] = {
        {"Hello,", 1, "Hello"}, {"Hello,", 5, ","}, {"42abc", 3, "42abc"},
        {"(x)", 0, "("},        {"(x)", 1, "x"},    {"end", 2, "end"},
    };
    KXTextSelectionModel &selection = fixture.selection();
    for (const auto &c : cases) {
        const Point p = at(fixture, c.word, c.charIndex);
        ASSERT_TRUE(selection.selectWord(p.x, p.y)) << c.word;
        EXPECT_FALSE(selection.isEmpty());
        EXPECT_FALSE(selection.isActive());
        EXPECT_EQ(selection.text(), c.text) << c.word << " " << c.charIndex;
    }

    // The right edge of the last character still selects the run ending
    // there.
    const KXTextElementArea *end = fixture.areaOf("end");
    ASSERT_TRUE(selection.selectWord(end->XEnd + 11, end->YStart + 17 + 5));
    EXPECT_EQ(selection.text(), "end");

    // Between words nothing is selected, and the old selection is gone.
    const Point gap = at(fixture, "world", 5);
    EXPECT_FALSE(selection.selectWord(gap.x + 1, gap.y));
    EXPECT_TRUE(selection.isEmpty());
    EXPECT_EQ(selection.text(), "");
}

TEST(KXTextSelectionModelTest, ParagraphSelectionAndCopies) {
    ClipboardScope clipboard;
    PaintFixture fixture("en", 200, 400);
    fixture.book.paragraph("First one here");
    fixture.book.paragraph("Second words and more words to fill lines");
    fixture.book.paragraph("Third");
    fixture.layOut();
    KXTextSelectionModel &selection = fixture.selection();

    const Point p = at(fixture, "and", 1);
    ASSERT_TRUE(selection.selectWord(p.x, p.y));
    ASSERT_EQ(clipboard.manager.copies.size(), 1u);
    EXPECT_EQ(clipboard.manager.copies[0].text, "and");
    EXPECT_EQ(clipboard.manager.copies[0].type, KXDialogManager::SelectionClipboard);

    selection.extendToParagraph();
    EXPECT_EQ(selection.text(), "Second words and more words to fill lines");
    ASSERT_EQ(clipboard.manager.copies.size(), 2u);
    EXPECT_EQ(clipboard.manager.copies[1].text, "Second words and more words to fill lines");

    selection.copyToClipboard(KXDialogManager::MainClipboard);
    ASSERT_EQ(clipboard.manager.copies.size(), 3u);
    EXPECT_EQ(clipboard.manager.copies[2].type, KXDialogManager::MainClipboard);

    // No copy without a toolkit dialog manager.
    KXDialogManager::deleteInstance();
    selection.copyToClipboard(KXDialogManager::MainClipboard);
    ClipboardManager &again = ClipboardManager::install();
    EXPECT_TRUE(again.copies.empty());
}

TEST(KXTextSelectionModelTest, DraggingSelectsTheSameTextEitherWay) {
    PaintFixture fixture("en", 200, 400);
    fixture.area.vOffset = 30;
    fixture.book.paragraph("alpha beta gamma");
    fixture.book.paragraph("delta epsilon");
    fixture.layOut();
    KXTextSelectionModel &selection = fixture.selection();

    const Point from = at(fixture, "beta", 2);
    const Point to = at(fixture, "epsilon", 3);
    selection.activate(from.x, from.y);
    EXPECT_TRUE(selection.isActive());
    EXPECT_EQ(selection.extendTo(to.x, to.y), KXTextSelectionModel::CHANGED);
    EXPECT_EQ(selection.extendTo(to.x, to.y), KXTextSelectionModel::UNCHANGED);
    selection.deactivate();
    EXPECT_EQ(selection.text(), "ta gamma\ndelta eps");
    // Once inactive the pointer no longer moves it.
    EXPECT_EQ(selection.extendTo(from.x, from.y), KXTextSelectionModel::UNCHANGED);

    drag(selection, to, from);
    EXPECT_EQ(selection.text(), "ta gamma\ndelta eps");

    // Inside one word: exactly the characters between the two points.
    drag(selection, at(fixture, "gamma", 1), at(fixture, "gamma", 4));
    EXPECT_EQ(selection.text(), "amm");

    // Leaving the page: above the first line or after the last area.
    EXPECT_EQ(selection.extendTo(50, 5), KXTextSelectionModel::BEFORE_PAGE);
    EXPECT_EQ(selection.extendTo(190, 390), KXTextSelectionModel::AFTER_PAGE);
    EXPECT_EQ(selection.text(), "amma\ndelta epsilon");
}

TEST(KXTextSelectionModelTest, PressWithoutDrag) {
    PaintFixture fixture("en", 600, 400);
    fixture.book.paragraph("one two");
    fixture.layOut();
    KXTextSelectionModel &selection = fixture.selection();

    // Inside a word both sides are the same boundary: empty.
    const Point inside = at(fixture, "one", 1);
    selection.activate(inside.x, inside.y);
    EXPECT_TRUE(selection.isEmpty());

    // Between two words the sides differ: not empty, but no text.
    const KXTextElementArea *one = fixture.areaOf("one");
    selection.activate(one->XEnd + 3, one->YStart + 5);
    EXPECT_FALSE(selection.isEmpty());
    EXPECT_EQ(selection.text(), "");

    // Nothing happens on a page without areas.
    fixture.area.elementAreas.clear();
    selection.clear();
    selection.activate(inside.x, inside.y);
    EXPECT_FALSE(selection.isActive());
    EXPECT_EQ(selection.extendTo(inside.x, inside.y), KXTextSelectionModel::UNCHANGED);
}

TEST(KXTextSelectionModelTest, DeferredUpdateFollowsTheHeldPointerUnlessCleared) {
    PaintFixture fixture("en", 600, 400);
    fixture.book.paragraph("one two three four");
    fixture.layOut();
    KXTextSelectionModel &selection = fixture.selection();
    drag(selection, at(fixture, "one", 0), at(fixture, "three", 2));
    EXPECT_EQ(selection.text(), "one two th");

    // The text under the pointer moved (as after a scroll by one line): the
    // next paint's update puts the second bound under the stored point.
    fixture.area.hOffset = -10;
    selection.scheduleUpdate();
    fixture.paint();
    EXPECT_EQ(selection.text(), "one two thr");

    // A clear drops a pending update.
    selection.scheduleUpdate();
    selection.clear();
    fixture.area.hOffset = 0;
    fixture.paint();
    EXPECT_TRUE(selection.isEmpty());
    EXPECT_EQ(selection.text(), "");
}

TEST(KXTextSelectionModelTest, SpacesBecomeBlanksAndParagraphsLineFeeds) {
    PaintFixture fixture("en", 600, 400);
    fixture.book.paragraph("a\xc2\xa0"
                           "b  c");
    fixture.book.paragraph("");
    fixture.book.paragraph("d");
    fixture.layOut();
    KXTextSelectionModel &selection = fixture.selection();
    const KXTextElementArea *d = fixture.areaOf("d");
    ASSERT_NE(d, nullptr);
    drag(selection, at(fixture, "a", 0), Point{d->XEnd, d->YStart + 2});
    EXPECT_EQ(selection.text(), "a b c\n\nd");
}

TEST(KXTextSelectionModelTest, RangesAreCutWhereTheLevelChanges) {
    PaintFixture fixture("he", 600, 400);
    fixture.book.paragraph("אבג abc def גדה");
    fixture.layOut();
    KXTextSelectionModel &selection = fixture.selection();
    // The selection starts inside the Latin run: a range whose two ends
    // both lie at the base level is painted whole.
    drag(selection, at(fixture, "abc", 0), at(fixture, "גדה", 2));
    ASSERT_FALSE(selection.isEmpty());
    const KXTextSelectionModel::Range r = selection.range();

    // One range for each stretch of one level: as many cuts as there are
    // level changes inside the range.
    KXSharedPtr<KXTextParagraphCursor> paragraph =
        KXTextParagraphCursor::cursor(fixture.book.text(), 0);
    std::size_t changes = 0;
    for (int i = r.from.elementIndex; i < r.to.elementIndex; ++i) {
        const int kind = paragraph->element(i)->kind();
        changes += kind == KXTextElement::START_REVERSED_SEQUENCE_ELEMENT ||
                   kind == KXTextElement::END_REVERSED_SEQUENCE_ELEMENT;
    }
    const std::vector<KXTextSelectionModel::Range> &ranges = selection.ranges();
    ASSERT_EQ(changes, 1u);
    ASSERT_EQ(ranges.size(), changes + 1);
    EXPECT_EQ(ranges.front().from, r.from);
    EXPECT_EQ(ranges.back().to, r.to);
    for (std::size_t i = 1; i < ranges.size(); ++i) {
        EXPECT_EQ(ranges[i].from, ranges[i - 1].to);
    }
}

TEST(KXTextSelectionModelTest, BoundOrder) {
    using BE = KXTextSelectionModel::BoundElement;
    auto bound = [](BE before, BE after) {
        KXTextSelectionModel::Bound b;
        b.before = before;
        b.after = after;
        return b;
    };
    const BE none;
    const BE p1(true, 1, 2, 3);
    const BE p2(true, 1, 2, 4);
    const BE p3(true, 2, 0, 0);
    EXPECT_TRUE(bound(p1, p1) < bound(p2, p2));
    EXPECT_FALSE(bound(p2, p2) < bound(p1, p1));
    EXPECT_TRUE(bound(p2, p2) < bound(p3, p3));
    EXPECT_FALSE(bound(p1, p1) < bound(p1, p1));
    // A side that does not exist puts the bound before or after the page.
    EXPECT_TRUE(bound(none, p1) < bound(p1, p1));
    EXPECT_FALSE(bound(p3, p3) < bound(none, p1));
    EXPECT_FALSE(bound(p1, none) < bound(p3, p3));
    EXPECT_TRUE(bound(p3, p3) < bound(p1, none));
}
