/*
 * Builds the palettes and picture labels for the screens and brings the battery and music icons in
 * line with the shared hooks state. whitePalette starts from screenPalette, so a change to the
 * common colours reaches both.
 */
#include "PictureScreenStyle.h"

#include <QLabel>
#include <QPixmap>

#include "MainTimer.h"
#include "PictureScreenHooks.h"

QPalette PictureScreenStyle::screenPalette(const QPalette &base) {
    QPalette screen = base;
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        screen.setColor(group, QPalette::Window, Qt::white);
        screen.setColor(group, QPalette::WindowText, Qt::black);
        screen.setColor(group, QPalette::Button, Qt::white);
        screen.setColor(group, QPalette::ButtonText, Qt::black);
    }
    return screen;
}

QPalette PictureScreenStyle::whitePalette(const QPalette &base) {
    QPalette white = screenPalette(base);
    white.setColor(QPalette::Active, QPalette::WindowText, Qt::white);
    white.setColor(QPalette::Inactive, QPalette::WindowText, Qt::white);
    return white;
}

// The label belongs to parent, which deletes it. The pixmap is not scaled to w x h, so a larger
// picture is cut off.
QLabel *PictureScreenStyle::picture(QWidget *parent, int x, int y, int w, int h,
                                    const QString &path) {
    QLabel *label = new QLabel(parent);
    label->setGeometry(x, y, w, h);
    if (!path.isEmpty()) {
        label->setPixmap(QPixmap(path));
    }
    return label;
}

void PictureScreenStyle::refreshBar(QLabel *battery, QLabel *music) {
    battery->setPixmap(QPixmap(pictureScreenHooks().batteryImage(usbConnectFlag == 1)));
    const bool playing = pictureScreenHooks().musicPlaying;
    // isHidden tells whether the icon itself was hidden; isVisible would also be false while the
    // screen around it is not shown.
    if (!playing && !music->isHidden()) {
        music->hide();
    } else if (playing && music->isHidden()) {
        music->show();
    }
}
