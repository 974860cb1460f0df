/*
 * Hands out one shared set of progress-indicator settings, each backed by a stored option with its
 * own default. Both accessors lead to the same function-local static, so a change made through one
 * is seen through the other.
 */
#include "FVIndicatorStyle.h"

#include "KXOptionCategory.h"

namespace {

const std::string FVIndicatorStyleGroup = "Indicator";

} // namespace

const KXSharedPtr<FVIndicatorStyle> &FVIndicatorStyle::sharedInstance() {
    static const KXSharedPtr<FVIndicatorStyle> style(new FVIndicatorStyle());
    return style;
}

FVIndicatorStyle &FVIndicatorStyle::instance() {
    return *sharedInstance();
}

// Ranged options take the lowest value, the highest value and the default: Height runs from 1 to
// 100 and starts at 16.
FVIndicatorStyle::FVIndicatorStyle()
    : typeOption(KXOptionCategory::Ui, FVIndicatorStyleGroup, "Type", 0, 2, IndicatorType),
      touchSensitiveOption(KXOptionCategory::Ui, FVIndicatorStyleGroup, "TouchSensitive", true),
      positionTextOption(KXOptionCategory::Ui, FVIndicatorStyleGroup, "PositionText", true),
      timeOption(KXOptionCategory::Ui, FVIndicatorStyleGroup, "Time", true),
      colorOption(KXOptionCategory::Ui, FVIndicatorStyleGroup, "Color", KXColor(127, 127, 127)),
      heightOption(KXOptionCategory::Ui, FVIndicatorStyleGroup, "Height", 1, 100, 16),
      offsetOption(KXOptionCategory::Ui, FVIndicatorStyleGroup, "Offset", 0, 100, 3),
      fontSizeOption(KXOptionCategory::Ui, FVIndicatorStyleGroup, "FontSize", 4, 24, 14) {}
