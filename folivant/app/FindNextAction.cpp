#include "FindNextAction.h"

#include "KXTextView.h"
#include "KXTextViewHooks.h"

bool FindNextAction::isEnabled() const {
    const KXTextView *view = textView();
    return view != nullptr && view->canFindNext();
}

void FindNextAction::run() {
    // The strip works the reading window's page number out again.
    unsigned char *stale = KXTextViewHooks::installed().pageNumberStale;
    if (stale != nullptr) {
        *stale = 1;
    }
    textView()->findNextHit();
}
