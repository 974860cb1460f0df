/*
 * Compares the geometry before the base class replaces it, then tells the current screen of a
 * change.
 */
#include "EinkWindow.h"

#include "EinkScreen.h"

void EinkWindow::setGeometry(const QRect &rect) {
    const bool moved = rect != geometry();
    QFbWindow::setGeometry(rect);
    if (moved && EinkScreen::current() != nullptr) {
        EinkScreen::current()->stackChanged();
    }
}
