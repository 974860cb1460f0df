/*
 * Clamps the percentage both when showing and when storing it, so 320 becomes 300.
 */
#include "LineSpacingEntry.h"

#include <algorithm>

int LineSpacingEntry::initialValue() const {
    return std::min(maxValue(), std::max(minValue(), myOption.value()));
}

void LineSpacingEntry::onAccept(int value) {
    myOption.setValue(std::min(maxValue(), std::max(minValue(), value)));
}
