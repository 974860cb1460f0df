/*
 * Checks the parameter list UsbGadget builds for the gadget module, and the loading and removal of
 * the controller and gadget modules. Every test runs under a scratch device root whose
 * proc/modules file is the module list, so a test can seed, read back or delete that list. Removal
 * is judged by what remains in the file and by the rmmod lines in the simulated board's log.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "DevicePaths.h"
#include "DeviceRoot.h"
#include "KernelModules.h"
#include "ScratchFolder.h"
#include "SimulatedBoard.h"
#include "UsbGadget.h"

namespace {

// A device root of its own for the simulated module list.
class UsbGadgetTest : public testing::Test {
protected:
    void SetUp() override {
        saved_ = DeviceRoot::root();
        // The running test's name goes into the folder name, so tests of this fixture never share
        // a module list. Clearing the folder first drops anything an interrupted run left.
        folder_ =
            ScratchFolder::make(std::string("usb-gadget-") +
                                testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_ + "/proc");
        DeviceRoot::setRoot(folder_);
    }
    void TearDown() override {
        // The root is put back before the folder goes, so DeviceRoot never names a deleted folder.
        DeviceRoot::setRoot(saved_);
        std::filesystem::remove_all(folder_);
    }
    std::string modulesText() const {
        std::ifstream in(folder_ + "/proc/modules");
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::string saved_;
    std::string folder_;
};

} // namespace

TEST_F(UsbGadgetTest, ParametersExportTheFlashAndTheMountedCard) {
    struct Case {
        bool board2416;
        bool mtd7;
        std::string sd;
        const char *units;
        std::string file;
    };
    const std::string mtd5 = DevicePaths::flashBlockDevice();
    const std::string mtd6 = DevicePaths::flashBlockDevice2416();
    const std::string mtd7 = DevicePaths::flashBlockDevice2416Ubi();
    const std::string card = DeviceRoot::deviceNodePath("mmcblk0");
    const std::string cardPart = DeviceRoot::deviceNodePath("mmcblk0p1");
    // The luns value equals the number of paths after file=, flash first. With board2416 false the
    // mtd7 flag has no effect: the last row sets it and still expects mtd5.
    const Case cases[] = {
        {true, true, "", "luns=1", "file=" + mtd7},
        {true, true, cardPart, "luns=2", "file=" + mtd7 + "," + cardPart},
        {true, false, "", "luns=1", "file=" + mtd6},
        {false, true, card, "luns=2", "file=" + mtd5 + "," + card},
    };
    for (const Case &c : cases) {
        EXPECT_EQ((std::vector<std::string>{"removable=1", c.units, "stall=0", c.file}),
                  UsbGadget::gadgetParameters(c.board2416, c.mtd7, c.sd));
    }
}

TEST_F(UsbGadgetTest, RemovalFindsTheModulesOnAnyLineAndGivesUpAfterFiveAttempts) {
    KernelModules &modules = KernelModules::instance();
    std::ofstream(folder_ + "/proc/modules") << "ubi 90000 0 - Live 0x0\n";
    ASSERT_EQ(0, modules.insert(UsbGadget::controllerModule(true), {}));
    ASSERT_EQ(0, modules.insert(UsbGadget::gadgetModule(true),
                                UsbGadget::gadgetParameters(true, true, "")));
    EXPECT_NE(0, modules.insert(UsbGadget::gadgetModule(true), {}));
    // Asked with hyphens here; Linux treats hyphens and underscores in module names as the same.
    EXPECT_TRUE(modules.isLoaded("s3c-udc-hs"));
    // An unrelated module listed first does not stop the removal.
    EXPECT_TRUE(UsbGadget::removeModules(modules, true));
    EXPECT_EQ("ubi 90000 0 - Live 0x0\n", modulesText());

    // A gadget that will not go: five attempts, then failure.
    modules.insert(UsbGadget::gadgetModule(false), {});
    SimulatedBoard::writeState("rmmod_fail", "g_file_storage");
    // An empty log makes the count below cover this removal alone.
    std::filesystem::remove(SimulatedBoard::deviceLog());
    EXPECT_FALSE(UsbGadget::removeModules(modules, false));
    std::ifstream log(SimulatedBoard::deviceLog());
    int gadgetRemovals = 0;
    for (std::string line; std::getline(log, line);) {
        // The comparison yields 1 for a line that holds the call and 0 otherwise.
        gadgetRemovals += line.find("\"rmmod\",\"args\":[\"g_file_storage\"]") != std::string::npos;
    }
    EXPECT_EQ(5, gadgetRemovals);

    // No list to read: one removal of each, and done.
    std::filesystem::remove(folder_ + "/proc/modules");
    EXPECT_TRUE(UsbGadget::removeModules(modules, true));
}
