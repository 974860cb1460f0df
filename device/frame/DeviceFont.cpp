#include "DeviceFont.h"

QString DefaultFontFamily = QStringLiteral("msyh");

void installDeviceFontSubstitutes() {
    static bool installed = false;
    if (installed) {
        return;
    }
    installed = true;
    // The Latin face first: the toolkit takes every character it has from
    // the first of these, and WenQuanYi's quotes and apostrophes are
    // full-width forms. Chinese comes from WenQuanYi, which has it.
    QFont::insertSubstitutions(QStringLiteral("msyh"), {QStringLiteral("Liberation Sans"),
                                                        QStringLiteral("WenQuanYi Micro Hei")});
}

QFont deviceFont(const QString &family, int pointSize) {
    installDeviceFontSubstitutes();
    QFont font(family, pointSize, QFont::Normal, false);
    return font;
}
