#ifndef DEVICEFONTS_H
#define DEVICEFONTS_H

#include <string>

// The fonts a program sees are the device's own set, staged with its font
// configuration below the device root, never whatever the host machine has
// installed: a character's width, and so every page break, must not depend
// on the machine a run happens on.
class DeviceFonts {
public:
    // The device's font configuration ("/qte/lib/fonts/fonts.conf"), mapped.
    static std::string configFile();
    // Points the font configuration at the device's set (FONTCONFIG_FILE)
    // unless the environment already names one, and has the application,
    // when it is made, load that configuration before the toolkit's first
    // font. Call before the toolkit loads any font, that is before the GUI
    // application is made.
    static void use();
};

#endif // DEVICEFONTS_H
