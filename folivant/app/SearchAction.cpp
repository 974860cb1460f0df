#include "SearchAction.h"

#include "FVView.h"
#include "KXTextView.h"

KXTextView *SearchAction::textView() {
    const KXApplication *application = KXApplication::Instance();
    if (application == nullptr) {
        return nullptr;
    }
    const KXSharedPtr<KXView> view = application->currentView();
    if (view.isNull() || !view->isInstanceOf(KXTextView::TYPE_ID)) {
        return nullptr;
    }
    return static_cast<KXTextView *>(view.get());
}

bool SearchAction::isVisible() const {
    const KXTextView *view = textView();
    if (view == nullptr) {
        return false;
    }
    const auto *readerView = dynamic_cast<const FVView *>(view);
    return readerView == nullptr || readerView->isSearchEnabled();
}
