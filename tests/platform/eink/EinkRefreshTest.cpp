/*
 * Drives Qt widgets on the "eink" platform against a simulated controller and checks both the
 * requests it receives and the picture its panel ends up with. The usual path is to set
 * UiFreshMode (and UiFreshRect for mode 1), change a widget's shade, call update() and then
 * settle(), during which the repaint marks the screen and the chosen refresh runs. The globals
 * must therefore be set before settle(). Requests and updates pile up in the simulator until
 * clearLogs(), so a test that counts them depends on where the log was last emptied.
 */
#include "EinkTestSupport.h"

#include "DeviceRoot.h"
#include "EinkLog.h"
#include "EinkRefresh.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>

#include <climits>
#include <cstring>
#include <sys/stat.h>

namespace {

using EinkRefreshTest = EinkFixture;

const QRect wholeScreen(0, 0, EinkScreen::Width, EinkScreen::Height);

// Whether the panel shows exactly the screen memory inside the area.
bool panelMatchesScreen(const QRect &area) {
    // Both images hold one byte per pixel, so x is also a byte offset. Rows are compared one at a
    // time because QImage may pad its scan lines. The area is not clipped here and must lie inside
    // both images.
    const QImage &panel = simulator()->panel();
    const QImage &screen = einkScreen()->image();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        if (std::memcmp(panel.constScanLine(y) + area.x(), screen.constScanLine(y) + area.x(),
                        size_t(area.width())) != 0) {
            return false;
        }
    }
    return true;
}

// Whether two grey images agree everywhere outside the area.
bool sameOutside(const QImage &a, const QImage &b, const QRect &area) {
    // An area that covers the whole image, such as 0,0 600x800, makes the answer true whatever the
    // images hold. The bounds come from a, so b must be at least as large.
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (!area.contains(x, y) && a.constScanLine(y)[x] != b.constScanLine(y)[x]) {
                return false;
            }
        }
    }
    return true;
}

// The last four words of cmd 22 and cmd 34 are x, y, width and height in hex: 0258 is 600 and 0320
// is 800. The memory write is one byte per pixel, 600 * 800 = 480000.
const QStringList fullScreenFull = {"cmd 22 0030 0000 0000 0258 0320", "cmd 11 0154 0000",
                                    "mem-write 480000", "cmd 23",
                                    "cmd 34 0200 0000 0000 0258 0320"};
// Differs from the full sequence in its last request alone: cmd 36 in place of cmd 34.
const QStringList fullScreenPartial = {"cmd 22 0030 0000 0000 0258 0320", "cmd 11 0154 0000",
                                       "mem-write 480000", "cmd 23",
                                       "cmd 36 0200 0000 0000 0258 0320"};

TEST_F(EinkRefreshTest, RunsOnTheEinkPlatform) {
    EXPECT_EQ(QGuiApplication::platformName(), QStringLiteral("eink"));
    // An ASSERT, because the lines below dereference the pointer and would crash the whole program
    // instead of failing one test.
    ASSERT_NE(einkScreen(), nullptr);
    EXPECT_EQ(EinkScreen::current(), einkScreen());
    EXPECT_EQ(einkScreen()->image().size(), QSize(600, 800));
    EXPECT_EQ(einkScreen()->image().format(), QImage::Format_Grayscale8);
    EXPECT_EQ(QGuiApplication::primaryScreen()->geometry(), wholeScreen);
    EXPECT_EQ(QGuiApplication::primaryScreen()->depth(), 8);
    // The simulated device's buttons are a FIFO under the device root.
    struct stat st;
    ASSERT_EQ(::stat(DeviceRoot::deviceNode("buttons").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST_F(EinkRefreshTest, EachRefreshModeSendsItsCommandSequence) {
    PatternWidget w;
    showFullScreenWindow(w);

    // Mode 4 sends what mode 2 sends and then polls. With setBusyReads(2) the reads add up to 2
    // busy + 1 + 1 clear = 4.
    QStringList modeFour = fullScreenPartial;
    modeFour << "rd 0338"
             << "rd 0338"
             << "rd 0338"
             << "rd 0338";
    // In the rectangle case 0064 00c8 0032 0028 is 100, 200, 50, 40 in hex, and 50 * 40 gives the
    // 2000 bytes written. The other modes get an all-zero rectangle and still send the whole
    // screen or nothing, so the rectangle matters to mode 1 alone.
    struct Case {
        const char *name;
        uint8_t mode;
        FreshRect rect;
        int busyReads;
        QStringList expected;
    } cases[] = {
        {"full", 0, {0, 0, 0, 0}, 0, fullScreenFull},
        {"full (3)", 3, {0, 0, 0, 0}, 0, fullScreenFull},
        {"partial of a rectangle",
         1,
         {100, 200, 50, 40},
         0,
         {"cmd 22 0030 0064 00c8 0032 0028", "cmd 11 0154 0000", "mem-write 2000", "cmd 23",
          "cmd 36 0200 0064 00c8 0032 0028"}},
        {"partial of the screen", 2, {0, 0, 0, 0}, 0, fullScreenPartial},
        // Two busy reports for bit 0, then bit 0 and bit 3 read clear.
        {"partial of the screen, then wait", 4, {0, 0, 0, 0}, 2, modeFour},
        {"none", 5, {0, 0, 0, 0}, 0, {}},
        {"none (200)", 200, {0, 0, 0, 0}, 0, {}},
        {"none (255)", 255, {0, 0, 0, 0}, 0, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Modes 5, 200 and 255 leave the mark set. Dropping it here makes each case prove that its
        // own repaint set the mark, not the case before it.
        einkScreen()->setNeedsRefresh(false);
        simulator()->clearLogs();
        simulator()->setBusyReads(c.busyReads);
        UiFreshMode = c.mode;
        UiFreshRect = c.rect;
        // update() only queues the paint. It is carried out in settle(), with the mode and
        // rectangle set above already in force.
        ++w.shade;
        w.update();
        settle();
        EXPECT_EQ(simulator()->requestLines(), c.expected);
        EXPECT_EQ(simulator()->updates().size(), c.expected.isEmpty() ? 0 : 1);
        // A refresh that did not run leaves the screen marked.
        EXPECT_EQ(einkScreen()->needsRefresh(), c.expected.isEmpty());
    }
}

TEST_F(EinkRefreshTest, NoRefreshModeKeepsTheMarkUntilAModeAsksForOne) {
    PatternWidget w;
    showFullScreenWindow(w);
    // Mode 200 refreshes nothing, but the repaint still reaches the screen memory and marks it, so
    // the change is postponed and not lost.
    UiFreshMode = 200;
    ++w.shade;
    w.update();
    settle();
    EXPECT_TRUE(simulator()->requestLines().isEmpty());
    EXPECT_TRUE(einkScreen()->needsRefresh());
    // No further repaint: the next pass with mode 2 sends the pending change.
    UiFreshMode = 2;
    settle();
    EXPECT_EQ(simulator()->requestLines(), fullScreenPartial);
    EXPECT_FALSE(einkScreen()->needsRefresh());
    // The shade painted during the earlier pass has now arrived, although nothing was painted in
    // this one.
    EXPECT_TRUE(panelMatchesScreen(wholeScreen));
}

TEST_F(EinkRefreshTest, SkipOnceLeavesOneRepaintOffThePanel) {
    PatternWidget w;
    showFullScreenWindow(w);
    UiFreshMode = 0;
    // Unlike mode 200, a skip swallows the mark itself: nothing is sent and nothing stays pending,
    // so a later pass alone would not bring this repaint to the panel.
    UiSkipFresh = 1;
    ++w.shade;
    w.update();
    settle();
    EXPECT_TRUE(simulator()->requestLines().isEmpty());
    EXPECT_EQ(UiSkipFresh, 0);
    EXPECT_FALSE(einkScreen()->needsRefresh());
    // The next repaint marks the screen again.
    ++w.shade;
    w.update();
    settle();
    EXPECT_EQ(simulator()->requestLines(), fullScreenFull);
}

TEST_F(EinkRefreshTest, SkipOnceIsUsedUpByOneRepaintNotByOnePass) {
    PatternWidget w;
    showFullScreenWindow(w);
    PatternWidget bar;
    bar.setGeometry(0, 700, EinkScreen::Width, 100);
    bar.show();
    settle();
    // Showing the bar causes a refresh of its own, which must not be counted below.
    simulator()->clearLogs();
    einkScreen()->setNeedsRefresh(false);
    // Two windows repaint in the same pass: the skip takes the first only.
    UiFreshMode = 0;
    UiSkipFresh = 1;
    ++w.shade;
    ++bar.shade;
    w.update();
    bar.update();
    settle();
    EXPECT_EQ(UiSkipFresh, 0);
    // The first repaint takes UiSkipFresh from 1 to 0 and the second marks the screen, so one full
    // refresh goes out. A skip that lasted for the pass would leave this log empty.
    EXPECT_EQ(simulator()->requestLines(), fullScreenFull);
}

TEST_F(EinkRefreshTest, FirstRefreshAfterANewControllerSetsItUp) {
    PatternWidget w;
    showFullScreenWindow(w);
    simulator()->reset();
    bs_chip::instance().setTransport(simulator());
    // Gives the register a known value for the setup to change. It has to come before clearLogs(),
    // or this write would show up among the expected requests.
    bs_chip::instance().write_reg(0x330, 0x1F5);
    simulator()->clearLogs();

    UiFreshMode = 0;
    ++w.shade;
    w.update();
    settle();
    // Setup reads register 0330 and writes it back with bit 7 cleared: 0x1F5 & ~0x80 = 0x175.
    // These three requests come ahead of the image.
    QStringList expected = {"cmd 0b 0100", "rd 0330", "cmd 11 0330 0175"};
    expected << fullScreenFull;
    EXPECT_EQ(simulator()->requestLines(), expected);
    EXPECT_EQ(simulator()->rotation(), 1);
    EXPECT_EQ(simulator()->reg(0x330), 0x175);

    // Later refreshes go straight to the image.
    simulator()->clearLogs();
    ++w.shade;
    w.update();
    settle();
    EXPECT_EQ(simulator()->requestLines(), fullScreenFull);
}

TEST_F(EinkRefreshTest, NothingPendingSendsNothingInAnyMode) {
    PatternWidget w;
    showFullScreenWindow(w);
    for (int mode : {0, 1, 2, 3, 4, 5, 200}) {
        UiFreshMode = uint8_t(mode);
        // A rectangle that lies on the screen, so that mode 1 stays silent for want of a mark and
        // not for want of an area.
        UiFreshRect = {0, 0, 100, 100};
        settle();
        EXPECT_TRUE(simulator()->requestLines().isEmpty()) << "mode " << mode;
    }
}

// Clipping comes first, widening second: -3,0 8x2 is cut to a width of 5 and then widened to 6.
// Widening normally adds a pixel on the right, but 593,0 7x1 already ends at the right edge, so
// its start moves left to 592 instead.
TEST_F(EinkRefreshTest, RefreshRectanglesAreClippedOnEveryEdge) {
    struct Case {
        FreshRect rect;
        QRect expected;
    } cases[] = {
        {{560, 700, 100, 200}, QRect(560, 700, 40, 100)},
        {{100, 200, 50, 40}, QRect(100, 200, 50, 40)},
        // A rectangle as wide as the screen is sent like any other.
        {{0, 100, 600, 50}, QRect(0, 100, 600, 50)},
        {{-100, 100, 800, 50}, QRect(0, 100, 600, 50)},
        {{-10, -5, 30, 20}, QRect(0, 0, 20, 15)},
        {{0, 0, 600, 800}, QRect(0, 0, 600, 800)},
        // Odd widths are widened by one pixel, inside the screen.
        {{11, 5, 7, 3}, QRect(11, 5, 8, 3)},
        {{593, 0, 7, 1}, QRect(592, 0, 8, 1)},
        {{-3, 0, 8, 2}, QRect(0, 0, 6, 2)},
        // Nothing of it on the screen.
        {{600, 0, 10, 10}, QRect()},
        {{0, 800, 10, 10}, QRect()},
        {{-20, 0, 20, 10}, QRect()},
        {{0, 0, 0, 10}, QRect()},
        {{10, 10, -5, 5}, QRect()},
        {{INT_MAX - 1, 0, INT_MAX, 10}, QRect()},
        {{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, QRect()},
    };
    // The INT_MAX and INT_MIN rows guard the arithmetic: x + width does not fit in an int for the
    // first of them, so a plain int sum would overflow before any comparison with the screen size.
    for (const Case &c : cases) {
        const QRect area = einkRefreshArea(c.rect, 600, 800);
        // QRect equality compares coordinates, so a rectangle with nothing on the screen must come
        // back as exactly QRect(). Another empty one, such as QRect(600, 0, 0, 10), would fail.
        EXPECT_EQ(area, c.expected)
            << c.rect.x << "," << c.rect.y << " " << c.rect.w << "x" << c.rect.h;
    }
}

TEST_F(EinkRefreshTest, RectangleRefreshLoadsExactlyTheClippedArea) {
    PatternWidget w;
    showFullScreenWindow(w);
    const FreshRect rects[] = {{560, 700, 100, 200},
                               {0, 100, 600, 50},
                               {-10, -5, 31, 20},
                               {593, 11, 7, 9},
                               {0, 0, 600, 800}};
    for (const FreshRect &r : rects) {
        // The expected area comes from the same function the table test above pins down. For
        // example, -10,-5 31x20 is clipped to 21x15 and widened to 22x15, so 330 bytes are due.
        const QRect area = einkRefreshArea(r, 600, 800);
        SCOPED_TRACE(QString("%1,%2 %3x%4").arg(r.x).arg(r.y).arg(r.w).arg(r.h).toStdString());
        // Taken before the repaint, as the only record of what the panel showed outside the area.
        const QImage before = simulator()->panel().copy();
        simulator()->clearLogs();
        UiFreshMode = 1;
        UiFreshRect = r;
        ++w.shade;
        w.update();
        settle();
        // An ASSERT, because first() must not be called on an empty list.
        ASSERT_EQ(simulator()->updates().size(), 1);
        const EinkSimulator::Update &u = simulator()->updates().first();
        EXPECT_FALSE(u.isFull());
        EXPECT_EQ(u.area, area);
        EXPECT_EQ(u.bytes, area.width() * area.height());
        EXPECT_TRUE(panelMatchesScreen(area));
        // The new shade is painted over the whole window but only the area is sent. Outside it the
        // panel must therefore equal its own earlier picture, not the screen memory.
        EXPECT_TRUE(sameOutside(simulator()->panel(), before, area));
    }
}

TEST_F(EinkRefreshTest, RectangleOffTheScreenSendsNothingButClearsTheMark) {
    PatternWidget w;
    showFullScreenWindow(w);
    UiFreshMode = 1;
    // x = 700 lies past the 600 pixel width, so the clipped area is empty. The refresh still
    // counts as run: the mark goes and the delay flag is set, in contrast to mode 200.
    UiFreshRect = {700, 0, 50, 50};
    ++w.shade;
    w.update();
    settle();
    EXPECT_TRUE(simulator()->requestLines().isEmpty());
    EXPECT_FALSE(einkScreen()->needsRefresh());
    EXPECT_EQ(UiNeedDelayFresh, 1);
}

TEST_F(EinkRefreshTest, PanelShowsTheComposedScreenAfterAnUpdate) {
    PatternWidget w;
    w.setGeometry(wholeScreen);
    w.show();
    settle();
    // Showing a window is one update, with its contents.
    ASSERT_EQ(simulator()->updates().size(), 1);
    // No mode has been set in this test so far, so the check relies on the starting mode being one
    // that gives a full update.
    EXPECT_TRUE(simulator()->updates().first().isFull());
    EXPECT_TRUE(panelMatchesScreen(wholeScreen));
    // Proves that the picture is not one flat shade, since two blank images would pass the
    // comparisons around it.
    EXPECT_NE(einkScreen()->image().pixel(10, 20), einkScreen()->image().pixel(10, 40));
    // The screen memory is what the window painted.
    const QImage painted = w.grab().toImage().convertToFormat(QImage::Format_Grayscale8);
    EXPECT_EQ(painted, einkScreen()->image());

    // A second window over part of it: the panel follows the composition.
    PatternWidget dialog;
    dialog.shade = 100;
    // Rows 734 to 799, flush with the bottom edge: 734 + 66 = 800.
    dialog.setGeometry(2, 734, 596, 66);
    UiFreshMode = 2;
    dialog.show();
    settle();
    // The log is not cleared in this test, so the count runs 1, 2, 3 across the three steps.
    EXPECT_EQ(simulator()->updates().size(), 2);
    EXPECT_TRUE(panelMatchesScreen(wholeScreen));
    EXPECT_EQ(einkScreen()->image().copy(2, 734, 596, 66),
              dialog.grab().toImage().convertToFormat(QImage::Format_Grayscale8));

    // Closing it uncovers the window below without any repaint: still an
    // update, and the panel shows the first window again.
    dialog.hide();
    settle();
    EXPECT_EQ(simulator()->updates().size(), 3);
    EXPECT_TRUE(panelMatchesScreen(wholeScreen));
    // The first window's shade never changed, so the picture grabbed at the start is still the
    // right one.
    EXPECT_EQ(simulator()->panel(), painted);
}

TEST_F(EinkRefreshTest, OneUpdatePerPassHoweverManyWidgetsRepaint) {
    PatternWidget top;
    top.setGeometry(wholeScreen);
    QList<PatternWidget *> children;
    for (int i = 0; i < 6; ++i) {
        auto *child = new PatternWidget(&top);
        // The children run down a diagonal without touching: each is 80 wide at steps of 90 and 90
        // high at steps of 100. The last ends at y = 640, above the bar at 734.
        child->setGeometry(10 + 90 * i, 50 + 100 * i, 80, 90);
        children << child;
    }
    PatternWidget bar;
    bar.setGeometry(2, 734, 596, 66);
    top.show();
    bar.show();
    settle();
    simulator()->clearLogs();

    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        // Rounds 0 and 2 are full and round 1 is partial, so the switch is tested in both
        // directions.
        UiFreshMode = uint8_t(round == 1 ? 2 : 0);
        // Repaints asked for in one go, and immediate repaints of rectangles
        // made inside one event handler.
        QTimer::singleShot(0, [&] {
            for (PatternWidget *c : children) {
                ++c->shade;
                c->update();
            }
            ++bar.shade;
            bar.update();
            // repaint() paints at once while update() waits for the event loop. Both kinds are
            // mixed here on a child that already has an update queued.
            children[0]->repaint(QRect(0, 0, 10, 10));
            children[3]->repaint(5, 5, 20, 20);
            top.update(QRect(300, 300, 40, 40));
        });
        settle();
        // Ten paint requests (six children, the bar, two immediate repaints and one on the top
        // window) must come out as a single update.
        ASSERT_EQ(simulator()->updates().size(), 1);
        EXPECT_EQ(simulator()->updates().first().isFull(), round != 1);
        EXPECT_TRUE(panelMatchesScreen(wholeScreen));
        simulator()->clearLogs();
    }
}

TEST_F(EinkRefreshTest, EveryRefreshThatRanSetsTheDelayFlag) {
    PatternWidget w;
    showFullScreenWindow(w);
    for (int mode : {0, 1, 2, 3, 4}) {
        // Reset for each mode, or the 1 left by the previous mode would satisfy the check.
        UiNeedDelayFresh = 0;
        UiFreshMode = uint8_t(mode);
        UiFreshRect = {0, 0, 10, 10};
        ++w.shade;
        w.update();
        settle();
        EXPECT_EQ(UiNeedDelayFresh, 1) << "mode " << mode;
    }
    UiNeedDelayFresh = 0;
    UiFreshMode = 200;
    ++w.shade;
    w.update();
    settle();
    EXPECT_EQ(UiNeedDelayFresh, 0);
}

TEST_F(EinkRefreshTest, ButtonPushesRefreshWhetherPendingOrNot) {
    PatternWidget w;
    showFullScreenWindow(w);
    ASSERT_FALSE(einkScreen()->needsRefresh());
    UiNeedDelayFresh = 0;
    // Called directly, without a repaint or settle(), so the log holds just what the routine
    // itself sends: display_screen3 the partial sequence, display_screen4 the full one.
    EXPECT_EQ(display_screen3(), 0);
    EXPECT_EQ(simulator()->requestLines(), fullScreenPartial);
    EXPECT_EQ(UiNeedDelayFresh, 1);
    simulator()->clearLogs();
    EXPECT_EQ(display_screen4(), 0);
    EXPECT_EQ(simulator()->requestLines(), fullScreenFull);
    // The pending routines do nothing without a mark.
    simulator()->clearLogs();
    // Here -1 means that nothing was pending and nothing was sent, where the two push routines
    // return 0 after sending.
    EXPECT_EQ(display_screen_full(), -1);
    EXPECT_EQ(display_screen_rect(), -1);
    EXPECT_EQ(display_screen_part(), -1);
    EXPECT_TRUE(simulator()->requestLines().isEmpty());
}

TEST_F(EinkRefreshTest, ModeFourGivesUpOnAControllerThatStaysBusy) {
    PatternWidget w;
    showFullScreenWindow(w);
    // With -1 the controller never reports ready, so only the timeout can end the wait.
    simulator()->setBusyReads(-1);
    MessageCapture messages;
    UiFreshMode = 4;
    ++w.shade;
    w.update();
    QElapsedTimer clock;
    // Started just before settle(), because the paint, the refresh and the wait all happen in
    // there.
    clock.start();
    settle();
    EXPECT_LT(clock.elapsed(), 3 * EinkReadyTimeoutMs);
    EXPECT_EQ(simulator()->updates().size(), 1);
    // Giving up still counts as a refresh that ran. The image and the update command go out before
    // the polling starts, so nothing is left to send again.
    EXPECT_FALSE(einkScreen()->needsRefresh());
    EXPECT_TRUE(messages.contains("still busy"));
}

TEST_F(EinkRefreshTest, FailingCommandIsPrintedAndTheRefreshGoesOn) {
    PatternWidget w;
    showFullScreenWindow(w);
    simulator()->setFailingCommand(0x23);
    MessageCapture messages;
    UiFreshMode = 0;
    ++w.shade;
    w.update();
    settle();
    EXPECT_TRUE(messages.contains("IOCTL error -1 (ioctlcode:4523)"));
    QStringList expected = fullScreenFull;
    // Index 3 is "cmd 23" in fullScreenFull, so this must follow any change to that list. The cmd
    // 34 after it is still expected, which shows that the sequence is not cut short.
    expected[3] = "cmd 23 failed";
    EXPECT_EQ(simulator()->requestLines(), expected);
    EXPECT_EQ(simulator()->updates().size(), 1);
    EXPECT_FALSE(einkScreen()->needsRefresh());
}

// A full update of the screen, then a partial one of its corner: the two
// frames the simulator's frame tests look at.
void einkRefreshTestFullThenPartial(PatternWidget &w) {
    UiFreshMode = 0;
    ++w.shade;
    w.update();
    // Settling between the two changes is what makes two updates. Without it both repaints would
    // fall into one pass and be sent once.
    settle();
    UiFreshMode = 1;
    UiFreshRect = {0, 0, 100, 100};
    ++w.shade;
    w.update();
    settle();
}

TEST_F(EinkRefreshTest, SimulatorWritesOnePngFramePerUpdate) {
    PatternWidget w;
    showFullScreenWindow(w);
    const QString folder = QString::fromStdString(einkTestRoot()) + "/frames";
    // Set after the window is shown, so that the window's first update is not written as a frame.
    simulator()->setFramesFolder(folder);
    einkRefreshTestFullThenPartial(w);
    const QStringList frames = QDir(folder).entryList({"*.png"}, QDir::Files, QDir::Name);
    EXPECT_EQ(frames, QStringList({"frame-000001.png", "frame-000002.png"}));
    const QImage last(folder + "/frame-000002.png");
    // The PNG reader chooses the format of the image it returns, so it is converted before the
    // comparison with the grey panel.
    EXPECT_EQ(last.convertToFormat(QImage::Format_Grayscale8), simulator()->panel());
    simulator()->setFramesFolder(QString());
}

// What the folder of frames held, and whether its newest frame read as a
// whole picture, each time the simulator traced an update.
QString einkFramesAtTrace;
QStringList einkFramesSeen;

// A Qt message handler is a plain function pointer and cannot capture anything, hence the two
// globals. Messages other than update traces are dropped while it is installed.
void einkFramesAtTraceHandler(QtMsgType, const QMessageLogContext &, const QString &message) {
    if (!message.startsWith(QLatin1String("eink simulator: update"))) {
        return;
    }
    // Hidden files are listed as well, so a temporary dot file left in the folder at trace time
    // would show up in the result.
    const QStringList names =
        QDir(einkFramesAtTrace).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    // The zero-padded numbers make the last name the newest frame. An image that cannot be decoded
    // is null.
    const bool whole = !names.isEmpty() && !QImage(einkFramesAtTrace + "/" + names.last()).isNull();
    einkFramesSeen.append(names.join(',') + (whole ? " whole" : " unreadable"));
}

// A run's checks read the newest frame as soon as the update is traced, and
// a run may end the program at any moment: the traced frame is there, whole,
// and no frame is ever seen part written.
TEST_F(EinkRefreshTest, EachFrameIsWholeWhenItsUpdateIsTraced) {
    PatternWidget w;
    showFullScreenWindow(w);
    einkFramesAtTrace = QString::fromStdString(einkTestRoot()) + "/traced-frames";
    // Frames left from an earlier run would be listed in einkFramesSeen too.
    QDir(einkFramesAtTrace).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(einkFramesAtTrace));
    simulator()->setFramesFolder(einkFramesAtTrace);
    einkFramesSeen.clear();
    // The environment's rules (debug off for the tests) win over any set
    // here: the category itself is switched on, and off after.
    QLoggingCategory &eink = const_cast<QLoggingCategory &>(lcEink());
    eink.setEnabled(QtDebugMsg, true);
    // Nothing between here and the restoring call may return early, or this handler would stay
    // installed for the tests that follow.
    const QtMessageHandler previous = qInstallMessageHandler(einkFramesAtTraceHandler);
    einkRefreshTestFullThenPartial(w);
    qInstallMessageHandler(previous);
    eink.setEnabled(QtDebugMsg, false);
    simulator()->setFramesFolder(QString());
    EXPECT_EQ(einkFramesSeen.join(" | ").toStdString(),
              "frame-000001.png whole | frame-000001.png,frame-000002.png whole");
}

} // namespace
