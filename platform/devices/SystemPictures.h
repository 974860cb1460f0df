#ifndef SYSTEMPICTURES_H
#define SYSTEMPICTURES_H

#include <string>

// The pictures the firmware keeps on its system partition, as device paths:
// the language menu's pages and the about screen's version picture.
class SystemPictures {
public:
    // "/qte/setLanguageSubMenu.png" for a list of ten languages or fewer,
    // else "/qte/setLanguageSubMenu_<page>.png".
    static std::string languageMenuPage(int languageCount, int page);
    static std::string versionPicture(); // /qte/version.png
};

#endif // SYSTEMPICTURES_H
