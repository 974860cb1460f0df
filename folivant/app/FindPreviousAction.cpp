/*
 * Moves to the previous search hit, marking the page number stale first so that it is worked out
 * again.
 */
#include "FindPreviousAction.h"

#include "KXTextView.h"
#include "KXTextViewHooks.h"

bool FindPreviousAction::isEnabled() const {
    const KXTextView *view = textView();
    return view != nullptr && view->canFindPrevious();
}

void FindPreviousAction::run() {
    unsigned char *stale = KXTextViewHooks::installed().pageNumberStale;
    if (stale != nullptr) {
        *stale = 1;
    }
    textView()->findPreviousHit();
}
