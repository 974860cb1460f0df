#ifndef EINKTHEME_H
#define EINKTHEME_H

#include <QPalette>
#include <qpa/qplatformtheme.h>

// The look of the e-paper platform: black on white, and no difference
// between active and inactive windows, so that activating a window does not
// repaint it (a second panel update for nothing). The text cursor does not
// blink, which would keep the panel refreshing.
class EinkTheme : public QPlatformTheme {
public:
    EinkTheme();

    const QPalette *palette(Palette type = SystemPalette) const override;
    QVariant themeHint(ThemeHint hint) const override;

private:
    QPalette m_palette;
};

#endif // EINKTHEME_H
