/*
 * Offers copying only while the base action is visible and a main clipboard is supported; the
 * selection model does the copying.
 */
#include "CopySelectedTextAction.h"

#include "KXDialogManager.h"
#include "KXTextSelectionModel.h"
#include "KXTextView.h"

bool CopySelectedTextAction::isVisible() const {
    return SelectionAction::isVisible() &&
           KXDialogManager::Instance().isClipboardSupported(KXDialogManager::MainClipboard);
}

void CopySelectedTextAction::run() {
    textView()->selectionModel().copyToClipboard(KXDialogManager::MainClipboard);
}
