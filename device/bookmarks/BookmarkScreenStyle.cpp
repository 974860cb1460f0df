/*
 * Makes palettes, child labels and display texts for the bookmark screens, keeping no state of its
 * own. The parent passed in owns each label made here. Battery and location lookups read the
 * device's current globals at each call, so a caller asks again to see a change.
 */
#include "BookmarkScreenStyle.h"

#include <QLabel>
#include <QPixmap>

#include "DeviceFont.h"
#include "DeviceRoot.h"
#include "MainTimer.h"
#include "MainWindow.h"
#include "RecordPaths.h"

QPalette BookmarkScreenStyle::screenPalette(const QPalette &base) {
    QPalette palette = base;
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setBrush(group, QPalette::Window, QBrush(Qt::white));
        palette.setBrush(group, QPalette::WindowText, QBrush(Qt::black));
        palette.setBrush(group, QPalette::Button, QBrush(Qt::white));
        palette.setBrush(group, QPalette::ButtonText, QBrush(Qt::black));
    }
    return palette;
}

QPalette BookmarkScreenStyle::whitePalette(const QPalette &base) {
    QPalette palette = base;
    palette.setBrush(QPalette::Active, QPalette::WindowText, QBrush(Qt::white));
    palette.setBrush(QPalette::Inactive, QPalette::WindowText, QBrush(Qt::white));
    return palette;
}

QLabel *BookmarkScreenStyle::text(QWidget *parent, int x, int y, int w, int h, int points) {
    auto *label = new QLabel(parent);
    label->setGeometry(x, y, w, h);
    if (points > 0) {
        label->setFont(deviceFont(DefaultFontFamily, points));
    }
    return label;
}

QLabel *BookmarkScreenStyle::picture(QWidget *parent, int x, int y, int w, int h,
                                     const QString &path) {
    auto *label = new QLabel(parent);
    label->setGeometry(x, y, w, h);
    if (!path.isEmpty()) {
        label->setPixmap(QPixmap(path));
    }
    return label;
}

QString BookmarkScreenStyle::batteryPicture() {
    if (usbConnectFlag == 1) {
        return BatteryChargingImage;
    }
    // Loaded once, so the null test and the indexing below use the same set even if another thread
    // stores a new one.
    const char *const *set = BatteryImageSet.load();
    if (set == nullptr) {
        set = batteryImages;
    }
    // A level outside 0 to 5, such as -1 or 6, takes picture 0 and can't index past the set.
    const int level = BatteryLevel >= 0 && BatteryLevel <= 5 ? BatteryLevel : 0;
    return QString::fromLatin1(set[level]);
}

QString BookmarkScreenStyle::backPicture() {
    return ReturnImage;
}

QString BookmarkScreenStyle::shown(const QString &stored) {
    // toLatin1 turns each character back into its byte before decoding: the two characters C3 A9
    // become one accented e.
    return QString::fromUtf8(stored.toLatin1());
}

QString BookmarkScreenStyle::locationOf(const QString &folder) {
    // The records name folders as the device does (below the mount points), or as
    // the host finds them below the device root.
    const QString places[][2] = {
        {RecordPaths::sdCard(), QStringLiteral("/sd/")},
        {QString::fromStdString(DeviceRoot::sdCardMountPoint()), QStringLiteral("/sd/")},
        {RecordPaths::flash(), QStringLiteral("/flash/")},
        {QString::fromStdString(DeviceRoot::flashMountPoint()), QStringLiteral("/flash/")},
    };
    for (const auto &place : places) {
        const QString &mount = place[0];
        // The end-or-slash test matches whole folder names: with a mount /m/sd, /m/sd/Books gives
        // /sd/Books, while /m/sd2/Books doesn't match. at() is reached only when folder is longer
        // than mount.
        if (folder.startsWith(mount) &&
            (folder.size() == mount.size() || folder.at(mount.size()) == QLatin1Char('/'))) {
            return place[1] + folder.mid(mount.size() + 1);
        }
    }
    // A folder under none of the places loses its first 11 characters; one of 11 or fewer gives
    // just "/flash/".
    return QStringLiteral("/flash/") + folder.mid(11);
}
