#include "MainWindowStorageHost.h"

#include <QCoreApplication>
#include <QPixmap>
#include <QTimer>

#include "AutoDownloadServices.h"
#include "AutoDownloadShelf.h"
#include "BoardControl.h"
#include "CloseEbookDialog.h"
#include "DeviceControl.h"
#include "EbookApiHandle.h"
#include "Ebook_Function.h"
#include "EinkGlobals.h"
#include "FileOpenInfoCategory.h"
#include "FileOpenInfoHandle.h"
#include "FrameClock.h"
#include "MainTimer.h"
#include "MainWindow.h"
#include "MediaIndex.h"
#include "MessageDialog.h"
#include "MessageEventDialog.h"
#include "SdCardWatch.h"
#include "SystemStatusInfo.h"
#include "SystemStatusInfoHandle.h"
#include "UsbStorageMode.h"

void MainWindowStorageHost::returnToMainWindow() {
    window_.returnToMainWindow();
}

int MainWindowStorageHost::musicState() {
    return playing;
}

void MainWindowStorageHost::closeMusicPlayer() {
    if (MusicPlayerWidget != nullptr) {
        MusicPlayerWidget->close();
        delete MusicPlayerWidget;
        MusicPlayerWidget = nullptr;
    }
    playing = 0;
    PlayerTrackIndex = -1;
}

void MainWindowStorageHost::runMessage(int kind, bool withParent, const QString &text) {
    MessageDialog message(withParent ? &window_ : nullptr, kind);
    if (!text.isEmpty()) {
        message.setMessageText(text);
    }
    message.exec();
}

void MainWindowStorageHost::showCardMessage(int kind) {
    closeCardMessage();
    window_.sdMessageDialog = new MessageDialog(&window_, kind);
    window_.sdMessageDialog->show();
}

void MainWindowStorageHost::waitCardMessage() {
    if (window_.sdMessageDialog == nullptr) {
        return;
    }
    window_.sdMessageDialog->exec();
    delete window_.sdMessageDialog;
    window_.sdMessageDialog = nullptr;
}

void MainWindowStorageHost::closeCardMessage() {
    if (window_.sdMessageDialog == nullptr) {
        return;
    }
    window_.sdMessageDialog->close();
    delete window_.sdMessageDialog;
    window_.sdMessageDialog = nullptr;
}

void MainWindowStorageHost::runClearingDialog() {
    CloseEbookDialog clearing;
    clearing.exec();
}

bool MainWindowStorageHost::askDataTransfer() {
    MessageEventDialog question(&window_, 25);
    question.exec();
    return HotPowerPluginFlag == 0;
}

void MainWindowStorageHost::rebuildMediaIndex() {
    MediaIndex::rebuild();
    fileOpenInfoHandle.readFileOpenInfoCounts(fileOpenInfoCategories);
}

void MainWindowStorageHost::showHome() {
    window_.MainWindowShow();
}

void MainWindowStorageHost::repaintMain() {
    window_.update();
}

void MainWindowStorageHost::updateMain(int value) {
    window_.update_slot(value);
}

void MainWindowStorageHost::emitUpdate(int value) {
    emit window_.update_signal(value);
}

void MainWindowStorageHost::hideSdIcon() {
    window_.sdIconLabel->hide();
}

void MainWindowStorageHost::showBattery(bool charging) {
    if (charging) {
        window_.batteryLabel->setPixmap(QPixmap(BatteryChargingImage));
        return;
    }
    const char *const *set = BatteryImageSet.load();
    if (set != nullptr) {
        const int level = BatteryLevel >= 0 && BatteryLevel <= 5 ? BatteryLevel : 0;
        window_.batteryLabel->setPixmap(QPixmap(QString::fromLatin1(set[level])));
    }
}

void MainWindowStorageHost::reloadRecords() {
    LoadThreadStarted = 0;
    InitWaitCount = 0;
    HomeShownFlag = 0;
    TimerStepCount = 0;
    window_.startMainTimer();
}

void MainWindowStorageHost::releaseBooksDatabase() {
    if (EbookFunctionPtr != nullptr) {
        EbookFunctionPtr->releaseBooksDatabase();
    }
}

void MainWindowStorageHost::powerOff() {
    window_.powerOff();
}

void MainWindowStorageHost::after(int milliseconds, std::function<void()> work) {
    QTimer::singleShot(FrameClock::scaled(milliseconds), &window_, std::move(work));
}

void MainWindowStorageHost::sleep(int milliseconds) {
    FrameClock::sleep(milliseconds);
}

void MainWindowStorageHost::pollBoard() {
    if (MainWindowBoardPoll) {
        MainWindowBoardPoll();
    }
}

void MainWindowStorageHost::processEvents() {
    QCoreApplication::processEvents();
}

// The main window's members of the card slot, the cable and the automatic
// download.

void MainWindow::CheckSdCard() {
    sdCardWatch->checkSdCard();
}

void MainWindow::InitCheckSdPlug() {
    // Before the loader opens the control node the read yields nothing and
    // the card counts as present: the first check after start-up then runs
    // the removal when the slot is empty.
    const int detect = BoardControl::state(DeviceControl::SdDetect, -1);
    if (detect == 0 || detect == 1) {
        SdCardnotPluginFlag = static_cast<uint8_t>(detect);
    }
}

void MainWindow::umountsd_slot() {
    sdCardWatch->umountSd();
}

void MainWindow::RemoveTrace_slot() {
    SdCardWatch::removeTrace(*storageHost);
}

void MainWindow::CheckUsb() {
    usbStorageMode->checkUsb();
}

void MainWindow::USBmodeEnter_slot() {
    usbStorageMode->connectToPc();
}

void MainWindow::disconnectToPc() {
    usbStorageMode->disconnectToPc();
}

namespace {

// No network is built into the device yet: the download finds no Wi-Fi and
// ends with its failure notice.
class MainWindowNoWifi : public AutoDownloadWifi {
public:
    bool connectWifi() override { return false; }
    void powerOff() override {}
};

class MainWindowNoDownloads : public AutoDownloader {
public:
    int fetchDownloadList() override { return 0; }
    QString itemName(int) const override { return QString(); }
    int itemState(int) const override { return NotDownloaded; }
    void startDownloadItem(int item) override { emit signalDownloadFinish(item, Failed); }
};

} // namespace

void MainWindow::AutoDowloadFunc() {
    static MainWindowNoWifi wifi;
    static MainWindowNoDownloads downloader;
    AutoDownloadShelf::Context context;
    context.autoDownload = &systemStatusInfo.AutoDownload;
    context.deviceName = systemStatusInfo.DeviceName;
    context.downloadPathId = systemStatusInfo.DownLoadPathID;
    context.bookStack = BOOKSTACK;
    context.bottomBar = systemStatusInfo.BottomBar;
    context.cardMissing = SdCardnotPluginFlag == 1;
    const char *const *set = BatteryImageSet.load();
    context.batteryPicture =
        set != nullptr ? QString::fromLatin1(set[BatteryLevel % 6]) : BatteryChargingImage;
    context.selectNextDownloadTime = [] { systemStatusInfoHandle.selectNextAutoDownloadTime(); };
    context.sleep = [](int milliseconds) { FrameClock::sleep(milliseconds); };
    auto *shelf = new AutoDownloadShelf(context, wifi, downloader);
    shelf->setAttribute(Qt::WA_DeleteOnClose);
    shelf->setGeometry(0, 0, 600, 800);
    shelf->show();
    shelf->activateWindow();
}
