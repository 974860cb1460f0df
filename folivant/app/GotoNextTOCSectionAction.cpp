#include "GotoNextTOCSectionAction.h"

#include "Folivant.h"
#include "KXApplicationHooks.h"
#include "KXTextView.h"

void GotoNextTOCSectionAction::run() {
    int *(*handleMode)() = KXApplicationHooks::installed().handleMode;
    const int *key = handleMode != nullptr ? handleMode() : nullptr;
    KXTextView *view = Folivant::currentTextView();
    if (key != nullptr && view != nullptr) {
        view->followContentsRow(*key - 2);
    }
}
