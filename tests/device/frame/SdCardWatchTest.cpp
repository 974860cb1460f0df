#include <gtest/gtest.h>

#include "MountTable.h"
#include "StorageEventTestHost.h"

namespace {

using SdCardWatchTest = StorageEventTest;

std::vector<std::string> sdCardWatchTestUnmountSteps() {
    return {"show 3", "hide-sd", "wait", "rebuild", "home"};
}

} // namespace

TEST_F(SdCardWatchTest, RemovalClosesEverythingThenUnmountsRebuildsAndRedraws) {
    mountedCard();
    pushScreenStatus(20);
    pushScreenStatus(5);
    SdCardWatch watch(host_);
    watch.checkSdCard();
    EXPECT_TRUE(host_.take().empty()) << "a card in the slot changes nothing";

    SimulatedBoard::apply("sd out");
    watch.checkSdCard();
    EXPECT_EQ((std::vector<std::string>{"return", "stop-music", "after 1000"}), host_.take());
    EXPECT_EQ(1, SdCardnotPluginFlag);
    EXPECT_EQ(1, SdChangeFlag);
    EXPECT_EQ(0, SystemMenuStep);
    EXPECT_EQ(0, SystemCurStatusFlag);
    EXPECT_EQ(1, SlotpressBusy) << "keys wait for the unmount";
    // The first removal of a run unmounts a second later, behind its bar.
    EXPECT_EQ(DeviceRoot::deviceNodePath("mmcblk0p1"),
              MountTable::deviceMountedOn(DeviceRoot::sdCardMountPoint()));
    host_.runPending();
    EXPECT_EQ(sdCardWatchTestUnmountSteps(), host_.take());
    EXPECT_EQ("", MountTable::deviceMountedOn(DeviceRoot::sdCardMountPoint()));
    EXPECT_EQ("", SdCardDevice);
    EXPECT_EQ(0, SlotpressBusy);

    watch.checkSdCard();
    EXPECT_TRUE(host_.take().empty()) << "the removal is handled once";

    // A second removal in the same run unmounts at once.
    SimulatedBoard::apply("sd in");
    watch.checkSdCard();
    host_.take();
    FileInfoInitState = 1;
    host_.take();
    SimulatedBoard::apply("sd out");
    watch.checkSdCard();
    std::vector<std::string> expected{"return", "stop-music"};
    for (const std::string &step : sdCardWatchTestUnmountSteps()) {
        expected.push_back(step);
    }
    EXPECT_EQ(expected, host_.take());
}

TEST_F(SdCardWatchTest, BootWithoutCardRunsTheRemovalOnce) {
    SdCardWatch watch(host_);
    watch.checkSdCard();
    host_.runPending();
    std::vector<std::string> expected{"return", "stop-music", "after 1000"};
    for (const std::string &step : sdCardWatchTestUnmountSteps()) {
        expected.push_back(step);
    }
    EXPECT_EQ(expected, host_.take());
    watch.checkSdCard();
    watch.checkSdCard();
    EXPECT_TRUE(host_.take().empty());
}

TEST_F(SdCardWatchTest, RemovalAfterAReadErrorPowersOff) {
    mountedCard();
    Sd_Data_Io_Error = 1;
    SdCardWatch watch(host_);
    SimulatedBoard::apply("sd out");
    watch.checkSdCard();
    EXPECT_EQ((std::vector<std::string>{"return", "stop-music", "message 20 alone", "power-off"}),
              host_.take());
    EXPECT_TRUE(host_.pending.empty());
}

TEST_F(SdCardWatchTest, InsertionMountsShowsLoadingAndReloads) {
    SdCardnotPluginFlag = 1;
    SimulatedBoard::apply("sd in");
    SdCardWatch watch(host_);
    watch.checkSdCard();
    EXPECT_EQ((std::vector<std::string>{"show 24", "return", "stop-music", "repaint", "reload"}),
              host_.take());
    EXPECT_EQ(DeviceRoot::deviceNodePath("mmcblk0p1"), SdCardDevice);
    EXPECT_EQ(SdCardDevice, MountTable::deviceMountedOn(DeviceRoot::sdCardMountPoint()));
    EXPECT_EQ(2, FileInfoInitState);
    EXPECT_EQ(0, SdCardnotPluginFlag);
    EXPECT_EQ(1, SdChangeFlag);

    // The timer closes "LOADING" when the loader is done, and refreshes the
    // panel fully after it.
    UiFreshMode = 2;
    SdCardWatch::removeTrace(host_);
    EXPECT_EQ((std::vector<std::string>{"repaint full"}), host_.take());
}

TEST_F(SdCardWatchTest, CardWithoutDeviceWarnsOnceAndStaysUnmounted) {
    SdCardnotPluginFlag = 1;
    SimulatedBoard::writeState("sd_detect", "1");
    SdCardWatch watch(host_);
    watch.checkSdCard();
    EXPECT_EQ((std::vector<std::string>{
                  "message 46 alone SD Card Insert Error, Please Insert Again", "repaint full"}),
              host_.take());
    EXPECT_EQ(0, SdCardnotPluginFlag);
    EXPECT_EQ(1, SdInsertErrorShown);
    EXPECT_EQ("", MountTable::deviceMountedOn(DeviceRoot::sdCardMountPoint()));
    watch.checkSdCard();
    EXPECT_TRUE(host_.take().empty());
}

TEST_F(SdCardWatchTest, CardThatWillNotMountEndsInRestart) {
    SdCardnotPluginFlag = 1;
    SimulatedBoard::apply("sd in");
    SimulatedBoard::writeState("mount_fail", DeviceRoot::deviceNodePath("mmcblk0p1"));
    SdCardWatch watch(host_);
    watch.checkSdCard();
    EXPECT_EQ((std::vector<std::string>{"message 20", "clear", "rebuild"}), host_.take());
    EXPECT_EQ(1, watch.mountFailCount());
    EXPECT_EQ((std::vector<std::string>{DeviceRoot::dataRoot() + "clearscreen2"}),
              commands_.programs);
    EXPECT_NE(std::string::npos, deviceLog().find("\"call\":\"send\",\"args\":[112,0]"))
        << deviceLog();
    EXPECT_EQ(1, power_.reboots);
}

TEST_F(SdCardWatchTest, NothingHappensWhileTheStorageIsLentOrBroken) {
    struct Case {
        const char *what;
        int exported;
        int flashFailed;
        int cable;
        int charging;
    };
    const Case cases[] = {
        {"lent to a PC", 1, 0, 0, 0},
        {"flash failed its check", 0, 1, 0, 0},
        {"cable for mass storage", 0, 0, 1, 0},
    };
    for (const Case &c : cases) {
        mountedCard();
        SimulatedBoard::apply("sd out");
        SdCardnotPluginFlag = 0;
        UsbStorageExported = c.exported;
        FlashCheckFailed = c.flashFailed;
        usbConnectFlag = c.cable;
        HotPowerPluginFlag = static_cast<uint8_t>(c.charging);
        SdCardWatch watch(host_);
        watch.checkSdCard();
        EXPECT_TRUE(host_.take().empty()) << c.what;
        EXPECT_EQ(0, SdCardnotPluginFlag) << c.what;
        // Picked up once the state ends.
        UsbStorageExported = 0;
        FlashCheckFailed = 0;
        usbConnectFlag = 0;
        watch.checkSdCard();
        EXPECT_EQ(1, SdCardnotPluginFlag) << c.what;
        host_.take();
        host_.pending.clear();
        Storage::instance().unmount(DeviceRoot::sdCardMountPoint());
    }
}
