/*
 * Holds the lookup tables behind the menus and settings and turns the stored indexes flag_lang and
 * flag_font into names, picture folders, catalogue paths and font families. One language table
 * feeds all the language lookups, so a language's name, folder and code cannot drift apart. The
 * string lists are function-local statics, built on first use and then shared by reference, which
 * lets one list be built from another without depending on start-up order. Index lookups fall back
 * to an empty string or a default when the index lies past the table.
 */
#include "MenuResources.h"

#include <QTextCodec>

#include "SystemStatusInfo.h"

namespace {

// One language's row; the three strings are literals, so nothing here is owned or freed.
struct MenuResourcesLanguage {
    const char *name;   // display name, UTF-8
    const char *folder; // picture folder below ":/image/"
    const char *code;   // catalogue code
};

// The position in this table is the flag_lang value, so rows must not be reordered or inserted in
// the middle. Rows may share values: 0 and 1 use the same picture folder but different catalogue
// codes, while 3 and 4 use different folders but the same code. Row 9 is the menu's Return caption
// and borrows a real folder so that a picture lookup still works.
const MenuResourcesLanguage menuResourcesLanguages[31] = {
    {"\xe7\xae\x80\xe4\xbd\x93\xe4\xb8\xad\xe6\x96\x87", "Simp_Chinese", "zhj"},
    {"\xe7\xb9\x81\xe4\xbd\x93\xe4\xb8\xad\xe6\x96\x87", "Simp_Chinese", "zhf"},
    {"Dutch", "Dutch", "dt"},
    {"English(UK)", "English_Uk", "en"},
    {"English(US)", "English_Us", "en"},
    {"French", "French", "fr"},
    {"German", "German", "gm"},
    {"Italian", "Italian", "it"},
    {"Portuguese", "Portuguese", "pt"},
    {"Return", "English_Us", ""},
    {"Russian", "Russian", "ru"},
    {"Spanish", "Spanish", "sp"},
    {"Kazak", "Kazak", "ka"},
    {"Norwegian", "Norwegian", "nor"},
    {"Swedish", "Swedish", "sw"},
    {"Finnish", "Finnish", "fin"},
    {"Danish", "Danish", "dan"},
    {"Bulgarian", "Bulgaria", "blg"},
    {"Croatian", "Croatia", "crt"},
    {"Czech", "Czechic", "cze"},
    {"Estonian", "Esthonia", "eth"},
    {"Greek", "Greece", "grc"},
    {"Hungarian", "Hungary", "hng"},
    {"Latvian", "Latvia", "ltv"},
    {"Lithuanian", "Lithuanian", "ltu"},
    {"Polish", "Poland", "pln"},
    {"Romanian", "Roumania", "rmn"},
    {"Serbian", "Serb", "srb"},
    {"Slovak", "Slovak", "slvk"},
    {"Slovenian", "Slovenia", "slvn"},
    {"Turkish", "Turkey", "trk"},
};

QString menuResourcesImage(const char *name) {
    return QStringLiteral(":/image/") + QLatin1String(name) + QStringLiteral(".png");
}

} // namespace

// Callers pick pictures by number, so the order of the names is fixed. The repeated "books1" at 16
// and 19 has to stay, since removing one would shift every later index. The names must match the
// resource files letter for letter, whatever their spelling.
const QStringList &MenuImagePool() {
    static const QStringList pool = [] {
        static const char *const names[71] = {"backspace",
                                              "1",
                                              "2",
                                              "3",
                                              "4",
                                              "5",
                                              "6",
                                              "7",
                                              "8",
                                              "9",
                                              "0",
                                              "addtofav",
                                              "back",
                                              "battery",
                                              "beginning",
                                              "bookmarks",
                                              "books1",
                                              "bookshelf",
                                              "button1",
                                              "books1",
                                              "button3",
                                              "button4",
                                              "button5",
                                              "button6",
                                              "chapter",
                                              "close",
                                              "delete",
                                              "Documents1",
                                              "dropfromfav",
                                              "edit",
                                              "equaliter",
                                              "favourites",
                                              "favouritesbook",
                                              "fileexplorer",
                                              "forward",
                                              "go",
                                              "home",
                                              "increasttext",
                                              "lastsession",
                                              "loop",
                                              "musicplayer",
                                              "mute",
                                              "newspaper",
                                              "normalview",
                                              "paly",
                                              "photo",
                                              "playinbackground",
                                              "playlist",
                                              "playonce",
                                              "recent",
                                              "reducesize",
                                              "removetrack",
                                              "return",
                                              "reverse",
                                              "rotateAC",
                                              "rotateC",
                                              "search1",
                                              "search",
                                              "searchtool",
                                              "selete",
                                              "settings",
                                              "skiptrack",
                                              "sortby",
                                              "subfolder",
                                              "textsearch",
                                              "unselete",
                                              "viewinfullscreen",
                                              "volumedown",
                                              "volumeup",
                                              "zoomin",
                                              "zoomout"};
        QStringList list;
        for (const char *name : names) {
            list << menuResourcesImage(name);
        }
        return list;
    }();
    return pool;
}

// Runs parallel to MusicMenuTexts: 68 and 67 are volume up and down, 41 is mute, 48 and 44 are the
// play mode and play rows, and 52 is return. The stop picture is not in the pool, so its path is
// written out.
const QStringList &MusicMenuImages() {
    static const QStringList images = {MenuImagePool().at(68), MenuImagePool().at(67),
                                       MenuImagePool().at(41), MenuImagePool().at(48),
                                       MenuImagePool().at(44), QStringLiteral(":/image/stop.png"),
                                       MenuImagePool().at(52)};
    return images;
}

// A const array at namespace scope is private to its source file by default; the extern
// declaration in the header is what lets other files link to it. The empty string keeps the play
// mode row's place, so the captions after it stay level with their pictures.
const char *const MusicMenuTexts[7] = {"Volume Up",  "Volume Down", "Mute",  "",
                                       "Play/Pause", "Stop",        "Return"};
// Translated in the music player's context "QObject".
const char *const PlayModeTexts[3] = {QT_TRANSLATE_NOOP("QObject", "Loop"),
                                      QT_TRANSLATE_NOOP("QObject", "Random"),
                                      QT_TRANSLATE_NOOP("QObject", "Repeat Once")};

// Same order as PlayModeTexts, so one play mode number selects both the picture and the caption.
const QStringList &PlayModeImages() {
    static const QStringList images = {QStringLiteral(":/image/loop.png"),
                                       QStringLiteral(":/image/random.png"),
                                       QStringLiteral(":/image/repeatonce.png")};
    return images;
}

// Positions 0 to 4 are font families, and position 5 is the caption Return.
const QStringList &FontNameList() {
    static const QStringList fonts = {QStringLiteral("msyh"),     QStringLiteral("Arial"),
                                      QStringLiteral("Cour"),     QStringLiteral("Times New Roman"),
                                      QStringLiteral("KZ Arial"), QStringLiteral("Return")};
    return fonts;
}

const int MenuFontSizes[3] = {24, 18, 16};

// The lambda runs once, on the first call. A name of 12 UTF-8 bytes is stored here as 12
// characters, so it must pass through languageDisplayName before it is shown; plain ASCII names
// are the same in both forms.
const QStringList &LanguageNameList() {
    static const QStringList names = [] {
        QStringList list;
        for (const MenuResourcesLanguage &language : menuResourcesLanguages) {
            // Byte form: each UTF-8 byte one character.
            list << QString::fromLatin1(language.name);
        }
        return list;
    }();
    return names;
}

// The lookup runs once and its result is kept, even when it is null. Qt owns the codec, so callers
// must not delete it.
QTextCodec *Gb2312Codec() {
    static QTextCodec *const codec = QTextCodec::codecForName("gb2312");
    return codec;
}

// Undoes the byte form: toLatin1 gives back the original bytes, one for each character, and
// fromUtf8 decodes them. The first name's 12 characters become 4 this way. Index 9 is inside the
// list and returns its caption.
QString languageDisplayName(int flagLang) {
    if (flagLang < 0 || flagLang >= LanguageNameList().size()) {
        return QString();
    }
    return QString::fromUtf8(LanguageNameList().at(flagLang).toLatin1());
}

// The range test comes before the table access, so a negative index or one above 30 gets the US
// English folder instead of reading outside the array.
QString menuImageFolder(int flagLang) {
    const char *folder =
        flagLang >= 0 && flagLang <= 30 ? menuResourcesLanguages[flagLang].folder : "English_Us";
    return QStringLiteral(":/image/") + QLatin1String(folder);
}

// The limit of 30 is the table's last index and has to move with it when a language is added.
QString languageCode(int flagLang) {
    if (flagLang < 0 || flagLang > 30) {
        return QString();
    }
    return QLatin1String(menuResourcesLanguages[flagLang].code);
}

// Indexes 3 and 4 both give ":/translations/quillo_en.qm", because the path is built from the code
// and not from the display name.
QString languageCatalogue(int flagLang) {
    return QStringLiteral(":/translations/quillo_") + languageCode(flagLang) +
           QStringLiteral(".qm");
}

// With six entries in the list, a flag_font of 6 or more selects the first family, while 5 is
// still within range.
QString uiFontFamily() {
    const int font = systemStatusInfo.flag_font;
    return font < FontNameList().size() ? FontNameList().at(font) : FontNameList().at(0);
}

// Works on its own copy of the palette, so the caller must apply the returned one. The disabled
// group keeps the brushes of the base.
QPalette screenPalette(QPalette base) {
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        base.setBrush(group, QPalette::Window, Qt::white);
        base.setBrush(group, QPalette::WindowText, Qt::black);
        base.setBrush(group, QPalette::Button, Qt::white);
        base.setBrush(group, QPalette::ButtonText, Qt::black);
    }
    return base;
}

// Starts from the application's default palette and changes only WindowText, the role a QLabel
// draws its text with. The black behind the text has to be painted by the screen itself.
QPalette titleBarPalette() {
    QPalette palette;
    palette.setBrush(QPalette::Active, QPalette::WindowText, Qt::white);
    palette.setBrush(QPalette::Inactive, QPalette::WindowText, Qt::white);
    return palette;
}
