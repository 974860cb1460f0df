/*
 * With an application present, undo is enabled in any mode but book text, where the view must have
 * a step to go back to; run branches on the same mode.
 */
#include "UndoAction.h"

#include "BookTextView.h"
#include "Folivant.h"

bool UndoAction::isEnabled() const {
    Folivant *application = Folivant::instance();
    if (application == nullptr) {
        return false;
    }
    if (application->mode() != Folivant::BookTextMode) {
        return true;
    }
    return application->bookTextView().canUndo();
}

void UndoAction::run() {
    Folivant *application = Folivant::instance();
    if (application->mode() == Folivant::BookTextMode) {
        application->bookTextView().undo();
    } else {
        application->restorePreviousMode();
    }
}
