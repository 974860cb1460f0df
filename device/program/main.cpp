// quillo: the device application. Started once at boot on the "eink"
// platform; brings the storage up, shows the home screen and runs until the
// device powers off. On a desktop it drives the simulated board: events come
// from the control FIFO /dev/simctl, and every panel update is also a line
// of the device log.
//
//   quillo [-platform eink[:PARAMETERS]]
//   QUILLO_ROOT       the device root (else the build's staged root)
//   QUILLO_EINK_FRAMES the simulator writes every update as a PNG there
//   QUILLO_TIME_SCALE device seconds a second, for scripted runs

#include <QApplication>
#include <QStringList>
#include <QTimer>
#include <QtPlugin>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "BackgroundThreads.h"
#include "BoardControl.h"
#include "BoardServices.h"
#include "BootStorage.h"
#include "DeviceFont.h"
#include "DeviceFonts.h"
#include "DeviceMemory.h"
#include "DeviceReadingSettings.h"
#include "EinkIntegration.h"
#include "EinkSimulator.h"
#include "FileInfoManage.h"
#include "FileNameCodec.h"
#include "InfoLines.h"
#include "InterruptedWrites.h"
#include "LibraryHooks.h"
#include "MainTimer.h"
#include "MainWindow.h"
#include "MessageDialog.h"
#include "MyThread.h"
#include "QuilloEndSignals.h"
#include "QuilloHooks.h"
#include "QuilloScreens.h"
#include "ReadingWindowInstall.h"
#include "RecordPaths.h"
#include "SdCardWatch.h"
#include "SimulatedBoard.h"
#include "StorageStartup.h"
#include "StorePackageGlobals.h"
#include "StoreRequest.h"
#include "SystemStatusInfoHandle.h"
#include "rtcDnldFunc.h"

Q_IMPORT_PLUGIN(EinkIntegrationPlugin)

namespace {

// The settings of the storage start-up that the device settings carry.
BootStorage::Settings quilloBootSettings() {
    BootStorage::Settings settings;
    settings.board2416 = systemStatusInfo.Arm2416Flag != 0;
    settings.flashEnable = systemStatusInfo.FLASH_ENABLE == 1;
    settings.netMode = systemStatusInfo.NET_MODE;
    QString value;
    if (systemStatusInfoHandle.readSystemInfoValue(QStringLiteral("MAINTENANCE_KEY"), value)) {
        settings.maintenanceKeyHex = value.trimmed().toStdString();
    }
    value.clear();
    if (systemStatusInfoHandle.readSystemInfoValue(QStringLiteral("FLASH_CHECK_FAILURES"), value)) {
        std::vector<int> statuses;
        for (const QString &word : value.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            bool ok = false;
            const int status = word.trimmed().toInt(&ok);
            if (ok) {
                statuses.push_back(status);
            }
        }
        if (!statuses.empty()) {
            settings.checkFailures = statuses;
        }
    }
    return settings;
}

// What an interrupted save or download left in the program's folders.
void quilloRemoveInterruptedWrites() {
    QStringList downloads;
    for (const QString &storage : {RecordPaths::sdCard(), RecordPaths::flash()}) {
        downloads << storage + QLatin1Char('/') + rtcDnldFunc::downloadFolderName()
                  << storage + QLatin1Char('/') + rtcDnldFunc::financeFolderName();
    }
    const int removed = InterruptedWrites::removeAll(downloads);
    if (removed > 0) {
        std::printf("records: removed %d files of interrupted writes\n", removed);
        std::fflush(stdout);
    }
}

// The simulated board's events and the panel's updates in the device log.
class QuilloSimulatorPump : public QObject {
public:
    explicit QuilloSimulatorPump(QObject *parent) : QObject(parent) {
        m_board.openControl();
        connect(&m_timer, &QTimer::timeout, this, [this] { poll(); });
        m_timer.start(50);
    }

    void pollBoard() { m_board.pollControl(); }

    void poll() {
        m_board.pollControl();
        EinkIntegration *eink = EinkIntegration::instance();
        EinkSimulator *simulator = eink != nullptr ? eink->simulator() : nullptr;
        if (simulator == nullptr) {
            return;
        }
        const auto &updates = simulator->updates();
        const long long letGo = simulator->updatesLetGo();
        // Updates let go before they were logged (thousands in one pass)
        // are passed over.
        m_logged = std::max(m_logged, letGo);
        for (; m_logged < letGo + updates.size(); ++m_logged) {
            const EinkSimulator::Update &u = updates[int(m_logged - letGo)];
            const QRect &a = u.area;
            SimulatedBoard::log("panel", u.isFull() ? "full" : "partial",
                                std::to_string(a.x()) + "," + std::to_string(a.y()) + "," +
                                    std::to_string(a.width()) + "," + std::to_string(a.height()),
                                u.mode);
        }
    }

private:
    SimulatedBoard m_board;
    QTimer m_timer;
    long long m_logged = 0;
};

} // namespace

int main(int argc, char **argv) {
    DeviceMemory::returnLargeBlocks();
    // Names on the card are bytes: one that is no UTF-8 must still open.
    FileNameCodec::install();
#ifdef QUILLO_DEVICE
    BoardServices::useDevice();
#else
    BoardServices::useSimulated();
#endif
    systemStatusInfoHandle.ReadSystemStatusInfo();
    applySettingsToFrame();
    const BootStorage::Result storage = BootStorage::run(quilloBootSettings());
    SdCardDevice = storage.sdCardDevice;
    FlashCheckFailed = storage.flashCheckFailed ? 1 : 0;
    quilloRemoveInterruptedWrites();
    initStorePageFolder(systemStatusInfo);
    BoardControl::soundCodecOff();

    bool platformGiven = !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0) {
            platformGiven = true;
        }
    }
    if (!platformGiven) {
        qputenv("QT_QPA_PLATFORM", "eink");
    }
    if (qEnvironmentVariableIsEmpty("QT_LOGGING_RULES")) {
        qputenv("QT_LOGGING_RULES", "quillo.eink.debug=false");
    }
    DeviceFonts::use();
    QApplication app(argc, argv);
    installDeviceFontSubstitutes();
    quilloInstallHooks();
    quilloInstallScreens();
    new QuilloEndSignals(&app);
    QTimer musicFollower;
    QObject::connect(&musicFollower, &QTimer::timeout, [] { quilloFollowMusicPlayer(); });
    musicFollower.start(1000);
#ifndef QUILLO_DEVICE
    auto *pump = new QuilloSimulatorPump(&app);
    MainWindowBoardPoll = [pump] { pump->pollBoard(); };
#endif

    auto *window = new MainWindow(nullptr, Qt::WindowFlags());
    MainWindowPtr = window;
    window->setGeometry(0, 0, 600, 800);
    window->show();
    window->activateWindow();
    const int status = app.exec();
    delete window;
    BackgroundThreads::finishAll();
    return status;
}
