/*
 * Stores what the view wants of its two scroll bars and hands it to the widget, turned by the
 * widget's rotation. Each setter records first and then pushes both bars, so settings made without
 * a widget are kept until an update method runs with one. At 90 and 270 degrees the bars trade
 * places, and some sides and ranges are mirrored. The event handlers are defaults that ignore the
 * event.
 */
#include "KXView.h"

#include "KXViewWidget.h"

// Only the address of the parent id is stored, so the order in which the static ids are built does
// not matter.
const KXTypeId KXView::TYPE_ID(&KXObjectWithRTTI::TYPE_ID);

KXView::KXView(KXPaintContext &context) : myContext(context) {}

bool KXView::onPointerPress(int, int) {
    return false;
}
bool KXView::onPointerRelease(int, int) {
    return false;
}
bool KXView::onPointerMove(int, int) {
    return false;
}
bool KXView::onPointerDrag(int, int) {
    return false;
}
bool KXView::onPointerTap(int, int) {
    return false;
}

void KXView::onScrollbarMoved(int, int, int, int) {}
void KXView::onScrollbarStep(int, int) {}
void KXView::onScrollbarPageStep(int, int) {}

KXView::ScrollBarInfo &KXView::info(int direction) {
    return direction == VERTICAL ? myVerticalScrollbar : myHorizontalScrollbar;
}

const KXView::ScrollBarInfo &KXView::scrollbarInfo(int direction) const {
    return direction == VERTICAL ? myVerticalScrollbar : myHorizontalScrollbar;
}

void KXView::setScrollbarEnabled(int direction, bool enabled) {
    info(direction).enabled = enabled;
    updateScrollbarState();
}

void KXView::setScrollbarPlacement(int direction, bool standard) {
    info(direction).standardPlacement = standard;
    updateScrollbarPlacement();
}

void KXView::setScrollbarParameters(int direction, int full, int from, int to) {
    ScrollBarInfo &bar = info(direction);
    bar.full = full;
    bar.from = from;
    bar.to = to;
    updateScrollbarParameters();
}

void KXView::updateScrollbarState() {
    if (myViewWidget == nullptr) {
        return;
    }
    const bool v = myVerticalScrollbar.enabled;
    const bool h = myHorizontalScrollbar.enabled;
    switch (myViewWidget->rotation()) {
    case 0:
    case 180:
        myViewWidget->setScrollbarEnabled(VERTICAL, v);
        myViewWidget->setScrollbarEnabled(HORIZONTAL, h);
        break;
    case 90:
    case 270:
        myViewWidget->setScrollbarEnabled(VERTICAL, h);
        myViewWidget->setScrollbarEnabled(HORIZONTAL, v);
        break;
    default:
        break;
    }
}

void KXView::updateScrollbarPlacement() {
    if (myViewWidget == nullptr) {
        return;
    }
    const bool v = myVerticalScrollbar.standardPlacement;
    const bool h = myHorizontalScrollbar.standardPlacement;
    bool vertical = true;
    bool horizontal = true;
    switch (myViewWidget->rotation()) {
    case 0:
        vertical = v;
        horizontal = h;
        break;
    // A quarter turn flips just one side: at 90 the view's vertical bar becomes the widget's
    // horizontal one with its placement inverted, at 270 the view's horizontal bar is inverted
    // instead.
    case 90:
        vertical = h;
        horizontal = !v;
        break;
    case 180:
        vertical = !v;
        horizontal = !h;
        break;
    case 270:
        vertical = !h;
        horizontal = v;
        break;
    // An unknown rotation pushes standard placement for both bars, whereas the other two update
    // methods then push nothing.
    default:
        break;
    }
    myViewWidget->setScrollbarPlacement(VERTICAL, vertical);
    myViewWidget->setScrollbarPlacement(HORIZONTAL, horizontal);
}

void KXView::updateScrollbarParameters() {
    if (myViewWidget == nullptr) {
        return;
    }
    const ScrollBarInfo &v = myVerticalScrollbar;
    const ScrollBarInfo &h = myHorizontalScrollbar;
    switch (myViewWidget->rotation()) {
    case 0:
        pushScrollbarParameters(VERTICAL, v, false);
        pushScrollbarParameters(HORIZONTAL, h, false);
        break;
    // The mirrored range belongs to the bar that keeps its side in updateScrollbarPlacement(); the
    // same holds at 270.
    case 90:
        pushScrollbarParameters(VERTICAL, h, true);
        pushScrollbarParameters(HORIZONTAL, v, false);
        break;
    case 180:
        pushScrollbarParameters(VERTICAL, v, true);
        pushScrollbarParameters(HORIZONTAL, h, true);
        break;
    case 270:
        pushScrollbarParameters(VERTICAL, h, false);
        pushScrollbarParameters(HORIZONTAL, v, true);
        break;
    default:
        break;
    }
}

// The caller has checked that myViewWidget is set. Mirroring also swaps the ends, so that from
// stays below to: 20 .. 50 of 100 becomes 50 .. 80.
void KXView::pushScrollbarParameters(int widgetDirection, const ScrollBarInfo &bar, bool reversed) {
    if (reversed) {
        myViewWidget->setScrollbarParameters(widgetDirection, bar.full, bar.full - bar.to,
                                             bar.full - bar.from);
    } else {
        myViewWidget->setScrollbarParameters(widgetDirection, bar.full, bar.from, bar.to);
    }
}
