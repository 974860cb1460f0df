/*
 * Checks how a package's cover file is read and what closing a package window leaves behind: one
 * registration in the book database, emptied store folders and untouched files next to them. The
 * fixture moves the device root and the page folder into a temporary directory and puts the shared
 * globals back afterwards. Input is prepared and results are read with the iconv and sqlite3
 * programs. Close() leaves the registration to run in the background, so the rows may be read
 * after CategoryDatabaseQueue::waitIdle and not before.
 */
#include "BackgroundThreads.h"
#include "CategoryDatabaseQueue.h"
#include "CoverFileInfo.h"
#include "DevicePaths.h"
#include "DeviceRoot.h"
#include "JButton.h"
#include "MainTimer.h"
#include "ScreenStatus.h"
#include "StorePackageGlobals.h"
#include "StorePageGlobals.h"
#include "StoreTestServer.h"
#include "Template.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>

namespace {

QByteArray templateCloseRun(const QString &program, const QStringList &arguments,
                            const QByteArray &input = {}) {
    QProcess process;
    process.start(program, arguments);
    process.write(input);
    // The end of input is what makes iconv and sqlite3 finish; with the channel open they would
    // wait for more until the 5 seconds ran out.
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished(5000));
    return process.readAllStandardOutput();
}

void templateCloseWrite(const QString &path, const QByteArray &bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // A failed assertion leaves this helper alone: the calling test is marked failed but runs on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class TemplateCloseTest : public ::testing::Test {
protected:
    void SetUp() override {
        storeTestApplication();
        savedRoot = DeviceRoot::root();
        savedFolder = StorePageFolder;
        savedOnline = StoreOnlineFlag;
        DeviceRoot::setRoot(dir.path().toStdString());
        // The trailing slash belongs to the value, since file names are appended to it directly.
        StorePageFolder = dir.path() + QStringLiteral("/store/vq_book/");
        clearScreenStatus();
    }
    void TearDown() override {
        // The flushes and registrations the test asked for end in its root.
        BackgroundThreads::finishAll();
        DeviceRoot::setRoot(savedRoot);
        StorePageFolder = savedFolder;
        StoreOnlineFlag = savedOnline;
        CurrentPackagePath.clear();
        clearScreenStatus();
        g_packageJsonEmpty = 0;
    }

    QTemporaryDir dir;
    std::string savedRoot;
    QString savedFolder;
    int savedOnline = 0;
};

} // namespace

// The cases fix the format. "&" parts the authors and an empty one between two signs is kept, so
// "X&&Y" gives X, an empty name and Y. An empty or absent value becomes UNKNOWN, and of repeated
// keys the last counts. "typeauthor=X" is read as an author and leaves the type unknown.
TEST_F(TemplateCloseTest, ReadsTheCoverFileAsIconvConvertsIt) {
    const struct {
        const char *lines;
        const char *authors;
        const char *type;
    } cases[] = {
        {"author=X&Y&Z\ntype=Finance\n", "X|Y|Z", "Finance"},
        {"author=X&&Y\r\n", "X||Y", "UNKNOWN"},
        {"author=\ntype=\n", "UNKNOWN", "UNKNOWN"},
        {"typeauthor=X\n", "X", "UNKNOWN"},
        {"author=A\nauthor=B\ntype=T1\ntype=T2\n", "B", "T2"},
        {"author=\xe5\xbc\xa0\xe4\xb8\x89&\xe6\x9d\x8e\xe5\x9b\x9b\ntype="
         "\xe8\xb4\xa2\xe7\xbb\x8f\n",
         "\xe5\xbc\xa0\xe4\xb8\x89|\xe6\x9d\x8e\xe5\x9b\x9b", "\xe8\xb4\xa2\xe7\xbb\x8f"},
    };
    CurrentPackagePath = dir.path() + QStringLiteral("/card/news/day1.vqk");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.lines);
        // The file is GB2312, as Debian's iconv writes it.
        const QByteArray gb = templateCloseRun(QStringLiteral("iconv"),
                                               {QStringLiteral("-f"), QStringLiteral("UTF-8"),
                                                QStringLiteral("-t"), QStringLiteral("GB2312")},
                                               QByteArray(c.lines));
        templateCloseWrite(StorePageFolder + QStringLiteral("cover_file.json"), gb);
        QStringList authors;
        QString type, fileName, folder;
        EXPECT_EQ(readCoverFileInfo(authors, type, fileName, folder), 0);
        EXPECT_EQ(authors.join(QLatin1Char('|')), QString::fromUtf8(c.authors));
        EXPECT_EQ(type, QString::fromUtf8(c.type));
        // Name and folder come from CurrentPackagePath; the package itself is not created in this
        // test, so the path alone has to do.
        EXPECT_EQ(fileName, QStringLiteral("day1.vqk"));
        EXPECT_EQ(folder, dir.path() + QStringLiteral("/card/news"));
    }
    QFile::remove(StorePageFolder + QStringLiteral("cover_file.json"));
    QStringList authors;
    QString type, fileName, folder;
    // Without the file the call returns -1, but the author list still holds UNKNOWN.
    EXPECT_EQ(readCoverFileInfo(authors, type, fileName, folder), -1);
    EXPECT_EQ(authors, QStringList{QStringLiteral("UNKNOWN")});
}

TEST_F(TemplateCloseTest, ClosingAPackageRegistersItOnceAndEmptiesOnlyTheStoreFolders) {
    const QString database = QString::fromStdString(DevicePaths::booksDatabaseFolder()) +
                             QStringLiteral("/newspaper.db");
    QDir().mkpath(QFileInfo(database).path());
    QFile schema(QStringLiteral(QUILLO_TEST_DATA "/records/books-schema.sql"));
    ASSERT_TRUE(schema.open(QIODevice::ReadOnly));
    templateCloseRun(QStringLiteral("sqlite3"), {database}, schema.readAll());
    ASSERT_TRUE(QFile::exists(database));

    const QString outside = dir.path() + QStringLiteral("/outside");
    templateCloseWrite(outside + QStringLiteral("/precious.txt"), "keep");
    const QString beside = dir.path() + QStringLiteral("/store/keep.txt");
    templateCloseWrite(beside, "keep");
    // The quotes in O'Neil and in the type would end an SQL literal if the values were pasted into
    // a statement; the query at the end expects both unchanged.
    const QByteArray gb = templateCloseRun(
        QStringLiteral("iconv"),
        {QStringLiteral("-f"), QStringLiteral("UTF-8"), QStringLiteral("-t"),
         QStringLiteral("GB2312")},
        QByteArray(
            "author=Ann O'Neil&\xe5\xbc\xa0\xe4\xb8\x89\ntype=Daily'); DROP TABLE Books;--\n"));
    const QString package = dir.path() + QStringLiteral("/card/news/day1.VQK");
    templateCloseWrite(package, "package");

    StoreOnlineFlag = 0;
    // The second round closes the same package again and must add no rows. Closing empties the
    // folders, so each round lays its files out anew.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        templateCloseWrite(StorePageFolder + QStringLiteral("cover_file.json"), gb);
        templateCloseWrite(StorePageFolder + QStringLiteral("pics/a.png"), "png");
        templateCloseWrite(dir.path() + QStringLiteral("/store/vq_book0/old.json"), "{}");
        ASSERT_TRUE(QFile::link(outside, StorePageFolder + QStringLiteral("link")));
        CurrentPackagePath = package;
        // The shelf, then the store the package opener pushed.
        pushScreenStatus(6);
        pushScreenStatus(6);
        g_curJsonLinkString = QStringLiteral("cur");
        Template window;
        auto *item = new JButton(&window);
        QPointer<JButton> watched = item;
        window.itemWidgets[0] = item;
        window.widgetCount = 1;
        window.Close();
        // The button is gone by the time Close() returns, while widgetCount keeps its value: the
        // count does not tell whether the slots still hold live widgets.
        EXPECT_TRUE(watched.isNull());
        EXPECT_EQ(window.widgetCount, 1);
        EXPECT_EQ(SlotpressBusy, 0);
        EXPECT_EQ(SystemCurStatusFlag, 6);
        EXPECT_TRUE(CurrentPackagePath.isEmpty());
        EXPECT_TRUE(g_curJsonLinkString.isEmpty());
        // Hidden and System make dot files and broken links count as well. The link to outside has
        // to go too, while precious.txt behind it stays.
        EXPECT_TRUE(
            QDir(StorePageFolder)
                .isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System));
        EXPECT_FALSE(QFile::exists(dir.path() + QStringLiteral("/store/vq_book0/old.json")));
        EXPECT_TRUE(QFile::exists(beside));
        EXPECT_TRUE(QFile::exists(outside + QStringLiteral("/precious.txt")));
        popScreenStatus();
    }
    // The registration runs beside the reader.
    ASSERT_TRUE(CategoryDatabaseQueue::waitIdle(10000));
    // Files is not joined to the other tables, so a second file row with a parent would repeat
    // every line. Two lines thus mean one such file and one tagged book with two authors, in the
    // order of the cover file.
    const QByteArray rows = templateCloseRun(
        QStringLiteral("sqlite3"),
        {database,
         QStringLiteral(
             "SELECT f.name, b.title, a.name, t.name FROM Files f, Books b, BookAuthor ba, "
             "Authors a, BookTag bt, Tags t WHERE ba.book_id = b.book_id AND a.author_id = "
             "ba.author_id AND bt.book_id = b.book_id AND t.tag_id = bt.tag_id AND f.parent_id "
             "IS NOT NULL ORDER BY ba.author_index;")});
    EXPECT_EQ(QString::fromUtf8(rows),
              QString::fromUtf8(
                  "day1.VQK|day1.VQK|Ann O'Neil|Daily'); DROP TABLE Books;--\n"
                  "day1.VQK|day1.VQK|\xe5\xbc\xa0\xe4\xb8\x89|Daily'); DROP TABLE Books;--\n"));
}
