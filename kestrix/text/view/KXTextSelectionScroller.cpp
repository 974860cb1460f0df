/*
 * Turns the view by one line, then schedules the selection update before asking for the redraw; a
 * direction other than Forward or Backward does nothing.
 */
#include "KXTextSelectionScroller.h"

#include "KXTextAreaController.h"
#include "KXTextSelectionModel.h"
#include "KXTextView.h"

KXTextSelectionScroller::KXTextSelectionScroller(KXTextView &view) : myView(view) {}

void KXTextSelectionScroller::run() {
    if (myDirection != Forward && myDirection != Backward) {
        return;
    }
    myView.turnPage(myDirection == Forward, KXTextAreaController::ScrollByLines, 1);
    myView.selectionModel().scheduleUpdate();
    KXTextView::refreshApplicationWindow();
}
