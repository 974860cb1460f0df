#ifndef DEVICEFONTS_H
#define DEVICEFONTS_H

#include <string>

// The fonts a program sees are the device's own set, staged with its font
// configuration below the device root, never whatever the host machine has
// installed: a character's width, and so every page break, must not depend
// on the machine a run happens on.
class DeviceFonts {
public:
    // The device's font configuration ("/qte/lib/fonts/fonts.conf"), mapped,
    // as an absolute path.
    static std::string configFile();
    // Points the font configuration at the device's set (FONTCONFIG_FILE)
    // unless the environment already names one, and has the application,
    // when it is made, load that configuration before the toolkit's first
    // font. Call before the toolkit loads any font, that is before the GUI
    // application is made.
    static void use();
    // The face file, and the face's place in it, that the font
    // configuration in force picks for family at its regular weight and
    // style: the face the toolkit opens for a font of that family. False
    // when the configuration names none.
    static bool faceFile(const std::string &family, std::string &path, int &index);
};

#endif // DEVICEFONTS_H
