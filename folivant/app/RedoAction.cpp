#include "RedoAction.h"

#include "BookTextView.h"
#include "Folivant.h"

bool RedoAction::isEnabled() const {
    return isVisible() && Folivant::instance()->bookTextView().canRedo();
}

void RedoAction::run() {
    Folivant::instance()->bookTextView().redo();
}
