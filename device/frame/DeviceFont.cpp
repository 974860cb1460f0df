#include "DeviceFont.h"

QString DefaultFontFamily = QStringLiteral("msyh");

void installDeviceFontSubstitutes() {
    static bool installed = false;
    if (installed) {
        return;
    }
    installed = true;
    QFont::insertSubstitutions(QStringLiteral("msyh"), {QStringLiteral("WenQuanYi Micro Hei"),
                                                        QStringLiteral("DejaVu Sans")});
}

QFont deviceFont(const QString &family, int pointSize) {
    installDeviceFontSubstitutes();
    QFont font(family, pointSize, QFont::Normal, false);
    return font;
}
