#include "PageScrollingAction.h"

#include "Folivant.h"

int PageScrollingAction::amount() const {
    return Folivant::instance()->linesToKeepOption.value();
}

int PageScrollingAction::delay() const {
    return Folivant::instance()->scrollDelayOption.value();
}
