#ifndef STORAGEEVENTTESTHOST_H
#define STORAGEEVENTTESTHOST_H

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "BoardControl.h"
#include "DeviceCommands.h"
#include "DevicePower.h"
#include "DeviceRoot.h"
#include "EinkGlobals.h"
#include "MainTimer.h"
#include "MainWindow.h"
#include "RecordingDeviceCommands.h"
#include "ScreenStatus.h"
#include "SdCardWatch.h"
#include "SimulatedBoard.h"
#include "Storage.h"
#include "StorageEventHost.h"
#include "UsbStorageMode.h"

// Records what the card and USB handling ask of the main window, in order,
// as short words; scheduled work waits until the test runs it.
class StorageEventTestHost : public StorageEventHost {
public:
    std::vector<std::string> calls;
    std::vector<std::pair<int, std::function<void()>>> pending;
    int slept = 0;
    int music = 0;
    bool dataTransfer = true;
    std::function<void()> onPoll;
    std::function<void()> onAsk;

    void returnToMainWindow() override { calls.push_back("return"); }
    int musicState() override { return music; }
    // Only the request and its place among the steps: whether the song
    // stops is heard where the reader hears it, in the audio out of the
    // scripted runs (music-stop-card, music-stop-usb).
    void closeMusicPlayer() override {
        calls.push_back("stop-music");
        music = 0;
    }
    void runMessage(int kind, bool withParent, const QString &text) override {
        calls.push_back("message " + std::to_string(kind) + (withParent ? "" : " alone") +
                        (text.isEmpty() ? "" : " " + text.toStdString()));
    }
    void showCardMessage(int kind) override { calls.push_back("show " + std::to_string(kind)); }
    void waitCardMessage() override { calls.push_back("wait"); }
    void closeCardMessage() override { calls.push_back("close"); }
    void runClearingDialog() override { calls.push_back("clear"); }
    bool askDataTransfer() override {
        calls.push_back("ask");
        if (onAsk) {
            onAsk();
        }
        return dataTransfer;
    }
    void rebuildMediaIndex() override { calls.push_back("rebuild"); }
    void showHome() override { calls.push_back("home"); }
    void repaintMain() override { calls.push_back(UiFreshMode == 0 ? "repaint full" : "repaint"); }
    void updateMain(int value) override { calls.push_back("update " + std::to_string(value)); }
    void emitUpdate(int value) override { calls.push_back("signal " + std::to_string(value)); }
    void hideSdIcon() override { calls.push_back("hide-sd"); }
    void showBattery(bool charging) override {
        calls.push_back(charging ? "battery charging" : "battery level");
    }
    void reloadRecords() override { calls.push_back("reload"); }
    void releaseBooksDatabase() override { calls.push_back("release"); }
    void powerOff() override { calls.push_back("power-off"); }
    void after(int milliseconds, std::function<void()> work) override {
        calls.push_back("after " + std::to_string(milliseconds));
        pending.emplace_back(milliseconds, std::move(work));
    }
    void sleep(int milliseconds) override { slept += milliseconds; }
    void pollBoard() override {
        if (onPoll) {
            onPoll();
        }
    }
    void processEvents() override {}

    // Runs the scheduled work, oldest first, until none is left.
    void runPending() {
        while (!pending.empty()) {
            auto work = std::move(pending.front().second);
            pending.erase(pending.begin());
            work();
        }
    }
    std::vector<std::string> take() {
        std::vector<std::string> out;
        out.swap(calls);
        return out;
    }
};

// Counts restarts instead of ending the test program.
class StorageEventTestPower : public DevicePower {
public:
    int reboots = 0;
    int powerOffs = 0;
    WakeReason suspend() override { return WokeOther; }
    void runPowerOffPrograms() override {}
    void powerOff(int) override { ++powerOffs; }
    void reboot() override { ++reboots; }
};

// A simulated board of its own below a fresh device root: card and flash
// folders, every storage and USB flag back at its start value, the power
// and commands doubles installed.
class StorageEventTest : public testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        saved_ = DeviceRoot::root();
        // A folder of this run alone: other programs may run these tests at
        // the same time.
        std::string pattern = testing::TempDir() + "storage-events-XXXXXX";
        folder_ = mkdtemp(&pattern[0]) != nullptr ? pattern : testing::TempDir() + "storage-events";
        DeviceRoot::setRoot(folder_);
        for (const std::string &sub : {folder_ + "/sim/card", folder_ + "/sim/flash",
                                       folder_ + "/proc", folder_ + "/dev", folder_ + "/mnt"}) {
            fs::create_directories(sub);
        }
        SimulatedBoard::writeState("sd_detect", "0");
        SimulatedBoard::writeState("usb_power", "0");
        DevicePower::setInstance(&power_);
        DeviceCommands::setInstance(&commands_);
        resetFlags();
    }
    void TearDown() override {
        resetFlags();
        FileInfoInitState = 0;
        UiFreshMode = 0;
        DevicePower::setInstance(nullptr);
        DeviceCommands::setInstance(nullptr);
        DeviceRoot::setRoot(saved_);
        std::filesystem::remove_all(folder_);
    }
    // Every storage and USB flag at its start value.
    static void resetFlags() {
        SdCardnotPluginFlag = 0;
        Sd_Data_Io_Error = 0;
        SdInsertErrorShown = 0;
        SdUmountDeferred = 0;
        SdChangeFlag = 0;
        UsbStorageExported = 0;
        FlashCheckFailed = 0;
        SdCardDevice.clear();
        usbConnectFlag = 0;
        HotPowerPluginFlag = 0;
        UsbAdapterFlag = 0;
        PowerOffPending = 0;
        FileInfoInitState = 1;
        SlotpressBusy = 0;
        UiFreshMode = 2;
        clearScreenStatus();
    }
    // Puts a card in the slot and mounts it as the start-up does.
    void mountedCard() {
        SimulatedBoard::apply("sd in");
        ASSERT_EQ(0, Storage::instance().mountVfat(DeviceRoot::deviceNodePath("mmcblk0p1"),
                                                   DeviceRoot::sdCardMountPoint()));
        SdCardDevice = DeviceRoot::deviceNodePath("mmcblk0p1");
    }
    std::string deviceLog() const {
        std::ifstream in(SimulatedBoard::deviceLog());
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    StorageEventTestHost host_;
    StorageEventTestPower power_;
    RecordingDeviceCommands commands_;
    std::string folder_;

private:
    std::string saved_;
};

#endif // STORAGEEVENTTESTHOST_H
