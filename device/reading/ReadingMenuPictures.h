#ifndef READINGMENUPICTURES_H
#define READINGMENUPICTURES_H

#include <QImage>
#include <QString>
#include <QStringList>

// Draws the reading window's pictures from the menu table: the side-panel
// menus with each row's caption in its key band (English_Uk and Russian;
// every other language folder shows the English ones), the value menus
// with the current value marked, the 20-pixel strips with a mark at each
// key that acts there, the busy icons and the dictionary panel. The build
// writes them as the window's resources; a test redraws them the same way.

// Every picture, as its path below ":/image/" ("English_Uk/decode_ea1.png",
// "book_zoom3.png", ...), the other language folders left out.
QStringList readingMenuPictureNames();
// The picture of such a path; a null image for an unknown one.
QImage renderReadingMenuPicture(const QString &name);

// Makes the compiled-in pictures reachable under ":/image/".
void ensureReadingMenuPictures();

#endif // READINGMENUPICTURES_H
