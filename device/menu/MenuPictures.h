#ifndef MENUPICTURES_H
#define MENUPICTURES_H

#include <QImage>
#include <QString>

#include <functional>

#include "LanguageMenuPages.h"

// Draws the menus' pictures from the entry table: each entry's caption in
// its key band, a mark pointing at the key, nothing outside the bands of the
// entries. The build writes them as the menus' resources; the same calls
// let a test redraw them.

using MenuCaptionTranslator = std::function<QString(const char *caption)>;

// The picture of a menu kind (not 16), at its label size.
QImage renderMenuPicture(int kind, const MenuCaptionTranslator &translate);
// A page of the language menu, 156 x 737.
QImage renderLanguagePage(const LanguageMenuList &list, int page,
                          const MenuCaptionTranslator &translate);
// The about screen's version picture, 500 x 540.
QImage renderVersionPicture(const QString &version);

// Makes the compiled-in menu pictures reachable under ":/image/<folder>/".
void ensureMenuPictures();

#endif // MENUPICTURES_H
