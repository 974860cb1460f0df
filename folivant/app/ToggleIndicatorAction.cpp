/*
 * Swaps the indicator option between two of its types and redraws; with any other type the action
 * is hidden and running it changes nothing.
 */
#include "ToggleIndicatorAction.h"

#include "FVIndicatorStyle.h"
#include "Folivant.h"

bool ToggleIndicatorAction::isVisible() const {
    const int type = FVIndicatorStyle::instance().typeOption.value();
    return type == FVIndicatorStyle::IndicatorType || type == FVIndicatorStyle::NoIndicatorType;
}

void ToggleIndicatorAction::run() {
    KXIntegerRangeOption &type = FVIndicatorStyle::instance().typeOption;
    if (type.value() == FVIndicatorStyle::IndicatorType) {
        type.setValue(FVIndicatorStyle::NoIndicatorType);
    } else if (type.value() == FVIndicatorStyle::NoIndicatorType) {
        type.setValue(FVIndicatorStyle::IndicatorType);
    } else {
        // Returning here also skips the redraw, as nothing on screen changed.
        return;
    }
    Folivant::instance()->refreshWindow();
}
