/*
 * Holds the setting cells the dialogs share and turns the language number into a picture folder.
 * languagePicture builds on languageImageFolder, so even a picture lookup can rewrite an
 * out-of-range flag_lang.
 */
#include "DialogSettings.h"

#include <QFile>
#include <QStringList>

// The settings the dialogs read, filled from the system settings at start.
uint8_t flag_lang = 3;
int32_t FlashEnable = 0;
int32_t BottomBar = 0;

int32_t FormatConfirmed = 0;

QString languageImageFolder() {
    static const char *const folders[] = {
        "Simp_Chinese", "Simp_Chinese", "Dutch",      "English_Uk", "English_Us", "French",
        "German",       "Italian",      "Portuguese", "Russian",    "Spanish",    "Kazak",
        "Norwegian",    "Swedish",      "Finnish",    "Danish",     "Bulgaria",   "Croatia",
        "Czechic",      "Esthonia",     "Greece",     "Hungary",    "Latvia",     "Lithuanian",
        "Poland",       "Roumania",     "Serb",       "Slovak",     "Slovenia",   "Turkey"};
    static_assert(sizeof(folders) / sizeof(folders[0]) == 30, "thirty language folders");
    if (flag_lang > 30) {
        flag_lang = 3;
    }
    // Numbers 0 to 30 share thirty folders, so those above 9 step back by one: 9 and 10 both give
    // Russian, 11 gives Spanish and 30 gives index 29, Turkey. A new folder must keep this shift
    // in step with the table.
    const int entry = flag_lang <= 9 ? flag_lang : flag_lang - 1;
    return QStringLiteral(":/image/") + QLatin1String(folders[entry]);
}

QString languagePicture(const QString &name) {
    const QString own = languageImageFolder() + QLatin1Char('/') + name;
    if (QFile::exists(own)) {
        return own;
    }
    const QString english = QStringLiteral(":/image/English_Uk/") + name;
    return QFile::exists(english) ? english : own;
}
