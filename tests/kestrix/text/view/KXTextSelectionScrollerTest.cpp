/*
 * Checks the scroller that moves the page by lines while text is being selected. The first test
 * drives it alone, setting a direction and calling run() for each step. The second goes through
 * the view, where drags choose the direction and a press clears it.
 */
#include <gtest/gtest.h>

#include "KXTextSelectionModel.h"
#include "KXTextSelectionScroller.h"
#include "TextViewTestSupport.h"

// Every paragraph of these books is one line, so a line step moves the page
// start by one paragraph.

TEST(KXTextSelectionScrollerTest, RunTurnsOneLineInItsDirection) {
    ViewFixture fixture;
    fixture.paragraphs(80, 3);
    fixture.open();
    fixture.view.prepareArea();

    KXTextSelectionScroller scroller(fixture.view);
    EXPECT_EQ(scroller.direction(), KXTextSelectionScroller::None);
    // Without a direction a run leaves the page where it is.
    scroller.run();
    EXPECT_EQ(preparedStart(fixture.view), "0,0,0");

    scroller.setDirection(KXTextSelectionScroller::Forward);
    scroller.run();
    scroller.run();
    EXPECT_EQ(preparedStart(fixture.view), "2,0,0");

    scroller.setDirection(KXTextSelectionScroller::Backward);
    scroller.run();
    EXPECT_EQ(preparedStart(fixture.view), "1,0,0");
}

TEST(KXTextSelectionScrollerTest, DragPastTheAreaSetsTheDirectionAndPressStopsIt) {
    ViewFixture fixture;
    fixture.paragraphs(80, 3);
    fixture.open();
    fixture.view.paint();
    // The view makes its scroller on demand: there is none after a paint, but there is one after
    // the first drag past the area.
    EXPECT_TRUE(fixture.view.selectionScroller().isNull());

    const KXTextElementArea &word = fixture.view.area.elementAreas.front();
    // The word's place is relative to the area, so the area's offsets are added. The 2 extra
    // pixels put the point inside the word, not on its edge.
    const int x = fixture.view.area.hOffset + word.XStart + 2;
    const int y = fixture.view.area.vOffset + word.YStart + 2;
    fixture.view.extendSelection(x, y);
    ASSERT_TRUE(fixture.view.selectionModel().isActive());

    // Below the page's last word: forward; above its first: backward; back
    // inside: stopped.
    EXPECT_TRUE(fixture.view.onPointerDrag(599, 799));
    ASSERT_FALSE(fixture.view.selectionScroller().isNull());
    EXPECT_EQ(fixture.view.selectionScroller()->direction(), KXTextSelectionScroller::Forward);
    EXPECT_TRUE(fixture.view.onPointerDrag(0, 0));
    EXPECT_EQ(fixture.view.selectionScroller()->direction(), KXTextSelectionScroller::Backward);
    EXPECT_TRUE(fixture.view.onPointerDrag(x + 30, y + 30));
    EXPECT_EQ(fixture.view.selectionScroller()->direction(), KXTextSelectionScroller::None);

    // The last drag left the direction at None, so one is set again to give the press something to
    // clear.
    fixture.view.startSelectionScrolling(true);
    EXPECT_EQ(fixture.view.selectionScroller()->direction(), KXTextSelectionScroller::Forward);
    fixture.view.onPointerPress(x, y);
    EXPECT_EQ(fixture.view.selectionScroller()->direction(), KXTextSelectionScroller::None);
}
