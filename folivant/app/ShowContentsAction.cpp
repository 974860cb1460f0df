/*
 * Offers the switch to contents mode only while the inherited visibility test passes and the
 * contents view is not empty.
 */
#include "ShowContentsAction.h"

#include "ContentsView.h"
#include "Folivant.h"

ShowContentsAction::ShowContentsAction()
    : SetModeAction(Folivant::ContentsMode, Folivant::BookTextMode) {}

bool ShowContentsAction::isVisible() const {
    Folivant *application = Folivant::instance();
    return SetModeAction::isVisible() && application != nullptr &&
           !application->contentsView().isEmpty();
}
