/*
 * Both answers are read from the application's options at call time, so a changed option applies
 * to the next tap.
 */
#include "TapScrollingAction.h"

#include "Folivant.h"

bool TapScrollingAction::isEnabled() const {
    const Folivant *application = Folivant::instance();
    return application != nullptr && application->tapScrollingOption.value();
}

int TapScrollingAction::amount() const {
    return Folivant::instance()->linesToKeepOption.value();
}
