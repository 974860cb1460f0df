/*
 * Pages through small books and checks where pages start and end, what text they show and which
 * paint state the controller is left in. A test fills a book, opens the fixture, then places a
 * cursor or queues a scroll; the queued step is carried out by the next preparePage() or
 * rebuild(). The longer tests run on pageForward(), which records page starts and text until the
 * start stops moving, and then step back over the same pages. Cursors are compared through
 * Position, lines mostly by pointer, which also shows whether one came from the cache.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "KXTextAreaTestSupport.h"

// Page building over books made through the book reader, on a surface where
// a character is 10 pixels, a space 5 and a line 25 (20 + 5) high.

namespace {

using Controller = KXTextAreaController;

// A plain copy of a cursor's three indexes, kept so that page starts can be stored and compared
// after the cursor has moved on. Two positions are equal only if all three numbers are: the end of
// paragraph 0 and (1,0,0) name the same place in the text but differ here.
struct Position {
    int paragraph;
    int element;
    int charIndex;
    bool operator==(const Position &other) const {
        return paragraph == other.paragraph && element == other.element &&
               charIndex == other.charIndex;
    }
    bool operator!=(const Position &other) const { return !(*this == other); }
};

Position positionOf(const KXTextCursor &cursor) {
    return {cursor.paragraphIndex(), cursor.elementIndex(), cursor.charIndex()};
}

// Lets a failed EXPECT_EQ print a position as (3,0,0) instead of raw bytes. It has to stay in the
// namespace of Position, where gtest finds it by argument lookup.
std::ostream &operator<<(std::ostream &out, const Position &p) {
    return out << "(" << p.paragraph << "," << p.element << "," << p.charIndex << ")";
}

// The text of the page's lines, a line break between paragraphs.
std::string pageText(const Controller &area, int &lastParagraph) {
    std::string text;
    for (const KXSharedPtr<KXTextLineInfo> &line : area.lineInfos) {
        const int paragraph = line->realStart.paragraphIndex();
        // lastParagraph belongs to the caller and lives on from page to page, with -1 before the
        // first line. A paragraph split over two pages therefore gets no break at the page border,
        // while a new paragraph at the top of a page does get one.
        if (lastParagraph != -1 && paragraph != lastParagraph) {
            text += '\n';
        }
        lastParagraph = paragraph;
        text += lineText(*line);
    }
    return text;
}

// A line is never wider than the area unless it holds one element that
// fits nowhere.
void expectLinesFit(const Controller &area) {
    for (const KXSharedPtr<KXTextLineInfo> &line : area.lineInfos) {
        if (line->width > area.width) {
            int visible = 0;
            const KXTextParagraphCursor &paragraph = *line->realStart.paragraphCursor();
            // One past the last element the line touches. An end of element 5, character 3 lies
            // inside element 5, so it counts and last is 6; with character 0 the line stops before
            // it and last is 5. The minimum keeps the index inside the paragraph.
            const int last = std::min(line->end.elementIndex() + (line->end.charIndex() > 0),
                                      paragraph.elementCount());
            for (int i = line->realStart.elementIndex(); i < last; ++i) {
                const int kind = paragraph.element(i)->kind();
                // Each comparison adds 0 or 1. Words, images and the special paragraph elements
                // count, the last through a range that relies on the order of the kind constants;
                // spaces and style elements are left out, as they cannot make a line too wide by
                // themselves.
                visible += kind == KXTextElement::WORD_ELEMENT ||
                           kind == KXTextElement::IMAGE_ELEMENT ||
                           (kind >= KXTextElement::BEFORE_PARAGRAPH_ELEMENT &&
                            kind <= KXTextElement::EMPTY_LINE_ELEMENT);
            }
            // With two visible elements the line should have been broken between them, and with
            // none there is nothing to explain the width.
            EXPECT_EQ(visible, 1) << lineText(*line) << " " << line->width;
        }
    }
}

// What a walk through a book leaves behind: the start of each page in reading order, and the text
// of all those pages in one string.
struct Paging {
    std::vector<Position> starts;
    std::string text;
};

// Pages forward from the first page until the page stops moving; onPage
// sees every page on the way.
Paging pageForward(Controller &area, int mode = Controller::ScrollWholePage, int amount = 0,
                   const std::function<void(const Controller &)> &onPage = nullptr) {
    Paging paging;
    int lastParagraph = -1;
    area.preparePage();
    // The bound only matters if paging never settles, for example by swinging between two pages;
    // the test then ends with wrong results rather than running forever.
    for (int guard = 0; guard < 10000; ++guard) {
        const Position start = positionOf(area.startCursor);
        // A scroll forward on the last page leaves its start where it was. The check comes before
        // anything is recorded, so the last page is not added twice. The area is left with that
        // page ready, and callers can page back at once.
        if (!paging.starts.empty() && paging.starts.back() == start) {
            break;
        }
        paging.starts.push_back(start);
        expectLinesFit(area);
        if (onPage) {
            onPage(area);
        }
        paging.text += pageText(area, lastParagraph);
        // The request counts because the page has just been prepared. preparePage() must return
        // true even on the last page: it had a request to carry out, though the start does not
        // move.
        area.requestScroll(true, mode, amount);
        EXPECT_TRUE(area.preparePage());
    }
    return paging;
}

// Builds the text that pageText() should give for the whole book, with the same single break
// between paragraphs. The break depends on text already being there, so the first paragraph must
// not be empty.
std::string joined(const std::vector<std::string> &paragraphs) {
    std::string text;
    for (const std::string &paragraph : paragraphs) {
        text += (text.empty() ? "" : "\n") + paragraph;
    }
    return text;
}

// Mixes one-word paragraphs with ones that run over several lines, so page borders fall both
// inside and between paragraphs. The list is static, which keeps the returned reference valid.
const std::vector<std::string> &sampleParagraphs() {
    static const std::vector<std::string> paragraphs = {
        "It was a bright cold day in April and the clocks were striking thirteen",
        "Short one",
        "A",
        "The hallway smelt of boiled cabbage and old rag mats at one end of it a coloured "
        "poster too large for indoor display had been tacked to the wall",
        "Outside even through the shut window pane the world looked cold",
        "Down in the street little eddies of wind were whirling dust and torn paper into "
        "spirals and though the sun was shining and the sky a harsh blue there seemed to be "
        "no colour in anything except the posters that were plastered everywhere",
        "End",
    };
    return paragraphs;
}

} // namespace

TEST(KXTextAreaControllerTest, AModelWithoutParagraphsHasNoPage) {
    AreaFixture fixture;
    fixture.open();
    EXPECT_EQ(fixture.area.paintState, Controller::NoPage);
    // False means there was nothing to prepare. Placing a cursor and rebuilding must not lead out
    // of NoPage either, since no paragraph exists for a cursor to stand in.
    EXPECT_FALSE(fixture.area.preparePage());
    EXPECT_TRUE(fixture.area.lineInfos.empty());
    fixture.area.placeStartCursor(0, 0, 0);
    fixture.area.rebuild(true);
    EXPECT_EQ(fixture.area.paintState, Controller::NoPage);
}

TEST(KXTextAreaControllerTest, PagesJoinedGiveTheTextAndPagingBackRetracesThem) {
    // The height of 100 holds four lines of 25 in each round, so only the line breaks change. At
    // width 130 a first line has 90 pixels left after its indent of 40.
    for (int width : {200, 130, 600}) {
        AreaFixture fixture("en", width, 100);
        fixture.book.paragraphs(sampleParagraphs());
        fixture.open();
        ASSERT_EQ(fixture.area.paintState, Controller::StartKnown);
        const Paging forward = pageForward(fixture.area);
        EXPECT_EQ(forward.text, joined(sampleParagraphs())) << width;
        // With a single page the loop below would not run, and the comparison of starts would pass
        // without testing anything.
        ASSERT_GT(forward.starts.size(), 1u) << width;

        // Forward on the last page changed nothing; now back page by page.
        std::vector<Position> backward = {positionOf(fixture.area.startCursor)};
        // One step fewer than there are pages, since the last page is already in the list.
        // Inserting at the front puts the starts in reading order. They match exactly because each
        // page before the last is full: four lines back from a page's start is the start of the
        // page before.
        for (std::size_t i = 1; i < forward.starts.size(); ++i) {
            fixture.area.requestScroll(false, Controller::ScrollWholePage, 0);
            ASSERT_TRUE(fixture.area.preparePage());
            backward.insert(backward.begin(), positionOf(fixture.area.startCursor));
        }
        EXPECT_EQ(backward, forward.starts) << width;
        // Backward on the first page changes nothing.
        fixture.area.requestScroll(false, Controller::ScrollWholePage, 0);
        // Still true: a request was pending and has been dealt with, even though the page stays
        // the same.
        EXPECT_TRUE(fixture.area.preparePage());
        EXPECT_EQ(positionOf(fixture.area.startCursor), (Position{0, 0, 0}));
        EXPECT_EQ(fixture.area.paintState, Controller::PageReady);
    }
}

TEST(KXTextAreaControllerTest, EverySectionStartsAPageAndPagingBackStopsAtIt) {
    AreaFixture fixture("en", 200, 100);
    fixture.book.paragraph("One two three four five six seven eight nine ten eleven");
    fixture.book.reader.insertEndOfSectionParagraph();
    fixture.book.paragraph("Second section begins here and goes on for a while longer");
    fixture.book.reader.insertEndOfSectionParagraph();
    fixture.book.paragraph("Third");
    fixture.open();
    const KXTextModel &text = fixture.book.text();
    // The marker paragraphs are looked up in the model, so the test does not depend on how the
    // reader numbers them.
    std::vector<int> sections;
    for (int i = 0; i < text.paragraphCount(); ++i) {
        if (text.paragraph(i)->kind() == KXTextParagraph::END_OF_SECTION_PARAGRAPH) {
            sections.push_back(i);
        }
    }
    ASSERT_EQ(sections.size(), 2u);
    const Paging forward = pageForward(fixture.area);
    for (int section : sections) {
        bool starts = false;
        for (const Position &start : forward.starts) {
            // The page is expected to start at the marker paragraph itself, not at the text that
            // follows it.
            starts = starts || start == Position{section, 0, 0};
        }
        EXPECT_TRUE(starts) << section;
    }
    // Back from the third section's page: the page ends the second
    // section and holds nothing of the first.
    fixture.area.placeStartCursor(sections[1], 0, 0);
    fixture.area.preparePage();
    fixture.area.requestScroll(false, Controller::ScrollWholePage, 0);
    fixture.area.preparePage();
    // The end may stand in the marker paragraph that opens the third section, because a page that
    // finishes a section ends where the next one starts. Hence the upper limit includes
    // sections[1].
    EXPECT_GE(fixture.area.startCursor.paragraphIndex(), sections[0]);
    EXPECT_LE(fixture.area.endCursor.paragraphIndex(), sections[1]);
}

TEST(KXTextAreaControllerTest, ScrollingByLinesAndByPercent) {
    AreaFixture fixture("en", 200, 100);
    fixture.book.paragraphs(sampleParagraphs());
    fixture.open();
    Controller &area = fixture.area;
    area.preparePage();
    ASSERT_EQ(area.lineInfos.size(), 4u);
    // Copying the pointers keeps these line objects alive, so the checks below can tell a reused
    // line from an equal one that was laid out again.
    const std::vector<KXSharedPtr<KXTextLineInfo>> first = area.lineInfos;

    // One line down: the second line of the old page is on top, taken from
    // the cache.
    area.requestScroll(true, Controller::ScrollByLines, 1);
    area.preparePage();
    EXPECT_EQ(area.lineInfos.front(), first[1]);
    EXPECT_EQ(area.startCursor, first[0]->end);
    // And back.
    area.requestScroll(false, Controller::ScrollByLines, 1);
    area.preparePage();
    EXPECT_EQ(positionOf(area.startCursor), (Position{0, 0, 0}));

    // Half the height is two lines.
    area.requestScroll(true, Controller::ScrollByPercent, 50);
    area.preparePage();
    EXPECT_EQ(area.startCursor, first[1]->end);
    area.requestScroll(false, Controller::ScrollByPercent, 50);
    area.preparePage();
    EXPECT_EQ(positionOf(area.startCursor), (Position{0, 0, 0}));

    // Keeping one line: the old last line comes to the top.
    area.requestScroll(true, Controller::ScrollKeepLines, 1);
    area.preparePage();
    EXPECT_EQ(area.startCursor, first[3]->start);

    // Amount 0 by lines has no candidate: a whole page.
    area.placeStartCursor(0, 0, 0);
    area.preparePage();
    // Taken by value before the next scroll, which gives the area a new end.
    const KXTextCursor end = area.endCursor;
    area.requestScroll(true, Controller::ScrollByLines, 0);
    area.preparePage();
    EXPECT_EQ(area.startCursor, end);
}

TEST(KXTextAreaControllerTest, PagingByOneHundredPercentShowsTheSameText) {
    AreaFixture whole("en", 200, 100);
    AreaFixture percent("en", 200, 100);
    whole.book.paragraphs(sampleParagraphs());
    percent.book.paragraphs(sampleParagraphs());
    whole.open();
    percent.open();
    const Paging byPage = pageForward(whole.area);
    // 100 percent of the height is the same 100 pixels that a whole page covers. Each mode has a
    // fixture of its own, so neither walk starts from the other's last page.
    const Paging byPercent = pageForward(percent.area, Controller::ScrollByPercent, 100);
    EXPECT_EQ(byPercent.text, byPage.text);
    EXPECT_EQ(byPercent.starts.size(), byPage.starts.size());
}

TEST(KXTextAreaControllerTest, AScrollRequestOnlyCountsOnAReadyPage) {
    AreaFixture fixture("en", 200, 50);
    fixture.book.paragraphs(sampleParagraphs());
    fixture.open();
    Controller &area = fixture.area;
    // No page has been laid out yet, so there is nothing to scroll from: the request is dropped
    // and the state stays StartKnown.
    area.requestScroll(true, Controller::ScrollWholePage, 0);
    EXPECT_EQ(area.paintState, Controller::StartKnown);
    area.preparePage();
    // The first call made the page ready and nothing has been queued since, so this one reports
    // that it had nothing to do.
    EXPECT_FALSE(area.preparePage());
    area.requestScroll(true, Controller::ScrollByLines, 1);
    // The first request is still pending, so this one is ignored as a whole: direction, mode and
    // amount all stay those of the line before.
    area.requestScroll(false, Controller::ScrollWholePage, 0);
    EXPECT_EQ(area.paintState, Controller::ScrollForwardPending);
    EXPECT_EQ(area.scrollMode, Controller::ScrollByLines);
    EXPECT_EQ(area.scrollAmount, 1);
}

TEST(KXTextAreaControllerTest, AParagraphTallerThanTheAreaStillMovesOn) {
    // A line needs 25 pixels and the area has 10, so a page has to take one line that does not
    // fit; otherwise its end would equal its start and paging would stop there.
    AreaFixture fixture("en", 200, 10);
    fixture.book.paragraph("aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjj kkkk");
    fixture.open();
    const Paging paging = pageForward(fixture.area);
    EXPECT_EQ(paging.text, "aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjj kkkk");
    // The first line holds three words (40 + 3 * 40 + 2 * 5 = 170) and the next two hold four each
    // (4 * 40 + 3 * 5 = 175). Eleven words make three lines, and more than two starts means one
    // line a page.
    EXPECT_GT(paging.starts.size(), 2u);
}

TEST(KXTextAreaControllerTest, PlacingTheEndAtAParagraphStartEndsThePageBeforeIt) {
    AreaFixture fixture("en", 600, 100);
    fixture.book.paragraphs(sampleParagraphs());
    fixture.open();
    Controller &area = fixture.area;
    area.placeEndCursor(4, 0, 0);
    EXPECT_EQ(area.paintState, Controller::EndKnown);
    // Only the end is known at this point. The start is found by measuring back from it in
    // preparePage().
    EXPECT_TRUE(area.startCursor.isNull());
    area.preparePage();
    EXPECT_EQ(area.endCursor.paragraphIndex(), 4);
    // The end cursor stands at the beginning of paragraph 4, but the last line shown belongs to
    // paragraph 3 and runs to its end.
    EXPECT_EQ(area.lineInfos.back()->realStart.paragraphIndex(), 3);
    EXPECT_TRUE(area.lineInfos.back()->end.isEndOfParagraph());

    // Paragraph 0 is the first of its text: the end goes to its own end.
    area.placeEndCursor(0, 0, 0);
    area.preparePage();
    // Paragraph 0 takes two lines at this width (40 + 580 + 65 = 685 pixels, more than 600). Their
    // 50 pixels fit the height, so measuring back reaches the beginning of the book.
    EXPECT_EQ(positionOf(area.startCursor), (Position{0, 0, 0}));

    // Positions past a paragraph's elements are clamped.
    area.placeStartCursor(2, 500, 7);
    EXPECT_EQ(area.startCursor.paragraphIndex(), 2);
    EXPECT_TRUE(area.startCursor.isEndOfParagraph());
    area.preparePage();
    // A clamped start is a valid one and must not raise the flag that a start beyond its paragraph
    // does. Nothing is left to show in paragraph 2, so the first line comes from paragraph 3.
    EXPECT_EQ(fixture.hooks.decodeExit, 0);
    EXPECT_EQ(area.lineInfos.front()->realStart.paragraphIndex(), 3);
}

TEST(KXTextAreaControllerTest, AStartPastItsParagraphStopsThePageAndRaisesTheFlag) {
    AreaFixture fixture("en", 200, 100);
    fixture.book.paragraphs({"aaaa bbbb cccc", "dddd eeee"});
    fixture.open();
    Controller &area = fixture.area;
    area.placeStartCursor(1, 2, 0);
    // Placing clamps its indexes, so a bad start cannot be set directly. The cursor is put on
    // element 2 (word, space, word) while that exists, and the paragraph is emptied under it
    // afterwards.
    const EmptiedParagraph emptied(area.startCursor);
    testing::internal::CaptureStdout();
    EXPECT_TRUE(area.preparePage());
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "buildInfos wordnumber is null------------------\n");
    EXPECT_EQ(fixture.hooks.decodeExit, 1);
    EXPECT_TRUE(area.lineInfos.empty());
    // The page counts as ready although it has no lines, so the controller is not left with work
    // pending.
    EXPECT_EQ(area.paintState, Controller::PageReady);
}

TEST(KXTextAreaControllerTest, RebuildGoesBackToTheKnownCursor) {
    AreaFixture fixture("en", 200, 100);
    fixture.book.paragraphs(sampleParagraphs());
    fixture.open();
    Controller &area = fixture.area;
    area.preparePage();
    area.requestScroll(true, Controller::ScrollWholePage, 0);
    // The queued step is carried out first.
    area.rebuild(true);
    EXPECT_EQ(area.paintState, Controller::StartKnown);
    EXPECT_TRUE(area.endCursor.isNull());
    EXPECT_TRUE(area.lineInfos.empty());
    EXPECT_NE(positionOf(area.startCursor), (Position{0, 0, 0}));
    area.placeEndCursor(3, 0, 0);
    // Here the end is the known cursor, so the rebuild keeps it and returns to EndKnown rather
    // than StartKnown.
    area.rebuild(false);
    EXPECT_EQ(area.paintState, Controller::EndKnown);
    area.clear();
    EXPECT_EQ(area.paintState, Controller::NoPage);
    EXPECT_TRUE(area.startCursor.isNull());
}

TEST(KXTextAreaControllerTest, RightToLeftBooksPageThroughTheirText) {
    // The second paragraph has Latin words in the middle of right-to-left text, so the direction
    // changes within it.
    const std::vector<std::string> paragraphs = {
        "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xD7\xA2\xD7\x95\xD7\x9C\xD7\x9D "
        "\xD7\x98\xD7\x95\xD7\x91 "
        "\xD7\x9E\xD7\x90\xD7\x95\xD7\x93 \xD7\xA2\xD7\x95\xD7\x93 \xD7\x99\xD7\x95\xD7\x9D",
        "\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85 \xD8\xB9\xD9\x84\xD9\x8A\xD9\x83\xD9\x85 abc def "
        "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7",
        "\xD7\xA1\xD7\x95\xD7\xA3",
    };
    for (const char *language : {"he", "ar"}) {
        AreaFixture fixture(language, 100, 50);
        fixture.book.paragraphs(paragraphs);
        fixture.open();
        ASSERT_TRUE(fixture.area.isRightToLeft()) << language;
        const Paging paging = pageForward(fixture.area);
        // The expected text is the input itself: lines give their characters in stored order,
        // whatever the direction they are shown in.
        EXPECT_EQ(paging.text, joined(paragraphs)) << language;
        EXPECT_GT(paging.starts.size(), 2u) << language;
        for (std::size_t i = 1; i < paging.starts.size(); ++i) {
            fixture.area.requestScroll(false, Controller::ScrollWholePage, 0);
            fixture.area.preparePage();
        }
        EXPECT_EQ(positionOf(fixture.area.startCursor), (Position{0, 0, 0})) << language;
    }
}

TEST(KXTextAreaControllerTest, HyphenationOnANarrowAreaKeepsEveryCharacter) {
    const std::vector<std::string> paragraphs = {
        "Internationalization considerations notwithstanding the representatives "
        "acknowledged extraordinary responsibilities",
        "Unquestionably comprehensive documentation accompanies hyphenation",
    };
    AreaFixture fixture("en", 120, 100);
    // Staged before the book is opened and kept in scope for the whole walk, since words are cut
    // while pages are laid out.
    StagedHyphenation patterns("en");
    fixture.book.paragraphs(paragraphs);
    fixture.open();
    int broken = 0;
    const Paging paging =
        pageForward(fixture.area, Controller::ScrollWholePage, 0, [&](const Controller &area) {
            for (const KXSharedPtr<KXTextLineInfo> &line : area.lineInfos) {
                // An end with a character index above 0 lies inside a word, which makes it a
                // hyphenated line. The first word alone is 200 pixels wide on an area of 120, so
                // cuts are unavoidable.
                broken += line->end.charIndex() > 0;
            }
        });
    // The hyphen sign takes room on the line but is no part of the text, so the joined pages equal
    // the input without extra characters.
    EXPECT_EQ(paging.text, joined(paragraphs));
    EXPECT_GT(broken, 3);
}

TEST(KXTextAreaControllerTest, APageTurnReadsOnlyTheParagraphsNearThePage) {
    AreaFixture fixture("en", 200, 100);
    for (int i = 0; i < 2000; ++i) {
        fixture.book.paragraph("Paragraph " + std::to_string(i) + " of a long book");
    }
    fixture.open();
    Controller &area = fixture.area;
    area.placeStartCursor(1000, 0, 0);
    area.preparePage();
    // Emptied right before the turn, so that the size afterwards counts only the paragraphs this
    // turn has read.
    KXTextParagraphCursorCache::clear();
    area.requestScroll(true, Controller::ScrollWholePage, 0);
    area.preparePage();
    // Each paragraph here takes two lines: 'Paragraph 1000 of' fills 40 + 90 + 5 + 40 + 5 + 20 =
    // 200 pixels exactly. A page thus shows two paragraphs, and the limit leaves room for a few
    // neighbours but not for a scan of the book.
    EXPECT_LT(KXTextParagraphCursorCache::size(), 6);
    KXTextParagraphCursorCache::clear();
    area.requestScroll(false, Controller::ScrollWholePage, 0);
    area.preparePage();
    EXPECT_LT(KXTextParagraphCursorCache::size(), 8);
    EXPECT_EQ(area.startCursor.paragraphIndex(), 1000);
}

TEST(KXTextAreaControllerTest, APageStartThatSkipsAWholeParagraphStandsAtTheNextOne) {
    // One-line paragraphs of 25 + 10 pixels: three of them overfill 100.
    AreaFixture fixture("en", 200, 100);
    fixture.properties.base().after = 10;
    for (const char *text : {"zero", "one", "two", "three", "four"}) {
        fixture.book.paragraph(text);
    }
    fixture.open();
    Controller &area = fixture.area;
    area.preparePage();
    // Measured back from the start of paragraph 3: paragraphs 2 and 1 take 35 + 35 = 70 pixels,
    // and paragraph 0 would make it 105, over the height of 100. The page starts at paragraph 1.
    const KXTextCursor start =
        area.findPageStart(fixture.cursorAt(3), Controller::PixelUnit, area.height);
    // Not the end of paragraph 0, which is the same place under another
    // name.
    EXPECT_EQ(positionOf(start), (Position{1, 0, 0}));
}

TEST(KXTextAreaControllerTest, AnEndPastItsParagraphEndsTheMeasuringInsteadOfHanging) {
    AreaFixture fixture("en", 200, 100);
    fixture.book.paragraphs({"aaaa bbbb cccc", "dddd eeee"});
    fixture.open();
    Controller &area = fixture.area;
    area.placeEndCursor(1, 2, 0);
    // As with the start above, the end is placed while element 2 exists and loses its paragraph's
    // elements afterwards. The test passes only if preparePage() returns at all.
    const EmptiedParagraph emptied(area.endCursor);
    testing::internal::CaptureStdout();
    EXPECT_TRUE(area.preparePage());
    // Ends the capture and drops the output, which is not checked here.
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(area.paintState, Controller::PageReady);
}

TEST(KXTextAreaControllerTest, EmptyLinesOfOneParagraphObjectHaveTheLinesTheyWouldAlone) {
    AreaFixture fixture("en", 200, 100);
    fixture.book.reader.pushTextKind(0);
    fixture.book.paragraphs({"one", "", "", "", "  ", "  ", "", "two", "", ""});
    const KXTextModel &text = fixture.book.text();
    // Compares pointers: the model has to use one object for equal empty paragraphs, or the test
    // would not cover the shared case it is about.
    ASSERT_EQ(text.paragraph(1), text.paragraph(3));
    ASSERT_EQ(text.paragraph(4), text.paragraph(5));
    fixture.open();
    Controller &area = fixture.area;
    ASSERT_TRUE(area.preparePage());
    // One line for each paragraph, so page[i] is the line of paragraph i in the loop below.
    ASSERT_EQ(area.lineInfos.size(), 10u);
    // Puts the compared fields into one string, so a mismatch shows them side by side. The style
    // goes in by address, which demands the very same style object, and the level is cast to print
    // as a number.
    const auto describe = [](const KXTextLineInfo &line) {
        std::ostringstream out;
        out << positionOf(line.start) << positionOf(line.realStart) << positionOf(line.end)
            << " visible " << line.isVisible << " indent " << line.leftIndent << " width "
            << line.width << " height " << line.height << " descent " << line.descent << " after "
            << line.vSpaceAfter << " spaces " << line.spaceCounter << " style "
            << line.startStyle.get() << " level " << static_cast<int>(line.startBidiLevel);
        return out.str();
    };
    const std::vector<KXSharedPtr<KXTextLineInfo>> page = area.lineInfos;
    for (int i = 0; i < static_cast<int>(page.size()); ++i) {
        // Laid out anew: the page's building left no line in the cache.
        const KXSharedPtr<KXTextLineInfo> alone = fixture.line(i);
        // Different objects prove that the line was really laid out a second time; comparing a
        // line with itself would say nothing.
        EXPECT_NE(alone, page[i]);
        EXPECT_EQ(describe(*page[i]), describe(*alone)) << "paragraph " << i;
    }
}
