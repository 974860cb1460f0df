/*
 * Passes the stored mode to the application, if one exists.
 */
#include "SetModeAction.h"

#include "Folivant.h"

void SetModeAction::run() {
    Folivant *application = Folivant::instance();
    if (application != nullptr) {
        application->setMode(myMode);
    }
}
