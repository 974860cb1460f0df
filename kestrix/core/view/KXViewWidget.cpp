/*
 * Ties a view to the widget that shows it and turns scroll bar events into the view's own axes.
 * setView and releaseView keep the view's back pointer in step with myView. Each event goes
 * through correctDirection, which asks rotation(), so in contents mode it passes unturned while
 * the stored angle is kept.
 */
#include "KXViewWidget.h"

#include "KXViewHooks.h"

void KXViewWidget::setView(const KXSharedPtr<KXView> &view) {
    if (!myView.isNull()) {
        myView->myViewWidget = nullptr;
    }
    // view() hands out myView itself, so the argument may be the very member assigned here.
    if (&view != &myView) {
        myView = view;
    }
    if (myView.isNull()) {
        return;
    }
    myView->myViewWidget = this;
    // Sets the same angle again just to push the scroll bar state, which needs the back pointer
    // set above.
    setRotation(myRotationAngle);
}

void KXViewWidget::releaseView() {
    // Another widget may have taken the view since; its back pointer must then stay.
    if (!myView.isNull() && myView->myViewWidget == this) {
        myView->myViewWidget = nullptr;
    }
    myView.reset();
}

int KXViewWidget::rotation() const {
    return KXViewHooks::isContentsMode() ? 0 : myRotationAngle;
}

void KXViewWidget::setRotation(int angle) {
    myRotationAngle = angle;
    if (!myView.isNull()) {
        myView->updateScrollbarState();
        myView->updateScrollbarPlacement();
        myView->updateScrollbarParameters();
    }
}

void KXViewWidget::correctDirection(int &direction, bool &reversed) const {
    switch (rotation()) {
    case 0:
        reversed = false;
        break;
    case 90:
        direction = direction == KXView::HORIZONTAL ? KXView::VERTICAL : KXView::HORIZONTAL;
        reversed = false;
        break;
    case 180:
        reversed = true;
        break;
    case 270:
        direction = direction == KXView::HORIZONTAL ? KXView::VERTICAL : KXView::HORIZONTAL;
        reversed = true;
        break;
    default:
        break;
    }
}

void KXViewWidget::onScrollbarMoved(int direction, int full, int from, int to) {
    if (myView.isNull()) {
        return;
    }
    bool reversed = false;
    correctDirection(direction, reversed);
    if (reversed) {
        // The range is mirrored and its ends swap: with full 100, 10..30 becomes 70..90.
        myView->onScrollbarMoved(direction, full, full - to, full - from);
    } else {
        myView->onScrollbarMoved(direction, full, from, to);
    }
}

void KXViewWidget::onScrollbarStep(int direction, int steps) {
    if (myView.isNull()) {
        return;
    }
    bool reversed = false;
    correctDirection(direction, reversed);
    myView->onScrollbarStep(direction, reversed ? -steps : steps);
}

void KXViewWidget::onScrollbarPageStep(int direction, int steps) {
    if (myView.isNull()) {
        return;
    }
    bool reversed = false;
    correctDirection(direction, reversed);
    myView->onScrollbarPageStep(direction, reversed ? -steps : steps);
}
