#include <gtest/gtest.h>

#include <vector>

#include "KXTextModel.h"
#include "KXTextSelectionModel.h"
#include "KXWordMarkGlobals.h"
#include "TextViewTestSupport.h"

// The text view over a book built through the book reader, on the surface of
// fixed widths (TextViewTestSupport.h gives its measures).

TEST(KXTextViewTest, AreaLiesBelowTheHeaderBandOfTheMode) {
    const struct {
        int mode;
        bool strip;
        int width;
        int height;
        int vOffset;
        int areaWidth;
        int areaHeight;
    } cases[] = {
        {1, false, 600, 800, 10 + 36, 600 - 20 - 30, 800 - 10 - 5 - 36},
        {4, false, 600, 800, 10 + 64, 600 - 20 - 30, 800 - 10 - 5 - 64},
        // The strip takes its height and its offset.
        {1, true, 600, 800, 10 + 36, 600 - 20 - 30, 800 - 10 - 5 - 36 - 16 - 3},
        // Narrower or lower than the margins and the band: one pixel.
        {1, false, 40, 50, 10 + 36, 1, 1},
    };
    for (const auto &c : cases) {
        ViewFixture fixture(c.width, c.height);
        fixture.device.mode = c.mode;
        fixture.view.left = 20;
        fixture.view.right = 30;
        fixture.view.top = 10;
        fixture.view.bottom = 5;
        if (c.strip) {
            fixture.view.withStrip();
        }
        fixture.paragraphs(3, 5);
        fixture.open();
        fixture.view.paint();
        EXPECT_EQ(fixture.view.area.hOffset, 20) << c.mode;
        EXPECT_EQ(fixture.view.area.vOffset, c.vOffset) << c.mode;
        EXPECT_EQ(fixture.view.area.width, c.areaWidth) << c.mode;
        EXPECT_EQ(fixture.view.area.height, c.areaHeight) << c.mode;
    }
}

TEST(KXTextViewTest, RightToLeftTextStartsAtTheRightMargin) {
    ViewFixture fixture(600, 800, "he");
    fixture.view.left = 20;
    fixture.view.right = 30;
    fixture.book.paragraph("\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xD7\xA2\xD7\x95\xD7\x9C\xD7\x9D");
    fixture.open();
    fixture.view.paint();
    EXPECT_TRUE(fixture.view.area.isRightToLeft());
    EXPECT_EQ(fixture.view.area.hOffset, 30);
}

TEST(KXTextViewTest, PagingForwardAndBackwardMeetTheSameStarts) {
    ViewFixture fixture;
    // One line a paragraph: a page back fills the same lines a page forward
    // took.
    fixture.paragraphs(120, 3);
    fixture.open();
    const std::vector<ReadingPosition> starts = fixture.pageForward();
    ASSERT_GT(starts.size(), 3u);
    EXPECT_EQ(starts.front(), ReadingPosition(0, 0, 0));
    for (std::size_t i = 1; i < starts.size(); ++i) {
        EXPECT_TRUE(starts[i - 1] < starts[i]) << i;
    }
    // Back from the last page, page by page, to the first; a page may start
    // at the end of the paragraph before the one it shows first.
    for (std::size_t i = starts.size() - 1; i > 0; --i) {
        fixture.view.turnPage(false, KXTextAreaController::ScrollWholePage, 0);
        fixture.view.prepareArea();
        const KXTextCursor &shown = fixture.view.area.lineInfos.front()->realStart;
        EXPECT_EQ(describe(ReadingPosition(shown.paragraphIndex(), shown.elementIndex(),
                                           shown.charIndex())),
                  describe(starts[i - 1]))
            << i;
    }
    // Past either end the page stays.
    fixture.view.turnPage(false, KXTextAreaController::ScrollWholePage, 0);
    fixture.view.prepareArea();
    EXPECT_EQ(fixture.view.startPosition(), ReadingPosition(0, 0, 0));
}

TEST(KXTextViewTest, JumpsGoToPositionsAndDevicePages) {
    ViewFixture fixture;
    fixture.paragraphs(60, 12);
    fixture.open();
    fixture.device.pageStarts = fixture.pageForward();
    ASSERT_GT(fixture.device.pageStarts.size(), 2u);

    // Every device page shows from its recorded start.
    for (std::size_t page = fixture.device.pageStarts.size(); page >= 1; --page) {
        fixture.view.jumpToDevicePage(static_cast<int>(page));
        EXPECT_EQ(preparedStart(fixture.view), describe(fixture.device.pageStarts[page - 1]));
    }
    // Pages outside the table change nothing.
    const ReadingPosition before = fixture.view.startPosition();
    for (int page : {0, -1, static_cast<int>(fixture.device.pageStarts.size()) + 1}) {
        fixture.view.jumpToDevicePage(page);
        fixture.view.prepareArea();
        EXPECT_EQ(fixture.view.startPosition(), before) << page;
    }

    // A position inside a paragraph.
    fixture.view.jumpToPosition(7, 4, 0);
    EXPECT_EQ(preparedStart(fixture.view), "7,4,0");
}

TEST(KXTextViewTest, ScrollingByLinesAndPercentMovesByThoseLines) {
    ViewFixture fixture;
    fixture.paragraphs(80, 3);
    fixture.open();
    fixture.view.prepareArea();
    const auto &lines = fixture.view.area.lineInfos;
    ASSERT_GT(lines.size(), 10u);
    // Every paragraph is one line: three lines down is paragraph 3.
    fixture.view.turnPage(true, KXTextAreaController::ScrollByLines, 3);
    EXPECT_EQ(preparedStart(fixture.view), "3,0,0");
    fixture.view.turnPage(false, KXTextAreaController::ScrollByLines, 2);
    EXPECT_EQ(preparedStart(fixture.view), "1,0,0");

    // Half the area's height: 764 / 2 = 382 pixels, 16 lines of 25 reach it;
    // the page starts where the 16th line ends (paragraph 16's end, element
    // 5), and shows paragraph 17 first.
    fixture.view.turnPage(true, KXTextAreaController::ScrollByPercent, 50);
    EXPECT_EQ(preparedStart(fixture.view), "16,5,0");
    EXPECT_EQ(fixture.view.area.lineInfos.front()->realStart.paragraphIndex(), 17);

    // A scroll-bar step turns a line, a horizontal one nothing.
    fixture.view.onScrollbarStep(KXView::HORIZONTAL, 1);
    EXPECT_EQ(preparedStart(fixture.view), "16,5,0");
    fixture.view.onScrollbarStep(KXView::VERTICAL, 1);
    EXPECT_EQ(preparedStart(fixture.view), "18,0,0");
    fixture.view.onScrollbarPageStep(KXView::VERTICAL, -1);
    EXPECT_EQ(preparedStart(fixture.view), "0,0,0");
}

TEST(KXTextViewTest, LayoutFailureLeavesOnlyTheBackground) {
    ViewFixture fixture;
    fixture.paragraphs(5, 5);
    fixture.open();
    fixture.hooks.decodeExit = 1;
    fixture.view.paint();
    ASSERT_EQ(fixture.context.calls.size(), 1u);
    EXPECT_EQ(fixture.context.calls[0].what, "clear");

    fixture.hooks.decodeExit = 0;
    fixture.context.calls.clear();
    fixture.view.paint();
    EXPECT_NE(fixture.context.drawnText().find("p0"), std::string::npos);
}

// With scroll-bar settings a paint after forceRepaint shows the bar while
// the page shows less than the section, and hides it otherwise.
TEST(KXTextViewTest, ScrollBarFollowsThePageOnRequest) {
    const struct {
        int paragraphs;
        int type;
        bool shown;
    } cases[] = {{1, KXTextPositionIndicatorInfo::ScrollBar, false},
                 {100, KXTextPositionIndicatorInfo::ScrollBar, true},
                 {100, KXTextPositionIndicatorInfo::Strip, false}};
    for (const auto &c : cases) {
        ViewFixture fixture;
        fixture.view.withStrip().kind = c.type;
        fixture.paragraphs(c.paragraphs, 3);
        fixture.open();
        fixture.view.setScrollbarEnabled(KXView::VERTICAL, !c.shown);
        fixture.view.paint();
        EXPECT_EQ(fixture.view.scrollbarInfo(KXView::VERTICAL).enabled, !c.shown);
        fixture.view.forceRepaint();
        fixture.view.paint();
        EXPECT_EQ(fixture.view.scrollbarInfo(KXView::VERTICAL).enabled, c.shown) << c.paragraphs;
    }
}

TEST(KXTextViewTest, WithoutModelNothingIsTakenOrPainted) {
    ViewFixture fixture;
    EXPECT_FALSE(fixture.view.onPointerPress(10, 60));
    EXPECT_FALSE(fixture.view.onPointerMove(10, 60));
    fixture.view.paint();
    ASSERT_EQ(fixture.context.calls.size(), 1u);
    EXPECT_EQ(fixture.context.calls[0].what, "clear");
}

TEST(KXTextViewTest, ClickLevelsSelectWordsAndParagraphs) {
    StagedFramework framework;
    ViewFixture fixture;
    fixture.book.paragraph("alpha beta gamma delta");
    fixture.book.paragraph("epsilon");
    fixture.open();
    fixture.view.paint();
    ASSERT_FALSE(fixture.view.area.elementAreas.empty());
    const KXTextElementArea &word = fixture.view.area.elementAreas.front();
    const int x = fixture.view.area.hOffset + word.XStart + 2;
    const int y = fixture.view.area.vOffset + word.YStart + 2;

    EXPECT_FALSE(fixture.view.handleClick(x, y, 2));
    EXPECT_EQ(fixture.view.clickLevel(), 0);
    EXPECT_TRUE(fixture.view.handleClick(x, y, 21));
    EXPECT_EQ(fixture.view.clickLevel(), 0);

    for (int level : {3, 10}) {
        EXPECT_TRUE(fixture.view.handleClick(x, y, level));
        EXPECT_EQ(fixture.view.clickLevel(), 10);
        EXPECT_EQ(fixture.view.selectionModel().text(), "alpha");
    }
    for (int level : {11, 20}) {
        EXPECT_TRUE(fixture.view.handleClick(x, y, level));
        EXPECT_EQ(fixture.view.clickLevel(), 20);
        EXPECT_EQ(fixture.view.selectionModel().text(), "alpha beta gamma delta");
    }
    // At paragraph level every press is taken at once.
    EXPECT_TRUE(fixture.view.onPointerPress(x, y));

    // A click beside every word finds none.
    EXPECT_TRUE(fixture.view.handleClick(599, 790, 3));
    EXPECT_EQ(fixture.view.clickLevel(), 0);
}

TEST(KXTextViewTest, WordMarkGoesToTheSelection) {
    StagedFramework framework;
    ViewFixture fixture;
    fixture.book.paragraph("alpha, beta gamma");
    fixture.open();
    EXPECT_EQ(fixture.view.markedWord(), QString()); // nothing painted yet
    fixture.view.paint();
    // The whole word element is answered, its letters are marked.
    EXPECT_EQ(fixture.view.markedWord(), QString("alpha,"));
    EXPECT_EQ(fixture.view.selectionModel().text(), "alpha");
    fixture.view.clearSelection();
    EXPECT_TRUE(fixture.view.selectionModel().isEmpty());

    // The mark's paragraph reads the model's rows: a view dropping its model
    // drops the mark with it.
    EXPECT_FALSE(WordMarkCursor.isNull());
    fixture.view.setModel(fixture.book.model.bookTextModel());
    EXPECT_FALSE(WordMarkCursor.isNull());
    fixture.view.setModel(nullptr);
    EXPECT_TRUE(WordMarkCursor.isNull());
    fixture.view.setModel(fixture.book.model.bookTextModel());
    fixture.view.paint();
    fixture.view.markedWord();
    {
        TestTextView other(fixture.context);
        other.setModel(fixture.book.model.bookTextModel());
    }
    EXPECT_TRUE(WordMarkCursor.isNull());
}

// A key handled while a long work lets the event loop run may drop the view's
// model or the view itself; neither may die under the work.
TEST(KXTextViewTest, BusyViewKeepsItsModelAndItselfUntilTheWorkEnds) {
    ViewFixture fixture;
    fixture.paragraphs(40, 12);
    KXSharedPtr<KXTextModel> model = fixture.book.model.bookTextModel();
    fixture.open();
    fixture.view.prepareArea();
    AreaBook second;
    second.paragraph("another book");
    KXSharedPtr<KXTextModel> other = second.model.bookTextModel();
    {
        KXTextView::BusyScope scope(fixture.view);
        // The "key handler": a new (empty) model while pages are counted.
        fixture.view.setModel(other);
        EXPECT_TRUE(fixture.view.hasPendingModel());
        EXPECT_TRUE(scope.isAbandoned());
        EXPECT_EQ(fixture.view.model().get(), model.get());
        // The work goes on over the old model safely.
        fixture.view.turnPage(true, KXTextAreaController::ScrollWholePage, 0);
        fixture.view.prepareArea();
        EXPECT_GT(fixture.view.startPosition().paragraph, 0);
        {
            KXTextView::BusyScope inner(fixture.view);
            fixture.view.paint();
        }
        // An inner scope closing does not end the outer work.
        EXPECT_EQ(fixture.view.model().get(), model.get());
    }
    EXPECT_FALSE(fixture.view.hasPendingModel());
    EXPECT_EQ(fixture.view.model().get(), other.get());
}

TEST(KXTextViewTest, ScopeOverSharedViewOutlivesItsOwner) {
    AreaHooksScope hooks;
    DeviceState device;
    AreaBook book;
    book.paragraph("one two three");
    FixedWidthPaintContext context;
    KXSharedPtr<TestTextView> owner(new TestTextView(context));
    owner->setModel(book.model.bookTextModel());
    KXSharedPtr<KXTextView> view = owner;
    {
        KXTextView::BusyScope scope(view);
        view = nullptr;
        EXPECT_FALSE(scope.isAbandoned());
        owner = nullptr; // the application let the view go
        EXPECT_TRUE(scope.isAbandoned());
    }
}
