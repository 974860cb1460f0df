#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "DevicePaths.h"
#include "DeviceRoot.h"
#include "ScratchFolder.h"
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

// Each test on a device root of its own holding the reader's books folder and
// the flash memory a PC writes into; the previous root is back afterwards.
class UsbDatabaseSyncTest : public testing::Test {
protected:
    void SetUp() override {
        saved = DeviceRoot::root();
        folder = ScratchFolder::make(std::string("usb-database-sync-") +
                                     testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        DeviceRoot::setRoot(folder);
        home = DevicePaths::booksDatabaseFolder() + "/";
        flash = DeviceRoot::flash() + "/";
        std::filesystem::create_directories(home);
        std::filesystem::create_directories(flash);
    }
    void TearDown() override {
        DeviceRoot::setRoot(saved);
        std::filesystem::remove_all(folder);
    }

    std::string saved;
    std::string folder;
    std::string home;
    std::string flash;
};

} // namespace

TEST_F(UsbDatabaseSyncTest, OnlySoundDatabasesThePcChangedComeBack) {
    namespace fs = std::filesystem;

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
}

namespace {

// The reader's books.db in the layout the device writes (the records'
// tables and triggers), with a book on it.
void usbDatabaseSyncTestReadersBooks(const std::string &folder) {
    sqlite3 *db = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_open((folder + "books.db").c_str(), &db));
    const std::string sql = usbDatabaseSyncTestRead(QUILLO_TEST_DATA "/records/books-schema.sql") +
                            "INSERT INTO Files (name, parent_id, size, fontname) VALUES "
                            "('" +
                            DeviceRoot::sdCardMountPoint() +
                            "/Books', NULL, NULL, 'msyh'); "
                            "INSERT INTO Files (name, parent_id, size, fontname) VALUES "
                            "('ruth.txt', 1, 9000, 'msyh'); "
                            "INSERT INTO Books (encoding, language, title, file_id) VALUES "
                            "('utf-8', 'en', 'Ruth', 2); "
                            "INSERT INTO PageRef VALUES (1, 0, 0, 0);";
    EXPECT_EQ(SQLITE_OK, sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr));
    sqlite3_close(db);
}

struct UsbDatabaseSyncHostile {
    const char *what;
    std::string sql;
    UsbDatabaseSync::Verdict verdict;
};

} // namespace

// What a PC writes into books.db comes back only when the reader can live
// with it: each hostile copy is refused, the reader's own stays byte for
// byte, and the copy itself is not changed by the check (nothing of it ran).
TEST_F(UsbDatabaseSyncTest, HostileDatabasesFromThePcAreRefused) {
    namespace fs = std::filesystem;
    using Verdict = UsbDatabaseSync::Verdict;
    usbDatabaseSyncTestReadersBooks(home);
    const std::string readers = usbDatabaseSyncTestRead(home + "books.db");
    const std::string rows = std::to_string(UsbDatabaseSync::MaxRowsPerTable + 1);
    const std::string longText = std::to_string(UsbDatabaseSync::MaxTextBytes + 1);
    const std::string longBlob = std::to_string(UsbDatabaseSync::MaxBlobBytes + 1);
    const std::vector<UsbDatabaseSyncHostile> cases = {
        {"Books re-made with its title alone",
         "DROP TABLE Books; CREATE TABLE Books (title TEXT); INSERT INTO Books VALUES ('x');",
         Verdict::Incomplete},
        {"a table of the reader's dropped", "DROP TABLE PageRef;", Verdict::Incomplete},
        {"a column of Files dropped", "ALTER TABLE Files DROP COLUMN zoomindex;",
         Verdict::Incomplete},
        {"a trigger that empties Files, Books and PageRef",
         "CREATE TRIGGER wipe AFTER INSERT ON PageRef BEGIN DELETE FROM Files; "
         "DELETE FROM Books; DELETE FROM PageRef; END;",
         Verdict::ForeignSchema},
        {"the reader's own trigger rewritten under its name",
         "DROP TRIGGER Books_Delete; CREATE TRIGGER Books_Delete BEFORE DELETE ON Books "
         "BEGIN DELETE FROM Files; END;",
         Verdict::ForeignSchema},
        {"a view", "CREATE VIEW AllFiles AS SELECT * FROM Files;", Verdict::ForeignSchema},
        {"a virtual table", "CREATE VIRTUAL TABLE Found USING fts5(text);", Verdict::ForeignSchema},
        {"more Files rows than any card gives",
         "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + rows +
             ") INSERT INTO Files (name, parent_id, fontname) SELECT 'f' || i, 1, 'msyh' FROM n;",
         Verdict::TooLarge},
        {"a table of its own, oddly named, with a long text",
         "CREATE TABLE \"x\"\" FROM Files; --\" (\"a\"\"b\"); INSERT INTO \"x\"\" FROM Files; "
         "--\" VALUES (printf('%.*c', " +
             longText + ", 'T'));",
         Verdict::TooLarge},
        {"a title of two megabytes", "UPDATE Books SET title = printf('%.*c', 2097152, 'T');",
         Verdict::TooLarge},
        {"a title just past the bound",
         "UPDATE Books SET title = printf('%.*c', " + longText + ", 'T');", Verdict::TooLarge},
        {"a blob past the bound", "UPDATE Books SET encoding = zeroblob(" + longBlob + ");",
         Verdict::TooLarge},
    };
    for (const UsbDatabaseSyncHostile &hostile : cases) {
        SCOPED_TRACE(hostile.what);
        UsbDatabaseSync sync;
        ASSERT_EQ(std::vector<std::string>{"books.db"}, sync.exportDatabases());
        usbDatabaseSyncTestExec(flash + "books.db", hostile.sql);
        const std::string pcCopy = usbDatabaseSyncTestRead(flash + "books.db");
        EXPECT_TRUE(sync.importChanged().empty());
        ASSERT_EQ(1u, sync.refused().size());
        EXPECT_EQ("books.db", sync.refused().front().first);
        EXPECT_EQ(hostile.verdict, sync.refused().front().second);
        EXPECT_EQ(readers, usbDatabaseSyncTestRead(home + "books.db"));
        EXPECT_EQ(pcCopy, usbDatabaseSyncTestRead(flash + "books.db"));
    }

    // What a PC may well do, a book added and a title mended, comes back.
    UsbDatabaseSync sync;
    ASSERT_EQ(std::vector<std::string>{"books.db"}, sync.exportDatabases());
    usbDatabaseSyncTestExec(flash + "books.db",
                            "INSERT INTO Files (name, parent_id, size, fontname) VALUES "
                            "('jonah.txt', 1, 7000, 'msyh'); INSERT INTO Books (encoding, "
                            "language, title, file_id) VALUES ('utf-8', 'en', 'Jonah', 3); "
                            "UPDATE Books SET title = 'The Book of Ruth' WHERE book_id = 1;");
    EXPECT_EQ(std::vector<std::string>{"books.db"}, sync.importChanged());
    EXPECT_TRUE(sync.refused().empty());
    EXPECT_EQ(usbDatabaseSyncTestRead(flash + "books.db"),
              usbDatabaseSyncTestRead(home + "books.db"));
}
