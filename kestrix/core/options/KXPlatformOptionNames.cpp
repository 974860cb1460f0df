#include "KXPlatformOptionNames.h"

const std::string KXPlatformOptionNames::GroupName = "PlatformOptions";
const std::string KXPlatformOptionNames::FingerTapDetectable = "FingerTapDetectable";
const std::string KXPlatformOptionNames::TouchScreenPresented = "TouchScreenPresented";
const std::string KXPlatformOptionNames::FullKeyboardControlSupported =
    "FullKeyboardControlSupported";
const std::string KXPlatformOptionNames::KeyboardPresented = "KeyboardPresented";
const std::string KXPlatformOptionNames::MousePresented = "MousePresented";
