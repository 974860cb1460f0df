#include "ModeDependentAction.h"

#include "Folivant.h"

bool ModeDependentAction::isVisible() const {
    const Folivant *application = Folivant::instance();
    return application != nullptr && (application->mode() & myVisibleInModes) != 0;
}
