/*
 * Gives the shelf screens their common look: palettes, labels, the title bar, and the texts and
 * pictures derived from a path. A screen calls makeBar once and keeps the labels, and
 * refreshInFront later brings its battery and music mark up to date. What they show is read from
 * globals such as playing, BatteryLevel and usbConnectFlag at the time of the call. The path
 * helpers recognise the card by DeviceRoot's mount point and treat everything else as flash.
 */
#include "ShelfLook.h"

#include <QDebug>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

#include "DeviceFont.h"
#include "DeviceRoot.h"
#include "EinkGlobals.h"
#include "FrameStorageEvents.h"
#include "MainTimer.h"
#include "MainWindow.h"
#include "NineRowList.h"
#include "ScreenStatus.h"
#include "SystemStatusInfo.h"

// Indexed by store row in QuilloTown, so the order must stay that of its row texts.
const QString storeIconTable[4] = {
    QStringLiteral(":/image/QL_Bookstore.png"), QStringLiteral(":/image/QL_Newspaperstore.png"),
    QStringLiteral(":/image/QL_Finances.png"), QStringLiteral(":/image/QL_Life.png")};

void ShelfLook::usePictures() {
    // The static's initialiser runs on the first call only, so every screen can call this.
    // Q_INIT_RESOURCE forces the registration of compiled-in pictures, which a linker may drop
    // from a static library; it has to happen before a ":/image/" path is loaded.
    static const bool registered = [] {
        Q_INIT_RESOURCE(shelves);
        Q_INIT_RESOURCE(pictures);
        Q_INIT_RESOURCE(bookmark_pictures);
        Q_INIT_RESOURCE(list_pictures);
        Q_INIT_RESOURCE(frame);
        Q_INIT_RESOURCE(reading_menu_pictures);
        return true;
    }();
    (void)registered;
}

QPalette ShelfLook::screenPalette(const QPalette &base) {
    QPalette screen = base;
    // The Disabled group keeps the colours of base.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        screen.setBrush(group, QPalette::Window, QBrush(Qt::white));
        screen.setBrush(group, QPalette::WindowText, QBrush(Qt::black));
        screen.setBrush(group, QPalette::Button, QBrush(Qt::white));
        screen.setBrush(group, QPalette::ButtonText, QBrush(Qt::black));
    }
    return screen;
}

QPalette ShelfLook::whiteTextPalette(const QPalette &base) {
    QPalette white = base;
    white.setColor(QPalette::Active, QPalette::WindowText, Qt::white);
    white.setColor(QPalette::Inactive, QPalette::WindowText, Qt::white);
    return white;
}

// The parent owns the label and deletes it. An empty path leaves it without a picture, which
// batteryPicture can cause.
QLabel *ShelfLook::picture(QWidget *parent, int x, int y, int w, int h, const QString &path) {
    QLabel *label = new QLabel(parent);
    label->setGeometry(x, y, w, h);
    if (!path.isEmpty()) {
        label->setPixmap(QPixmap(path));
    }
    return label;
}

QLabel *ShelfLook::text(QWidget *parent, int x, int y, int w, int h, int pointSize) {
    QLabel *label = new QLabel(parent);
    label->setGeometry(x, y, w, h);
    label->setFont(deviceFont(DefaultFontFamily, pointSize));
    return label;
}

ShelfLook::ScreenBar ShelfLook::makeBar(QWidget *screen, const QPalette &whiteText) {
    ScreenBar bar;
    bar.back = picture(screen, 554, 746, 44, 44, ReturnImage);
    bar.refresh = picture(screen, 554, 10, 44, 44, QStringLiteral(":/image/refresh.png"));
    bar.title = text(screen, 68, 15, 300, 36, 24);
    bar.title->setPalette(whiteText);
    bar.battery = picture(screen, 10, 767, 44, 18, batteryPicture());
    bar.battery->setPalette(whiteText);
    bar.sdMark = picture(screen, 350, 20, 22, 28, QStringLiteral(":/image/sd.png"));
    // Decided when the bar is built; refreshBar does not touch this mark.
    bar.sdMark->setVisible(cardPresent());
    bar.musicMark = picture(screen, 400, 13, 40, 40, QStringLiteral(":/image/white_music.png"));
    bar.musicMark->setFont(deviceFont(DefaultFontFamily, 18));
    bar.musicMark->setVisible(playing == 1);
    return bar;
}

void ShelfLook::paintBars(QPainter &painter, int lineLeft) {
    NineRowList::paintBars(painter, systemStatusInfo.BottomBar == 1, lineLeft);
}

QString ShelfLook::batteryPicture() {
    // Charging takes precedence over the level.
    if (usbConnectFlag == 1) {
        return BatteryChargingImage;
    }
    // Loaded once, so the null check and the lookup below use the same set even if it is switched
    // in between.
    const char *const *set = BatteryImageSet.load();
    if (set == nullptr) {
        return QString();
    }
    // A level outside 0 to 5, such as -1 or 7, uses picture 0 and keeps the index within the six
    // read here.
    const int level = BatteryLevel >= 0 && BatteryLevel <= 5 ? BatteryLevel : 0;
    return QString::fromLatin1(set[level]);
}

// Returns true only when the music mark was shown or hidden; a new battery picture alone gives
// false. isHidden() tells the mark's own state, whereas isVisible() is also false while its window
// is not shown.
bool ShelfLook::refreshBar(QLabel *battery, QLabel *musicMark) {
    battery->setPixmap(QPixmap(batteryPicture()));
    if (playing != 1 && !musicMark->isHidden()) {
        musicMark->hide();
        return true;
    }
    if (playing == 1 && musicMark->isHidden()) {
        musicMark->show();
        return true;
    }
    return false;
}

void ShelfLook::refreshInFront(int status, QLabel *battery, QLabel *musicMark) {
    // Leaves the labels alone while another screen is current or a delayed refresh is pending.
    if (SystemCurStatusFlag != status || UiNeedDelayFresh == 1) {
        return;
    }
    UiFreshMode = 2;
    refreshBar(battery, musicMark);
}

void ShelfLook::beginKey(const char *screen, int key) {
    NineRowList::beginKey();
    qDebug() << "Do With" << screen << "Key Press Event" << key;
}

bool ShelfLook::cardPresent() {
    return SdCardnotPluginFlag == 0;
}

namespace {

// The mount points as the records name them (device paths).
QString shelfLookCard() {
    return QString::fromStdString(DeviceRoot::sdCardMountPoint());
}

} // namespace

QString ShelfLook::locationText(const QString &folder) {
    // The card's mount point and what follows its separator; anything else
    // is the flash's mount point and what follows its separator.
    const int card = shelfLookCard().size();
    if (folder.left(card) == shelfLookCard()) {
        // With the card at "/mnt/mmc" (8), the 14 characters of "/mnt/mmc/books" leave 14 - 8 - 1
        // = 5, giving "/sd/books". The mount point itself gives "/sd/", as the size test avoids a
        // negative length.
        return QStringLiteral("/sd/") +
               (folder.size() > card ? folder.right(folder.size() - card - 1) : QString());
    }
    const int flash = int(DeviceRoot::flashMountPoint().size());
    return QStringLiteral("/flash/") +
           (folder.size() > flash ? folder.right(folder.size() - flash - 1) : QString());
}

QString ShelfLook::storagePicture(const QString &folder) {
    return folder.startsWith(shelfLookCard()) ? QStringLiteral(":/image/sd3.png")
                                              : QStringLiteral(":/image/flash.png");
}

QString ShelfLook::kindPicture(const QString &fileName) {
    // "Daily.PDF" gives ":/image/pdf.png". Without a dot, section() returns the whole name, so
    // that becomes the picture's name.
    return QStringLiteral(":/image/") + fileName.section(QLatin1Char('.'), -1).toLower() +
           QStringLiteral(".png");
}

QString ShelfLook::kilobytes(qint64 bytes) {
    // Rounds down: 1023 bytes show as "0k" and 2047 as "1k".
    return QString::number(bytes / 1024) + QLatin1Char('k');
}

QString ShelfLook::coverDatabaseOf(const QString &devicePath) {
    const QString extension = devicePath.section(QLatin1Char('.'), -1).toLower();
    // The name kept for every other extension, PDF included.
    QString name = QStringLiteral("bookcover.db");
    if (extension == QLatin1String("vqk")) {
        name = QStringLiteral("newspapercover.db");
    } else if (extension == QLatin1String("vqc")) {
        name = QStringLiteral("financecover.db");
    } else if (extension == QLatin1String("vqs")) {
        name = QStringLiteral("lifecover.db");
    }
    // The added "/" keeps a folder whose name merely begins like the mount point from counting as
    // the card.
    const std::string storage = devicePath.contains(shelfLookCard() + QLatin1Char('/'))
                                    ? DeviceRoot::sdCard()
                                    : DeviceRoot::flash();
    return QString::fromStdString(storage) + QStringLiteral("/quillocover/") + name;
}

int ShelfLook::pageCount(int count, int perPage) {
    if (count <= 0 || perPage <= 0) {
        return 0;
    }
    // Rounds up: 19 entries at 9 a page give 2 + 1 = 3 pages, 18 give 2.
    return count / perPage + (count % perPage != 0 ? 1 : 0);
}

QString ShelfLook::pageText(int page, int pageCount) {
    return NineRowList::pageText(page, pageCount);
}

int ShelfLook::busyMarkRowY(int row) {
    // Row 0 lies at 12 and row 8 at 548, with the same 67-pixel step as the rows of QuilloTown.
    return 12 + 67 * row;
}
