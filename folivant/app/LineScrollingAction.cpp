#include "LineScrollingAction.h"

#include "Folivant.h"

int LineScrollingAction::amount() const {
    return Folivant::instance()->linesToScrollOption.value();
}

int LineScrollingAction::delay() const {
    return Folivant::instance()->scrollDelayOption.value();
}
