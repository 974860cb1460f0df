// The main window's members of the SD card handling, USB mass-storage mode,
// the automatic download screen and the media index walk: each hands over
// to its own class with the main window as their host.

#include <QTimer>

#include <memory>

#include "AutoDownloadServices.h"
#include "AutoDownloadShelf.h"
#include "BatteryGauge.h"
#include "DialogSettings.h"
#include "EinkGlobals.h"
#include "FrameClock.h"
#include "FrameStorageEvents.h"
#include "MainTimer.h"
#include "MainWindow.h"
#include "MainWindowStorageHost.h"
#include "MediaIndex.h"
#include "RealTimeClock.h"
#include "SdCardWatch.h"
#include "SystemStatusInfo.h"
#include "SystemStatusInfoHandle.h"
#include "UsbStorageMode.h"

namespace {

MainWindowStorageHost &mainWindowStorageHost(MainWindow &window) {
    static std::unique_ptr<MainWindowStorageHost> host;
    static MainWindow *hostWindow = nullptr;
    if (hostWindow != &window) {
        host = std::make_unique<MainWindowStorageHost>(window);
        hostWindow = &window;
    }
    return *host;
}

SdCardWatch &mainWindowSdCardWatch(MainWindow &window) {
    static std::unique_ptr<SdCardWatch> watch;
    static MainWindow *watchWindow = nullptr;
    if (watchWindow != &window) {
        watch = std::make_unique<SdCardWatch>(mainWindowStorageHost(window));
        watchWindow = &window;
    }
    return *watch;
}

UsbStorageMode &mainWindowUsbStorageMode(MainWindow &window) {
    static std::unique_ptr<UsbStorageMode> usb;
    static MainWindow *usbWindow = nullptr;
    if (usbWindow != &window) {
        UsbStorageMode::Board board;
        board.board2416 = systemStatusInfo.Arm2416Flag != 0;
        board.flashEnable = systemStatusInfo.FLASH_ENABLE == 1;
        usb = std::make_unique<UsbStorageMode>(mainWindowStorageHost(window), board);
        usbWindow = &window;
    }
    return *usb;
}

// What a run has when the program installed no Wi-Fi or downloader: no
// connection (the no-network notice), and no items.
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
    void startDownloadItem(int) override {}
};

} // namespace

QStringList buildMediaIndex() {
    return MediaIndex::buildMediaIndex();
}

void MainWindow::CheckSdCard() {
    mainWindowSdCardWatch(*this).checkSdCard();
}

void MainWindow::InitCheckSdPlug() {
    // The card state the loader would read here is overwritten when the
    // reload ends, and on the first run the node is not open yet: the
    // state stays as the card handling keeps it.
}

void MainWindow::umountsd_slot() {
    mainWindowSdCardWatch(*this).umountSd();
}

void MainWindow::RemoveTrace_slot() {
    SdCardWatch::removeTrace(mainWindowStorageHost(*this));
}

void MainWindow::CheckUsb() {
    mainWindowUsbStorageMode(*this).checkUsb();
}

void MainWindow::USBmodeEnter_slot() {
    emit update_signal(0);
}

void MainWindow::disconnectToPc() {
    mainWindowUsbStorageMode(*this).disconnectToPc();
}

namespace {
// The clock's minute the last download screen opened in. A download time
// starts one run: a wake or a tick later in the same minute, after a run
// that ended (or was left) quickly, starts none.
bool mainWindowDownloadOpened = false;
RtcTime mainWindowDownloadMinute;
} // namespace

void MainWindow::AutoDowloadFunc() {
    RtcTime minute;
    if (RealTimeClock::instance().readTime(minute)) {
        minute.second = 0;
        if (mainWindowDownloadOpened && minute == mainWindowDownloadMinute) {
            return;
        }
        mainWindowDownloadOpened = true;
        mainWindowDownloadMinute = minute;
    }
    static MainWindowNoWifi noWifi;
    AutoDownloadWifi &wifi =
        AutoDownloadWifi::installed != nullptr ? *AutoDownloadWifi::installed : noWifi;
    AutoDownloader *downloader = AutoDownloader::make ? AutoDownloader::make() : nullptr;
    if (downloader == nullptr) {
        downloader = new MainWindowNoDownloads;
    }
    AutoDownloadShelf::Context context;
    context.autoDownload = &systemStatusInfo.AutoDownload;
    context.deviceName = systemStatusInfo.DeviceName;
    context.downloadPathId = systemStatusInfo.DownLoadPathID;
    context.bookStack = systemStatusInfo.BOOKSTACK;
    context.bottomBar = BottomBar;
    context.cardMissing = SdCardnotPluginFlag == 1;
    const char *const *set = BatteryImageSet.load();
    context.batteryPicture = usbConnectFlag == 1 ? QStringLiteral(":/image/batteryb6.png")
                             : set != nullptr && BatteryLevel >= 0 && BatteryLevel < 6
                                 ? QString::fromLatin1(set[BatteryLevel])
                                 : QString();
    context.sleep = [](int ms) { FrameClock::sleep(ms); };
    context.selectNextDownloadTime = [] { systemStatusInfoHandle.selectNextAutoDownloadTime(); };
    auto *shelf = new AutoDownloadShelf(context, wifi, *downloader);
    // The run's downloader goes with its screen.
    downloader->setParent(shelf);
    shelf->setAttribute(Qt::WA_DeleteOnClose);
    shelf->setGeometry(0, 0, 600, 800);
    shelf->show();
}
