#include "SelectionAction.h"

#include "Folivant.h"
#include "KXTextSelectionModel.h"
#include "KXTextView.h"

KXTextView *SelectionAction::textView() {
    return Folivant::currentTextView();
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
