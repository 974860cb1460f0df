/*
 * Clears the text view's selection, then repaints so the highlight goes.
 */
#include "ClearSelectionAction.h"

#include "Folivant.h"
#include "KXTextSelectionModel.h"
#include "KXTextView.h"

void ClearSelectionAction::run() {
    textView()->selectionModel().clear();
    Folivant::instance()->refreshWindow();
}
