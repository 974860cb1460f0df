#include "ScrollToHomeAction.h"

#include "BookTextView.h"
#include "Folivant.h"
#include "ScrollToStartOfTextAction.h"

bool ScrollToHomeAction::isEnabled() const {
    return isVisible() && !ScrollToStartOfTextAction::isAtSectionStart();
}

void ScrollToHomeAction::run() {
    Folivant::instance()->bookTextView().scrollToHome();
}
