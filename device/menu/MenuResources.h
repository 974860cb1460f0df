#ifndef MENURESOURCES_H
#define MENURESOURCES_H

#include <QPalette>
#include <QString>
#include <QStringList>

class QTextCodec;

// The tables the menus, the settings screens, the about screen, the music
// player's menu and the input method share. Built once, read only.

// ":/image/<name>.png" for the menu rows' picture vocabulary (71 entries).
const QStringList &MenuImagePool();
// The music player's menu rows: pictures and captions (rows 3 and 4 are
// filled from the play mode and the playing state).
const QStringList &MusicMenuImages();
extern const char *const MusicMenuTexts[7];
extern const char *const PlayModeTexts[3];
const QStringList &PlayModeImages();
// Font families by flag_font.
const QStringList &FontNameList();
// Point sizes of the font size steps: large, medium, small.
extern const int MenuFontSizes[3];
// Display names by flag_lang; entry 9 is the caption "Return". The two
// Chinese names are held in byte form (one character per UTF-8 byte).
const QStringList &LanguageNameList();
// The toolkit's GB2312 codec, or null.
QTextCodec *Gb2312Codec();

// The user-interface font family: FontNameList()[flag_font] (the first
// family for an index past the list).
QString uiFontFamily();
// The screens' palette: white window and buttons, black text, in the
// active and inactive groups.
QPalette screenPalette(QPalette base);
// White text, for the labels on the black title bars.
QPalette titleBarPalette();

// The display name of a language index, decoded from byte form; empty
// outside the list.
QString languageDisplayName(int flagLang);
// The picture folder of a language index (":/image/English_Us" for 9 and
// anything outside the list).
QString menuImageFolder(int flagLang);
// The catalogue code of a language index; empty for 9 and anything outside.
QString languageCode(int flagLang);
// The compiled-in catalogue path of a language index.
QString languageCatalogue(int flagLang);

#endif // MENURESOURCES_H
