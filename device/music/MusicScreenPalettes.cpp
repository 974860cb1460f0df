/*
 * Builds palettes by value, so the palette a caller passes in stays as it was. The disabled group
 * is not set in either one and keeps what the starting palette gives it.
 */
#include "MusicScreenPalettes.h"

QPalette MusicScreenPalettes::screen(QPalette base) {
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        base.setColor(group, QPalette::Window, Qt::white);
        base.setColor(group, QPalette::WindowText, Qt::black);
        base.setColor(group, QPalette::Button, Qt::white);
        base.setColor(group, QPalette::ButtonText, Qt::black);
    }
    return base;
}

QPalette MusicScreenPalettes::whiteText() {
    QPalette palette;
    palette.setColor(QPalette::Active, QPalette::WindowText, Qt::white);
    palette.setColor(QPalette::Inactive, QPalette::WindowText, Qt::white);
    return palette;
}
