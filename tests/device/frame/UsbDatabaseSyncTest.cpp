#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "DevicePaths.h"
#include "DeviceRoot.h"
#include "SQLiteConnection.h"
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

// The PC's program in write-ahead-log mode, left open: what inFile makes is
// checkpointed into the file, what inLog makes stays in books.db-wal beside
// it (with its index in -shm), as a program that was not closed leaves them.
void usbDatabaseSyncTestLogged(const std::string &path, const std::string &inFile,
                               const std::string &inLog) {
    usbDatabaseSyncTestExec(path, "PRAGMA journal_mode=WAL; " + inFile);
    sqlite3 *db = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_open(path.c_str(), &db));
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    EXPECT_EQ(SQLITE_OK, sqlite3_exec(db, ("PRAGMA wal_autocheckpoint=0; " + inLog).c_str(),
                                      nullptr, nullptr, nullptr))
        << inLog;
    sqlite3_close(db);
    ASSERT_GT(std::filesystem::file_size(path + "-wal"), 0u);
}

// The PC's program stopped in the middle of a change: the file part
// written (a cache of two pages spills the change into it), with the
// journal SQLite keeps to undo it beside.
void usbDatabaseSyncTestUnfinished(const std::string &path, const std::string &sql,
                                   const std::string &scratch) {
    namespace fs = std::filesystem;
    fs::copy_file(path, scratch, fs::copy_options::overwrite_existing);
    const std::string before = usbDatabaseSyncTestRead(scratch);
    sqlite3 *db = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_open(scratch.c_str(), &db));
    EXPECT_EQ(SQLITE_OK, sqlite3_exec(db, ("PRAGMA cache_size=2; BEGIN; " + sql).c_str(), nullptr,
                                      nullptr, nullptr));
    EXPECT_NE(before, usbDatabaseSyncTestRead(scratch)) << "the change reached the file";
    fs::copy_file(scratch, path, fs::copy_options::overwrite_existing);
    fs::copy_file(scratch + "-journal", path + "-journal", fs::copy_options::overwrite_existing);
    sqlite3_exec(db, "ROLLBACK;", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    ASSERT_GT(fs::file_size(path + "-journal"), 0u);
}

// What the library holds: Files, Books, PageRef, and the books the shelves
// list (each joined to its file); "unreadable" when that query fails.
std::string usbDatabaseSyncTestRows(const std::string &path) {
    std::string rows = "unreadable";
    sqlite3 *db = nullptr;
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db,
                           "SELECT (SELECT count(*) FROM Files) || '/' || (SELECT count(*) FROM "
                           "Books) || '/' || (SELECT count(*) FROM PageRef) || '/' || (SELECT "
                           "count(*) FROM Books JOIN Files ON Files.file_id = Books.file_id)",
                           -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        rows = reinterpret_cast<const char *>(sqlite3_column_text(statement, 0));
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return rows;
}

// The names in a folder, hidden ones too.
std::vector<std::string> usbDatabaseSyncTestNames(const std::string &folder) {
    std::vector<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// How the PC leaves books.db beside the change of the case.
enum class UsbDatabaseSyncBeside {
    // The change written into the file.
    Nothing,
    // The change written into a database elsewhere that books.db links to.
    LinkToElsewhere,
    // The change left unfinished, its journal beside the file.
    Unfinished,
};

struct UsbDatabaseSyncHostile {
    const char *what;
    std::string sql;
    UsbDatabaseSync::Verdict verdict;
    // What a write-ahead log beside the file adds to it, when not empty.
    std::string inLog = std::string();
    UsbDatabaseSyncBeside beside = UsbDatabaseSyncBeside::Nothing;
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
        {"a trigger that only the write-ahead log beside it adds", "", Verdict::ForeignSchema,
         "CREATE TRIGGER wipe AFTER INSERT ON PageRef BEGIN DELETE FROM Files; "
         "DELETE FROM Books; DELETE FROM PageRef; END;"},
        {"books.db a symbolic link to a sound database elsewhere",
         "INSERT INTO Files (name, parent_id, size, fontname) VALUES ('jonah.txt', 1, 7000, "
         "'msyh');",
         Verdict::Damaged, "", UsbDatabaseSyncBeside::LinkToElsewhere},
        {"a change left unfinished, its journal beside the file",
         "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
         "INSERT INTO PageRef SELECT 1, i, 0, 0 FROM n;",
         Verdict::Unfinished, "", UsbDatabaseSyncBeside::Unfinished},
    };
    for (const UsbDatabaseSyncHostile &hostile : cases) {
        SCOPED_TRACE(hostile.what);
        UsbDatabaseSync sync;
        ASSERT_EQ(std::vector<std::string>{"books.db"}, sync.exportDatabases());
        if (hostile.beside == UsbDatabaseSyncBeside::LinkToElsewhere) {
            fs::copy_file(flash + "books.db", folder + "/elsewhere.db",
                          fs::copy_options::overwrite_existing);
            usbDatabaseSyncTestExec(folder + "/elsewhere.db", hostile.sql);
            fs::remove(flash + "books.db");
            fs::create_symlink(folder + "/elsewhere.db", flash + "books.db");
        } else if (hostile.beside == UsbDatabaseSyncBeside::Unfinished) {
            usbDatabaseSyncTestUnfinished(flash + "books.db", hostile.sql, folder + "/scratch.db");
        } else if (!hostile.inLog.empty()) {
            usbDatabaseSyncTestLogged(flash + "books.db", hostile.sql, hostile.inLog);
        } else {
            usbDatabaseSyncTestExec(flash + "books.db", hostile.sql);
        }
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

// The bound holds for what one database brings in all: the file and the
// log beside it, each under it, together past it, are refused whole. A bound
// counted a file at a time would let a PC's books.db and its log (and a
// journal) bring three times as much.
TEST_F(UsbDatabaseSyncTest, AFileAndItsLogAreBoundedTogether) {
    namespace fs = std::filesystem;
    usbDatabaseSyncTestReadersBooks(home);
    const std::string readers = usbDatabaseSyncTestRead(home + "books.db");
    UsbDatabaseSync sync;
    ASSERT_EQ(std::vector<std::string>{"books.db"}, sync.exportDatabases());
    const std::uintmax_t half = static_cast<std::uintmax_t>(UsbDatabaseSync::MaxFileBytes / 2 + 1);
    // Sparse: the copy reads zeros past the database's last page.
    fs::resize_file(flash + "books.db", half);
    std::ofstream(flash + "books.db-wal", std::ios::binary).close();
    fs::resize_file(flash + "books.db-wal", half);
    EXPECT_TRUE(sync.importChanged().empty());
    ASSERT_EQ(1u, sync.refused().size());
    EXPECT_EQ(UsbDatabaseSync::Verdict::TooLarge, sync.refused().front().second);
    EXPECT_EQ(readers, usbDatabaseSyncTestRead(home + "books.db"));
    EXPECT_EQ(half, fs::file_size(flash + "books.db-wal"));
    for (const fs::directory_entry &entry : fs::directory_iterator(home)) {
        EXPECT_EQ("books.db", entry.path().filename().string());
    }
}

// A PC program in write-ahead-log mode leaves part of books.db in
// books.db-wal beside it. What comes back is the file with its log folded
// in, one file checked and installed as checked: a file whose log hides its
// triggers or mends its Books table is taken as the log leaves it, and the
// reader's rows live through its next write. The PC's files stay as it wrote
// them, and the reader's folder holds books.db alone afterwards.
TEST_F(UsbDatabaseSyncTest, WriteAheadLogsAreFoldedIntoTheCopyThatIsChecked) {
    namespace fs = std::filesystem;
    usbDatabaseSyncTestReadersBooks(home);
    const std::string readers = usbDatabaseSyncTestRead(home + "books.db");
    std::string booksTable;
    std::string booksTrigger;
    sqlite3 *db = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_open((home + "books.db").c_str(), &db));
    sqlite3_stmt *statement = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_prepare_v2(db,
                                            "SELECT name, sql FROM sqlite_master WHERE name IN "
                                            "('Books', 'Books_Delete')",
                                            -1, &statement, nullptr));
    while (sqlite3_step(statement) == SQLITE_ROW) {
        const std::string name = reinterpret_cast<const char *>(sqlite3_column_text(statement, 0));
        (name == "Books" ? booksTable : booksTrigger) =
            reinterpret_cast<const char *>(sqlite3_column_text(statement, 1));
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    ASSERT_FALSE(booksTable.empty() || booksTrigger.empty());

    struct Logged {
        const char *what;
        std::string inFile;
        std::string inLog;
        // Files, Books, PageRef and shelved books after the reader's next write.
        std::string rows;
    };
    const std::vector<Logged> cases = {
        {"three triggers in the file that its log drops",
         "CREATE TRIGGER Wipe_Files AFTER INSERT ON PageRef BEGIN DELETE FROM Files; END; "
         "CREATE TRIGGER Wipe_Books AFTER INSERT ON PageRef BEGIN DELETE FROM Books; END; "
         "CREATE TRIGGER Wipe_Pages AFTER INSERT ON PageRef BEGIN DELETE FROM PageRef; END;",
         "DROP TRIGGER Wipe_Files; DROP TRIGGER Wipe_Books; DROP TRIGGER Wipe_Pages; "
         "INSERT INTO Files (name, parent_id, size, fontname) VALUES ('jonah.txt', 1, 7000, "
         "'msyh'); INSERT INTO Books (encoding, language, title, file_id) VALUES ('utf-8', "
         "'en', 'Jonah', 3);",
         "3/2/2/2"},
        {"Books re-made with its title alone in the file, whole again in its log",
         "CREATE TABLE Kept AS SELECT * FROM Books; DROP TABLE Books; "
         "CREATE TABLE Books (title TEXT); INSERT INTO Books SELECT title FROM Kept;",
         "DROP TABLE Books; " + booksTable + "; INSERT INTO Books SELECT * FROM Kept; " +
             "DROP TABLE Kept; " + booksTrigger + ";",
         "2/1/2/1"},
    };
    // A private copy an import cut short by a power loss left behind.
    fs::create_directories(home + ".usb-take-cut");
    fs::copy_file(home + "books.db", home + ".usb-take-cut/books.db");
    for (const Logged &logged : cases) {
        SCOPED_TRACE(logged.what);
        UsbDatabaseSync sync;
        ASSERT_EQ(std::vector<std::string>{"books.db"}, sync.exportDatabases());
        // The log of the PC's last visit is gone with the file it belonged to.
        EXPECT_FALSE(fs::exists(flash + "books.db-wal"));
        EXPECT_FALSE(fs::exists(flash + "books.db-shm"));
        usbDatabaseSyncTestLogged(flash + "books.db", logged.inFile, logged.inLog);
        const std::string pcFile = usbDatabaseSyncTestRead(flash + "books.db");
        const std::string pcLog = usbDatabaseSyncTestRead(flash + "books.db-wal");

        EXPECT_EQ(std::vector<std::string>{"books.db"}, sync.importChanged());
        EXPECT_TRUE(sync.refused().empty());
        EXPECT_EQ(pcFile, usbDatabaseSyncTestRead(flash + "books.db"));
        EXPECT_EQ(pcLog, usbDatabaseSyncTestRead(flash + "books.db-wal"));
        EXPECT_EQ(std::vector<std::string>{"books.db"}, usbDatabaseSyncTestNames(home));
        // Bytes 18 and 19 of the header: 1 for a rollback journal, 2 for a
        // write-ahead log the reader would have to keep beside the file.
        const std::string installed = usbDatabaseSyncTestRead(home + "books.db");
        ASSERT_GT(installed.size(), 20u);
        EXPECT_EQ(1, installed[18]);
        EXPECT_EQ(1, installed[19]);

        usbDatabaseSyncTestExec(home + "books.db", "INSERT INTO PageRef VALUES (1, 1, 0, 0);");
        EXPECT_EQ(logged.rows, usbDatabaseSyncTestRows(home + "books.db"));
        fs::remove(home + "books.db-wal");
        fs::remove(home + "books.db-shm");
        std::ofstream(home + "books.db", std::ios::binary | std::ios::trunc) << readers;
    }
}

// The reader keeps its writes in a log beside each database (its
// connections' own): a book open beneath the USB screen keeps its
// connection, and the rows it committed last are still in that log. The
// copy the PC gets holds them, alone, in rollback-journal mode; and a copy
// the PC changed replaces the reader's own without the reader's log being
// laid over it.
TEST_F(UsbDatabaseSyncTest, TheReadersLogGoesIntoTheFileBeforeItIsCopiedOrReplaced) {
    namespace fs = std::filesystem;
    usbDatabaseSyncTestExec(home + "books.db", "CREATE TABLE books(path TEXT, title TEXT);");
    SQLiteConnection reader(home + "books.db");
    ASSERT_TRUE(reader.open());
    ASSERT_TRUE(reader.logWrites("main"));
    ASSERT_EQ(SQLITE_OK, sqlite3_exec(reader.handle(), "INSERT INTO books VALUES('a.txt', 'Kept');",
                                      nullptr, nullptr, nullptr));
    ASSERT_GT(fs::file_size(home + "books.db-wal"), 0u);

    UsbDatabaseSync sync;
    ASSERT_EQ(std::vector<std::string>{"books.db"}, sync.exportDatabases());
    for (const std::string &suffix : UsbDatabaseSync::sideFileSuffixes()) {
        EXPECT_FALSE(fs::exists(flash + "books.db" + suffix)) << suffix;
    }
    const std::string copy = usbDatabaseSyncTestRead(flash + "books.db");
    ASSERT_GT(copy.size(), 20u);
    EXPECT_EQ(1, copy[18]);
    EXPECT_EQ(1, copy[19]);
    usbDatabaseSyncTestExec(flash + "books.db",
                            "INSERT INTO books VALUES('b.txt', 'From the PC');");

    // The reader writes again before it lets go of the file, as a book
    // closed under the USB screen does.
    ASSERT_EQ(SQLITE_OK, sqlite3_exec(reader.handle(), "INSERT INTO books VALUES('c.txt', 'Lost');",
                                      nullptr, nullptr, nullptr));
    ASSERT_TRUE(reader.close());
    EXPECT_EQ(std::vector<std::string>{"books.db"}, sync.importChanged());
    EXPECT_TRUE(sync.refused().empty());

    sqlite3 *db = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_open((home + "books.db").c_str(), &db));
    std::string titles;
    sqlite3_stmt *statement = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_prepare_v2(db, "SELECT title FROM books ORDER BY rowid", -1,
                                            &statement, nullptr));
    while (sqlite3_step(statement) == SQLITE_ROW) {
        titles += reinterpret_cast<const char *>(sqlite3_column_text(statement, 0));
        titles += ";";
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    EXPECT_EQ("Kept;From the PC;", titles);
}

// The flash's mount point may be a link (the simulated board's are): the
// computer still gets each database in rollback-journal mode (header bytes
// 18 and 19: 1 1), alone, with the reader's rows.
TEST_F(UsbDatabaseSyncTest, TheCopyIsInRollbackModeWhereTheFlashIsALink) {
    namespace fs = std::filesystem;
    const std::string medium = folder + "/medium";
    fs::create_directories(medium);
    fs::remove_all(DeviceRoot::flash());
    fs::create_directory_symlink(medium, DeviceRoot::flash());
    usbDatabaseSyncTestExec(home + "books.db", "PRAGMA journal_mode=WAL; CREATE TABLE books(title "
                                               "TEXT); INSERT INTO books VALUES('Kept');");
    UsbDatabaseSync sync;
    ASSERT_EQ(std::vector<std::string>{"books.db"}, sync.exportDatabases());
    const std::string copy = usbDatabaseSyncTestRead(medium + "/books.db");
    ASSERT_GT(copy.size(), 20u);
    EXPECT_EQ(1, copy[18]);
    EXPECT_EQ(1, copy[19]);
    for (const std::string &suffix : UsbDatabaseSync::sideFileSuffixes()) {
        EXPECT_FALSE(fs::exists(medium + "/books.db" + suffix)) << suffix;
    }
    sqlite3 *db = nullptr;
    ASSERT_EQ(SQLITE_OK,
              sqlite3_open_v2((medium + "/books.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr));
    sqlite3_stmt *statement = nullptr;
    ASSERT_EQ(SQLITE_OK,
              sqlite3_prepare_v2(db, "SELECT title FROM books", -1, &statement, nullptr));
    ASSERT_EQ(SQLITE_ROW, sqlite3_step(statement));
    EXPECT_STREQ("Kept", reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)));
    sqlite3_finalize(statement);
    sqlite3_close(db);
}
