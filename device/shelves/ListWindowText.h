#ifndef LISTWINDOWTEXT_H
#define LISTWINDOWTEXT_H

#include <QFileInfo>
#include <QString>
#include <QTextCodec>

#include "DeviceRoot.h"
#include "FileNameCodec.h"

// The texts the list shelf derives from a stored name or path.

// A stored name as shown: names that hold one character a byte of their
// UTF-8 form are decoded; names already read as text stay as they are, a
// byte of a name that is no UTF-8 shown as U+FFFD.
inline QString listWindowShown(const QString &stored) {
    for (const QChar c : stored) {
        if (c.unicode() > 0xFF) {
            return FileNameCodec::displayed(stored);
        }
    }
    QTextCodec::ConverterState state;
    const QString decoded = QTextCodec::codecForName("UTF-8")->toUnicode(
        stored.toLatin1().constData(), stored.size(), &state);
    return state.invalidChars > 0 || state.remainingChars > 0 ? stored : decoded;
}

// The name without its last "." and what follows; empty without a ".".
inline QString listWindowCaption(const QString &name) {
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.left(dot);
}

// The text after the name's last "." (the whole name without one).
inline QString listWindowExtension(const QString &name) {
    return name.mid(name.lastIndexOf(QLatin1Char('.')) + 1);
}

// True when the file or folder of a path (a device path or one below the
// device root) exists.
inline bool listWindowPathExists(const QString &path) {
    return QFileInfo::exists(path) || QFileInfo::exists(FileNameCodec::fromBytes(
                                          DeviceRoot::map(FileNameCodec::toBytes(path))));
}

#endif // LISTWINDOWTEXT_H
