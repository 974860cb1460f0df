#include "GotoNextTOCSectionAction.h"

#include "Folivant.h"
#include "KXApplicationHooks.h"
#include "KXTextView.h"

void GotoNextTOCSectionAction::run() {
    int *(*handleMode)() = KXApplicationHooks::installed().handleMode;
    const int *key = handleMode != nullptr ? handleMode() : nullptr;
    const KXSharedPtr<KXView> view = Folivant::instance()->currentView();
    if (key == nullptr || view.isNull() || !view->isInstanceOf(KXTextView::TYPE_ID)) {
        return;
    }
    static_cast<KXTextView &>(*view).followContentsRow(*key - 2);
}
