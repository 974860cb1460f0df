#ifndef KXPLATFORMOPTIONNAMES_H
#define KXPLATFORMOPTIONNAMES_H

#include <string>

// What the device offers, as boolean options of the empty category: setting
// one writes nothing, so the default configuration files decide them.
class KXPlatformOptionNames {
public:
    static const std::string GroupName;
    static const std::string FingerTapDetectable;
    static const std::string TouchScreenPresented;
    static const std::string FullKeyboardControlSupported;
    static const std::string KeyboardPresented;
    static const std::string MousePresented;

private:
    KXPlatformOptionNames() = delete;
};

#endif // KXPLATFORMOPTIONNAMES_H
