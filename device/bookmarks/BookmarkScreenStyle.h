#ifndef BOOKMARKSCREENSTYLE_H
#define BOOKMARKSCREENSTYLE_H

#include <QPalette>
#include <QString>

class QLabel;
class QWidget;

// The look the bookmark screens share: black text on white, white text on
// the black bars, labels of text or pictures, and the bar's pictures.
struct BookmarkScreenStyle {
    // Window and button white, their texts black (active and inactive).
    static QPalette screenPalette(const QPalette &base);
    // White window text, for the labels on the black bars.
    static QPalette whitePalette(const QPalette &base);
    // A text label in the device font at points (no font set for 0).
    static QLabel *text(QWidget *parent, int x, int y, int w, int h, int points);
    // A label showing the picture at path (none when path is empty).
    static QLabel *picture(QWidget *parent, int x, int y, int w, int h, const QString &path);
    // The battery picture: the charging one while a USB cable is in, else
    // the one of the level.
    static QString batteryPicture();
    static QString backPicture();
    // A name in byte form (one character a byte of UTF-8 text, as the
    // library database gives it) as shown.
    static QString shown(const QString &stored);
    // Where a folder lies as the user reads it: "/sd/..." on the card,
    // "/flash/..." elsewhere.
    static QString locationOf(const QString &folder);
};

#endif // BOOKMARKSCREENSTYLE_H
