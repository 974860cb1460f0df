/*
 * Runs one scheduled download as a chain of events: a timer starts slotStartDownload, which
 * connects Wi-Fi, shelfShow fetches the list and starts item 0, and each finish signal starts the
 * next item. A run leaves through normalEnd, failureEnd or cancelledEnd, and ended_ keeps the
 * destructor from ending it a second time. wifiConnected_ is -1 before the connection is tried,
 * then 0 or 1. AutoDownloadBusy guards the download phase, during which the back key is ignored.
 */
#include "AutoDownloadShelf.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QTimer>

#include "AutoDownloadServices.h"
#include "DeviceFont.h"
#include "EinkGlobals.h"
#include "MainTimer.h"
#include "ScreenStatus.h"

uint8_t AutoDownloadBusy = 0;

namespace {

constexpr int autoDownloadShelfBackKey = 11;

// Indexed by AutoDownloader::ItemState, like the pictures below, so the order must follow the
// enum. The texts are only marked here; stateName translates them when asked.
const char *const autoDownloadStateNames[4] = {
    QT_TRANSLATE_NOOP("AutoDownloadShelf", "undownload"),
    QT_TRANSLATE_NOOP("AutoDownloadShelf", "downloading"),
    QT_TRANSLATE_NOOP("AutoDownloadShelf", "downloaded"),
    QT_TRANSLATE_NOOP("AutoDownloadShelf", "failed")};

// States 0 and 3 share a picture; the state text tells them apart.
const char *const autoDownloadStateImages[4] = {":/image/downfail.png", ":/image/downing.png",
                                                ":/image/downok.png", ":/image/downfail.png"};

QPalette autoDownloadShelfPalette(const QColor &window, const QColor &text) {
    QPalette palette;
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setBrush(group, QPalette::Window, QBrush(window));
        palette.setBrush(group, QPalette::WindowText, QBrush(text));
    }
    return palette;
}

// With a null palette the label paints no background of its own, and showRow can set the colours
// later.
QLabel *autoDownloadShelfLabel(QWidget *parent, const QRect &geometry, const QPalette *palette) {
    QLabel *label = new QLabel(parent);
    label->setGeometry(geometry);
    if (palette != nullptr) {
        label->setAutoFillBackground(true);
        label->setPalette(*palette);
    }
    return label;
}

} // namespace

// The context is copied, but its autoDownload pointer, the Wi-Fi and the downloader still belong
// to the caller. They must outlive the screen, since even the destructor may use the Wi-Fi and
// write the setting.
AutoDownloadShelf::AutoDownloadShelf(const Context &context, AutoDownloadWifi &wifi,
                                     AutoDownloader &downloader, QWidget *parent,
                                     Qt::WindowFlags flags)
    : QWidget(parent, flags), context_(context), wifi_(wifi), downloader_(downloader),
      invertedPalette_(autoDownloadShelfPalette(Qt::black, Qt::white)),
      normalPalette_(autoDownloadShelfPalette(Qt::white, Qt::black)),
      greyPalette_(autoDownloadShelfPalette(Qt::white, Qt::darkGray)) {
    setWindowFlags(Qt::FramelessWindowHint);
    UiFreshMode = 0;
    setAutoFillBackground(true);
    setPalette(normalPalette_);
    // An empty sleep becomes a function that does nothing, so the ends can call it without a test.
    if (!context_.sleep) {
        context_.sleep = [](int) {};
    }

    // No second run starts while this one lasts; a run that ends normally
    // gives the reader's setting back, one that could not start keeps it
    // off.
    if (context_.autoDownload != nullptr) {
        readerSetting_ = *context_.autoDownload;
        *context_.autoDownload = readerSetting_ != 0 ? 0 : 1;
    }
    QLabel *home = autoDownloadShelfLabel(this, QRect(12, 16, 44, 44), &invertedPalette_);
    home->setPixmap(QPixmap(QStringLiteral(":/image/home.png")));
    QLabel *title = autoDownloadShelfLabel(this, QRect(63, 15, 300, 36), &invertedPalette_);
    title->setFont(deviceFont(DefaultFontFamily, 24));
    title->setText(context_.deviceName);
    QLabel *refresh = autoDownloadShelfLabel(this, QRect(554, 10, 44, 44), &invertedPalette_);
    refresh->setPixmap(QPixmap(QStringLiteral(":/image/refresh.png")));
    QLabel *heading = autoDownloadShelfLabel(this, QRect(65, 76, 365, 48), &normalPalette_);
    heading->setFont(deviceFont(DefaultFontFamily, 24));
    heading->setText(tr("Today Download Newspaper"));
    QLabel *battery = autoDownloadShelfLabel(this, QRect(10, 767, 44, 18), &normalPalette_);
    battery->setPixmap(QPixmap(context_.batteryPicture));
    QLabel *back = autoDownloadShelfLabel(this, QRect(554, 746, 44, 44), &normalPalette_);
    back->setPixmap(QPixmap(QStringLiteral(":/image/return.png")));
    const int x = columnX();
    for (int i = 0; i < Rows; ++i) {
        nameLabels_[i] = new QLabel(this);
        // An unknown list layout gives -1; the name labels then keep their default place.
        if (x >= 0) {
            nameLabels_[i]->setGeometry(x, 143 + 67 * i, 365, 48);
        }
        nameLabels_[i]->setFont(deviceFont(DefaultFontFamily, 24));
        stateLabels_[i] = autoDownloadShelfLabel(this, QRect(406, 149 + 67 * i, 124, 44), nullptr);
        stateLabels_[i]->setFont(deviceFont(DefaultFontFamily, 18));
        stateLabels_[i]->setAlignment(Qt::AlignRight);
        stateIconLabels_[i] =
            autoDownloadShelfLabel(this, QRect(550, 149 + 67 * i, 44, 44), nullptr);
    }
    // The depth is kept only when the push succeeded. Otherwise it stays -1 and leaveStatus takes
    // nothing off the stack.
    if (pushScreenStatus(Status)) {
        statusDepth_ = SystemMenuStep;
    }
    // Bound to this object, so the shot is dropped if the screen is deleted within the five
    // seconds.
    QTimer::singleShot(5000, this, &AutoDownloadShelf::slotStartDownload);
}

AutoDownloadShelf::~AutoDownloadShelf() {
    if (!ended_) {
        cancelledEnd();
    }
}

void AutoDownloadShelf::leaveStatus() {
    // Only its own status: the return to home may have taken it off with
    // the rest of the stack, and what was pushed since is another screen's.
    if (statusDepth_ >= 0 && SystemMenuStep == statusDepth_ && SystemCurStatusFlag == Status) {
        popScreenStatus();
    }
    // Makes a second call harmless.
    statusDepth_ = -1;
}

void AutoDownloadShelf::cancelledEnd() {
    // A screen that goes before its run has ended (back while it waits to
    // start) takes its status along, or the idle checks, which skip the
    // download's status, would never sleep or switch off on a low battery
    // again; and it gives the reader's setting back with the next time
    // chosen, so that the setting stored next is the reader's and the
    // skipped time does not start at once again.
    ended_ = true;
    // With -1 no connection was tried, and after a failed one slotStartDownload switches Wi-Fi off
    // itself.
    if (wifiConnected_ == 1) {
        wifi_.powerOff();
    }
    giveBackTheDevice();
}

void AutoDownloadShelf::giveBackTheDevice() {
    leaveStatus();
    AutoDownloadBusy = 0;
    // The setting goes back before the next time is chosen, so the callback already finds the
    // reader's value.
    restoreSetting();
    if (context_.selectNextDownloadTime) {
        context_.selectNextDownloadTime();
    }
    UiNeedDelayFresh = 1;
    MainTimer::startMainTimer();
}

// The left edge of names and lines: 65 for layout 0, 20 for layout 1, and -1 for others, which
// draws no lines.
int AutoDownloadShelf::columnX() const {
    return context_.bookStack == 0 ? 65 : context_.bookStack == 1 ? 20 : -1;
}

QString AutoDownloadShelf::stateName(int state) {
    return state >= 0 && state < 4
               ? QCoreApplication::translate("AutoDownloadShelf", autoDownloadStateNames[state])
               : QString();
}

QString AutoDownloadShelf::statePicture(int state) {
    return state >= 0 && state < 4 ? QString::fromLatin1(autoDownloadStateImages[state])
                                   : QString();
}

QString AutoDownloadShelf::rowName(int row) const {
    return row >= 0 && row < Rows ? nameLabels_[row]->text() : QString();
}

QString AutoDownloadShelf::rowState(int row) const {
    return row >= 0 && row < Rows ? stateLabels_[row]->text() : QString();
}

// A pixmap does not tell which resource it came from, so showRow also stores the path as a
// property. A row not yet shown gives an empty string.
QString AutoDownloadShelf::rowPicture(int row) const {
    return row >= 0 && row < Rows ? stateIconLabels_[row]->property("picture").toString()
                                  : QString();
}

QString AutoDownloadShelf::noticePicture() const {
    return noticeLabel_ != nullptr ? noticeLabel_->property("picture").toString() : QString();
}

void AutoDownloadShelf::showRow(int row, int state) {
    // The screen has eight rows; later items are downloaded unseen.
    if (row < 0 || row >= Rows) {
        return;
    }
    stateLabels_[row]->setText(stateName(state));
    stateLabels_[row]->setPalette(state == AutoDownloader::NotDownloaded ? greyPalette_
                                                                         : normalPalette_);
    stateIconLabels_[row]->setPixmap(QPixmap(statePicture(state)));
    stateIconLabels_[row]->setProperty("picture", statePicture(state));
}

// Covers everything below the 64-pixel title bar. The explicit show() is needed because a child
// added to a visible widget stays hidden.
void AutoDownloadShelf::showNotice(const QString &picture) {
    noticeLabel_ = autoDownloadShelfLabel(this, QRect(0, 64, 600, 736), &normalPalette_);
    noticeLabel_->setPixmap(QPixmap(picture));
    noticeLabel_->setProperty("picture", picture);
    noticeLabel_->show();
}

void AutoDownloadShelf::slotStartDownload() {
    // Wi-Fi is tried at most once for each screen, and not after the run has been left.
    if (ended_ || wifiConnected_ != -1 || AutoDownloadBusy != 0) {
        return;
    }
    // A missing card matters only when downloads go to the card (path 0). It is tested before
    // Wi-Fi is switched on.
    if (context_.cardMissing && context_.downloadPathId == 0) {
        showNotice(QStringLiteral(":/image/memnotenough.jpg"));
        failureEnd();
        return;
    }
    wifiConnected_ = wifi_.connectWifi() ? 1 : 0;
    if (wifiConnected_ != 0) {
        shelfShow();
        return;
    }
    showNotice(QStringLiteral(":/image/networkbad.jpg"));
    context_.sleep(3000);
    wifi_.powerOff();
    failureEnd();
}

void AutoDownloadShelf::failureEnd() {
    // A run that could not start leaves the automatic download switched off
    // and chooses no next time: the notice stays for the reader, and a
    // missing card or network would only fail again at every next time,
    // stacking one notice over the other.
    ended_ = true;
    leaveStatus();
    AutoDownloadBusy = 0;
    UiNeedDelayFresh = 1;
    MainTimer::startMainTimer();
}

void AutoDownloadShelf::restoreSetting() {
    if (context_.autoDownload != nullptr) {
        *context_.autoDownload = readerSetting_;
    }
}

void AutoDownloadShelf::shelfShow() {
    // Connected before the first item starts, so that a finish reported during the start call is
    // not lost.
    connect(&downloader_, &AutoDownloader::signalDownloadFinish, this,
            &AutoDownloadShelf::slotDownloadFinish);
    itemCount_ = downloader_.fetchDownloadList();
    UiFreshMode = 2;
    // With 12 items the eight rows are filled; with 3 the other five stay blank.
    for (int i = 0; i < itemCount_ && i < Rows; ++i) {
        nameLabels_[i]->setText(downloader_.itemName(i));
        showRow(i, downloader_.itemState(i));
    }
    // Must be set before the first item starts, because slotDownloadFinish drops signals while it
    // is 0. It also blocks the back key during processEvents below.
    AutoDownloadBusy = 1;
    if (itemCount_ <= 0) {
        normalEnd();
        return;
    }
    showRow(0, AutoDownloader::Downloading);
    // Lets the "downloading" state reach the screen before the start call, which may take a while.
    QCoreApplication::processEvents();
    downloader_.startDownloadItem(0);
}

// Moves the chain on, whether the item was downloaded or failed. With three items, the finishes of
// rows 0 and 1 start items 1 and 2, and that of row 2 ends the run. Signals outside the download
// phase or the list are ignored.
void AutoDownloadShelf::slotDownloadFinish(int row, int state) {
    if (AutoDownloadBusy == 0 || row < 0 || row >= itemCount_) {
        return;
    }
    UiFreshMode = 2;
    showRow(row, state);
    if (row < itemCount_ - 1) {
        showRow(row + 1, AutoDownloader::Downloading);
        QCoreApplication::processEvents();
        downloader_.startDownloadItem(row + 1);
        return;
    }
    normalEnd();
}

void AutoDownloadShelf::normalEnd() {
    // Set before the pause. AutoDownloadBusy stays 1 until giveBackTheDevice, so the back key does
    // nothing meanwhile.
    ended_ = true;
    context_.sleep(3000);
    wifi_.powerOff();
    giveBackTheDevice();
}

void AutoDownloadShelf::keyPressEvent(QKeyEvent *event) {
    SlotpressBusy = 1;
    MainTimer::stopMainTimer();
    UiFreshMode = 2;
    // Back works only before the downloads begin or after the run's end; other keys just refresh.
    if (event->key() == autoDownloadShelfBackKey && AutoDownloadBusy == 0) {
        if (wifiConnected_ != -1) {
            wifi_.powerOff();
        }
        // A run already ended has settled the setting and the status, so the screen only closes.
        // One still waiting is cancelled first.
        if (!ended_) {
            cancelledEnd();
        }
        close();
    }
    SlotpressBusy = 0;
    UiNeedDelayFresh = 1;
    MainTimer::startMainTimer();
}

void AutoDownloadShelf::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(0, 0, 600, 64, Qt::black);
    if (context_.bottomBar == 1) {
        painter.fillRect(0, 734, 600, 66, Qt::black);
    }
    const int x = columnX();
    if (x >= 0) {
        // Ten lines from y = 131 to 734. Row 0 lies between 131 and 198, row 7 between 600 and
        // 667, and the last line meets the bottom bar's top edge.
        for (int i = 0; i < 10; ++i) {
            painter.drawLine(x, 131 + 67 * i, 599, 131 + 67 * i);
        }
    }
}
