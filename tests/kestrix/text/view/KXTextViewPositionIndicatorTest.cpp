#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QPixmap>

#include "../GuiTestSupport.h"
#include "KXDeviceScreen.h"
#include "KXTextViewPositionIndicator.h"
#include "TextViewTestSupport.h"

namespace {

// A book of 87 one-line paragraphs with the device strip, which leaves room
// for 29 lines a page: three pages, their table counted.
class StripFixture : public ViewFixture {
public:
    StripFixture() {
        view.withStrip();
        paragraphs(87, 3);
        open();
        device.pageStarts = pageForward();
        device.pageCount = static_cast<int>(device.pageStarts.size());
        device.tableState = 2;
        view.jumpToDevicePage(1);
    }

    KXTextView::PositionIndicator &indicator() { return *view.positionIndicator(); }

    // The calls of one paint of the strip.
    std::vector<FixedWidthPaintContext::Call> drawStrip() {
        view.prepareArea();
        context.calls.clear();
        indicator().draw();
        return context.calls;
    }

    // The progress fill of the calls: its right end less its left end.
    static int fillWidth(const std::vector<FixedWidthPaintContext::Call> &calls) {
        for (const auto &call : calls) {
            if (call.what == "fill") {
                return call.x1 - call.x0;
            }
        }
        return -1;
    }
};

} // namespace

TEST(KXTextViewPositionIndicatorTest, PageTextFollowsTheTableAndTheMenu) {
    StripFixture fixture;
    ASSERT_EQ(fixture.device.pageCount, 3);
    KXTextView::PositionIndicator &indicator = fixture.indicator();

    fixture.device.currentPage = 2;
    EXPECT_EQ(indicator.positionText(), "1/3"); // the text's very start is page 1
    fixture.view.jumpToDevicePage(2);
    fixture.view.prepareArea();
    fixture.device.currentPage = 2;
    EXPECT_EQ(indicator.positionText(), "2/3");

    // Found again: a start equal to an entry is that entry's page, one
    // between entries the earlier one's.
    fixture.device.pageNumberStale = 1;
    fixture.device.currentPage = 7;
    EXPECT_EQ(indicator.positionText(), "2/3");
    EXPECT_EQ(fixture.device.pageNumberStale, 0);
    fixture.view.jumpToPosition(fixture.device.pageStarts[2].paragraph + 3, 0, 0);
    fixture.view.prepareArea();
    fixture.device.pageNumberStale = 1;
    EXPECT_EQ(indicator.positionText(), "3/3");
    fixture.view.jumpToPosition(fixture.device.pageStarts[1].paragraph - 1, 0, 0);
    fixture.view.prepareArea();
    fixture.device.pageNumberStale = 1;
    EXPECT_EQ(indicator.positionText(), "1/3");

    const struct {
        int state;
        int menuLevel;
        const char *text;
    } cases[] = {{0, 0, "..."}, {1, 0, "1/3"}, {2, 2, "1/3"}, {2, 1, "..."}, {2, 3, "..."}};
    for (const auto &c : cases) {
        fixture.device.tableState = c.state;
        fixture.device.menuLevel = c.menuLevel;
        EXPECT_EQ(indicator.positionText(), c.text) << c.state << "," << c.menuLevel;
    }

    // A count still to run is asked for on the main timer.
    fixture.device.pageCountPending = 1;
    indicator.positionText();
    EXPECT_EQ(fixture.device.pageCountRequests, 1);
}

TEST(KXTextViewPositionIndicatorTest, ClockHasTwoDigitsEach) {
    StripFixture fixture;
    const struct {
        int hour;
        int minute;
        const char *text;
    } cases[] = {{9, 5, "09:05"}, {21, 5, "21:05"}, {0, 0, "00:00"}, {23, 59, "23:59"}};
    for (const auto &c : cases) {
        fixture.device.hour = c.hour;
        fixture.device.minute = c.minute;
        EXPECT_EQ(fixture.indicator().timeText(), c.text);
    }
}

TEST(KXTextViewPositionIndicatorTest, BarFillsByPageAndFullyAtTheEnd) {
    StripFixture fixture;
    const auto inner = [&fixture] {
        KXTextView::PositionIndicator &indicator = fixture.indicator();
        // The bar spans from left + 64 to right + 40 after the two texts.
        return indicator.right() + KXDeviceScreen::BarRightShift -
               (indicator.left() + KXDeviceScreen::BarLeftShift) - 1;
    };

    fixture.device.currentPage = 1;
    fixture.device.tableState = 0;
    std::vector<FixedWidthPaintContext::Call> calls = fixture.drawStrip();
    EXPECT_EQ(StripFixture::fillWidth(calls), inner() / 10);

    fixture.device.tableState = 2;
    fixture.device.currentPage = 2;
    fixture.view.jumpToDevicePage(2);
    calls = fixture.drawStrip();
    EXPECT_EQ(StripFixture::fillWidth(calls), inner() * 2 / 3);

    // No count yet, or a page past it: never a division by 0, never past
    // the bar.
    fixture.device.pageCount = 0;
    calls = fixture.drawStrip();
    EXPECT_EQ(StripFixture::fillWidth(calls), inner() / 10);
    fixture.device.pageCount = 3;
    fixture.device.currentPage = 9;
    calls = fixture.drawStrip();
    EXPECT_EQ(StripFixture::fillWidth(calls), inner());

    fixture.device.currentPage = 1;
    fixture.view.jumpToDevicePage(3);
    calls = fixture.drawStrip();
    EXPECT_EQ(StripFixture::fillWidth(calls), inner());
}

TEST(KXTextViewPositionIndicatorTest, StripDrawsTextsAndTheBookmarkCorner) {
    StripFixture fixture;
    fixture.device.currentPage = 1;
    std::vector<FixedWidthPaintContext::Call> calls = fixture.drawStrip();
    std::vector<std::string> texts;
    for (const auto &call : calls) {
        if (call.what == "string") {
            texts.push_back(call.text);
            EXPECT_EQ(call.y0, 800 - 1 - KXDeviceScreen::TextLift);
        }
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"1/3", "09:05"}));
    ASSERT_FALSE(calls.empty());
    // Not bookmarked: the corner is cleared.
    EXPECT_EQ(calls.back().what, "clear");
    EXPECT_EQ(calls.back().x1, 36);
    EXPECT_EQ(calls.back().y1, 36);

    // In the contents view no page text; with the details hidden only the
    // corner; without a reading window nothing.
    fixture.device.mode = 4;
    texts.clear();
    for (const auto &call : fixture.drawStrip()) {
        if (call.what == "string") {
            texts.push_back(call.text);
        }
    }
    EXPECT_EQ(texts, std::vector<std::string>{"09:05"});
    fixture.device.mode = 1;
    fixture.device.detailsHidden = 1;
    calls = fixture.drawStrip();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].what, "clear");
    fixture.device.readingWindowOpen = false;
    EXPECT_TRUE(fixture.drawStrip().empty());
}

TEST(KXTextViewPositionIndicatorTest, InformationBoxCutsLongLines) {
    StripFixture fixture;
    fixture.device.bookInfoDisplay = 1;
    // 50 characters of 10 pixels pass 429 at the 43rd.
    const std::string longTitle(50, 'T');
    fixture.device.bookLines = {"book.txt", longTitle, "en", "utf-8", ""};
    EXPECT_EQ(fixture.drawStrip().size(), fixture.drawStrip().size());
    std::vector<FixedWidthPaintContext::Call> withoutPlugin = fixture.drawStrip();

    fixture.device.hasPlugin = true;
    std::vector<std::pair<std::string, int>> lines;
    for (const auto &call : fixture.drawStrip()) {
        if (call.what == "string" && call.y0 >= 400 && call.y0 <= 620) {
            lines.emplace_back(call.text, call.y0);
        }
    }
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], std::make_pair(std::string("book.txt"), 400));
    EXPECT_EQ(lines[1], std::make_pair(std::string(42, 'T'), 440));
    EXPECT_EQ(lines[2], std::make_pair(std::string(8, 'T'), 480));
    EXPECT_EQ(lines[3].second, 520);
    EXPECT_GT(fixture.drawStrip().size(), withoutPlugin.size());
}

TEST(KXTextViewPositionIndicatorTest, TouchSensitiveStripTakesPresses) {
    StripFixture fixture;
    fixture.view.paint();
    KXTextView::PositionIndicator &indicator = fixture.indicator();
    EXPECT_TRUE(indicator.isResponsibleFor(indicator.left(), indicator.bottom()));
    EXPECT_FALSE(indicator.isResponsibleFor(indicator.left(), indicator.top() - 1));
    const ReadingPosition before = fixture.view.startPosition();
    EXPECT_TRUE(fixture.view.onPointerPress(100, 200));
    EXPECT_TRUE(fixture.view.onPointerRelease(indicator.left() + 1, indicator.bottom()));
    fixture.view.prepareArea();
    EXPECT_EQ(fixture.view.startPosition(), before);
}

// The images come from the engine's own resources; a pixmap that cannot be
// had is left out.
TEST(KXTextViewPositionIndicatorTest, BookmarkAndBatteryImagesAreDrawn) {
    // The run's one application: one made and destroyed here would leave
    // the later tests' posted events undelivered.
    ensureGuiApplication();
    StripFixture fixture;
    fixture.device.bookmarked = true;
    std::vector<FixedWidthPaintContext::Call> calls = fixture.drawStrip();
    int pixmaps = 0;
    for (const auto &call : calls) {
        pixmaps += call.what == "pixmap" ? 1 : 0;
    }
    EXPECT_EQ(pixmaps, 2);
    EXPECT_EQ(calls.back().what, "pixmap");
    EXPECT_EQ(calls.back().x0, 0);
    EXPECT_FALSE(QPixmap(":/image/add-bookmark.png").isNull());
    EXPECT_FALSE(QPixmap(":/image/battery6.png").isNull());

    // An icon path without an image draws nothing and does not fail.
    KXTextViewHooks::installed().batteryIconPath = [] { return std::string(":/image/none.png"); };
    calls = fixture.drawStrip();
    pixmaps = 0;
    for (const auto &call : calls) {
        pixmaps += call.what == "pixmap" ? 1 : 0;
    }
    EXPECT_EQ(pixmaps, 1);
}
