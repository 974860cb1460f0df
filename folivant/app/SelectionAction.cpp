#include "SelectionAction.h"

#include "KXTextSelectionModel.h"
#include "KXTextView.h"

KXTextView *SelectionAction::textView() {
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

bool SelectionAction::isVisible() const {
    return textView() != nullptr;
}

bool SelectionAction::isEnabled() const {
    if (!isVisible()) {
        return false;
    }
    KXTextSelectionModel &selection = textView()->selectionModel();
    return !selection.text().empty() || !selection.image().isNull();
}
