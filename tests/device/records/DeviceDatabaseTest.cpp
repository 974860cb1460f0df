#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QProcess>

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "Authors.h"
#include "BackgroundThreads.h"
#include "BookAuthors.h"
#include "BookSeries.h"
#include "Books.h"
#include "CategoryDatabaseQueue.h"
#include "CoverDBHandle.h"
#include "DBExecutor.h"
#include "DeviceCommands.h"
#include "FileInfoManage.h"
#include "FileSystemFlush.h"
#include "Files.h"
#include "PageRef.h"
#include "RecordsTestRoot.h"
#include "SQLiteFlushes.h"
#include "Series.h"

namespace {

const QString deviceDbTestSchema = QStringLiteral(QUILLO_TEST_DATA "/records/books-schema.sql");
const QString deviceDbTestCovers =
    QStringLiteral(QUILLO_SOURCE_DIR) + QStringLiteral("/data") + QStringLiteral("/records/covers");

// The rows of a query as the sqlite3 command-line tool prints them:
// columns joined by "|", one row a line.
QString deviceDbTestSql(const QString &db, const QString &sql) {
    sqlite3 *handle = nullptr;
    QStringList rows;
    if (sqlite3_open_v2(db.toUtf8().constData(), &handle, SQLITE_OPEN_READWRITE, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(handle, sql.toUtf8().constData(), -1, &statement, nullptr) ==
            SQLITE_OK) {
            while (sqlite3_step(statement) == SQLITE_ROW) {
                QStringList columns;
                for (int i = 0; i < sqlite3_column_count(statement); ++i) {
                    const unsigned char *text = sqlite3_column_text(statement, i);
                    columns << (text != nullptr
                                    ? QString::fromUtf8(reinterpret_cast<const char *>(text))
                                    : QString());
                }
                rows << columns.join('|');
            }
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(handle);
    return rows.join('\n');
}

// Runs every statement of the SQL on the file; SQLite's result.
int deviceDbTestExec(const QString &db, const char *sql) {
    sqlite3 *handle = nullptr;
    int result = sqlite3_open(db.toUtf8().constData(), &handle);
    if (result == SQLITE_OK) {
        result = sqlite3_exec(handle, sql, nullptr, nullptr, nullptr);
    }
    sqlite3_close(handle);
    return result;
}

// The sqlite3 command-line tool's answer to the SQL.
QString deviceDbTestCli(const QString &db, const QString &sql) {
    QProcess cli;
    cli.start(QStringLiteral("sqlite3"), {db, sql});
    cli.waitForFinished(10000);
    return QString::fromUtf8(cli.readAllStandardOutput()).trimmed();
}

void deviceDbTestMakeBooks(const QString &db, bool withTags = true) {
    QString sql = QString::fromUtf8(RecordsTestRoot::read(deviceDbTestSchema));
    if (!withTags) {
        sql.replace(QStringLiteral("CREATE TABLE Tags"), QStringLiteral("CREATE TABLE NotTags"));
    }
    sqlite3 *handle = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_open(db.toUtf8().constData(), &handle));
    ASSERT_EQ(SQLITE_OK, sqlite3_exec(handle, sql.toUtf8().constData(), nullptr, nullptr, nullptr));
    sqlite3_close(handle);
}

QByteArray deviceDbTestBmp(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setPixel(1, 1, qRgb(0, 0, 0));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

template <class Row> const Row &deviceDbTestRow(const DBObjectList &rows, size_t i) {
    return static_cast<const Row &>(*rows.at(i));
}

class DeviceDatabaseTest : public testing::Test {
protected:
    void SetUp() override {
        recordsTestApplication();
        DBLastResult = 0;
        books = root.folivant("/books.db");
        deviceDbTestMakeBooks(books);
        QDir().mkpath(root.factoryCovers());
        QDir().mkpath(root.card("/quillocover"));
        for (const char *name :
             {"bookcover.db", "newspapercover.db", "financecover.db", "lifecover.db"}) {
            QFile::copy(deviceDbTestCovers + "/" + name, root.factoryCovers("/") + name);
            QFile::copy(deviceDbTestCovers + "/" + name, root.card("/quillocover/") + name);
        }
    }

    RecordsTestRoot root;
    QString books;
};

} // namespace

TEST_F(DeviceDatabaseTest, ExecutorBindsTextsAndReportsFailures) {
    DBExecutor executor(books.toStdString());
    ASSERT_TRUE(executor.open());
    EXPECT_TRUE(executor.open()); // a second open keeps the connection
    const std::string name = "O'Brien \"the\" name; DROP TABLE Authors; --";
    const int id = executor.insert(Authors(), 256, {name, name});
    EXPECT_GT(id, 0);
    EXPECT_EQ(0, DBLastResult);
    DBObjectList rows;
    ASSERT_EQ(1, executor.query(Authors(), rows, 258, {name}));
    EXPECT_EQ(id, deviceDbTestRow<Authors>(rows, 0).author_id);
    EXPECT_EQ(0, executor.query(Authors(), rows, 258, {std::string("O'Brien")}));

    // A failed INSERT answers -1, never the id of the row before it.
    EXPECT_EQ(-1, executor.insert(Authors(), 256, {name, name}));
    EXPECT_EQ(SQLITE_CONSTRAINT, DBLastResult & 0xFF);
    // Two folders of one name: the trigger refuses the second.
    EXPECT_GT(executor.insert(Files(), 256, {std::string("/card")}), 0);
    EXPECT_EQ(-1, executor.insert(Files(), 256, {std::string("/card")}));
    EXPECT_TRUE(executor.close());
    EXPECT_EQ(QString::fromStdString(name), deviceDbTestSql(books, "SELECT name FROM Authors;"));

    // A closed connection: nothing runs, the list is emptied, 21 recorded.
    rows.push_back(boost::shared_ptr<BaseDBObject>(new Authors));
    EXPECT_EQ(0, executor.query(Authors(), rows, 257));
    EXPECT_TRUE(rows.empty());
    EXPECT_EQ(SQLITE_MISUSE, DBLastResult);
    EXPECT_TRUE(executor.close());

    // A statement that does not prepare on this database.
    ASSERT_TRUE(executor.open());
    EXPECT_EQ(0, executor.query(Files(), rows, 258));
    EXPECT_EQ(SQLITE_ERROR, DBLastResult);
    EXPECT_EQ(0, executor.query(BookSeries(), rows, 257));
    EXPECT_EQ(0, DBLastResult);
    executor.close();
}

TEST_F(DeviceDatabaseTest, RowObjects) {
    Files fresh;
    EXPECT_EQ("Files :[oid = -1 , name = \"\", path = \"\", type = 2586, size = 0,isRead = "
              "0,isFavorite = 0,isDownload = 0 ] \n",
              fresh.describeRow());
    Series series;
    series.name = "it's";
    EXPECT_EQ("Series :[seriesid = -1 , name = \"it's\"] \n", series.describeRow());

    DBExecutor executor(books.toStdString());
    ASSERT_TRUE(executor.open());
    EXPECT_GT(executor.insert(series, -1), 0);
    DBObjectList rows;
    ASSERT_EQ(1, executor.query(Series(), rows, 258, {std::string("it's")}));
    const int folder = executor.insert(Files(), 256, {std::string("/a")});
    const int file = executor.insert(Files(), 257, {std::string("b.txt"), folder});
    EXPECT_EQ(1, executor.query(Files(), rows, 259, {std::string("/a")}));
    EXPECT_EQ(0, executor.query(Files(), rows, 259, {std::string("b.txt")}));
    EXPECT_EQ(1, executor.query(Files(), rows, 260, {std::string("b.txt"), folder}));
    EXPECT_EQ(file, deviceDbTestRow<Files>(rows, 0).file_id);
    const int book = executor.insert(Books(), 256, {std::string("Title"), file});
    EXPECT_EQ(1, executor.query(Books(), rows, 257));
    executor.close();
    EXPECT_EQ("Title", deviceDbTestRow<Books>(rows, 0).title); // texts outlive the statement
    EXPECT_EQ(book, deviceDbTestRow<Books>(rows, 0).book_id);
    EXPECT_EQ(
        QStringLiteral("| |"),
        deviceDbTestSql(books, "SELECT '|' || fontname || '|' FROM Files WHERE name = 'b.txt';"));
}

TEST_F(DeviceDatabaseTest, PageTablesRoundTrip) {
    CoverDBHandle covers;
    covers.writePageRefs(7, {"12,,7", "3,4,5", "x,1"}, books);
    EXPECT_EQ(QStringLiteral("7|12|0|7\n7|3|4|5\n7|0|1|0"),
              deviceDbTestSql(books, "SELECT book_id, segment, word, _char FROM PageRef;"));
    DBObjectList rows;
    EXPECT_EQ(3, covers.readPageRefs(rows, 7, books));
    EXPECT_EQ(4, deviceDbTestRow<PageRef>(rows, 1).word);
    EXPECT_EQ(0, covers.readPageRefs(rows, 8, books));
    EXPECT_EQ(0, covers.deletePageRefs(7, books));
    EXPECT_EQ(
        QString(),
        deviceDbTestSql(books, "SELECT count(*) FROM PageRef WHERE book_id = 7;").remove('0'));
    // Nothing at all for a negative book or an empty list.
    DBLastResult = 14;
    covers.writePageRefs(-1, {"1,2,3"}, books);
    covers.writePageRefs(7, {}, books);
    EXPECT_EQ(14, DBLastResult);
    EXPECT_EQ(QStringLiteral("0"), deviceDbTestSql(books, "SELECT count(*) FROM PageRef;"));
}

TEST_F(DeviceDatabaseTest, CoversStoreTheirBytes) {
    const QString db = root.card("/quillocover/bookcover.db");
    QByteArray picture = deviceDbTestBmp(6, 4);
    CoverDBHandle covers;
    EXPECT_EQ(0, covers.findBookCover(3, db));
    covers.insertBookCover(3, picture.size(), picture, db);
    EXPECT_EQ(1, covers.findBookCover(3, db));
    EXPECT_EQ(QString::fromLatin1(picture.toHex().toUpper()),
              deviceDbTestCli(db, "SELECT hex(image_data) FROM BookCover WHERE book_id = 3;"));
    QPixmap pixmap;
    covers.readBookCoverImage(3, pixmap, db);
    EXPECT_EQ(QSize(6, 4), pixmap.size());
    QPixmap untouched;
    covers.readBookCoverImage(4, untouched, db);
    EXPECT_TRUE(untouched.isNull());
    // A cover larger than the device decodes (a package's own, or one an
    // older reader stored) is not shown: its stored size is read first.
    QByteArray large = deviceDbTestBmp(2500, 2000);
    covers.insertBookCover(6, large.size(), large, db);
    ASSERT_EQ(1, covers.findBookCover(6, db));
    QPixmap refused;
    covers.readBookCoverImage(6, refused, db);
    EXPECT_TRUE(refused.isNull());

    // A stored size beyond the cell reads nothing.
    deviceDbTestSql(db, "UPDATE BookCover SET image_size = 100000;");
    EXPECT_TRUE(covers.readBookCoverBytes(3, db).isEmpty());
    // A size beyond the bytes given stores nothing.
    covers.insertBookCover(5, picture.size() + 1, picture, db);
    EXPECT_EQ(0, covers.findBookCover(5, db));
}

TEST_F(DeviceDatabaseTest, OnlyADamagedOrMissingCoverDatabaseIsRestoredAlone) {
    const QString folder = root.card("/quillocover/");
    QByteArray picture = deviceDbTestBmp(2, 2);
    CoverDBHandle covers;
    covers.insertBookCover(1, picture.size(), picture, folder + "lifecover.db");
    RecordsTestRoot::write(folder + "bookcover.db", QByteArray(4096, 'g'));
    RecordsTestRoot::write(folder + "notes.txt", "mine");

    // An error on the books database restores nothing, later calls neither.
    RecordsTestRoot::write(books, QByteArray(4096, 'g'));
    DBObjectList rows;
    EXPECT_EQ(0, covers.readPageRefs(rows, 1, books));
    EXPECT_NE(0, DBLastResult);
    EXPECT_EQ(1, covers.findBookCover(1, folder + "lifecover.db"));
    EXPECT_EQ(QByteArray(4096, 'g'), RecordsTestRoot::read(folder + "bookcover.db"));
    EXPECT_EQ(QByteArray(4096, 'g'), RecordsTestRoot::read(books));

    // The garbage cover database is replaced by its factory copy, alone.
    QPixmap pixmap;
    covers.readBookCoverImage(1, pixmap, folder + "bookcover.db");
    EXPECT_EQ(RecordsTestRoot::read(root.factoryCovers("/bookcover.db")),
              RecordsTestRoot::read(folder + "bookcover.db"));
    EXPECT_EQ(QByteArray("mine"), RecordsTestRoot::read(folder + "notes.txt"));
    EXPECT_EQ(1, covers.findBookCover(1, folder + "lifecover.db"));

    // A missing one comes back; opening never makes an empty file.
    QFile::remove(folder + "financecover.db");
    EXPECT_EQ(0, covers.findBookCover(1, folder + "financecover.db"));
    EXPECT_EQ(QStringLiteral("BookCover"), deviceDbTestCli(folder + "financecover.db", ".tables"));
    EXPECT_EQ(0, covers.findBookCover(1, root.card("/quillocover/other.db")));
    EXPECT_FALSE(QFile::exists(root.card("/quillocover/other.db")));
}

TEST_F(DeviceDatabaseTest, RegistrationIsOneTransaction) {
    const QString db = root.folivant("/newspaper.db");
    deviceDbTestMakeBooks(db);
    FileInfoManage manage;
    const QString card = root.card();
    manage.registerBooksInCategoryDatabase(card + "/news/day1.vqk", {"Ann O'Neil", "Bo"},
                                           "day1.vqk", "Daily", db);
    manage.registerBooksInCategoryDatabase(card + "/news/day2.vqk", {"Bo"}, "day2.vqk", "Daily",
                                           db);
    manage.registerBooksInCategoryDatabase(card + "/other/day1.vqk", {}, "day1.vqk", "Weekly", db);
    const QString dump = deviceDbTestCli(db, ".dump");
    manage.registerBooksInCategoryDatabase(card + "/news/day1.vqk", {"New"}, "again", "Other", db);
    EXPECT_EQ(dump, deviceDbTestCli(db, ".dump"));
    EXPECT_EQ(QStringLiteral("2"),
              deviceDbTestSql(db, "SELECT count(*) FROM Files WHERE parent_id IS NULL;"));
    EXPECT_EQ(
        QStringLiteral("Ann O'Neil|0\nBo|1\nBo|0"),
        deviceDbTestSql(
            db,
            "SELECT a.name, ba.author_index FROM BookAuthor ba JOIN Authors a USING (author_id) "
            "ORDER BY ba.book_id, ba.author_index;"));

    // The library lists equal the joins.
    DBObjectList rows;
    EXPECT_EQ(2, manage.readAllSeries(rows, db));
    EXPECT_EQ(2, manage.readAllAuthors(rows, db));
    const int bo = deviceDbTestRow<Authors>(rows, 1).author_id;
    ASSERT_EQ(2, manage.readBooksOfAuthor(rows, bo, db));
    QStringList listed;
    for (size_t i = 0; i < rows.size(); ++i) {
        listed << QString::fromStdString(deviceDbTestRow<Files>(rows, i).path + "|" +
                                         deviceDbTestRow<Files>(rows, i).name);
    }
    EXPECT_EQ(deviceDbTestSql(
                  db, QStringLiteral(
                          "SELECT p.name, f.name FROM BookAuthor ba JOIN Books b USING (book_id) "
                          "JOIN Files f ON f.file_id = b.file_id JOIN Files p ON p.file_id = "
                          "f.parent_id WHERE ba.author_id = %1;")
                          .arg(bo)),
              listed.join('\n'));
    EXPECT_EQ(2, manage.readBooksOfSeries(rows, 1, db));
    EXPECT_EQ(0, manage.readBooksOfSeries(rows, 99, db));
    EXPECT_TRUE(rows.empty());

    // A registration that fails half-way (no series table) leaves nothing.
    const QString broken = root.folivant("/life.db");
    deviceDbTestMakeBooks(broken, false);
    const QString before = deviceDbTestCli(broken, ".dump");
    manage.registerBooksInCategoryDatabase(card + "/l/x.vqs", {"A"}, "x", "Life", broken);
    EXPECT_EQ(before, deviceDbTestCli(broken, ".dump"));
    EXPECT_EQ(0, manage.readAllSeries(rows, broken));

    // A missing database is made only through the schema hook.
    const QString finance = root.folivant("/finance.db");
    manage.registerBooksInCategoryDatabase(card + "/f/x.vqc", {"A"}, "x", "Money", finance);
    EXPECT_FALSE(QFile::exists(finance));
    FileInfoManage::hooks.createSchema = [](const QString &path) {
        deviceDbTestMakeBooks(path);
        return true;
    };
    manage.registerBooksInCategoryDatabase(card + "/f/x.vqc", {"A"}, "x", "Money", finance);
    FileInfoManage::hooks.createSchema = nullptr;
    EXPECT_EQ(QStringLiteral("Money"), deviceDbTestSql(finance, "SELECT name FROM Tags;"));
    EXPECT_EQ(finance, FileInfoManage::categoryDatabaseFor(card + "/f/X.VQC"));
    EXPECT_EQ(QString(), FileInfoManage::categoryDatabaseFor(card + "/f/x.txt"));
}

namespace {

class DeviceDbTestStorage : public DeviceCommands {
public:
    DeviceDbTestStorage() { DeviceCommands::setInstance(this); }
    ~DeviceDbTestStorage() override {
        FileSystemFlush::waitIdle(10000);
        DeviceCommands::setInstance(nullptr);
    }
    int run(const std::string &, const std::vector<std::string> &) override { return 0; }
    // Called on the flusher's thread.
    void syncFileSystems() override { ++syncs; }
    bool installCopy(const std::string &source, const std::string &target) override {
        return copyAtomically(source, target);
    }
    std::atomic<int> syncs{0};
};

} // namespace

// A category database is written through its log, as the program's schema
// maker leaves it: readied while a package unpacks (its log started), the
// registration of the package's close and the look-ups after it fold
// nothing into the file (the fold is what flushes), the rows are read back
// from the log by every later connection, and the storage's flush is asked
// for beside the caller. Without the fold each close flushed the log and
// the file on the GUI thread.
TEST_F(DeviceDatabaseTest, CategoryDatabaseKeepsItsLogAcrossCloses) {
    DeviceDbTestStorage storage;
    const QString db = root.folivant("/newspaper.db");
    FileInfoManage::hooks.createSchema = [](const QString &path) {
        deviceDbTestMakeBooks(path);
        return deviceDbTestSql(path, "PRAGMA journal_mode=WAL;") == QStringLiteral("wal");
    };
    ASSERT_TRUE(FileInfoManage::prepareCategoryDatabase(db));
    FileInfoManage::hooks.createSchema = nullptr;
    const QString log = db + QStringLiteral("-wal");
    ASSERT_GT(QFileInfo(log).size(), 0);
    const QByteArray file = RecordsTestRoot::read(db);
    const qint64 started = QFileInfo(log).size();
    // Readied again (a second package), nothing is written.
    ASSERT_TRUE(FileInfoManage::prepareCategoryDatabase(db));
    EXPECT_EQ(started, QFileInfo(log).size());

    FileInfoManage manage;
    const QString card = root.card();
    manage.registerBooksInCategoryDatabase(card + "/news/day1.vqk", {"Ann"}, "day1.vqk", "Daily",
                                           db);
    manage.registerBooksInCategoryDatabase(card + "/news/day2.vqk", {"Bo"}, "day2.vqk", "Weekly",
                                           db);
    DBObjectList rows;
    EXPECT_EQ(2, manage.readAllSeries(rows, db));
    EXPECT_EQ(2, manage.readAllAuthors(rows, db));
    EXPECT_EQ(file, RecordsTestRoot::read(db));
    EXPECT_GT(QFileInfo(log).size(), started);
    ASSERT_TRUE(FileSystemFlush::waitIdle(10000));
    EXPECT_GE(storage.syncs.load(), 1);
    // Another program's connection (the sqlite3 tool) reads the log too.
    EXPECT_EQ(QStringLiteral("Daily\nWeekly"),
              deviceDbTestCli(db, "SELECT name FROM Tags ORDER BY name;"));
}

// Each commit of a category database only appends to its log: the
// registrations of a day's closes and the look-ups of its lists ask the
// storage for no flush of the log or the file (on the flash each is a
// write a reader pays for in time and battery); they are durable with the
// storage's own flush, asked for beside them.
TEST_F(DeviceDatabaseTest, CategoryDatabaseCommitsFlushNothing) {
    DeviceDbTestStorage storage;
    const QString db = root.folivant("/finance.db");
    FileInfoManage::hooks.createSchema = [](const QString &path) {
        deviceDbTestMakeBooks(path);
        return deviceDbTestSql(path, "PRAGMA journal_mode=WAL;") == QStringLiteral("wal");
    };
    ASSERT_TRUE(FileInfoManage::prepareCategoryDatabase(db));
    FileInfoManage::hooks.createSchema = nullptr;

    SQLiteFlushes flushes;
    FileInfoManage manage;
    const QString card = root.card();
    for (int i = 0; i < 6; ++i) {
        const QString name = QStringLiteral("day%1.vqc").arg(i);
        manage.registerBooksInCategoryDatabase(card + "/money/" + name, {"Ann", "Bo"}, name,
                                               i % 2 == 0 ? "Daily" : "Weekly", db);
    }
    DBObjectList rows;
    EXPECT_EQ(2, manage.readAllSeries(rows, db));
    EXPECT_EQ(2, manage.readAllAuthors(rows, db));
    EXPECT_EQ(0, flushes.count("finance.db-wal", true) + flushes.count("finance.db-wal", false));
    EXPECT_EQ(0, flushes.count("finance.db", true) + flushes.count("finance.db", false));
    EXPECT_EQ(QStringLiteral("6|12"), deviceDbTestCli(db, "SELECT (SELECT count(*) FROM Books), "
                                                          "(SELECT count(*) FROM BookAuthor);"));
}

// A package's opening readies its category database and its closing
// registers it on the category databases' own thread: both return while
// the making (held here, as a busy storage holds it) has not ended, and the
// registration lands after it, in order.
TEST_F(DeviceDatabaseTest, CategoryDatabaseWorkWaitsForNothingOnTheCaller) {
    const QString db = root.folivant("/life.db");
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    FileInfoManage::hooks.createSchema = [released](const QString &path) {
        released.wait();
        deviceDbTestMakeBooks(path);
        return deviceDbTestSql(path, "PRAGMA journal_mode=WAL;") == QStringLiteral("wal");
    };
    FileInfoManage::prepareCategoryDatabaseLater(db);
    FileInfoManage::registerBooksLater(root.card("/life/x.vqs"), {"Ann"}, "x.vqs", "Life", db);
    EXPECT_FALSE(CategoryDatabaseQueue::waitIdle(50));
    EXPECT_FALSE(QFile::exists(db));
    release.set_value();
    ASSERT_TRUE(CategoryDatabaseQueue::waitIdle(10000));
    FileInfoManage::hooks.createSchema = nullptr;
    DBObjectList rows;
    EXPECT_EQ(1, FileInfoManage().readAllAuthors(rows, db));
    EXPECT_EQ(QStringLiteral("Life"), deviceDbTestCli(db, "SELECT name FROM Tags;"));
}

// A cover database is the card's (or the flash's, which a computer had):
// the triggers it holds never run in the device's connection, so the cover
// is stored beside the one already there, none is deleted and no table of
// theirs is written.
TEST_F(DeviceDatabaseTest, ACoverDatabasesOwnTriggersDoNotRun) {
    const QString db = root.card("/quillocover/bookcover.db");
    QByteArray picture = deviceDbTestBmp(3, 3);
    CoverDBHandle covers;
    covers.insertBookCover(1, picture.size(), picture, db);
    ASSERT_EQ(SQLITE_OK, deviceDbTestExec(db, R"(
        CREATE TABLE Planted (what TEXT);
        CREATE TABLE Many (x INTEGER);
        WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 200)
        INSERT INTO Many SELECT x FROM c;
        CREATE TRIGGER Wipe BEFORE INSERT ON BookCover BEGIN
            DELETE FROM BookCover; INSERT INTO Planted VALUES ('wiped');
        END;
        CREATE TRIGGER Count AFTER INSERT ON BookCover BEGIN
            INSERT INTO Planted SELECT count(*) FROM Many a, Many b, Many c;
        END;)"));
    covers.insertBookCover(2, picture.size(), picture, db);
    EXPECT_EQ(1, covers.findBookCover(1, db));
    EXPECT_EQ(1, covers.findBookCover(2, db));
    QPixmap pixmap;
    covers.readBookCoverImage(2, pixmap, db);
    EXPECT_EQ(QSize(3, 3), pixmap.size());
    EXPECT_EQ(QStringLiteral("0"), deviceDbTestCli(db, "SELECT count(*) FROM Planted;"));
}

// A look-up in a cover database runs nothing but its own statement, within
// a budget of steps: a view in the place of the covers' table is not read,
// and a table too long to scan within the budget gives no cover (the
// shelf shows none and goes on). A sound table of many covers still
// answers.
TEST_F(DeviceDatabaseTest, ACoverLookUpRunsNoViewAndKeepsToItsBudget) {
    struct Case {
        const char *name;
        const char *sql;
        int found;
    };
    const Case cases[] = {
        {"a view counting past three million rows",
         "DROP TABLE BookCover; CREATE VIEW BookCover AS WITH RECURSIVE c(x) AS (SELECT 1 UNION "
         "ALL SELECT x + 1 FROM c WHERE x < 3000000) SELECT x AS image_id, 7 - (x < 3000000) AS "
         "book_id, 1 AS image_size, x'42' AS image_data FROM c;",
         0},
        {"a table of a million and a half rows, the cover last",
         "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 1500000) "
         "INSERT INTO BookCover (book_id) SELECT 6 + (x = 1500000) FROM c;",
         0},
        {"a table of fifty thousand covers",
         "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 50000) "
         "INSERT INTO BookCover (book_id) SELECT 6 + (x = 50000) FROM c;",
         1},
    };
    const QString db = root.card("/quillocover/bookcover.db");
    const QByteArray factory = RecordsTestRoot::read(root.factoryCovers("/bookcover.db"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RecordsTestRoot::write(db, factory);
        ASSERT_EQ(SQLITE_OK, deviceDbTestExec(db, c.sql));
        DBLastResult = 0;
        CoverDBHandle covers;
        EXPECT_EQ(c.found, covers.findBookCover(7, db));
        QPixmap pixmap;
        covers.readBookCoverImage(7, pixmap, db);
        EXPECT_TRUE(pixmap.isNull());
        // Nothing was restored over it: the file is the card's own still.
        EXPECT_NE(factory, RecordsTestRoot::read(db));
    }
}

// Finished with the program's threads (power off, restart, a signal), the
// category databases' queue has written all it was handed, the
// registration of a package's close too, which waited behind a making the
// storage held up; work handed over afterwards still runs.
TEST_F(DeviceDatabaseTest, FinishedThreadsHaveWrittenTheCategoryWork) {
    const QString db = root.folivant("/newspaper.db");
    FileInfoManage::hooks.createSchema = [](const QString &path) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        deviceDbTestMakeBooks(path);
        return deviceDbTestSql(path, "PRAGMA journal_mode=WAL;") == QStringLiteral("wal");
    };
    FileInfoManage::prepareCategoryDatabaseLater(db);
    FileInfoManage::registerBooksLater(root.card("/news/a.vqk"), {"Ann"}, "a.vqk", "Daily", db);
    BackgroundThreads::finishAll();
    FileInfoManage::hooks.createSchema = nullptr;
    const QString books = QStringLiteral(
        "SELECT f.name, a.name, t.name FROM Books AS b JOIN Files AS f ON f.file_id = b.file_id "
        "JOIN BookAuthor AS ba ON ba.book_id = b.book_id JOIN Authors AS a ON a.author_id = "
        "ba.author_id JOIN BookTag AS bt ON bt.book_id = b.book_id JOIN Tags AS t ON t.tag_id = "
        "bt.tag_id ORDER BY f.name;");
    EXPECT_EQ(QStringLiteral("a.vqk|Ann|Daily"), deviceDbTestCli(db, books));

    FileInfoManage::registerBooksLater(root.card("/news/b.vqk"), {"Bo"}, "b.vqk", "Daily", db);
    ASSERT_TRUE(CategoryDatabaseQueue::waitIdle(10000));
    EXPECT_EQ(QStringLiteral("a.vqk|Ann|Daily\nb.vqk|Bo|Daily"), deviceDbTestCli(db, books));
}
