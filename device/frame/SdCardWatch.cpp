/*
 * Follows the SD card by comparing the detect state with SdCardnotPluginFlag, so that work starts
 * only when the two disagree. A removal closes the screens, unmounts the card and rebuilds the
 * media index; an insertion mounts the card and reloads the records. Dialogs, waits and repaints
 * go through the StorageEventHost, while results are left in globals that other code can read.
 * checkSdCard stops the main timer first, and umountSd starts it again when a removal is finished.
 */
#include "SdCardWatch.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>

#include "BoardControl.h"
#include "DeviceCommands.h"
#include "DeviceControl.h"
#include "DevicePower.h"
#include "DeviceRoot.h"
#include "EinkGlobals.h"
#include "MainTimer.h"
#include "MainWindow.h"
#include "ScreenStatus.h"
#include "Storage.h"
#include "StorageEventHost.h"
#include "StorageStartup.h"

std::atomic<int32_t> SdCardnotPluginFlag{0};
std::atomic<uint8_t> SdChangeFlag{0};
int32_t UsbStorageExported = 0;
int32_t SdInsertErrorShown = 0;
// Set by the first removal and not reset here: that removal unmounts after a delay, later ones at
// once.
uint8_t SdUmountDeferred = 0;

namespace {

// Message kinds of the card handling.
constexpr int sdCardWatchSdConnect = 3;
constexpr int sdCardWatchUpdateError = 20;
constexpr int sdCardWatchLoading = 24;
constexpr int sdCardWatchInsertError = 46;

// A path that cannot be resolved, such as a missing folder, comes back unchanged.
std::string sdCardWatchRealPath(const std::string &path) {
    char resolved[PATH_MAX];
    return realpath(path.c_str(), resolved) != nullptr ? std::string(resolved) : path;
}

// The slash test keeps similar names apart: /mnt/sd contains /mnt/sd/a but not /mnt/sdcard.
bool sdCardWatchWithin(const std::string &path, const std::string &folder) {
    return path == folder ||
           (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
            path[folder.size()] == '/');
}

// Closes the screens and the player and empties the status stack.
void sdCardWatchCloseEverything(StorageEventHost &host) {
    host.returnToMainWindow();
    host.closeMusicPlayer();
    clearScreenStatus();
}

} // namespace

// A process whose working directory lies on the card keeps the file system busy and makes a normal
// unmount fail, so umountSdCard calls this first. The card folder is compared both resolved and as
// given, since it may be reached through a symbolic link.
void SdCardWatch::leaveCard() {
    char cwd[PATH_MAX];
    if (getcwd(cwd, sizeof cwd) == nullptr) {
        return;
    }
    const std::string here = sdCardWatchRealPath(cwd);
    if (sdCardWatchWithin(here, sdCardWatchRealPath(DeviceRoot::sdCard())) ||
        sdCardWatchWithin(here, DeviceRoot::sdCard())) {
        if (chdir("/") != 0) {
            return;
        }
    }
}

SdCardWatch::SdCardWatch(StorageEventHost &host) : host_(host) {}

int SdCardWatch::cardDetect() {
    return DeviceControl::instance().state(DeviceControl::SdDetect, -1);
}

void SdCardWatch::umountSdCard() {
    SdCardWatch::leaveCard();
    BoardControl::umountSdCard(SdCardDevice);
}

// Reads the detect state again after a short wait. If the second reading differs from v, the
// change counts as contact bounce and checkSdCard drops it.
bool SdCardWatch::debounced(int v) {
    host_.sleep(10);
    return cardDetect() == v;
}

void SdCardWatch::checkSdCard() {
    if (UsbStorageExported != 0 || FlashCheckFailed != 0 ||
        (usbConnectFlag == 1 && HotPowerPluginFlag == 0)) {
        return;
    }
    MainTimer::stopMainTimer();
    const int v = cardDetect();
    // 0 means no card in the slot, and a flag of 0 means the removal has not been handled yet.
    // Setting the flag to 1 below keeps the next check from handling it again.
    if (v == 0 && SdCardnotPluginFlag == 0) {
        SdInsertErrorShown = 0;
        if (!debounced(0)) {
            MainTimer::startMainTimer();
            return;
        }
        UiFreshMode = 2;
        SdChangeFlag = 1;
        SdCardnotPluginFlag = 1;
        SlotpressBusy = 1;
        UiNeedDelayFresh = 1;
        sdCardWatchCloseEverything(host_);
        if (Sd_Data_Io_Error == 1) {
            host_.runMessage(sdCardWatchUpdateError, false, QString());
            host_.powerOff();
            return;
        }
        UiFreshMode = 0;
        if (SdUmountDeferred == 0) {
            SdUmountDeferred = 1;
            // Runs unless the unmount was done meanwhile.
            unmountPending_ = true;
            // The callback captures this, so the object has to outlive the delay. unmountPending_
            // turns the callback into a no-op if umountSd has run by then.
            host_.after(1000, [this] {
                if (unmountPending_) {
                    umountSd();
                }
            });
        } else {
            umountSd();
        }
        return;
    }
    if (v == 1 && SdCardnotPluginFlag == 1) {
        if (!debounced(1)) {
            MainTimer::startMainTimer();
            return;
        }
        umountSdCard();
        const int mounted = StorageStartup::mountSdCard(Storage::instance(), SdCardDevice,
                                                        [this](int ms) { host_.sleep(ms); });
        if (mounted == StorageStartup::NoCardDevice) {
            if (SdInsertErrorShown == 0) {
                host_.runMessage(sdCardWatchInsertError, false,
                                 QObject::tr("SD Card Insert Error, Please Insert Again"));
                SdInsertErrorShown = 1;
                UiFreshMode = 0;
                host_.repaintMain();
            }
            SlotpressBusy = 0;
            // With the flag back at 0, a card that still reads 1 is not tried again on each check.
            // It has to be pulled out, which runs the removal branch, and then inserted again.
            SdCardnotPluginFlag = 0;
            return;
        }
        if (mounted == StorageStartup::MountFailed) {
            ++mountFailCount_;
            storageFailureRestart(host_, true, true);
            return;
        }
        SdChangeFlag = 1;
        host_.showCardMessage(sdCardWatchLoading);
        host_.returnToMainWindow();
        host_.closeMusicPlayer();
        host_.repaintMain();
        SlotpressBusy = 0;
        UiFreshMode = 0;
        mountFailCount_ = 0;
        UiNeedDelayFresh = 1;
        SdInsertErrorShown = 0;
        FileInfoInitState = 2;
        TimerNeedFresh = 0;
        host_.reloadRecords();
        // Cleared last, so the card counts as present only after its records are loaded.
        SdCardnotPluginFlag = 0;
    }
}

void SdCardWatch::umountSd() {
    // A removal's unmount still behind its bar when the next one comes
    // does the work for both.
    unmountPending_ = false;
    // Host calls below may process events and lead back here; the nested call returns and leaves
    // the work to the outer one.
    if (unmounting_) {
        return;
    }
    unmounting_ = true;
    host_.showCardMessage(sdCardWatchSdConnect);
    host_.hideSdIcon();
    umountSdCard();
    host_.waitCardMessage();
    // Follows the unmount, so that the index is built without the card's files.
    host_.rebuildMediaIndex();
    // Home comes back as a whole new screen, after the bar or without it.
    UiFreshMode = 0;
    host_.showHome();
    // On the panel now: the caller's clock redraw must not turn it into a
    // partial update.
    host_.processEvents();
    SlotpressBusy = 0;
    unmounting_ = false;
    MainTimer::startMainTimer();
}

void SdCardWatch::removeTrace(StorageEventHost &host) {
    UiFreshMode = 0;
    host.repaintMain();
}

// Does not return to normal work: after the message and the clearing steps it reboots in either
// case. restartRequest only adds a Restart command to the board before that.
void SdCardWatch::storageFailureRestart(StorageEventHost &host, bool dialogWithParent,
                                        bool restartRequest) {
    host.runMessage(sdCardWatchUpdateError, dialogWithParent, QString());
    UiFreshMode = 0;
    host.runClearingDialog();
    host.rebuildMediaIndex();
    // The panel settles before the clearing program and again before the
    // board goes down.
    host.sleep(300);
    DeviceCommands::instance().run(DeviceRoot::dataRoot() + "clearscreen2", {});
    host.sleep(300);
    if (restartRequest) {
        DeviceControl::instance().send(DeviceControl::Restart, 0);
    }
    DevicePower::instance().reboot();
}
