#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "DevicePaths.h"
#include "DeviceRoot.h"
#include "UsbDatabaseSync.h"

namespace {

std::string usbDatabaseSyncTestRead(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void usbDatabaseSyncTestExec(const std::string &path, const std::string &sql) {
    sqlite3 *db = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_open(path.c_str(), &db));
    EXPECT_EQ(SQLITE_OK, sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr)) << sql;
    sqlite3_close(db);
}

} // namespace

TEST(UsbDatabaseSync, OnlySoundDatabasesThePcChangedComeBack) {
    namespace fs = std::filesystem;
    const std::string saved = DeviceRoot::root();
    const std::string folder = testing::TempDir() + "usb-database-sync-root";
    fs::remove_all(folder);
    DeviceRoot::setRoot(folder);
    const std::string home = DevicePaths::booksDatabaseFolder() + "/";
    const std::string flash = DeviceRoot::flash() + "/";
    fs::create_directories(home);
    fs::create_directories(flash);

    UsbDatabaseSync sync;
    // Without books.db nothing goes out, so nothing comes back.
    usbDatabaseSyncTestExec(home + "music.db",
                            "CREATE TABLE songs(path TEXT); INSERT INTO songs VALUES('a.mp3');");
    EXPECT_TRUE(sync.exportDatabases().empty());
    fs::copy_file(home + "music.db", flash + "music.db");
    usbDatabaseSyncTestExec(flash + "music.db", "INSERT INTO songs VALUES('pc.mp3');");
    EXPECT_TRUE(sync.importChanged().empty());
    fs::remove(flash + "music.db");

    for (const char *name : {"books.db", "state.db", "picture.db", "life.db"}) {
        usbDatabaseSyncTestExec(
            home + name, "CREATE TABLE books(path TEXT, title TEXT); CREATE TABLE marks(n INT);"
                         "INSERT INTO books VALUES('" +
                             DeviceRoot::sdCardMountPoint() + "/a.txt', 'A');");
    }
    EXPECT_EQ(
        (std::vector<std::string>{"books.db", "life.db", "picture.db", "music.db", "state.db"}),
        sync.exportDatabases());
    const std::string homeState = usbDatabaseSyncTestRead(home + "state.db");
    const std::string homePicture = usbDatabaseSyncTestRead(home + "picture.db");
    const std::string homeLife = usbDatabaseSyncTestRead(home + "life.db");

    // The PC: changes books.db, truncates state.db, drops a table of
    // picture.db, leaves the rest alone.
    usbDatabaseSyncTestExec(flash + "books.db", "INSERT INTO books VALUES('" +
                                                    DeviceRoot::sdCardMountPoint() +
                                                    "/b.txt', 'B');");
    const std::string state = usbDatabaseSyncTestRead(flash + "state.db");
    std::ofstream(flash + "state.db", std::ios::binary | std::ios::trunc)
        << state.substr(0, state.size() / 2);
    usbDatabaseSyncTestExec(flash + "picture.db", "DROP TABLE marks;");

    EXPECT_EQ(std::vector<std::string>{"books.db"}, sync.importChanged());
    EXPECT_EQ(usbDatabaseSyncTestRead(flash + "books.db"),
              usbDatabaseSyncTestRead(home + "books.db"));
    EXPECT_EQ(homeState, usbDatabaseSyncTestRead(home + "state.db"));
    EXPECT_EQ(homePicture, usbDatabaseSyncTestRead(home + "picture.db"));
    EXPECT_EQ(homeLife, usbDatabaseSyncTestRead(home + "life.db"));
    // A second return without a new export copies nothing.
    usbDatabaseSyncTestExec(flash + "life.db", "INSERT INTO marks VALUES(1);");
    EXPECT_TRUE(sync.importChanged().empty());
    EXPECT_FALSE(fs::exists(home + "books.db.part"));

    DeviceRoot::setRoot(saved);
    fs::remove_all(folder);
}
