/*
 * Takes the device's font size into the base style, drops the laid-out text and repaints;
 * isEnabled() tests one size limit or the other.
 */
#include "ChangeFontSizeAction.h"

#include "DeviceReadingSettings.h"
#include "FVTextStyle.h"
#include "Folivant.h"

bool ChangeFontSizeAction::isEnabled() const {
    const KXIntegerRangeOption &size = FVTextStyle::instance().fontSizeOption;
    return myDelta < 0 ? size.value() > size.minValue() : size.value() < size.maxValue();
}

void ChangeFontSizeAction::run() {
    // The device chose the size (its font menu wrote FileZoomIndex).
    FVTextStyle::instance().fontSizeOption.setValue(DeviceReadingSettings.zoomIndex);
    Folivant *application = Folivant::instance();
    // Lines measured at the old size must go before the repaint.
    application->clearTextCaches();
    application->refreshWindow();
}
