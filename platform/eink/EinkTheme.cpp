/*
 * Builds one palette in the constructor and hands it out for the system type only.
 */
#include "EinkTheme.h"

#include <QVariant>

EinkTheme::EinkTheme() : m_palette(QColor(0xE0, 0xE0, 0xE0), Qt::white) {
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const auto r = static_cast<QPalette::ColorRole>(role);
        // The Disabled group keeps its own colours.
        m_palette.setBrush(QPalette::Inactive, r, m_palette.brush(QPalette::Active, r));
    }
}

const QPalette *EinkTheme::palette(Palette type) const {
    return type == SystemPalette ? &m_palette : nullptr;
}

QVariant EinkTheme::themeHint(ThemeHint hint) const {
    if (hint == CursorFlashTime) {
        // Zero stops the blinking.
        return 0;
    }
    return QPlatformTheme::themeHint(hint);
}
