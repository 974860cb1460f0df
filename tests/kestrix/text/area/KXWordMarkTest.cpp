#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "PaintTestSupport.h"

// The device's word mark on a page of the device's screen: the area starts
// 40 rows down; characters are 10 pixels wide, spaces 5, lines 20 + 5 high,
// so a word's line measures H = 20 with no space after (A = 0).

namespace {

std::string utf8(const QString &text) {
    return text.toUtf8().toStdString();
}

std::string word(const char *stem, int line) {
    char text[16];
    std::snprintf(text, sizeof text, "%s%02d", stem, line);
    return text;
}

// Thirty lines, one paragraph each: "a00 bb00 ccc00 dddd00" and so on. Line
// i covers view rows 41 + 25i to 65 + 25i; its words lie at columns 40..69,
// 75..114, 120..169 and 175..234.
class WordMarkPage : public PaintFixture {
public:
    WordMarkPage() : PaintFixture("en", 600, 760) {
        area.vOffset = 40;
        for (int i = 0; i < 30; ++i) {
            book.paragraph(word("a", i) + " " + word("bb", i) + " " + word("ccc", i) + " " +
                           word("dddd", i));
        }
        layOut();
    }

    // Puts the mark on a word as the moves leave it: at the word's first
    // column, on the given row.
    void markAt(const std::string &text, int row) {
        const KXTextElementArea *a = areaOf(text);
        ASSERT_NE(a, nullptr) << text;
        WordMarkCursor = cursorAt(a->ParagraphIndex, a->ElementIndex, 0);
        WordMarkX = a->XStart + area.hOffset;
        WordMarkY = row;
    }
};

} // namespace

TEST(KXWordMarkTest, FirstWordOfThePage) {
    WordMarkPage page;
    KXTextSelectionModel &selection = page.selection();
    EXPECT_EQ(utf8(selection.markedWord()), "a00");
    EXPECT_EQ(WordMarkX, 40);
    // The middle row of the first word's area (rows 41 to 65).
    EXPECT_EQ(WordMarkY, 53);
    EXPECT_EQ(WordMarkCursor.paragraphIndex(), 0);
    EXPECT_EQ(WordMarkCursor.elementIndex(), 0);
    EXPECT_FALSE(selection.isEmpty());
    EXPECT_FALSE(selection.isActive());
    EXPECT_EQ(selection.text(), "a00");
}

TEST(KXWordMarkTest, PunctuationIsAnsweredButNotHighlighted) {
    const struct {
        const char *text;
        const char *answer;
        const char *highlighted;
    } cases[] = {
        {"Hello, world", "Hello,", "Hello"},
        {"(note) here", "(note)", "("},
        {"x2y-z", "x2y-z", "x2y"},
        {"\xc3\xa9t\xc3\xa9! ok", "\xc3\xa9t\xc3\xa9!", "\xc3\xa9t\xc3\xa9"},
    };
    for (const auto &c : cases) {
        PaintFixture fixture;
        fixture.book.paragraph(c.text);
        fixture.layOut();
        KXTextSelectionModel &selection = fixture.selection();
        EXPECT_EQ(utf8(selection.markedWord()), c.answer);
        EXPECT_EQ(selection.text(), c.highlighted) << c.text;
    }
}

TEST(KXWordMarkTest, NextAndPreviousAlongALine) {
    WordMarkPage page;
    KXTextSelectionModel &selection = page.selection();
    page.markAt("a00", 50);
    EXPECT_EQ(utf8(selection.markNextWord()), "bb00");
    EXPECT_EQ(WordMarkX, 75);
    EXPECT_EQ(utf8(selection.markNextWord()), "ccc00");
    EXPECT_EQ(utf8(selection.markNextWord()), "dddd00");
    EXPECT_EQ(selection.text(), "dddd00");
    EXPECT_EQ(WordMarkY, 50);

    EXPECT_EQ(utf8(selection.markPreviousWord()), "ccc00");
    EXPECT_EQ(utf8(selection.markPreviousWord()), "bb00");
    EXPECT_EQ(utf8(selection.markPreviousWord()), "a00");
    EXPECT_EQ(WordMarkY, 50);
}

// From the first mark on, the steps go word by word along its line, even
// where a word's area is drawn wider than the word measures (a justified
// line): no word is skipped, none is answered twice.
TEST(KXWordMarkTest, StepsFromTheFirstMarkTakeEveryWord) {
    WordMarkPage page;
    KXTextSelectionModel &selection = page.selection();
    EXPECT_EQ(utf8(selection.markedWord()), "a00");
    EXPECT_EQ(utf8(selection.markNextWord()), "bb00");
    EXPECT_EQ(utf8(selection.markNextWord()), "ccc00");
    EXPECT_EQ(utf8(selection.markNextWord()), "dddd00");
    EXPECT_EQ(utf8(selection.markNextWord()), "a01");

    // Areas stretched to the next word's start, as justification draws them.
    for (std::size_t i = 0; i + 1 < page.area.elementAreas.size(); ++i) {
        KXTextElementArea &a = page.area.elementAreas[i];
        const KXTextElementArea &next = page.area.elementAreas[i + 1];
        if (a.YStart == next.YStart) {
            a.XEnd = next.XStart - 1;
        }
    }
    EXPECT_EQ(utf8(selection.markedWord()), "a00");
    EXPECT_EQ(utf8(selection.markNextWord()), "bb00");
    EXPECT_EQ(utf8(selection.markNextWord()), "ccc00");
}

TEST(KXWordMarkTest, NextAndPreviousCrossLineEnds) {
    WordMarkPage page;
    KXTextSelectionModel &selection = page.selection();
    // From a line's last word to the next line's first.
    page.markAt("dddd03", 41 + 3 * 25 + 9);
    EXPECT_EQ(utf8(selection.markNextWord()), "a04");
    EXPECT_EQ(selection.text(), "a04");
    // From a line's first word to the last word of the line above, the
    // column on that word's last pixel.
    EXPECT_EQ(utf8(selection.markPreviousWord()), "dddd03");
    EXPECT_EQ(WordMarkX, 234);
    EXPECT_EQ(selection.text(), "dddd03");
}

TEST(KXWordMarkTest, UpAndDownKeepTheColumn) {
    WordMarkPage page;
    KXTextSelectionModel &selection = page.selection();
    const int line5Top = 41 + 5 * 25;
    page.markAt("ccc05", line5Top + 9);
    EXPECT_EQ(utf8(selection.markWordBelow()), "ccc06");
    EXPECT_EQ(utf8(selection.markWordBelow()), "ccc07");
    EXPECT_EQ(utf8(selection.markWordAbove()), "ccc06");
    EXPECT_EQ(selection.text(), "ccc06");

    // A step that stays on the marked word's own line takes one more.
    page.markAt("bb05", line5Top + 24);
    EXPECT_EQ(utf8(selection.markWordAbove()), "bb04");
    page.markAt("bb05", line5Top);
    EXPECT_EQ(utf8(selection.markWordBelow()), "bb06");
}

TEST(KXWordMarkTest, UpAndDownWrapAroundThePage) {
    WordMarkPage page;
    KXTextSelectionModel &selection = page.selection();
    // Above the first line: from row 806 - H - A = 786, on the last line.
    page.markAt("bb00", 50);
    EXPECT_EQ(utf8(selection.markWordAbove()), "bb29");
    EXPECT_EQ(WordMarkY, 786);
    // Below a row past 770: from the top of the page.
    page.markAt("ccc29", 775);
    EXPECT_EQ(utf8(selection.markWordBelow()), "ccc00");
    EXPECT_EQ(WordMarkY, 41);
}

TEST(KXWordMarkTest, MovesWithoutAWordFallBackToTheFirstWord) {
    WordMarkPage page;
    KXTextSelectionModel &selection = page.selection();
    // No mark yet (or one of another book): the first word.
    EXPECT_EQ(utf8(selection.markNextWord()), "a00");
    WordMarkCursor = KXTextCursor();
    EXPECT_EQ(utf8(selection.markWordAbove()), "a00");

    // A column right of every word: no word below within the budget.
    page.markAt("dddd10", 41 + 10 * 25 + 9);
    WordMarkX = 400;
    EXPECT_EQ(utf8(selection.markWordBelow()), "a00");
}

TEST(KXWordMarkTest, PageWithoutWords) {
    PaintFixture fixture;
    fixture.book.paragraph("word");
    fixture.area.setModel(fixture.book.model.bookTextModel());
    fixture.paint(); // no page laid out: no areas
    KXTextSelectionModel &selection = fixture.selection();
    EXPECT_TRUE(selection.markedWord().isEmpty());
    EXPECT_TRUE(selection.isEmpty());
    EXPECT_TRUE(WordMarkCursor.isNull());
}

TEST(KXWordMarkTest, MarkOfAnotherBookIsNotRead) {
    WordMarkPage first;
    PaintFixture second;
    second.book.paragraph("other book");
    second.layOut();
    first.markAt("ccc02", 41 + 2 * 25 + 9);
    // The view of the second book moves on from its own first word.
    EXPECT_EQ(utf8(second.selection().markNextWord()), "other");
    EXPECT_EQ(WordMarkCursor.paragraphCursor()->index(), 0);
    EXPECT_EQ(&WordMarkCursor.paragraphCursor()->model(), second.book.model.bookTextModel().get());
}
