#include "ScrollingAction.h"

#include "BookTextView.h"
#include "Folivant.h"
#include "KXBlockTreeView.h"
#include "KXTextView.h"
#include "KXTextViewHooks.h"

void ScrollingAction::run() {
    Folivant *application = Folivant::instance();
    const KXSharedPtr<KXView> view = application->currentView();
    if (view.isNull()) {
        return;
    }
    if (view->isInstanceOf(KXTextView::TYPE_ID)) {
        const int *page = KXTextViewHooks::readingWindowPage();
        if (application->mode() == Folivant::ContentsMode || application->pageIndexState() != 2 ||
            page == nullptr) {
            static_cast<KXTextView &>(*view).turnPage(myForward, myTextViewMode, amount());
        } else {
            // The reading window's page keys moved its page already.
            application->bookTextView().jumpToDevicePage(*page);
        }
        application->refreshWindow();
    } else if (view->isInstanceOf(KXBlockTreeView::TYPE_ID)) {
        static_cast<KXBlockTreeView &>(*view).scroll(myTreeViewMode, !myForward);
    }
}
