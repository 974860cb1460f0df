/*
 * Checks how a Qt view widget paints a view, maps pointer positions and drives its scroll bars.
 * The fixture puts the widget in a shown window with a view that records what reaches it; a test
 * then changes the rotation, a hook or a bar, forces a paint or sends a Qt event, and compares
 * pixels or recorded events. Painting goes from the widget to the view, which draws on the canvas
 * of a paint context, and the widget shows that canvas turned back by its angle. Hooks, language
 * and directories are process-wide, so tests that change hooks run with a HooksGuard alive and the
 * others put the old values back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include <QBackingStore>
#include <QCoreApplication>
#include <QLayout>
#include <QMouseEvent>
#include <QPixmap>
#include <QStyleOptionSlider>
#include <QTransform>

#include "KXApplication.h"
#include "KXConfigManager.h"
#include "KXFSManager.h"
#include "KXLibrary.h"
#include "KXQtFSManager.h"
#include "KXQtImageData.h"
#include "KXQtPaintContext.h"
#include "KXQtViewWidget.h"
#include "MyQScrollBar.h"
#include "QtViewTestSupport.h"
#include "XMLConfigManager.h"

using qtviewtest::PictureView;
using Strings = std::vector<std::string>;

namespace {

// Has the plain function signature the applicationMode hook takes, so its address can be installed
// there to make the widget believe the contents page is on.
int qtViewWidgetContentsMode() {
    return KXViewHooks::CONTENTS_MODE;
}

// Owns one widget, one view and one paint context per test. No request flag is installed by
// default, so a test that wants paints held back must install its own before the window is shown.
class KXQtViewWidgetTest : public testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no widget is built without
        // a QApplication.
        ASSERT_TRUE(qtviewtest::ensureApplication());
        window = std::make_unique<QWidget>();
        // The null second argument means no application, and the widget then starts at angle 0;
        // CanvasSizeFollowsTheRotation counts on that for its first check.
        widget = KXSharedPtr<KXQtViewWidget>(new KXQtViewWidget(window.get(), nullptr));
        view = KXSharedPtr<PictureView>(new PictureView(context));
        widget->setView(view);
    }

    // Lays the frame out at width x height and shows it.
    void showAt(int width, int height) {
        window->resize(width, height);
        // The frame is not in a layout of the window, so resizing the window alone would not
        // resize it.
        widget->widget()->setGeometry(0, 0, width, height);
        window->show();
        // Qt applies a layout lazily; activating it by hand gives the drawing widget its size now
        // rather than at some later event.
        widget->widget()->layout()->activate();
        // Let the window be exposed, so repaint paints at once.
        QCoreApplication::processEvents();
        // The tests use widget coordinates as screen pixels, which holds only while no scroll bar
        // takes room. Call this before enabling one.
        ASSERT_EQ(widget->drawingWidget()->size(), QSize(width, height));
    }

    // Renders the drawing widget through a paint event, so calling it can make the view paint and
    // create or resize the canvas. Converting to one format here and in canvas() leaves only
    // pixels to differ when two images are compared.
    QImage grab() const {
        return widget->drawingWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    // Reads the canvas without painting. It dereferences the pixmap, which is null until the first
    // paint, so call grab() or repaint first.
    QImage canvas() const {
        return context.pixmap()->toImage().convertToFormat(QImage::Format_RGB32);
    }

    // Follows Qt's convention: button is the one that caused the event, thus NoButton for a move,
    // while buttons are those held afterwards, so a release no longer lists its own. sendEvent
    // delivers at once and bypasses Qt's own mouse tracking filter, which lets a test hand over
    // moves with no button held.
    void send(QEvent::Type type, int x, int y, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent event(type, QPointF(x, y), button, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(widget->drawingWidget(), &event);
    }

    // Members are destroyed in reverse order: the view and widget references go first, then the
    // context the view draws on and the window holding the frame, and the guard last. Keep this
    // order when adding members.
    qtviewtest::HooksGuard guard;
    std::unique_ptr<QWidget> window;
    KXQtPaintContext context;
    KXSharedPtr<KXQtViewWidget> widget;
    KXSharedPtr<PictureView> view;
};

// A view that draws every kind of step the paint context has, moved a
// little by its page number; it clears the canvas on every paint or only on
// its first, drawing the later pages over the earlier ones.
class StepsView : public KXView {
public:
    static const KXTypeId TYPE_ID;

    StepsView(KXPaintContext &context, bool clears, int extraLines)
        : KXView(context), myClears(clears), myExtraLines(extraLines) {}
    const KXTypeId &typeId() const override { return TYPE_ID; }
    const std::string &caption() const override { return myCaption; }
    KXColor backgroundColor() const override { return KXColor(255, 255, 255); }

    void paint() override {
        KXPaintContext &c = context();
        // The first paint clears in both modes, so two views that never clear again still start
        // from equal canvases, whatever an earlier view left there. The test must come before the
        // count goes up.
        if (myClears || paints == 0) {
            c.clear(KXColor(255, 255, 255));
        }
        ++paints;
        const int v = page;
        // Pages 0, 1 and 2 get sizes 14, 15 and 16, and only page 1 sets the first flag, so each
        // page needs another font than the one before.
        c.setFont(qtviewtest::FAMILY, 14 + v % 3, v % 2 == 1, false);
        c.setColor(KXColor(0, 0, 0));
        const std::string words = "Page " + std::to_string(v) + " turns";
        c.drawString(4 + v, 20, words.data(), static_cast<int>(words.size()), false);
        c.setFont(qtviewtest::FAMILY, 18, false, true);
        const std::string hebrew = "\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d 12";
        // The length passed is in bytes, as std::string::size counts them, not in letters.
        c.drawString(50, 40 + v, hebrew.data(), static_cast<int>(hebrew.size()), true);
        // A page sets its colour at every word, mostly to the one it had, and
        // at times away and back before drawing again.
        c.setColor(KXColor(0, 0, 0));
        c.drawString(4, 104, words.data(), 4, false);
        c.setColor(KXColor(200, 0, 0), 1);
        c.setColor(KXColor(0, 0, 0));
        c.drawString(30, 104, words.data(), 4, false);
        c.setColor(KXColor(0, 0, 200));
        c.drawString(56, 104, words.data(), 4, false);
        // Colours a step apart in one channel each are other pens.
        const KXColor steps[] = {KXColor(0, 0, 0), KXColor(150, 0, 0), KXColor(150, 90, 0),
                                 KXColor(150, 90, 60)};
        int x = 4;
        for (const KXColor &step : steps) {
            c.setColor(step);
            // Draws just the first two letters in each colour, at x = 4, 20, 36 and 52, so every
            // pen leaves its own mark in the picture.
            c.drawString(x, 92, words.data(), 2, false);
            x += 16;
        }
        c.setColor(KXColor(200, 0, 0), 1);
        c.drawLine(2, 50 + v, 90, 55);
        c.setFillColor(KXColor(0, 0, 0), KXPaintContext::HALF_FILL);
        c.fillRectangle(5, 60, 30 + v, 80);
        // Lies wholly inside the rectangle filled just before, so it shows only as a hole. If the
        // two steps were replayed in the other order, the fill would cover it and the pictures
        // would differ.
        c.clearRectangle(10, 65, 20, 70 + v);
        c.setFillColor(KXColor(0, 0, 255));
        c.drawFilledCircle(60 + v, 80, 9);
        KXQtImageData image;
        image.init(6, 4);
        for (int y = 0; y < 4; ++y) {
            // This x hides the one that placed the words above. The largest values are 40 * 5 =
            // 200 and 60 * 3 = 180; blue is 100 on page 2, and v * 50 fits a byte up to page 5.
            for (int x = 0; x < 6; ++x) {
                image.setPosition(x, y);
                image.setPixel(static_cast<std::uint8_t>(40 * x), static_cast<std::uint8_t>(60 * y),
                               static_cast<std::uint8_t>(v * 50));
            }
        }
        c.drawImage(70 + v, 30, image);
        c.drawScaledImage(40, 99, image, 20, 10, KXPaintContext::SCALE_FIT_TO_BOX);
        c.drawPixmap(80, 60 + v, QPixmap::fromImage(qtviewtest::uniquePicture(8, 8)));
        c.setColor(KXColor(0, 120, 0));
        for (int i = 0; i < myExtraLines; ++i) {
            // The modulus keeps x within 0 to 96, inside a canvas 100 wide. Both ends repeat after
            // 97 lines, so 5000 of them add many steps but at most 97 different lines.
            c.drawLine((i + v) % 97, 88, (i * 7) % 97, 96);
        }
    }

    // The test sets page before each repaint and reads paints afterwards; paint() itself never
    // changes the page.
    int page = 0;
    int paints = 0;

private:
    bool myClears;
    int myExtraLines;
    std::string myCaption = "steps";
};

const KXTypeId StepsView::TYPE_ID(&KXView::TYPE_ID);

// What the screen shows of a drawing widget: its part of the window's
// backing store.
QImage qtViewWidgetShown(QWidget *drawing) {
    QWidget *top = drawing->window();
    // Only a backing store that paints into a QImage can be read this way. With another one the
    // result is a null image, whose size fails the caller's size check instead of passing as an
    // empty picture.
    auto *store = dynamic_cast<QImage *>(top->backingStore()->paintDevice());
    if (store == nullptr) {
        return QImage();
    }
    // The copy is detached from the store, so an image taken earlier stays as it was through later
    // repaints. Reading the store sends no paint event, unlike grab(), and so does not disturb the
    // state of the paint context under test.
    return store->copy(QRect(drawing->mapTo(top, QPoint(0, 0)), drawing->size()))
        .convertToFormat(QImage::Format_RGB32);
}

// A threshold rather than exact black, so a slightly lighter line still counts; white background
// is far above it.
bool qtViewWidgetIsBlack(QRgb pixel) {
    return qGray(pixel) < 64;
}

} // namespace

// The screen shows the canvas turned by the rotation, and a tap on a screen
// pixel reaches the view at the canvas pixel shown there.
TEST_F(KXQtViewWidgetTest, BlitAndPointerAgreeForEveryRotation) {
    // The sides differ so that a swapped width and height cannot go unnoticed.
    const int W = 37;
    const int H = 23;
    showAt(W, H);
    for (int angle : {0, 90, 180, 270}) {
        SCOPED_TRACE(angle);
        widget->setRotation(angle);
        const bool turned = angle == 90 || angle == 270;
        // At 90 and 270 the canvas is 23 wide and 37 high, so the picture has to be made in that
        // shape to fill it.
        view->picture = qtviewtest::uniquePicture(turned ? H : W, turned ? W : H);

        // The grab must come before the canvas is read: its paint event makes the view draw the
        // picture just set.
        const QImage screen = grab();
        ASSERT_NE(context.pixmap(), nullptr);
        const QImage drawn = canvas();
        ASSERT_EQ(drawn, view->picture.convertToFormat(QImage::Format_RGB32));
        // The screen turns the canvas back by the angle (clockwise picture).
        const QImage expected = drawn.transformed(QTransform().rotate(360 - angle));
        ASSERT_EQ(screen.size(), QSize(W, H));
        EXPECT_EQ(screen, expected);

        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                // At 90 degrees, for example, screen pixel (0, 0) maps to canvas pixel (22, 0),
                // the top right corner of the 23 x 37 canvas. Each pixel of the picture is meant
                // to be distinct, so a point off by one shows up as another colour.
                const QPoint point = widget->viewPoint(x, y);
                ASSERT_TRUE(drawn.rect().contains(point)) << x << "," << y;
                ASSERT_EQ(drawn.pixel(point), screen.pixel(x, y)) << x << "," << y;
            }
        }
    }
}

// Expected points follow from clamping to the 600 x 800 widget first and turning afterwards. At 90
// degrees (10, 20) becomes (799 - 20, 10) = (779, 10), and (700, -3) is clamped to (599, 0) and
// becomes (799, 599). An angle of 45 is not a quarter turn and leaves the point as it is.
TEST_F(KXQtViewWidgetTest, PointerPointsTurnAndClamp) {
    showAt(600, 800);
    struct Case {
        int angle, x, y;
        QPoint expected;
    };
    const Case cases[] = {
        {0, 10, 20, {10, 20}},     {90, 10, 20, {779, 10}}, {180, 10, 20, {589, 779}},
        {270, 10, 20, {20, 589}},  {45, 10, 20, {10, 20}},  {0, -5, 900, {0, 799}},
        {90, 700, -3, {799, 599}}, {180, 600, 800, {0, 0}}, {270, -1, -1, {0, 599}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.angle << " " << c.x << "," << c.y);
        widget->setRotation(c.angle);
        EXPECT_EQ(widget->viewPoint(c.x, c.y), c.expected);
    }
}

TEST_F(KXQtViewWidgetTest, PointerEventsReachTheView) {
    showAt(600, 800);
    widget->setRotation(90);
    send(QEvent::MouseButtonPress, 10, 20, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, 11, 20, Qt::NoButton, Qt::LeftButton);
    // Neither this move nor the next one, with both buttons held, is in the expected list: a drag
    // is reported only when the left button alone is down.
    send(QEvent::MouseMove, 12, 20, Qt::NoButton, Qt::RightButton);
    send(QEvent::MouseMove, 13, 20, Qt::NoButton, Qt::LeftButton | Qt::RightButton);
    send(QEvent::MouseButtonRelease, 14, 20, Qt::LeftButton, Qt::NoButton);
    send(QEvent::MouseMove, 16, 20, Qt::NoButton, Qt::NoButton); // not tracked
    widget->trackPointer(true);
    send(QEvent::MouseMove, 15, 20, Qt::NoButton, Qt::NoButton);
    // A press is reported as a move followed by the press at the same point. Here (-40, 900) is
    // clamped to (0, 799), which turned by 90 gives (0, 0).
    send(QEvent::MouseButtonPress, -40, 900, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(view->events, (Strings{"move 779 10", "press 779 10", "drag 779 11", "release 779 14",
                                     "move 779 15", "move 0 0", "press 0 0"}));

    EXPECT_TRUE(widget->drawingWidget()->hasMouseTracking());
    widget->trackPointer(false);
    EXPECT_FALSE(widget->drawingWidget()->hasMouseTracking());
}

// The engine's request decides whether the view paints; the toolkit clears
// the widget on every paint event, so the canvas is shown either way.
TEST_F(KXQtViewWidgetTest, PaintRequestDecidesWhetherTheViewPaints) {
    unsigned char request = 0;
    int busy = 1;
    // The hooks keep pointers to these locals, so the widget sees each change the test makes and
    // writes its answers back into them.
    KXViewHooks::installed().paintRequest = &request;
    KXViewHooks::installed().keyBusy = &busy;
    showAt(30, 20);
    view->picture = qtviewtest::uniquePicture(30, 20);

    // Read after showAt, so the checks count only paints from here on.
    int paints = view->paints;
    QImage screen = grab();
    EXPECT_EQ(view->paints, paints);
    EXPECT_EQ(busy, 1);
    EXPECT_EQ(context.pixmap(), nullptr); // never painted: no canvas yet

    request = 1;
    // The requested paint resets both flags; the unrequested grab above left busy at 1.
    widget->repaint();
    EXPECT_EQ(view->paints, paints + 1);
    EXPECT_EQ(request, 0);
    EXPECT_EQ(busy, 0);

    // Without a request the canvas painted last is still what is shown.
    busy = 1;
    // With the view's picture gone, a view that painted again would change the screen, so the last
    // check can pass only on the kept canvas.
    view->picture = QImage();
    screen = grab();
    EXPECT_EQ(view->paints, paints + 1);
    EXPECT_EQ(busy, 1);
    EXPECT_EQ(screen, qtviewtest::uniquePicture(30, 20));
}

// A page painted straight on the screen shows what the canvas copied there
// shows, pixel for pixel, and the canvas comes out the same when a paint
// the engine did not request shows it: with pages drawn over a cleared
// canvas or over the page before, and with more steps than are kept.
TEST_F(KXQtViewWidgetTest, PagePaintedOnTheScreenIsTheCanvasCopied) {
    const int W = 100;
    const int H = 110;
    showAt(W, H);
    unsigned char request = 1;
    KXViewHooks::installed().paintRequest = &request;
    // The same view in a widget with a font of its own, which keeps the
    // copy of the canvas.
    QWidget otherWindow;
    // Declared before the context and widget that follow, so the second widget is destroyed before
    // its context, and both before the window.
    otherWindow.resize(W, H);
    KXQtPaintContext otherContext;
    KXSharedPtr<KXQtViewWidget> other(new KXQtViewWidget(&otherWindow, nullptr));
    other->widget()->setGeometry(0, 0, W, H);
    other->drawingWidget()->setFont(QFont(qtviewtest::FAMILY, 31));
    otherWindow.show();
    other->widget()->layout()->activate();
    QCoreApplication::processEvents();

    struct Case {
        bool clears;
        int extraLines;
    };
    // Crosses clearing with not clearing, and few steps with many. Each case makes new views, so
    // their paint counts start at 0 and reach 3 after three pages.
    for (const Case c : {Case{true, 0}, Case{false, 0}, Case{true, 5000}, Case{false, 5000}}) {
        SCOPED_TRACE(testing::Message() << c.clears << " " << c.extraLines);
        auto *direct = new StepsView(context, c.clears, c.extraLines);
        auto *copied = new StepsView(otherContext, c.clears, c.extraLines);
        // The temporary shared pointers leave the widgets as owners of the views; direct and
        // copied are good only until the next setView.
        widget->setView(KXSharedPtr<KXView>(direct));
        other->setView(KXSharedPtr<KXView>(copied));
        for (int page = 0; page < 3; ++page) {
            SCOPED_TRACE(page);
            direct->page = copied->page = page;
            request = 1;
            widget->repaint();
            // Both widgets read the same flag and the first paint resets it, so it has to be
            // raised again or the second view would not paint.
            request = 1;
            other->repaint();
            // Tells the two ways apart: the direct widget holds drawing steps after its paint,
            // while the one with its own font has a finished canvas. Without these checks the
            // images could match because both took the same way.
            EXPECT_TRUE(context.hasKeptSteps());
            EXPECT_FALSE(otherContext.hasKeptSteps());
            const QImage shown = qtViewWidgetShown(widget->drawingWidget());
            ASSERT_EQ(shown.size(), QSize(W, H));
            ASSERT_EQ(shown, qtViewWidgetShown(other->drawingWidget()));
        }
        // Not requested: the canvas painted last is shown, and is made.
        const QImage last = qtViewWidgetShown(widget->drawingWidget());
        // Page 7 would look different, so a view that painted in spite of request 0 would be
        // caught by the picture as well as by the count of 3.
        direct->page = copied->page = 7;
        request = 0;
        widget->repaint();
        other->repaint();
        EXPECT_EQ(direct->paints, 3);
        // Showing a page again without a request needs a real canvas, so the kept steps have been
        // used up by this repaint.
        EXPECT_FALSE(context.hasKeptSteps());
        EXPECT_EQ(qtViewWidgetShown(widget->drawingWidget()), last);
        EXPECT_EQ(qtViewWidgetShown(other->drawingWidget()), last);
        EXPECT_EQ(context.pixmap()->toImage(), otherContext.pixmap()->toImage());
        EXPECT_EQ(context.pixmap()->toImage().convertToFormat(QImage::Format_RGB32), last);
    }
    widget->setView(view);
}

TEST_F(KXQtViewWidgetTest, CanvasSizeFollowsTheRotation) {
    showAt(30, 20);
    // The canvas gets its size during a paint, not in setRotation, so each size check needs a grab
    // before it.
    grab();
    EXPECT_EQ(context.pixmap()->size(), QSize(30, 20));
    for (int angle : {90, 270}) {
        widget->setRotation(angle);
        grab();
        EXPECT_EQ(context.pixmap()->size(), QSize(20, 30));
    }
    widget->setRotation(0);
    grab();
    EXPECT_EQ(context.pixmap()->size(), QSize(30, 20));
}

// In contents mode the angle is set to 90 but ignored: the canvas stays 600 x 800 instead of 800 x
// 600, and pointer positions pass through unturned.
TEST_F(KXQtViewWidgetTest, ContentsPageIsUnrotatedWithSeparators) {
    KXViewHooks::installed().applicationMode = &qtViewWidgetContentsMode;
    showAt(600, 800);
    widget->setRotation(90);
    const QImage screen = grab();
    EXPECT_EQ(context.pixmap()->size(), QSize(600, 800));
    for (int i = 0; i < 10; ++i) {
        // Ten separators, 67 apart, at y = 131, 198 and so on to 734. Each spans x = 60 to 579;
        // the pixels on either side and one row below are checked to be light, which pins down
        // both ends and the thickness.
        const int y = 131 + 67 * i;
        SCOPED_TRACE(y);
        EXPECT_TRUE(qtViewWidgetIsBlack(screen.pixel(60, y)));
        EXPECT_TRUE(qtViewWidgetIsBlack(screen.pixel(579, y)));
        EXPECT_FALSE(qtViewWidgetIsBlack(screen.pixel(59, y)));
        EXPECT_FALSE(qtViewWidgetIsBlack(screen.pixel(580, y)));
        EXPECT_FALSE(qtViewWidgetIsBlack(screen.pixel(300, y + 1)));
    }
    EXPECT_EQ(widget->viewPoint(10, 20), QPoint(10, 20));
}

TEST_F(KXQtViewWidgetTest, ScrollbarParametersAndSignals) {
    showAt(200, 300);
    view->setScrollbarEnabled(KXView::VERTICAL, true);
    // The view shows 20 to 30 of 100, so the page step is 10 and the maximum is 100 - 10 = 90, the
    // last start at which a whole page still fits.
    view->setScrollbarParameters(KXView::VERTICAL, 100, 20, 30);
    MyQScrollBar *bar = widget->scrollBar(KXView::VERTICAL);
    EXPECT_TRUE(bar->isVisibleTo(widget->widget()));
    EXPECT_EQ(bar->minimum(), 0);
    EXPECT_EQ(bar->maximum(), 90);
    EXPECT_EQ(bar->value(), 20);
    EXPECT_EQ(bar->pageStep(), 10);

    // Qt emits sliderMoved only while the slider is held down, so the position change is wrapped
    // in a press and a release.
    bar->setSliderDown(true);
    bar->setSliderPosition(90);
    bar->setSliderDown(false);
    widget->onVerticalSliderMoved(500); // beyond the end: the end
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    bar->triggerAction(QAbstractSlider::SliderPageStepSub);
    bar->triggerAction(QAbstractSlider::SliderToMinimum); // not passed on
    // A move reports the bar, the full size and the new range: start 90 with page 10 gives 90 to
    // 100. The 500 is cut to 90 and so reports the same.
    EXPECT_EQ(view->events,
              (Strings{"moved 0 100 90 100", "moved 0 100 90 100", "step 0 1", "page 0 -1"}));

    // Turned by 180, the bar moves to the other side and runs against the
    // view.
    view->events.clear();
    widget->setRotation(180);
    MyQScrollBar *turned = widget->scrollBar(KXView::VERTICAL);
    EXPECT_NE(turned, bar);
    EXPECT_FALSE(bar->isVisibleTo(widget->widget()));
    EXPECT_TRUE(turned->isVisibleTo(widget->widget()));
    // Mirrored from the view's own range of 20 to 30: 100 - 30 = 70. For the same reason a step
    // forward on this bar reaches the view as -1.
    EXPECT_EQ(turned->value(), 70);
    turned->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(view->events, Strings{"step 0 -1"});

    // Turned by 90, the view's vertical bar is the widget's horizontal one.
    view->events.clear();
    widget->setRotation(90);
    EXPECT_FALSE(widget->scrollBar(KXView::VERTICAL)->isVisibleTo(widget->widget()));
    MyQScrollBar *horizontal = widget->scrollBar(KXView::HORIZONTAL);
    EXPECT_TRUE(horizontal->isVisibleTo(widget->widget()));
    horizontal->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(view->events, Strings{"page 0 1"});
}

TEST_F(KXQtViewWidgetTest, ScrollbarPlacement) {
    showAt(200, 300);
    QWidget *frame = widget->widget();
    // Hidden: changing sides shows nothing.
    widget->setScrollbarPlacement(KXView::VERTICAL, false);
    // scrollBar() returns the bar for the side in use now, so it must be asked again after each
    // change of placement. False means left or top, true means right or bottom.
    MyQScrollBar *left = widget->scrollBar(KXView::VERTICAL);
    EXPECT_FALSE(left->isVisibleTo(frame));
    widget->setScrollbarEnabled(KXView::VERTICAL, true);
    EXPECT_TRUE(left->isVisibleTo(frame));
    EXPECT_LT(left->geometry().right(), widget->drawingWidget()->geometry().left());

    // Shown: the bar moves to the other side.
    widget->setScrollbarPlacement(KXView::VERTICAL, true);
    MyQScrollBar *right = widget->scrollBar(KXView::VERTICAL);
    EXPECT_NE(right, left);
    EXPECT_FALSE(left->isVisibleTo(frame));
    EXPECT_TRUE(right->isVisibleTo(frame));

    widget->setScrollbarEnabled(KXView::HORIZONTAL, true);
    widget->setScrollbarPlacement(KXView::HORIZONTAL, false);
    MyQScrollBar *top = widget->scrollBar(KXView::HORIZONTAL);
    EXPECT_TRUE(top->isVisibleTo(frame));
    // Enabling a bar only marks the layout as stale; the geometry read next is current because the
    // layout is activated here.
    frame->layout()->activate();
    EXPECT_LT(top->geometry().bottom(), widget->drawingWidget()->geometry().top());

    widget->setScrollbarEnabled(KXView::VERTICAL, false);
    // Both sides are checked, since the bar hidden by the earlier move must not come back when the
    // bar is turned off.
    EXPECT_FALSE(right->isVisibleTo(frame));
    EXPECT_FALSE(left->isVisibleTo(frame));
}

TEST_F(KXQtViewWidgetTest, RightToLeftLanguagesSwapSidesWhenTurned) {
    // Copied because the language is shared by the whole process and is put back at the end. A
    // failed EXPECT does not leave the test, so that last line is still reached.
    const std::string language = KXLibrary::language();
    KXLibrary::setLanguage("he");
    showAt(200, 300);
    widget->setScrollbarEnabled(KXView::VERTICAL, true);
    // The widget starts with its bar on the right, so this pointer serves as the reference for the
    // checks below.
    MyQScrollBar *right = widget->scrollBar(KXView::VERTICAL);

    widget->setScrollbarPlacement(KXView::VERTICAL, true); // unturned: as asked
    EXPECT_EQ(widget->scrollBar(KXView::VERTICAL), right);
    widget->setRotation(90);
    // At 90 degrees with a right-to-left language, asking for false keeps the right bar, and
    // asking for true next gives the other one.
    widget->setScrollbarPlacement(KXView::VERTICAL, false); // turned: inverted
    EXPECT_EQ(widget->scrollBar(KXView::VERTICAL), right);
    widget->setScrollbarPlacement(KXView::VERTICAL, true);
    EXPECT_NE(widget->scrollBar(KXView::VERTICAL), right);
    KXLibrary::setLanguage(language);
}

namespace {

// Opens the style option of the bar to find its slider.
class ProbedScrollBar : public MyQScrollBar {
public:
    using MyQScrollBar::MyQScrollBar;
    // Builds a fresh option at each call, so the rectangle belongs to the bar's current value,
    // size and style.
    QRect sliderRect() {
        QStyleOptionSlider option;
        initStyleOption(&option);
        return style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider,
                                       this);
    }
};

} // namespace

TEST(MyQScrollBarTest, DragPastTheEndsDoesNotMoveTheSlider) {
    ASSERT_TRUE(qtviewtest::ensureApplication());
    ProbedScrollBar bar(Qt::Vertical, nullptr);
    bar.setRange(0, 100);
    bar.setPageStep(10);
    bar.resize(20, 300);
    bar.show();
    const QPoint grip = bar.sliderRect().center();
    auto send = [&bar](QEvent::Type type, QPoint point, Qt::MouseButtons buttons) {
        QMouseEvent event(type, QPointF(point),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(&bar, &event);
    };
    send(QEvent::MouseButtonPress, grip, Qt::LeftButton);
    ASSERT_TRUE(bar.isSliderDown());
    send(QEvent::MouseMove, grip + QPoint(0, 60), Qt::LeftButton);
    const int inside = bar.value();
    EXPECT_GT(inside, 0);
    // The exact value depends on the slider and arrow sizes of the style, so the test asks only
    // for a place between the ends, from which a jump to either end would be seen.
    EXPECT_LT(inside, 100);
    send(QEvent::MouseMove, QPoint(grip.x(), 300 + 50), Qt::LeftButton);
    EXPECT_EQ(bar.value(), inside);
    send(QEvent::MouseMove, QPoint(grip.x(), -10), Qt::LeftButton);
    EXPECT_EQ(bar.value(), inside);
    // The top edge itself, y = 0, leaves the value alone just as points beyond the bar do.
    send(QEvent::MouseMove, QPoint(grip.x(), 0), Qt::LeftButton);
    EXPECT_EQ(bar.value(), inside);
    send(QEvent::MouseButtonRelease, QPoint(grip.x(), -10), Qt::NoButton);
}

// The application may let the widget go before the window that holds its
// frame: the view forgets it and the drawing widget stops calling it.
TEST(KXQtViewWidgetLifetimeTest, WidgetGoesBeforeItsWindow) {
    ASSERT_TRUE(qtviewtest::ensureApplication());
    qtviewtest::HooksGuard guard;
    KXQtPaintContext context;
    KXSharedPtr<PictureView> view(new PictureView(context));
    auto window = std::make_unique<QWidget>();
    window->resize(40, 30);
    KXSharedPtr<KXQtViewWidget> widget(new KXQtViewWidget(window.get(), nullptr));
    // The frame is a child of the window, so both raw pointers stay usable after the widget is
    // reset and until the window goes.
    QWidget *frame = widget->widget();
    QWidget *drawing = widget->drawingWidget();
    frame->resize(40, 30);
    widget->setView(view);
    EXPECT_EQ(view->viewWidget(), widget.get());
    window->show();
    drawing->grab();
    const int paints = view->paints;

    widget.reset();
    EXPECT_EQ(view->viewWidget(), nullptr);
    view->setScrollbarEnabled(KXView::VERTICAL, true); // nothing to push to
    // These paint events reach a drawing widget whose owner is gone; an unchanged count shows that
    // none is passed on to the view.
    drawing->grab();
    drawing->repaint();
    EXPECT_EQ(view->paints, paints);
    window.reset();

    // A frame made without a parent goes with the widget.
    KXSharedPtr<KXQtViewWidget> orphan(new KXQtViewWidget(nullptr, nullptr));
    // QPointer turns null when its object is destroyed. No events are processed before the check,
    // so the frame has to be deleted at once, not by deleteLater.
    QPointer<QWidget> orphanFrame = orphan->widget();
    orphan.reset();
    EXPECT_TRUE(orphanFrame.isNull());
}

// The widget starts turned as the rotation action left it last.
TEST(KXQtViewWidgetLifetimeTest, StartsAtTheApplicationsLastAngle) {
    ASSERT_TRUE(qtviewtest::ensureApplication());
    qtviewtest::HooksGuard guard;
    std::string root = testing::TempDir() + "kxviewXXXXXX";
    // mkdtemp replaces the six X characters in place, so it needs the string's own writable
    // buffer, and root then names the new directory.
    ASSERT_NE(mkdtemp(&root[0]), nullptr);
    // The order counts: the restore at the end goes by index, 0 to 3.
    const std::string saved[] = {KXLibrary::FrameworkDirectory, KXLibrary::ApplicationDirectory,
                                 KXLibrary::DefaultFilesPrefix, KXLibrary::UserDirectory};
    KXLibrary::FrameworkDirectory = root + "/framework";
    KXLibrary::ApplicationDirectory = root + "/application";
    KXLibrary::DefaultFilesPrefix = root + "/application/default/";
    KXLibrary::UserDirectory = root + "/user";
    // The managers are process-wide and may exist already, so one is made only if none is there.
    // The paths above are set first, so they are in place when a manager is made.
    if (!KXFSManager::hasInstance()) {
        KXFSManager::installInstance(new KXQtFSManager());
    }
    if (KXConfigManager::instance() == nullptr) {
        XMLConfigManager::createInstance();
    }
    KXViewHooks::installed().createPaintContext = &createQtPaintContext;
    {
        KXApplication application("ViewTest");
        ASSERT_NE(dynamic_cast<KXQtPaintContext *>(application.context().get()), nullptr);
        // Set before the widget is made, since the widget is asked for its angle straight after
        // construction, with no setRotation in between.
        application.angleStateOption.setValue(270);
        KXQtViewWidget turned(nullptr, &application);
        EXPECT_EQ(turned.rotationAngle(), 270);
        EXPECT_EQ(turned.application(), &application);
    }
    KXLibrary::FrameworkDirectory = saved[0];
    KXLibrary::ApplicationDirectory = saved[1];
    KXLibrary::DefaultFilesPrefix = saved[2];
    KXLibrary::UserDirectory = saved[3];
    std::filesystem::remove_all(root);
}
