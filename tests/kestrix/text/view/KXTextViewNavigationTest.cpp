#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ContentsModel.h"
#include "KXDeviceScreen.h"
#include "KXTextModel.h"
#include "KXTextTreeParagraph.h"
#include "KXTextViewPositionIndicator.h"
#include "TextViewTestSupport.h"

namespace {

// Numbered paragraphs of one line each, with "needle" in the paragraphs
// given.
void needleBook(ViewFixture &fixture, int count, const std::vector<int> &needles) {
    for (int p = 0; p < count; ++p) {
        std::string text = "p" + std::to_string(p) + " plain";
        for (int n : needles) {
            if (n == p) {
                text += " needle";
            }
        }
        fixture.book.paragraph(text);
    }
}

// Three texts of ten paragraphs with end-of-text paragraphs between them:
// paragraphs 0-9, break 10, 11-20, break 21, 22-31.
void threeTexts(ViewFixture &fixture, const std::string &word) {
    for (int text = 0; text < 3; ++text) {
        for (int p = 0; p < 10; ++p) {
            fixture.book.paragraph("t" + std::to_string(text) + "p" + std::to_string(p) + " " +
                                   word);
        }
        if (text < 2) {
            fixture.book.reader.insertEndOfTextParagraph();
        }
    }
}

} // namespace

TEST(KXTextViewNavigationTest, SearchShowsTheHitAndStepsThroughHits) {
    ViewFixture fixture;
    needleBook(fixture, 200, {5, 70, 150});
    fixture.open();
    fixture.view.prepareArea();

    // The first hit lies on the first page: nothing moves.
    fixture.view.searchText("needle", false, false, false, false);
    EXPECT_EQ(fixture.book.text().hits().size(), 3u);
    EXPECT_EQ(describe(fixture.view.startPosition()), "0,0,0");
    EXPECT_FALSE(fixture.view.canFindPrevious());
    EXPECT_TRUE(fixture.view.canFindNext());

    // The next hit: the page moves until the hit is on it.
    fixture.view.findNextHit();
    fixture.view.prepareArea();
    EXPECT_LE(fixture.view.startPosition().paragraph, 70);
    EXPECT_GE(fixture.view.area.endCursor.paragraphIndex(), 70);
    fixture.view.findNextHit();
    fixture.view.prepareArea();
    EXPECT_LE(fixture.view.startPosition().paragraph, 150);
    EXPECT_GE(fixture.view.area.endCursor.paragraphIndex(), 150);
    EXPECT_FALSE(fixture.view.canFindNext());
    EXPECT_TRUE(fixture.view.canFindPrevious());

    // The hit before the page: the page starts at its paragraph.
    fixture.view.findPreviousHit();
    EXPECT_EQ(preparedStart(fixture.view), "70,0,0");

    // Backward over the whole text: the last hit.
    fixture.view.searchText("needle", false, true, true, false);
    fixture.view.prepareArea();
    EXPECT_LE(fixture.view.startPosition().paragraph, 150);
    EXPECT_GE(fixture.view.area.endCursor.paragraphIndex(), 150);

    // An empty text keeps the hits.
    fixture.view.searchText("", false, false, false, false);
    EXPECT_EQ(fixture.book.text().hits().size(), 3u);
}

TEST(KXTextViewNavigationTest, HitInTheStartParagraphBeforeThePageMovesBack) {
    ViewFixture fixture;
    std::string text = "needle";
    for (int w = 0; w < 300; ++w) {
        text += " word" + std::to_string(w);
    }
    fixture.book.paragraph(text);
    fixture.open();
    fixture.view.jumpToPosition(0, 200, 0);
    ASSERT_EQ(preparedStart(fixture.view), "0,200,0");
    fixture.view.searchText("needle", false, false, true, false);
    EXPECT_EQ(preparedStart(fixture.view), "0,0,0");
}

// A hit the pages can never reach (a stale hit past the text) ends the walk
// at the text's end instead of turning forever.
TEST(KXTextViewNavigationTest, UnreachableHitStopsAtTheTextEnd) {
    ViewFixture fixture;
    needleBook(fixture, 100, {});
    fixture.open();
    fixture.view.prepareArea();
    fixture.view.showHit(KXTextHit(1000, 0, 6));
    fixture.view.prepareArea();
    EXPECT_TRUE(fixture.view.area.endCursor.isEndOfParagraph());
    EXPECT_EQ(fixture.view.area.endCursor.paragraphIndex(), 99);
    // No hit at all: nothing.
    fixture.view.showHit(KXTextHit());
}

TEST(KXTextViewNavigationTest, SectionsRunBetweenEndOfTextParagraphs) {
    ViewFixture fixture;
    threeTexts(fixture, "plain");
    fixture.open();
    fixture.view.prepareArea();
    EXPECT_EQ(fixture.view.textBreakTable(), (std::vector<std::uint32_t>{10, 21}));
    EXPECT_EQ(fixture.view.textSizeTable().size(), 33u);

    const struct {
        int paragraph;
        int start;
        int end;
    } cases[] = {{0, 0, 10}, {12, 11, 21}, {25, 22, 32}};
    for (const auto &c : cases) {
        fixture.view.gotoParagraph(c.paragraph, false);
        fixture.view.prepareArea();
        EXPECT_EQ(fixture.view.sectionStartParagraph(), c.start) << c.paragraph;
        EXPECT_EQ(fixture.view.sectionEndParagraph(), c.end) << c.paragraph;
    }

    // In the middle of the second text: its start is the break before it.
    fixture.view.jumpToPosition(15, 0, 0);
    fixture.view.prepareArea();
    fixture.view.toSectionStart();
    fixture.view.prepareArea();
    EXPECT_EQ(fixture.view.startPosition().paragraph, 10);
    fixture.view.jumpToPosition(12, 0, 0);
    fixture.view.prepareArea();
    fixture.view.toSectionEnd();
    EXPECT_EQ(fixture.view.area.endCursor.paragraphIndex(), 20);
    EXPECT_TRUE(fixture.view.area.endCursor.isEndOfParagraph());
}

TEST(KXTextViewNavigationTest, SectionSearchStartsAtTheBreakBeforeTheSection) {
    ViewFixture fixture;
    threeTexts(fixture, "needle");
    fixture.open();
    fixture.view.jumpToPosition(14, 0, 0);
    fixture.view.prepareArea();
    fixture.view.searchText("needle", false, false, false, true);
    const std::vector<KXTextHit> &hits = fixture.book.text().hits();
    ASSERT_EQ(hits.size(), 10u);
    EXPECT_EQ(hits.front().paragraph, 11);
    EXPECT_EQ(hits.back().paragraph, 20);
}

TEST(KXTextViewNavigationTest, GoingToAParagraphOfTheShownSectionChangesNothing) {
    ViewFixture fixture;
    threeTexts(fixture, "plain");
    fixture.open();
    fixture.view.gotoParagraph(13, false);
    fixture.view.prepareArea();
    // One page holds the whole second text (from its break on).
    fixture.view.gotoParagraph(10, false);
    fixture.view.prepareArea();
    ASSERT_EQ(fixture.view.startPosition().paragraph, 10);
    ASSERT_EQ(fixture.view.area.endCursor.paragraphIndex(), 20);
    fixture.view.gotoParagraph(15, false);
    fixture.view.prepareArea();
    EXPECT_EQ(fixture.view.startPosition().paragraph, 10);
}

// The offset walk steps a line at a time; where the page no longer moves (the
// text's start) it stops instead of turning forever.
TEST(KXTextViewNavigationTest, SectionOffsetWalkEndsAtTheTextsEnds) {
    ViewFixture fixture;
    fixture.view.withStrip().kind = KXTextPositionIndicatorInfo::ScrollBar;
    fixture.paragraphs(100, 3);
    fixture.open();
    fixture.view.prepareArea();
    for (std::uint32_t offset : {0u, 1u, 2u, 50u, 99u, 100000u}) {
        fixture.view.gotoSectionOffset(offset);
        fixture.view.prepareArea();
        EXPECT_FALSE(fixture.view.area.startCursor.isNull()) << offset;
    }
    fixture.view.onScrollbarMoved(KXView::VERTICAL, 100, 40, 60);
    fixture.view.onScrollbarMoved(KXView::VERTICAL, 100, 0, 20);
    EXPECT_EQ(preparedStart(fixture.view), "0,0,0");
}

namespace {

// A contents view over a table of contents whose entries point into a book
// text view (entry i to paragraph 10 i + 10, entry 6 nowhere); the contents
// lines lie 25 pixels apart from y 64.
class ContentsFixture {
public:
    // With a child, entry 1 holds a closed sub-entry (paragraph 2) and every
    // later entry moves down one paragraph.
    explicit ContentsFixture(bool withChild = false, int leftMargin = 0)
        : contents(new ContentsModel("en")), bookView(context) {
        device.mode = 4;
        device.bookView = &bookView;
        device.tableState = 2;
        auto *model = static_cast<ContentsModel *>(contents.get());
        for (int i = 0; i < 12; ++i) {
            KXTextTreeParagraph *entry = model->createParagraph(nullptr);
            model->appendTextEntry("Chapter " + std::to_string(i));
            model->setReference(entry, i == 6 ? -1 : i * 10 + 10);
            if (i == 1 && withChild) {
                model->createParagraph(entry);
                model->appendTextEntry("Section 1.1");
            }
        }
        for (int p = 0; p < 120; ++p) {
            book.paragraph("p" + std::to_string(p) + " text");
        }
        bookView.setModel(book.model.bookTextModel());
        device.pageStarts = {ReadingPosition(0, 0, 0), ReadingPosition(30, 0, 0),
                             ReadingPosition(60, 0, 0), ReadingPosition(90, 0, 0)};
        device.pageCount = 4;
        view.left = leftMargin;
        view.setModel(contents);
        view.paint();
    }

    // The row whose probe line lies on contents entry i.
    int rowOf(int entry) {
        for (int row = 0; row < KXDeviceScreen::ContentsRowCount; ++row) {
            const int y = KXDeviceScreen::contentsRowY(row);
            for (int x : KXDeviceScreen::ContentsColumnX) {
                if (view.area.paragraphAt(x + KXDeviceScreen::ContentsTextProbeShift, y, true) ==
                    entry) {
                    return row;
                }
            }
        }
        return -1;
    }

    AreaHooksScope hooks;
    DeviceState device;
    AreaBook book;
    KXSharedPtr<KXTextModel> contents;
    FixedWidthPaintContext context;
    TestTextView view{context};
    TestTextView bookView;
};

} // namespace

TEST(KXTextViewNavigationTest, ContentsRowJumpsTheBookToThePageOfItsEntry) {
    ContentsFixture fixture;
    ASSERT_EQ(fixture.view.area.vOffset, 64);
    // The rows lie 67 pixels apart, the lines 25: entry 3 is on row 1. It
    // points to paragraph 40, inside page 2 (which starts at 30).
    const int row = fixture.rowOf(3);
    EXPECT_EQ(row, 1);
    ASSERT_GE(row, 0);
    fixture.device.menuLevel = 3;
    EXPECT_FALSE(fixture.view.followContentsRow(row));
    EXPECT_EQ(fixture.device.bookViewShown, 1);
    EXPECT_EQ(fixture.device.currentPage, 2);
    EXPECT_EQ(fixture.device.refreshRequest, 1);
    EXPECT_EQ(preparedStart(fixture.bookView), "30,0,0");
    EXPECT_EQ(fixture.device.menuLevel, 0);
    EXPECT_EQ(fixture.device.shownMenuLevels, std::vector<int>{0});
    EXPECT_EQ(fixture.device.windowRepaints, 1);
}

TEST(KXTextViewNavigationTest, ContentsEntryWithoutReferenceStillDropsTheMenu) {
    ContentsFixture fixture;
    const int row = fixture.rowOf(6);
    ASSERT_GE(row, 0);
    fixture.device.menuLevel = 3;
    EXPECT_FALSE(fixture.view.followContentsRow(row));
    EXPECT_EQ(fixture.device.bookViewShown, 0);
    EXPECT_EQ(fixture.device.menuLevel, 0);
    EXPECT_EQ(fixture.device.windowRepaints, 1);
}

// Only the ten rows of the list exist, and only where the screen reaches.
TEST(KXTextViewNavigationTest, ContentsRowsOutsideThePageAreRefused) {
    ContentsFixture fixture;
    fixture.device.menuLevel = 3;
    for (int row : {-1, 10, 11, 1000, -1000}) {
        EXPECT_FALSE(fixture.view.followContentsRow(row)) << row;
    }
    fixture.context.myHeight = KXDeviceScreen::contentsRowY(3);
    for (int row : {3, 9}) {
        EXPECT_FALSE(fixture.view.followContentsRow(row)) << row;
    }
    EXPECT_EQ(fixture.device.menuLevel, 3);
    EXPECT_EQ(fixture.device.windowRepaints, 0);
    EXPECT_EQ(fixture.device.bookViewShown, 0);
}

TEST(KXTextViewNavigationTest, ContentsNodesOpenByPressAndByRow) {
    // The node's box lies left of the entry's text; a margin of 30 brings it
    // under the first probe column (40).
    ContentsFixture fixture(true, 30);
    ASSERT_EQ(fixture.view.area.treeNodeAreas.size(), 1u);
    const KXTextTreeNodeArea box = fixture.view.area.treeNodeAreas[0];
    ASSERT_EQ(box.ParagraphIndex, 1);
    const auto *entry = dynamic_cast<const KXTextTreeParagraph *>(fixture.contents->paragraph(1));
    ASSERT_FALSE(entry->isOpen());
    const int x = 30 + box.XStart + 1;
    const int y = 64 + box.YStart + 1;
    EXPECT_TRUE(fixture.view.onPointerMove(x, y));
    EXPECT_FALSE(fixture.view.onPointerMove(x, y + 200));

    // Row 0 (y 94) crosses the box: the node opens, the book stays.
    ASSERT_GE(KXDeviceScreen::contentsRowY(0), y - 1);
    EXPECT_TRUE(fixture.view.followContentsRow(0));
    EXPECT_TRUE(entry->isOpen());
    EXPECT_EQ(fixture.device.bookViewShown, 0);
    EXPECT_EQ(fixture.device.windowRepaints, 0);

    // A press on the box closes it again.
    fixture.view.paint();
    EXPECT_TRUE(fixture.view.onPointerPress(x, y));
    EXPECT_FALSE(entry->isOpen());
}

TEST(KXTextViewNavigationTest, ContentsSelectionMarksTheEntry) {
    ContentsFixture fixture;
    fixture.view.refreshContentsSelection(3);
    ASSERT_EQ(fixture.contents->hits().size(), 1u);
    EXPECT_EQ(fixture.contents->hits()[0].paragraph, 3);
    fixture.view.refreshContentsSelection(99);
    EXPECT_EQ(fixture.contents->hits().size(), 1u);
}
