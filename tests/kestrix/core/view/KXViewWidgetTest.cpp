/*
 * Checks how a widget carries scroll bar settings from a view to a toolkit and scroll events back
 * to the view, turning both by its rotation angle. RecordingWidget logs what is pushed out in
 * calls, and RecordingView logs what arrives in events. setView() links the two: the widget shares
 * ownership of the view, and the view points back at the widget until the widget lets go. Since
 * setView() pushes settings by itself, tests clear calls before the step they measure.
 */
#include <gtest/gtest.h>

#include "ViewTestSupport.h"

using viewtest::RecordingView;
using viewtest::RecordingWidget;
using Strings = std::vector<std::string>;

namespace {

// A plain function, because the application mode hook is set to a function's address and asked
// again whenever the mode is needed.
int contentsMode() {
    return KXViewHooks::CONTENTS_MODE;
}
int bookTextMode() {
    return 1;
}

// V = (100, 20, 30) shown at the standard side, H = (50, 5, 15) hidden at
// the other side.
KXSharedPtr<RecordingView> configuredView(KXPaintContext &context) {
    // The two bars differ in every setting, so a swapped direction, a mirrored range or a changed
    // side can be told from the logged values.
    KXSharedPtr<RecordingView> view(new RecordingView(context));
    view->setScrollbarEnabled(KXView::VERTICAL, true);
    view->setScrollbarEnabled(KXView::HORIZONTAL, false);
    view->setScrollbarPlacement(KXView::VERTICAL, true);
    view->setScrollbarPlacement(KXView::HORIZONTAL, false);
    view->setScrollbarParameters(KXView::VERTICAL, 100, 20, 30);
    view->setScrollbarParameters(KXView::HORIZONTAL, 50, 5, 15);
    return view;
}

} // namespace

TEST(KXViewTest, DefaultsAndNoWidget) {
    viewtest::NullPaintContext context;
    RecordingView view(context);
    EXPECT_EQ(view.viewWidget(), nullptr);
    EXPECT_EQ(&view.context(), &context);
    for (int direction : {KXView::VERTICAL, KXView::HORIZONTAL}) {
        const KXView::ScrollBarInfo &info = view.scrollbarInfo(direction);
        EXPECT_FALSE(info.enabled);
        EXPECT_TRUE(info.standardPlacement);
        EXPECT_EQ(info.full, 100);
        EXPECT_EQ(info.from, 0);
        EXPECT_EQ(info.to, 100);
    }
    EXPECT_FALSE(view.onPointerPress(1, 2));
    EXPECT_FALSE(view.onPointerRelease(1, 2));
    EXPECT_FALSE(view.onPointerMove(1, 2));
    EXPECT_FALSE(view.onPointerDrag(1, 2));
    EXPECT_FALSE(view.onPointerTap(1, 2));

    // Any direction other than 0 is the horizontal bar; nothing is pushed
    // without a widget.
    view.setScrollbarParameters(7, 10, 1, 2);
    EXPECT_EQ(view.scrollbarInfo(KXView::HORIZONTAL).full, 10);
    EXPECT_EQ(view.scrollbarInfo(KXView::VERTICAL).full, 100);
}

// What setRotation pushes of V and H for each angle.
TEST(KXViewTest, ScrollbarSettingsFollowTheRotation) {
    struct Case {
        int angle;
        Strings calls;
    };
    // At 90 the bars change places: bar 0 shows H mirrored, from 50 - 15 = 35 to 50 - 5 = 45, and
    // bar 1 shows V as it is. At 180 they keep their places and both are mirrored, V becoming 100
    // - 30 = 70 to 100 - 20 = 80. At 270 they change places again, with V mirrored this time. Any
    // other angle, like 45, pushes the standard placement for both and nothing else.
    const Case cases[] = {
        {0,
         {"enabled 0 1", "enabled 1 0", "placement 0 1", "placement 1 0", "parameters 0 100 20 30",
          "parameters 1 50 5 15"}},
        {90,
         {"enabled 0 0", "enabled 1 1", "placement 0 0", "placement 1 0", "parameters 0 50 35 45",
          "parameters 1 100 20 30"}},
        {180,
         {"enabled 0 1", "enabled 1 0", "placement 0 0", "placement 1 1", "parameters 0 100 70 80",
          "parameters 1 50 35 45"}},
        {270,
         {"enabled 0 0", "enabled 1 1", "placement 0 1", "placement 1 1", "parameters 0 50 5 15",
          "parameters 1 100 70 80"}},
        {45, {"placement 0 1", "placement 1 1"}},
    };
    viewtest::NullPaintContext context;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.angle);
        KXSharedPtr<RecordingView> view = configuredView(context);
        RecordingWidget widget;
        widget.setView(view);
        // Drops what setView() pushed at angle 0, so the comparison sees only the calls made by
        // setRotation().
        widget.calls.clear();
        widget.setRotation(c.angle);
        EXPECT_EQ(widget.calls, c.calls);
        EXPECT_EQ(widget.rotationAngle(), c.angle);
    }
}

TEST(KXViewTest, SettersPushThroughTheWidget) {
    viewtest::NullPaintContext context;
    KXSharedPtr<RecordingView> view(new RecordingView(context));
    RecordingWidget widget(180);
    widget.setView(view);
    widget.calls.clear();

    view->setScrollbarParameters(KXView::VERTICAL, 100, 20, 30);
    view->setScrollbarEnabled(KXView::HORIZONTAL, true);
    view->setScrollbarPlacement(KXView::VERTICAL, false);
    // A setter for one bar pushes that setting for both. H still has its default range, and 0 to
    // 100 mirrored is 0 to 100 again. At 180 the side is turned over too: V was just set to false
    // and arrives as 1, H is true by default and arrives as 0.
    EXPECT_EQ(widget.calls,
              (Strings{"parameters 0 100 70 80", "parameters 1 100 0 100", "enabled 0 0",
                       "enabled 1 1", "placement 0 1", "placement 1 0"}));
}

TEST(KXViewWidgetTest, SetViewMovesTheBackPointer) {
    viewtest::NullPaintContext context;
    KXSharedPtr<RecordingView> first = configuredView(context);
    KXSharedPtr<RecordingView> second(new RecordingView(context));
    {
        RecordingWidget widget(90);
        widget.setView(first);
        EXPECT_EQ(first->viewWidget(), &widget);
        EXPECT_EQ(first.useCount(), 2u);
        // Taking a view pushes its settings through the stored angle.
        EXPECT_EQ(widget.calls.size(), 6u);
        // Parameters come after the two enabled and two placement calls, so index 4 is bar 0,
        // which shows H mirrored at 90.
        EXPECT_EQ(widget.calls[4], "parameters 0 50 35 45");

        widget.setView(second);
        EXPECT_EQ(first->viewWidget(), nullptr);
        EXPECT_EQ(first.useCount(), 1u);
        EXPECT_EQ(second->viewWidget(), &widget);

        // The widget's own pointer: the view stays and is pushed again.
        widget.calls.clear();
        // The old and the new view are the same object here. If the back pointer were cleared
        // after being set, the view would end up without a widget; the count must also stay at 2,
        // one for second and one for the widget.
        widget.setView(widget.view());
        EXPECT_EQ(second->viewWidget(), &widget);
        EXPECT_EQ(second.useCount(), 2u);
        EXPECT_EQ(widget.calls.size(), 6u);
    }
    // A widget that goes leaves no pointer to itself behind.
    EXPECT_EQ(second->viewWidget(), nullptr);
    EXPECT_EQ(second.useCount(), 1u);
    // The setter pushes through the back pointer, so a stale one would make this call reach a
    // destroyed widget.
    second->setScrollbarEnabled(KXView::VERTICAL, true);
}

TEST(KXViewWidgetTest, ScrollbarEventsReachTheViewTurned) {
    struct Case {
        int angle;
        Strings events;
    };
    // Toolkit events: step on 0 (+1), step on 1 (+1), page step on 0 (-1),
    // moved on 0 (100, 20, 30).
    const Case cases[] = {
        {0, {"step 0 1", "step 1 1", "page 0 -1", "moved 0 100 20 30"}},
        {90, {"step 1 1", "step 0 1", "page 1 -1", "moved 1 100 20 30"}},
        {180, {"step 0 -1", "step 1 -1", "page 0 1", "moved 0 100 70 80"}},
        {270, {"step 1 -1", "step 0 -1", "page 1 1", "moved 1 100 70 80"}},
        {45, {"step 0 1", "step 1 1", "page 0 -1", "moved 0 100 20 30"}},
    };
    viewtest::NullPaintContext context;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.angle);
        KXSharedPtr<RecordingView> view(new RecordingView(context));
        RecordingWidget widget(c.angle);
        widget.setView(view);
        widget.onScrollbarStep(0, 1);
        widget.onScrollbarStep(1, 1);
        widget.onScrollbarPageStep(0, -1);
        // At 90 an event on bar 0 reaches the view as one on bar 1 with the same numbers. At 180
        // the direction stays, steps change sign, and 20 to 30 of 100 becomes 70 to 80. At 270
        // both happen, and at 45 the event passes unchanged.
        widget.onScrollbarMoved(0, 100, 20, 30);
        EXPECT_EQ(view->events, c.events);
    }

    // Without a view nothing happens.
    RecordingWidget empty(90);
    // The widget has an angle but no view, so the events must be dropped without following a null
    // pointer.
    empty.onScrollbarStep(0, 1);
    empty.onScrollbarMoved(0, 100, 20, 30);
}

TEST(KXViewWidgetTest, CorrectDirection) {
    struct Case {
        int angle, direction;
        bool reversedIn;
        int expectedDirection;
        bool expectedReversed;
    };
    // Both arguments are passed by reference and rewritten. At 0 reversed becomes false even when
    // it came in true. At 90 direction 1 becomes 0 and any other value tried becomes 1, as 5
    // shows. -90 is not taken for 270: like 45, it leaves both arguments as they came.
    const Case cases[] = {
        {0, 0, false, 0, false},  {0, 1, true, 1, false},   {90, 0, false, 1, false},
        {90, 1, false, 0, false}, {90, 5, false, 1, false}, {180, 1, false, 1, true},
        {270, 0, false, 1, true}, {270, 1, false, 0, true}, {-90, 1, true, 1, true},
        {45, 0, false, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.angle << " " << c.direction);
        RecordingWidget widget(c.angle);
        int direction = c.direction;
        bool reversed = c.reversedIn;
        widget.correctDirection(direction, reversed);
        EXPECT_EQ(direction, c.expectedDirection);
        EXPECT_EQ(reversed, c.expectedReversed);
    }
}

TEST(KXViewWidgetTest, ContentsModeShowsEverythingUnrotated) {
    viewtest::HooksGuard guard;
    viewtest::NullPaintContext context;
    KXSharedPtr<RecordingView> view = configuredView(context);
    RecordingWidget widget(180);
    widget.setView(view);

    KXViewHooks::installed().applicationMode = &bookTextMode;
    EXPECT_EQ(widget.rotation(), 180);

    KXViewHooks::installed().applicationMode = &contentsMode;
    EXPECT_TRUE(KXViewHooks::isContentsMode());
    // Contents mode overrides the angle only while it lasts: rotation() answers 0, but the stored
    // angle stays 180 and applies again once the mode changes.
    EXPECT_EQ(widget.rotation(), 0);
    EXPECT_EQ(widget.rotationAngle(), 180);
    widget.calls.clear();
    widget.setRotation(180);
    // V arrives as 20 to 30 and not as the mirrored 70 to 80, although 180 was just set: pushing
    // goes by rotation(), not by the stored angle.
    EXPECT_EQ(widget.calls[4], "parameters 0 100 20 30");
    widget.onScrollbarStep(0, 1);
    EXPECT_EQ(view->events, Strings{"step 0 1"});

    // No application installed: mode 0.
    KXViewHooks::installed().applicationMode = nullptr;
    EXPECT_EQ(KXViewHooks::applicationModeNow(), 0);
    EXPECT_EQ(widget.rotation(), 180);
}
