#ifndef PICTURESCREENSTYLE_H
#define PICTURESCREENSTYLE_H

#include <QPalette>
#include <QString>

class QLabel;
class QWidget;

// The look the picture screens share: black text on white, white text on
// the black bars, pictures in labels, and the bar icons kept current.
struct PictureScreenStyle {
    // Window and button white, their texts black (active and inactive).
    static QPalette screenPalette(const QPalette &base);
    // The same with white window text, for labels on the black bars.
    static QPalette whitePalette(const QPalette &base);
    // A label at x, y of w x h showing the picture at path (none when
    // path is empty).
    static QLabel *picture(QWidget *parent, int x, int y, int w, int h, const QString &path);
    // Battery picture by the charge state, music icon by the player.
    static void refreshBar(QLabel *battery, QLabel *music);
};

#endif // PICTURESCREENSTYLE_H
