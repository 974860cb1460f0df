/*
 * Converts and checks what the user types into menu fields, working on names in byte form.
 */
#include "MenuTextInput.h"

#include <QByteArray>

int parseMenuPageNumber(const QString &text) {
    bool ok = false;
    // A number too large for int, such as 3000000000, also fails and gives 0.
    const int value = text.trimmed().toInt(&ok, 10);
    return ok ? value : 0;
}

QString menuByteForm(const QString &text) {
    QByteArray bytes = text.toUtf8();
    const int zero = bytes.indexOf('\0');
    if (zero >= 0) {
        bytes.truncate(zero);
    }
    return QString::fromLatin1(bytes);
}

QString menuDisplayText(const QString &byteForm) {
    return QString::fromUtf8(byteForm.toLatin1());
}

// UTF-8 multi-byte characters contain no "/" byte, so the test also holds in byte form.
bool isMenuFolderName(const QString &byteForm) {
    return !byteForm.isEmpty() && byteForm != QLatin1String(".") &&
           byteForm != QLatin1String("..") && !byteForm.contains(QLatin1Char('/')) &&
           !byteForm.contains(QChar(0));
}
