/*
 * Forms picture paths from the arguments alone, without looking for the file or checking the range
 * of page.
 */
#include "SystemPictures.h"

std::string SystemPictures::languageMenuPage(int languageCount, int page) {
    if (languageCount <= 10) {
        return "/qte/setLanguageSubMenu.png";
    }
    return "/qte/setLanguageSubMenu_" + std::to_string(page) + ".png";
}

std::string SystemPictures::versionPicture() {
    return "/qte/version.png";
}
