/*
 * Drives UsbStorageMode::checkUsb against a simulated board. A test sets the cable state, calls
 * checkUsb, then compares the calls the host recorded, the global flags and the device log. Taking
 * the host's calls also empties them, so each comparison covers only what happened since the last
 * one. Lending storage is tested in two halves: checkUsb runs until the cable is pulled, and
 * runPending then runs the delayed return that mounts the storage again. The onAsk and onPoll
 * hooks play the user and the PC in between.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include "DevicePaths.h"
#include "KernelModules.h"
#include "MountTable.h"
#include "StorageEventTestHost.h"

namespace {

using UsbStorageModeTest = StorageEventTest;

std::string usbStorageModeTestRead(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void usbStorageModeTestExec(const std::string &path, const std::string &sql) {
    sqlite3 *db = nullptr;
    // A failed assertion leaves only this helper, not the test that called it, so the test goes on
    // with the database unprepared.
    ASSERT_EQ(SQLITE_OK, sqlite3_open(path.c_str(), &db));
    EXPECT_EQ(SQLITE_OK, sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr)) << sql;
    sqlite3_close(db);
}

UsbStorageMode::Board usbStorageModeTestBoard(bool board2416) {
    UsbStorageMode::Board board;
    board.board2416 = board2416;
    return board;
}

} // namespace

TEST_F(UsbStorageModeTest, ChargerOnlySwapsTheBatteryPicture) {
    UsbStorageMode usb(host_, usbStorageModeTestBoard(true));
    SimulatedBoard::apply("usb charger");
    usb.checkUsb();
    EXPECT_EQ((std::vector<std::string>{"battery charging"}), host_.take());
    EXPECT_EQ(1, usbConnectFlag);
    EXPECT_EQ(1, HotPowerPluginFlag);
    EXPECT_EQ(1, UsbAdapterFlag);
    EXPECT_EQ(10, UiFreshRect.x);
    EXPECT_EQ(767, UiFreshRect.y);
    EXPECT_FALSE(KernelModules::instance().isLoaded("s3c_udc_hs")) << "the probe unloads again";
    // The cable state is the same as at the last check, so a repeated call must record nothing.
    usb.checkUsb();
    EXPECT_TRUE(host_.take().empty()) << "a charger in place changes nothing";

    SimulatedBoard::apply("usb out");
    usb.checkUsb();
    EXPECT_EQ((std::vector<std::string>{"battery level"}), host_.take());
    EXPECT_EQ(0, usbConnectFlag);
    EXPECT_EQ(0, HotPowerPluginFlag);

    // Over another screen the screen redraws itself a little later.
    pushScreenStatus(5);
    SimulatedBoard::apply("usb charger");
    usb.checkUsb();
    EXPECT_EQ((std::vector<std::string>{"after 400"}), host_.take());
    // The redraw is only scheduled by checkUsb; running the pending step sends the signal.
    host_.runPending();
    EXPECT_EQ((std::vector<std::string>{"signal 0"}), host_.take());
    EXPECT_EQ(0, UsbStorageExported);
}

TEST_F(UsbStorageModeTest, PcAnsweredWithChargingOrGoneBeforeTheAnswerLendsNothing) {
    struct Case {
        const char *what;
        bool dataTransfer;
        bool pulledWhileAsking;
        int connected;
        int charging;
    };
    // In the second case the answer is yes, but the cable goes while the question is open. The
    // cable state therefore has to be read again after the answer: lending on the answer alone
    // would unmount the storage for a PC that is gone.
    const Case cases[] = {
        {"charge mode chosen", false, false, 1, 1},
        {"cable pulled while asking", true, true, 0, 0},
    };
    for (const Case &c : cases) {
        // The first case ends with both flags at 1. Without the reset the second would start as
        // already connected.
        usbConnectFlag = 0;
        HotPowerPluginFlag = 0;
        SimulatedBoard::apply("usb pc");
        host_.dataTransfer = c.dataTransfer;
        // The hook holds a reference to the current case, so it is set anew in each pass before
        // checkUsb can call it.
        host_.onAsk = [&c] {
            if (c.pulledWhileAsking) {
                SimulatedBoard::apply("usb out");
            }
        };
        UsbStorageMode usb(host_, usbStorageModeTestBoard(true));
        usb.checkUsb();
        EXPECT_EQ(c.connected, usbConnectFlag) << c.what;
        EXPECT_EQ(c.charging, HotPowerPluginFlag) << c.what;
        EXPECT_EQ(0, UsbStorageExported) << c.what;
        EXPECT_EQ(0, UsbAdapterFlag) << c.what;
        EXPECT_EQ("ask", host_.take().front()) << c.what;
        EXPECT_FALSE(KernelModules::instance().isLoaded("g_file_storage")) << c.what;
    }
}

TEST_F(UsbStorageModeTest, PcGetsFlashAndCardAndOnlyWhatItChangedComesBack) {
    namespace fs = std::filesystem;
    mountedCard();
    // With the card mounted above and the flash here, both must be given up for the PC and both
    // mounted again afterwards.
    ASSERT_EQ(0, Storage::instance().mountVfat(DevicePaths::flashBlockDevice2416Ubi(),
                                               DeviceRoot::flashMountPoint()));
    const std::string home = DevicePaths::booksDatabaseFolder() + "/";
    fs::create_directories(home);
    for (const char *name : {"books.db", "network.db", "state.db"}) {
        usbStorageModeTestExec(home + name, "CREATE TABLE t(v TEXT); INSERT INTO t VALUES('a');");
    }
    // The bytes of the two databases that must come through unchanged. network.db is left out
    // because the PC's version is to replace it.
    const std::string books = usbStorageModeTestRead(home + "books.db");
    const std::string state = usbStorageModeTestRead(home + "state.db");
    pushScreenStatus(ReadingWindowStatus);

    // What the PC does while it has the storage: one database changed, one
    // cut short, then the cable pulled.
    const std::string pcFlash = folder_ + "/sim/flash/";
    bool lent = false;
    // The hook may be called more than once while the storage is lent; the flag makes the PC's
    // work happen a single time. Pulling the cable as its last step is what ends the lending.
    host_.onPoll = [&] {
        if (lent) {
            return;
        }
        lent = true;
        // Neither mount point may be in use now: reader and PC writing to one file system at the
        // same time would corrupt it.
        EXPECT_EQ("", MountTable::deviceMountedOn(DeviceRoot::sdCardMountPoint()));
        EXPECT_EQ("", MountTable::deviceMountedOn(DeviceRoot::flashMountPoint()));
        EXPECT_EQ(1, UsbStorageExported);
        usbStorageModeTestExec(pcFlash + "network.db", "INSERT INTO t VALUES('from the pc');");
        // An SQLite header is 100 bytes long, so the file still starts like a database but has
        // lost its contents. A check of the header alone would accept it.
        fs::resize_file(pcFlash + "state.db", 100);
        SimulatedBoard::apply("usb out");
    };
    SimulatedBoard::apply("usb pc");
    UsbStorageMode usb(host_, usbStorageModeTestBoard(true));
    usb.checkUsb();
    EXPECT_TRUE(lent);
    EXPECT_EQ(
        (std::vector<std::string>{"ask", "return", "release", "message 26 alone", "after 1000"}),
        host_.take());
    // The log shows the parameters the module was really loaded with: two units, flash before
    // card.
    const std::string log = deviceLog();
    EXPECT_NE(std::string::npos,
              log.find("\"insmod\",\"args\":[\"" + DevicePaths::usbGadgetModule2416() +
                       "\",\"removable=1\",\"luns=2\",\"stall=0\",\"file=" +
                       DevicePaths::flashBlockDevice2416Ubi() + "," + SdCardDevice + "\"]"))
        << log;
    EXPECT_FALSE(KernelModules::instance().isLoaded("g_file_storage"));
    EXPECT_FALSE(KernelModules::instance().isLoaded("s3c_udc_hs"));
    EXPECT_EQ(0, usbConnectFlag);
    EXPECT_EQ(1, UsbStorageExported) << "until the return has mounted the storage";

    host_.runPending();
    // The copy cut short is refused, and the reader is told so.
    EXPECT_EQ(
        (std::vector<std::string>{
            "message 11", "message 46 state.db from the PC is unusable: the reader kept its own",
            "rebuild", "update 1", "after 110", "repaint full"}),
        host_.take());
    // Only the pending return clears the flag, so between checkUsb and this point the storage
    // still counts as lent.
    EXPECT_EQ(0, UsbStorageExported);
    EXPECT_EQ(0, FlashCheckFailed);
    EXPECT_EQ(DeviceRoot::deviceNodePath("mmcblk0p1"),
              MountTable::deviceMountedOn(DeviceRoot::sdCardMountPoint()));
    EXPECT_EQ(DevicePaths::flashBlockDevice2416Ubi(),
              MountTable::deviceMountedOn(DeviceRoot::flashMountPoint()));
    // Compared byte for byte with the PC's copy, so the inserted row has come over.
    EXPECT_EQ(usbStorageModeTestRead(pcFlash + "network.db"),
              usbStorageModeTestRead(home + "network.db"));
    EXPECT_EQ(books, usbStorageModeTestRead(home + "books.db"));
    EXPECT_EQ(state, usbStorageModeTestRead(home + "state.db")) << "a damaged copy stays out";
    // A refused database is reported to the reader but is not treated as a failed flash check,
    // which would restart the device.
    EXPECT_EQ(0, power_.reboots);
}

TEST_F(UsbStorageModeTest, OlderBoardExportsTheFlashAloneAndPulsesTheConnectLine) {
    // The reading screen lies under screen 7. The calls below therefore lack the "return" and
    // "release" seen when reading is the top screen.
    pushScreenStatus(ReadingWindowStatus);
    pushScreenStatus(7);
    host_.onPoll = [] { SimulatedBoard::apply("usb out"); };
    SimulatedBoard::apply("usb pc");
    // No card is mounted in this test, so the flash is the single unit.
    UsbStorageMode usb(host_, usbStorageModeTestBoard(false));
    usb.checkUsb();
    // A book open beneath another screen keeps its database.
    EXPECT_EQ((std::vector<std::string>{"ask", "message 26 alone", "after 1000"}), host_.take());
    const std::string log = deviceLog();
    EXPECT_NE(std::string::npos,
              log.find("\"luns=1\",\"stall=0\",\"file=" + DevicePaths::flashBlockDevice() + "\"]"))
        << log;
    const std::size_t first = log.find("\"args\":[129,1]");
    // Each search starts where the last one matched, which proves the order 1, 0, 1 and not just
    // that the values occur. If the first search fails, this one starts at npos and finds nothing,
    // so the assertions below still catch it.
    const std::size_t low = log.find("\"args\":[129,0]", first);
    ASSERT_NE(std::string::npos, first);
    ASSERT_NE(std::string::npos, low);
    EXPECT_NE(std::string::npos, log.find("\"args\":[129,1]", low));
}

TEST_F(UsbStorageModeTest, FlashThatFailsItsCheckAfterwardsRestarts) {
    // Set before the storage is lent; it makes the check that runs on return fail.
    SimulatedBoard::writeState("check_status", "1280");
    host_.onPoll = [] { SimulatedBoard::apply("usb out"); };
    SimulatedBoard::apply("usb pc");
    UsbStorageMode usb(host_, usbStorageModeTestBoard(true));
    usb.checkUsb();
    // Drops the calls made while lending, so the list below holds only those of the return.
    host_.take();
    host_.runPending();
    EXPECT_EQ(1, FlashCheckFailed);
    EXPECT_EQ((std::vector<std::string>{"message 11", "message 20 alone", "clear", "rebuild"}),
              host_.take());
    // The restart goes through the fixture's power object, which counts it.
    EXPECT_EQ(1, power_.reboots);
    EXPECT_NE(std::string::npos, deviceLog().find("\"args\":[112,0]"));
}
