#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "DevicePaths.h"
#include "DeviceRoot.h"
#include "ScratchFolder.h"
#include "Storage.h"
#include "StorageStartup.h"

namespace {

// Storage that answers scripted results and records every call.
class StorageStartupTestStorage : public Storage {
public:
    std::vector<std::string> devices;
    std::map<std::string, std::vector<int>> mountResults; // per device, in order; then 0
    std::vector<int> checkResults;                        // in order; then the last
    std::vector<std::string> calls;

    std::vector<std::string> sdDevices() override { return devices; }
    int mountVfat(const std::string &device, const std::string &mountPoint) override {
        calls.push_back("mount " + device + " " + mountPoint);
        std::vector<int> &results = mountResults[device];
        if (results.empty()) {
            return 0;
        }
        const int result = results.front();
        results.erase(results.begin());
        return result;
    }
    bool unmount(const std::string &) override { return true; }
    int checkVfat(const std::string &device) override {
        calls.push_back("check " + device);
        const int result = checkResults.empty() ? 0 : checkResults.front();
        if (checkResults.size() > 1) {
            checkResults.erase(checkResults.begin());
        }
        return result;
    }
    int64_t freeBytes(const std::string &) override { return 0; }
};

} // namespace

TEST(StorageStartup, CardDevicesAreTriedTwiceEachInOrder) {
    std::vector<int> waits;
    const StorageStartup::Sleeper record = [&waits](int ms) { waits.push_back(ms); };
    StorageStartupTestStorage storage;
    const std::string old = DeviceRoot::deviceNodePath("old");
    const std::string disk = DeviceRoot::deviceNodePath("mmcblk0");
    const std::string part = DeviceRoot::deviceNodePath("mmcblk0p1");
    const std::string card = DeviceRoot::sdCardMountPoint();
    std::string device = old;
    EXPECT_EQ(StorageStartup::NoCardDevice, StorageStartup::mountSdCard(storage, device, record));
    EXPECT_EQ(old, device);

    storage.devices = {disk, part};
    storage.mountResults[disk] = {22, 22};
    EXPECT_EQ(StorageStartup::Mounted, StorageStartup::mountSdCard(storage, device, record));
    EXPECT_EQ(part, device);
    EXPECT_EQ((std::vector<std::string>{"mount " + disk + " " + card, "mount " + disk + " " + card,
                                        "mount " + part + " " + card}),
              storage.calls);
    EXPECT_EQ(std::vector<int>{200}, waits);

    // A second try that works; then every device refusing empties the name.
    storage.calls.clear();
    storage.mountResults[disk] = {5};
    EXPECT_EQ(StorageStartup::Mounted, StorageStartup::mountSdCard(storage, device, record));
    EXPECT_EQ(disk, device);
    EXPECT_EQ(2u, storage.calls.size());
    storage.mountResults[disk] = {5, 5};
    storage.mountResults[part] = {5, 5};
    EXPECT_EQ(StorageStartup::MountFailed, StorageStartup::mountSdCard(storage, device, record));
    EXPECT_EQ("", device);
}

TEST(StorageStartup, FlashCheckRunsUpToThreeTimesAndFailsOnlyOnFailureStatuses) {
    struct Case {
        std::vector<int> statuses;
        bool mount;
        int checks;
        bool failed;
        bool mounted;
    };
    const Case cases[] = {
        {{0}, true, 1, false, true},
        {{256, 0}, true, 2, false, true},
        {{1280}, true, 3, true, false},
        {{256}, true, 3, false, true},
        {{1280, 1280, 256}, true, 3, false, true},
        {{256, 256, 1280}, true, 3, true, false},
        {{-1}, true, 3, true, false},
        {{256}, false, 3, false, false},
    };
    const std::string mtd7 = DevicePaths::flashBlockDevice2416Ubi();
    for (const Case &c : cases) {
        StorageStartupTestStorage storage;
        storage.checkResults = c.statuses;
        EXPECT_EQ(c.failed, StorageStartup::checkAndMountFlash(
                                storage, mtd7, c.mount, StorageStartup::defaultCheckFailures()));
        std::vector<std::string> expected(static_cast<std::size_t>(c.checks), "check " + mtd7);
        if (c.mounted) {
            expected.push_back("mount " + mtd7 + " " + DeviceRoot::flashMountPoint());
        }
        EXPECT_EQ(expected, storage.calls) << c.statuses.front() << " " << c.checks;
    }
    // The failure statuses are a setting.
    StorageStartupTestStorage storage;
    storage.checkResults = {256};
    EXPECT_TRUE(
        StorageStartup::checkAndMountFlash(storage, DevicePaths::flashBlockDevice(), true, {256}));
}

TEST(StorageStartup, UbiModuleFollowsTheKernelBuildDate) {
    struct Case {
        const char *year;
        const char *month;
        const char *day;
        int flag;
    };
    const Case cases[] = {
        {"2011", "Jan", "1", 0},  {"2009", "Dec", "31", 1}, {"2010", "Sep", "29", 1},
        {"2010", "sep", "30", 0}, {"2010", "OCT", "1", 0},  {"2010", "Aug", "30", 1},
        {"", "", "", 1},          {"2010", "Dec", "", 0},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.flag, StorageStartup::ubiModuleFlagFor(c.year, c.month, c.day))
            << c.year << c.month << c.day;
    }
    EXPECT_EQ(0, StorageStartup::ubiModuleFlagForVersionLine(
                     "Linux version 2.6.35 (b@h) (gcc 4.4.1) #5 PREEMPT Thu Sep 30 "
                     "10:01:02 CST 2010"));
    EXPECT_EQ(1, StorageStartup::ubiModuleFlagForVersionLine(
                     "Linux version 2.6.35 (b@h) (gcc 4.4.1) #5 PREEMPT Wed Sep 29 "
                     "10:01:02 CST 2010"));
    EXPECT_EQ(1, StorageStartup::ubiModuleFlagForVersionLine("Linux version 6.1"));
}

TEST(StorageStartup, FindsTheCardMountedExactlyOnTheCardFolder) {
    const std::string saved = DeviceRoot::root();
    const std::string folder = ScratchFolder::make("storage-startup-root");
    std::filesystem::create_directories(folder + "/proc");
    DeviceRoot::setRoot(folder);
    const std::string card = DeviceRoot::sdCardMountPoint();
    const std::string part = DeviceRoot::deviceNodePath("mmcblk0p1");
    std::ofstream(folder + "/proc/mounts")
        << DeviceRoot::deviceNodePath("sda1") << " " << card << "2 vfat rw 0 0\n";
    const std::string kept = DeviceRoot::deviceNodePath("kept");
    std::string device = kept;
    StorageStartup::findSdCardDevice(device);
    EXPECT_EQ(kept, device);
    std::ofstream(folder + "/proc/mounts", std::ios::app)
        << part << " " << card << " vfat rw 0 0\n";
    StorageStartup::findSdCardDevice(device);
    EXPECT_EQ(part, device);
    DeviceRoot::setRoot(saved);
    std::filesystem::remove_all(folder);
}
