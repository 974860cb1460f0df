#ifndef LISTWINDOWTEXT_H
#define LISTWINDOWTEXT_H

#include <QFileInfo>
#include <QString>
#include <QTextCodec>

#include "DeviceRoot.h"

// The texts the list shelf derives from a stored name or path.

// A stored name as shown: names that hold one character a byte of their
// UTF-8 form are decoded; names already read as text stay as they are.
inline QString listWindowShown(const QString &stored) {
    for (const QChar c : stored) {
        if (c.unicode() > 0xFF) {
            return stored;
        }
    }
    QTextCodec::ConverterState state;
    const QString decoded = QTextCodec::codecForName("UTF-8")->toUnicode(
        stored.toLatin1().constData(), stored.size(), &state);
    return state.invalidChars > 0 ? stored : decoded;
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

// The card's or the flash's prefix of a folder: the folder names it either
// as the device does ("/mnt/mmc") or below the device root; empty when the
// folder lies on neither. A folder beside the mount point whose name begins
// the same (mmc2) counts, as on the device.
inline QString listWindowStoragePrefix(const QString &folder, bool card) {
    const QString host = QString::fromStdString(card ? DeviceRoot::sdCard() : DeviceRoot::flash());
    const QString device = QString::fromStdString(card ? DeviceRoot::sdCardMountPoint()
                                                       : DeviceRoot::flashMountPoint());
    if (folder.startsWith(host)) {
        return host;
    }
    return folder.startsWith(device) ? device : QString();
}

inline bool listWindowOnCard(const QString &folder) {
    return !listWindowStoragePrefix(folder, true).isEmpty();
}

// The storage line of a folder: "/sd/..." on the card, "/flash/..." else.
inline QString listWindowStorageLine(const QString &folder) {
    if (listWindowOnCard(folder)) {
        return QStringLiteral("/sd/") +
               folder.mid(listWindowStoragePrefix(folder, true).size() + 1);
    }
    QString flash = listWindowStoragePrefix(folder, false);
    if (flash.isEmpty()) {
        flash = QString::fromStdString(DeviceRoot::flashMountPoint());
    }
    return QStringLiteral("/flash/") + folder.mid(flash.size() + 1);
}

// True when the file or folder of a path (a device path or one below the
// device root) exists.
inline bool listWindowPathExists(const QString &path) {
    return QFileInfo::exists(path) ||
           QFileInfo::exists(QString::fromStdString(DeviceRoot::map(path.toStdString())));
}

// The picture of a storage.
inline QString listWindowStoragePicture(const QString &folder) {
    return listWindowOnCard(folder) ? QStringLiteral(":/image/sd3.png")
                                    : QStringLiteral(":/image/flash.png");
}

#endif // LISTWINDOWTEXT_H
