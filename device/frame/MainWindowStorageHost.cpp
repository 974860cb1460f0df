#include "MainWindowStorageHost.h"

#include <QCoreApplication>
#include <QPixmap>
#include <QTimer>

#include "BoardControl.h"
#include "CloseEbookDialog.h"
#include "DialogSettings.h"
#include "Ebook_Function.h"
#include "FileOpenInfoCategory.h"
#include "FileOpenInfoHandle.h"
#include "FrameClock.h"
#include "MainTimer.h"
#include "MainWindow.h"
#include "MediaIndex.h"
#include "MessageDialog.h"
#include "MessageEventDialog.h"
#include "MusicStop.h"
#include "MyThread.h"
#include "ScreenOpeners.h"
#include "SimulatedBoard.h"
#include "SimulatedDeviceControl.h"
#include "SystemStatusInfo.h"

#include <mutex>

MainWindowStorageHost::MainWindowStorageHost(MainWindow &window) : window_(window) {}

void MainWindowStorageHost::returnToMainWindow() {
    window_.returnToMainWindow();
}

int MainWindowStorageHost::musicState() {
    return playing;
}

void MainWindowStorageHost::closeMusicPlayer() {
    stopMusicPlayer();
    if (MusicPlayerWidget != nullptr) {
        MusicPlayerWidget->close();
    }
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
    // On the panel before the work it announces.
    QCoreApplication::processEvents();
}

void MainWindowStorageHost::waitCardMessage() {
    if (window_.sdMessageDialog == nullptr) {
        return;
    }
    window_.sdMessageDialog->exec();
    closeCardMessage();
}

void MainWindowStorageHost::closeCardMessage() {
    if (window_.sdMessageDialog != nullptr) {
        window_.sdMessageDialog->hide();
        delete window_.sdMessageDialog;
        window_.sdMessageDialog = nullptr;
    }
}

void MainWindowStorageHost::runClearingDialog() {
    CloseEbookDialog clearing;
    clearing.exec();
}

namespace {
constexpr int UsbQuestionCablePollMs = 300;
} // namespace

bool MainWindowStorageHost::askDataTransfer() {
    // The question offers data transfer only while the flash is offered.
    FlashEnable = systemStatusInfo.FLASH_ENABLE == 1 ? 1 : 0;
    MessageEventDialog question(nullptr, 25);
    // A cable pulled while the question stands answers it: there is
    // nothing left to lend, so the reader goes on as after "charge".
    QTimer cable;
    QObject::connect(&cable, &QTimer::timeout, &question, [&question] {
        if (BoardControl::state(DeviceControl::UsbPower, 1) != 1) {
            question.auto_close_slot();
        }
    });
    cable.start(UsbQuestionCablePollMs);
    question.exec();
    cable.stop();
    window_.activateWindow();
    return HotPowerPluginFlag == 0;
}

void MainWindowStorageHost::rebuildMediaIndex() {
    // The loader may be writing the info files of a reload.
    std::lock_guard<std::mutex> files(MyThread::infoFilesLock());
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
    if (window_.sdIconLabel != nullptr) {
        window_.sdIconLabel->hide();
    }
}

void MainWindowStorageHost::showBattery(bool charging) {
    if (window_.batteryLabel == nullptr) {
        return;
    }
    if (charging) {
        window_.batteryLabel->setPixmap(QPixmap(BatteryChargingImage));
        return;
    }
    const char *const *set = BatteryImageSet.load();
    if (set != nullptr && BatteryLevel >= 0 && BatteryLevel < 6) {
        window_.batteryLabel->setPixmap(QPixmap(QString::fromLatin1(set[BatteryLevel])));
    }
}

void MainWindowStorageHost::reloadRecords() {
    window_.sdDialogPending = true;
    HomeShownFlag = 0;
    LoadThreadStarted = 0;
    InitWaitCount = 0;
    TimerStepCount = 0;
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
    // The board's control FIFO is read by the event loop, which does not
    // run while a PC has the storage; the program's own reader of it, when
    // it has one, else the simulated board reads it here.
    if (MainWindowBoardPoll) {
        MainWindowBoardPoll();
        return;
    }
    if (dynamic_cast<SimulatedDeviceControl *>(&DeviceControl::instance()) == nullptr) {
        return;
    }
    static SimulatedBoard board;
    static const bool open = board.openControl();
    if (open) {
        board.pollControl();
    }
}

void MainWindowStorageHost::processEvents() {
    QCoreApplication::processEvents();
}
