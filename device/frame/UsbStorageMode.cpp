/*
 * Carries a USB connection from the plugged cable to the remounted storage. checkUsb decides
 * between charging and lending the media; for a PC it calls connectToPc, blocks in
 * waitForCableGone, removes the gadget and schedules disconnectToPc. Between calls the state lives
 * in globals: usbConnectFlag marks a cable already handled, HotPowerPluginFlag one that only
 * charges. The order protects the data: databases are exported while the flash is still mounted,
 * the gadget is loaded once the media are unmounted, and changed databases come back after the
 * flash is mounted again.
 */
#include "UsbStorageMode.h"

#include <QCoreApplication>
#include <QDebug>
#include <QStringList>

#include <fstream>
#include <iterator>
#include <string>

#include "BoardControl.h"
#include "DeviceCommands.h"
#include "DeviceControl.h"
#include "DevicePaths.h"
#include "DeviceRoot.h"
#include "EinkGlobals.h"
#include "KernelModules.h"
#include "MainTimer.h"
#include "MainWindow.h"
#include "MountTable.h"
#include "ScreenStatus.h"
#include "SdCardWatch.h"
#include "Storage.h"
#include "StorageEventHost.h"
#include "StorageStartup.h"
#include "UsbGadget.h"

uint8_t UsbAdapterFlag = 0;

namespace {

// Message kinds of the USB handling.
constexpr int usbStorageModeSystemBusy = 11;
constexpr int usbStorageModeConnected = 26;
// The message that names what the reader would not take from the PC.
constexpr int usbStorageModeTextMessage = 46;
// Readings of "no cable" that end a PC connection.
constexpr int usbStorageModeGoneReadings = 11;

void usbStorageModeSync(StorageEventHost &host) {
    DeviceCommands::instance().syncFileSystems();
    host.sleep(100);
    DeviceCommands::instance().syncFileSystems();
}

// Nothing mounted there any more counts as unmounted.
bool usbStorageModeUnmount(const std::string &mountPoint) {
    return Storage::instance().unmount(mountPoint) ||
           MountTable::deviceMountedOn(mountPoint).empty();
}

} // namespace

// The host is held by reference and must outlive this object; the board description is copied.
UsbStorageMode::UsbStorageMode(StorageEventHost &host, const Board &board)
    : host_(host), board_(board) {}

int UsbStorageMode::cableValue() {
    return DeviceControl::instance().state(DeviceControl::UsbPower, 0);
}

// Makes the same choice as UsbGadget::gadgetParameters. The two must agree, or the partition
// checked and mounted after a connection would differ from the one lent to the PC.
std::string UsbStorageMode::flashDevice() const {
    return !board_.board2416  ? DevicePaths::flashBlockDevice()
           : board_.flashMtd7 ? DevicePaths::flashBlockDevice2416Ubi()
                              : DevicePaths::flashBlockDevice2416();
}

// Reloads the controller module, gives it 1.1 seconds and searches its status text for "Adapter".
// A status file that cannot be opened reads as empty text and so as no charger, which leads
// checkUsb to ask the user. The module is removed again at the end, and connectToPc inserts it
// anew for a PC.
bool UsbStorageMode::probeCharger() {
    KernelModules &modules = KernelModules::instance();
    modules.remove(UsbGadget::controllerName(true));
    modules.insert(UsbGadget::controllerModule(true), {});
    host_.sleep(1100);
    std::ifstream udc(DeviceRoot::map("/proc/driver/udc"));
    const std::string text((std::istreambuf_iterator<char>(udc)), std::istreambuf_iterator<char>());
    modules.remove(UsbGadget::controllerName(true));
    return text.find("Adapter") != std::string::npos;
}

void UsbStorageMode::checkUsb() {
    // The call may last as long as the PC stays connected, so the timer that polls the cable rests
    // meanwhile. Each way out of this method has to start it again.
    MainTimer::stopMainTimer();
    int v = cableValue();
    // Lets through a newly plugged cable alone. While a charger stays plugged, both flags are 1
    // and the call just restarts the timer.
    if (!(v == 1 && usbConnectFlag == 0 && HotPowerPluginFlag == 0)) {
        // The cable of an earlier call is gone. A PC connection that ran its course has cleared
        // usbConnectFlag itself, so this is usually the end of charging.
        if (v == 0 && usbConnectFlag == 1) {
            usbConnectFlag = 0;
            if (HotPowerPluginFlag == 0) {
                UiFreshMode = 0;
                AutopoweroffType = 0;
                SlotpressBusy = 0;
            } else if (SystemCurStatusFlag == HomeScreenStatus) {
                UiFreshRect = {10, 767, 44, 18};
                UiFreshMode = 0;
                host_.showBattery(false);
            } else {
                UiNeedDelayFresh = 0;
                host_.emitUpdate(0);
            }
            BoardControl::cardReaderOff();
            HotPowerPluginFlag = 0;
        }
        MainTimer::startMainTimer();
        return;
    }
    usbConnectFlag = 1;
    if (board_.board2416) {
        UsbAdapterFlag = probeCharger() ? 1 : 0;
        HotPowerPluginFlag = UsbAdapterFlag;
    }
    if (UsbAdapterFlag == 0) {
        BoardControl::setPviMode(1);
        UiFreshMode = 0;
        // The question is asked either way: without the flash on offer it
        // takes charge mode only.
        HotPowerPluginFlag = host_.askDataTransfer() ? 0 : 1;
        host_.processEvents();
    }
    // The probe and the question take time in which the cable may have been pulled, so it is read
    // again. If it is gone, both flags return to 0 and the next cable starts afresh.
    v = cableValue();
    if (v == 1) {
        usbConnectFlag = 1;
        if (HotPowerPluginFlag == 0) {
            usbStorageModeSync(host_);
            if (!connectToPc()) {
                // The restart has run; on a board that returns from it the
                // connection is not made.
                MainTimer::startMainTimer();
                return;
            }
            UiSkipFresh = 1;
        } else {
            BoardControl::cardReaderOff();
        }
    } else {
        usbConnectFlag = 0;
        BoardControl::cardReaderOff();
        HotPowerPluginFlag = 0;
    }
    // usbConnectFlag and HotPowerPluginFlag now read 1 and 0 for a PC, 1 and 1 for charging, 0 and
    // 0 for a cable pulled in the meantime.
    if (usbConnectFlag == 1 && HotPowerPluginFlag == 0) {
        UiFreshMode = 0;
        TimerNeedFresh = 0;
        if (host_.musicState() == 1) {
            host_.closeMusicPlayer();
        }
        host_.runMessage(usbStorageModeConnected, false, QString());
        waitForCableGone();
        usbConnectFlag = 0;
        BoardControl::cardReaderOff();
        HotPowerPluginFlag = 0;
        usbStorageModeSync(host_);
        // Must precede the mounting in disconnectToPc: the gadget works on the same block devices,
        // and a file system written from two sides gets corrupted.
        if (!UsbGadget::removeModules(KernelModules::instance(), board_.board2416)) {
            PowerOffPending = 1;
        }
        // The callback uses this object, which must still exist a second later.
        host_.after(1000, [this] { disconnectToPc(); });
    } else if (usbConnectFlag == 1) {
        if (SystemCurStatusFlag == HomeScreenStatus) {
            UiFreshRect = {10, 767, 44, 18};
            UiFreshMode = 0;
            host_.showBattery(true);
        } else {
            UiNeedDelayFresh = 0;
            // The local reference lets the callback capture the host alone, so it does not depend
            // on this object's lifetime.
            StorageEventHost &host = host_;
            host_.after(400, [&host] { host.emitUpdate(0); });
        }
    }
    MainTimer::startMainTimer();
}

void UsbStorageMode::waitForCableGone() {
    int gone = 0;
    // The count covers the whole wait: a reading of 1 pauses for a second but does not set it
    // back. Any value other than 1 counts as gone.
    while (gone < usbStorageModeGoneReadings) {
        host_.pollBoard();
        if (cableValue() == 1) {
            host_.sleep(1000);
        } else {
            ++gone;
        }
    }
}

bool UsbStorageMode::connectToPc() {
    BoardControl::setPviMode(0);
    UiFreshMode = 0;
    // The reading engine lets go of its databases before they are copied,
    // so that the copies hold everything it wrote. A book open beneath
    // another screen keeps its database.
    if (SystemCurStatusFlag == ReadingWindowStatus) {
        host_.returnToMainWindow();
        host_.releaseBooksDatabase();
    } else {
        bool bookBelow = false;
        // Looks at no more stack entries than are in use, and at ten at most: a depth of 3 reads
        // entries 0 to 2.
        for (int i = 0; i < 10 && i < ScreenStatusDepth; ++i) {
            bookBelow = bookBelow || SystemUpStatusFlag[i] == ReadingWindowStatus;
        }
        if (!bookBelow) {
            host_.releaseBooksDatabase();
        }
    }
    // The copies go to the flash, so this has to run before the loop below unmounts it.
    databases_.exportDatabases();
    // A paused song holds its file open as a playing one does: either would
    // keep its storage from being unmounted.
    if (host_.musicState() != 0) {
        host_.closeMusicPlayer();
    }

    const bool card = SdCardWatch::cardDetect() == 1;
    // A medium that is absent or not enabled starts as done, so that it cannot hold up the loop.
    bool sdDone = !card;
    bool flashDone = !board_.flashEnable;
    for (int pass = 1;; ++pass) {
        if (!sdDone) {
            sdDone = usbStorageModeUnmount(DeviceRoot::sdCardMountPoint());
        }
        if (!flashDone) {
            flashDone = usbStorageModeUnmount(DeviceRoot::flashMountPoint());
        }
        host_.sleep(100);
        // Passes 1 to 9 may end in success; the tenth leads to the restart, after about a second
        // of pauses.
        if (pass > 9) {
            SdCardWatch::storageFailureRestart(host_, true, false);
            return false;
        }
        if (sdDone && flashDone) {
            break;
        }
    }
    KernelModules &modules = KernelModules::instance();
    // The controller goes in before the gadget, which needs it to attach to. Both wait until here
    // because the PC must not write to media the reader still has mounted.
    modules.insert(UsbGadget::controllerModule(board_.board2416), {});
    modules.insert(UsbGadget::gadgetModule(board_.board2416),
                   UsbGadget::gadgetParameters(board_.board2416, board_.flashMtd7, SdCardDevice));
    if (!board_.board2416) {
        DeviceControl &control = DeviceControl::instance();
        control.send(DeviceControl::UsbConnect, 1);
        host_.sleep(100);
        control.send(DeviceControl::UsbConnect, 0);
        host_.sleep(100);
        control.send(DeviceControl::UsbConnect, 1);
    }
    // Stays 1 until disconnectToPc has mounted the media and taken the databases back; its failure
    // path leaves it set.
    UsbStorageExported = 1;
    return true;
}

void UsbStorageMode::disconnectToPc() {
    UiFreshMode = 0;
    host_.runMessage(usbStorageModeSystemBusy, true, QString());
    // Checked before the mount loop, since the PC may have left the file system damaged. A failure
    // skips mounting the flash and reaches the restart in the first pass.
    FlashCheckFailed = StorageStartup::checkAndMountFlash(Storage::instance(), flashDevice(), false,
                                                          board_.checkFailures)
                           ? 1
                           : 0;
    bool sdDone = false;
    bool flashDone = false;
    for (int pass = 1;; ++pass) {
        // Read anew in each pass: a card taken out during the connection, or between passes,
        // counts as done.
        if (SdCardWatch::cardDetect() == 0) {
            sdDone = true;
        } else if (!sdDone) {
            sdDone = StorageStartup::mountSdCard(Storage::instance(), SdCardDevice, [this](int ms) {
                         host_.sleep(ms);
                     }) == StorageStartup::Mounted;
        }
        if (!flashDone && FlashCheckFailed != 1) {
            if (board_.board2416 || board_.flashEnable) {
                // A mount call that reports an error still counts when the mount table shows this
                // very device at the mount point, as when it was mounted already.
                flashDone =
                    Storage::instance().mountVfat(flashDevice(), DeviceRoot::flashMountPoint()) ==
                        0 ||
                    MountTable::deviceMountedOn(DeviceRoot::flashMountPoint()) == flashDevice();
            } else {
                flashDone = true;
            }
            host_.sleep(15);
        }
        if (pass > 9 || FlashCheckFailed == 1) {
            SdCardWatch::storageFailureRestart(host_, false, true);
            return;
        }
        if (sdDone && flashDone) {
            break;
        }
    }
    // Needs the flash mounted, where the changed copies lie. It works once per export, because
    // importChanged forgets the stamps.
    for (const std::string &name : databases_.importChanged()) {
        qInfo().noquote() << "usb: took" << QString::fromStdString(UsbDatabaseSync::flashPath(name))
                          << "to" << QString::fromStdString(UsbDatabaseSync::homePath(name));
    }
    // Comes after importChanged, which fills the list of refusals read here.
    tellRefusedDatabases();
    host_.rebuildMediaIndex();
    usbStorageModeSync(host_);
    UsbStorageExported = 0;
    host_.updateMain(1);
    StorageEventHost &host = host_;
    host_.after(110, [&host] { SdCardWatch::removeTrace(host); });
    host_.sleep(20);
    BoardControl::setPviMode(1);
}

// The log gets a line with the reason for each database, while the reader sees a single message
// with the names joined by commas. With nothing refused, neither appears.
void UsbStorageMode::tellRefusedDatabases() {
    QStringList names;
    for (const auto &[name, verdict] : databases_.refused()) {
        qWarning().noquote() << "usb: kept the reader's own" << QString::fromStdString(name)
                             << "- the copy from the PC is refused:"
                             << UsbDatabaseSync::verdictName(verdict);
        names << QString::fromStdString(name);
    }
    if (!names.isEmpty()) {
        host_.runMessage(
            usbStorageModeTextMessage, true,
            QCoreApplication::translate("UsbStorageMode",
                                        "%1 from the PC is unusable: the reader kept its own")
                .arg(names.join(QStringLiteral(", "))));
    }
}
