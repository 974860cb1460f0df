/*
 * Holds the one hooks object that the picture screens share, picks icon names from its state, and
 * turns a picture's indexed path into the file to open. The object is built at the first call and
 * handed out by reference, so a change made through it is seen by every later reader.
 */
#include "PictureScreenHooks.h"

#include <QtGlobal>

#include "DeviceRoot.h"
#include "FileNameCodec.h"

void usePictureIcons() {
    static const bool registered = [] {
        Q_INIT_RESOURCE(pictures);
        Q_INIT_RESOURCE(frame);
        Q_INIT_RESOURCE(store);
        Q_INIT_RESOURCE(reading_menu_pictures);
        return true;
    }();
    (void)registered;
}

PictureScreenHooks &pictureScreenHooks() {
    static PictureScreenHooks hooks;
    return hooks;
}

// Level 0 off the charger gives battery-empty.png, level 9 is capped to battery5.png, and charging
// under the bottom bar gives batteryb6.png.
QString PictureScreenHooks::batteryImage(bool charging) const {
    const char *variant = bottomBar ? "b" : "";
    if (batteryLevel <= 0 && !charging) {
        return QStringLiteral(":/image/battery%1-empty.png").arg(QLatin1String(variant));
    }
    // The charging picture is level 6; "%16" would be read as the sixteenth
    // placeholder, not as the first one followed by a 6.
    return QStringLiteral(":/image/battery%1%2.png")
        .arg(QLatin1String(variant))
        .arg(charging ? 6 : (batteryLevel > 5 ? 5 : batteryLevel));
}

QString PictureScreenHooks::returnImage() const {
    return bottomBar ? QStringLiteral(":/image/back.png") : QStringLiteral(":/image/return.png");
}

QString pictureFilePath(const QString &path) {
    // The added slash keeps the match to whole folder names: a mount point /a/sd does not claim
    // /a/sd2/x.jpg.
    const QString card = QString::fromStdString(DeviceRoot::sdCardMountPoint()) + QLatin1Char('/');
    const QString flash = QString::fromStdString(DeviceRoot::flashMountPoint()) + QLatin1Char('/');
    if (path.startsWith(card) || path.startsWith(flash)) {
        return FileNameCodec::fromBytes(DeviceRoot::map(FileNameCodec::toBytes(path)));
    }
    return path;
}
