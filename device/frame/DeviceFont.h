#ifndef DEVICEFONT_H
#define DEVICEFONT_H

#include <QFont>
#include <QString>

// The font family of every device screen, chosen by the font setting
// ("msyh" until the main window sets it).
extern QString DefaultFontFamily;

// Maps the device's font family names to the fonts installed here ("msyh"
// is drawn with Liberation Sans, and its Chinese with WenQuanYi Micro Hei).
// Safe to call again.
void installDeviceFontSubstitutes();

// A device font: the family at a point size, normal weight, upright.
QFont deviceFont(const QString &family, int pointSize);

#endif // DEVICEFONT_H
