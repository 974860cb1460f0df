/*
 * Runs the boot-time storage step on a simulated board, once per row of a table, and checks what
 * got mounted, which module is loaded, where the covers went and which programs were started.
 * Every row builds its own device tree in a scratch folder: media under /sim, mount points,
 * factory covers and a /proc/version. A recorder takes the device commands while the step runs,
 * and its list is compared afterwards. Device root and command instance are process-wide, so the
 * row puts both back before it ends.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BootStorage.h"
#include "DeviceCommands.h"
#include "DevicePaths.h"
#include "DeviceRoot.h"
#include "KernelModules.h"
#include "MountTable.h"
#include "RecordingDeviceCommands.h"
#include "ScratchFolder.h"
#include "SimulatedBoard.h"

TEST(BootStorage, MountsChecksAndFillsTheMediaByBoard) {
    namespace fs = std::filesystem;
    struct Case {
        const char *what;
        bool board2416;
        bool flashEnable;
        int netMode;
        // Status the simulated flash check reports. In the table 0 and 256 let the flash mount and
        // 1280 keeps it off, while the fourth row shows that 1280 is not counted as a failure on
        // the other board with the flash switched off.
        const char *checkStatus;
        bool cardIn;
        bool flashMounted;
        bool checkFailed;
        const char *module; // loaded UBI module, "" none
    };
    const Case cases[] = {
        {"2416, clean flash, Wi-Fi", true, true, 1, "0", true, true, false, "ubi_8k"},
        {"2416, damaged flash", true, false, 0, "1280", true, false, true, "ubi_8k"},
        {"2416, repaired flash, no card", true, false, 0, "256", false, true, false, "ubi_8k"},
        {"other board, flash off", false, false, 0, "1280", true, false, false, ""},
        {"other board, flash on", false, true, 0, "1280", true, false, true, ""},
    };
    const std::string saved = DeviceRoot::root();
    for (const Case &c : cases) {
        const std::string folder = ScratchFolder::make("boot-storage-root");
        // Clears anything left under this name, so that an old cover or mount cannot decide a
        // check. The folders needed are created again below.
        fs::remove_all(folder);
        DeviceRoot::setRoot(folder);
        for (const std::string &sub :
             {folder + "/sim/card", folder + "/sim/flash", DeviceRoot::sdCard(),
              DeviceRoot::flash(), DevicePaths::factoryCovers(), folder + "/proc"}) {
            fs::create_directories(sub);
        }
        for (const std::string &name : BootStorage::coverNames()) {
            std::ofstream(DevicePaths::factoryCovers() + "/" + name) << name;
        }
        std::ofstream(folder + "/proc/version")
            << "Linux version 2.6.35 (b@h) (gcc 4.4.1) #5 PREEMPT Thu Oct 14 10:01:02 CST 2010\n";
        fs::create_directories(folder + "/sim/card/quillocover");
        // Written to the medium's own folder, since the card is not mounted yet. The text differs
        // from the factory file's, which holds its own name, so an overwritten cover would show.
        std::ofstream(folder + "/sim/card/quillocover/bookcover.db") << "the card's own";
        if (c.cardIn) {
            SimulatedBoard::apply("sd in");
        }
        SimulatedBoard::writeState("check_status", c.checkStatus);
        RecordingDeviceCommands commands;
        DeviceCommands::setInstance(&commands);

        BootStorage::Settings settings;
        settings.board2416 = c.board2416;
        settings.flashEnable = c.flashEnable;
        settings.netMode = c.netMode;
        const BootStorage::Result result = BootStorage::run(settings);
        // The recorder is a local of this row, so it is taken out before it goes out of scope; its
        // list stays readable below.
        DeviceCommands::setInstance(nullptr);

        EXPECT_EQ(c.cardIn ? DeviceRoot::deviceNodePath("mmcblk0p1") : "", result.sdCardDevice)
            << c.what;
        EXPECT_EQ(c.checkFailed, result.flashCheckFailed) << c.what;
        EXPECT_EQ(c.flashMounted,
                  !MountTable::deviceMountedOn(DeviceRoot::flashMountPoint()).empty())
            << c.what;
        EXPECT_EQ(std::string(c.module).empty() ? false : true,
                  KernelModules::instance().isLoaded(c.module))
            << c.what;
        // The covers: the card keeps its own and gets the missing ones; the
        // flash gets them only when it is offered as storage. A medium that
        // is not mounted gets nothing below its bare mount point, which
        // would then refuse the medium.
        if (c.cardIn) {
            std::ifstream own(folder + "/sim/card/quillocover/bookcover.db");
            std::string text;
            std::getline(own, text);
            EXPECT_EQ("the card's own", text) << c.what;
            EXPECT_TRUE(fs::exists(folder + "/sim/card/quillocover/lifecover.db")) << c.what;
        } else {
            EXPECT_TRUE(fs::is_empty(DeviceRoot::sdCard())) << c.what;
        }
        // Both conditions count: the third row mounts the flash without offering it as storage,
        // the fifth offers it but cannot mount it, and neither gets covers.
        EXPECT_EQ(c.flashEnable && c.flashMounted,
                  fs::exists(DeviceRoot::flash() + "/quillocover/financecover.db"))
            << c.what;
        if (!c.flashMounted) {
            EXPECT_TRUE(fs::is_empty(DeviceRoot::flash())) << c.what;
        }
        // The whole list is compared, so any further program fails the row, also when no Wi-Fi
        // power-off is expected.
        EXPECT_EQ(c.netMode == 1 ? std::vector<std::string>{DevicePaths::wifiPowerOff()}
                                 : std::vector<std::string>{},
                  commands.programs)
            << c.what;
        DeviceRoot::setRoot(saved);
        fs::remove_all(folder);
    }
}
