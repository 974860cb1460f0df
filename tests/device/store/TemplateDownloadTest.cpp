/*
 * Drives the store window's downloads, batches, log-in and search slots and link buttons against a
 * local HTTP server, and checks the messages, files and globals they leave. A test fills the
 * served folder, sets the server's next answer through its control path and writes the page file;
 * building a Template loads that page and starts its download, which goes on while the helpers
 * turn the event loop. A download that ends or is refused brings the previous page set back from
 * the backup folder, so the tests compare the two trees. Much of the state is program-wide and has
 * to be set before each window.
 */
#include "BackgroundThreads.h"
#include "DeviceRoot.h"
#include "HttpWindow.h"
#include "JButton.h"
#include "MainTimer.h"
#include "Md5Context.h"
#include "RecordPaths.h"
#include "SimulatedBoard.h"
#include "Storage.h"
#include "StoreDownloadTestSupport.h"
#include "StorePackageGlobals.h"
#include "StorePageGlobals.h"
#include "StoreRequest.h"
#include "StoreTestServer.h"
#include "SystemStatusInfo.h"
#include "Template.h"
#include "TemplateTestFixture.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QMetaObject>
#include <QTemporaryDir>

#include <memory>

#include <unistd.h>

namespace {

// Every file below a folder, relative, with its bytes in hex; the
// ".actual" file the page loader writes beside a page it loads aside.
QStringList templateDownloadTestTree(const QString &root) {
    QStringList tree;
    // Hidden and System let dot files and broken links show up as well, so leftovers of these
    // kinds make a comparison fail.
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.endsWith(QLatin1String(".actual")))
            continue;
        // Cutting off the root makes the lists of two folders comparable. Both roots must end in a
        // slash alike, or the names in one list get a leading one. A file prev.json holding just
        // "{" gives "prev.json 7b".
        tree << path.mid(root.size()) + QLatin1Char(' ') +
                    QString::fromLatin1(StoreDownloadTestSupport::read(path).toHex());
    }
    // QDirIterator promises no order; unsorted, two equal trees could compare unequal.
    tree.sort();
    return tree;
}

// Files whose names end in ".temp" anywhere below a folder.
QStringList templateDownloadTestTemps(const QString &root) {
    QStringList temps;
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.endsWith(QLatin1String(".temp")))
            temps << path;
    }
    return temps;
}

// A download item of a page, as the store serves it.
struct TemplateDownloadTestItem {
    QString fileName;
    QString address;
    QString size;
    QString md5;
    // The default lets a case leave the save type out; downloadPage then omits the key altogether.
    QString saveType = {};
};

// Gives each test its own device root, a previous page to go back to and a storage whose free
// space can be set. previousRoot and savedFolder keep what TearDown has to put back.
class TemplateDownloadTest : public StoreDownloadTestSupport::ServedSuite<TemplateTestFixture> {
protected:
    void SetUp() override {
        TemplateTestFixture::SetUp();
        // StoreTestServer tries 3000 times with 10 ms between, about 30 seconds, to read the port
        // and leaves it 0 when none came; no test could reach the server then.
        ASSERT_NE(store->port, 0);
        store->control(QStringLiteral("/_reset"));
        previousRoot = StoreDownloadTestSupport::useDeviceRoot(root.path());
        savedFolder = StorePageFolder;
        StorePageFolder = root.path() + QStringLiteral("/root/flash/vq_book/");
        QDir().mkpath(StorePageFolder);
        // The page the download was chosen from, saved by the fetcher.
        StoreDownloadTestSupport::put(
            HttpWindow::backupFolder() + QStringLiteral("prev.json"),
            "{\"001typelist\":\"text\",\"001#w#\":\"100\",\"001#h#\":\"20\","
            "\"001content\":\"previous\"}");
        // The last part of this link, prev, is also the name of the page saved as prev.json above.
        // The current link differs from it at the start, so a test can see that going back makes
        // the two equal.
        g_prevJsonLinkString = store->url(QStringLiteral("/quillo/prev"));
        g_curJsonLinkString = store->url(QStringLiteral("/quillo/item"));
        g_storeEntryFlag = 0;
        StoreServerUrl = store->url(QStringLiteral("/quillo/"));
        systemStatusInfo.StoreServerHost.clear();
        StoreCookieFlag = 0;
        VerNum = QStringLiteral("RNQ412_test");
        // DownLoadPathID and DownloadPath describe the same choice twice, 0 going with the card;
        // change them together.
        systemStatusInfo.DownLoadPathID = 0;
        systemStatusInfo.DownloadPath = RecordPaths::sdCard();
        // From here on the free space is what storage.free says, which is how a case makes the
        // device look full.
        Storage::setInstance(&storage);
        SlotpressBusy = 0;
        StoreDownloadRunning = 0;
        g_batchDownloadState = 0;
        downloadOutcome = 0;
        // Short delays keep the cases quick. The watchdog stays at 360000 ms, six minutes, far
        // beyond the 8 and 10 seconds the helpers wait; the stalled case lowers it for itself.
        Template::returnDelayMs = 10;
        Template::noticeMs = 10;
        Template::statusCancelMs = 20000;
        Template::downloadWatchdogMs = 360000;
    }
    void TearDown() override {
        // The storage object is a member of this fixture, so the program must let go of it before
        // the fixture is destroyed.
        Storage::setInstance(nullptr);
        Template::returnDelayMs = 400;
        Template::noticeMs = -1;
        Template::downloadWatchdogMs = 360000;
        g_batchDownloadState = 0;
        StoreDownloadRunning = 0;
        downloadOutcome = 0;
        StorePageFolder = savedFolder;
        g_prevJsonLinkString.clear();
        g_curJsonLinkString.clear();
        // The flushes and registrations the test asked for end in its root.
        BackgroundThreads::finishAll();
        DeviceRoot::setRoot(previousRoot);
        TemplateTestFixture::TearDown();
    }

    // A page of one download item (the page file the window loads).
    static QByteArray downloadPage(const TemplateDownloadTestItem &item) {
        QJsonObject page{{QStringLiteral("001typelist"), QStringLiteral("download")},
                         {QStringLiteral("001filename"), item.fileName},
                         {QStringLiteral("001#url#"), item.address},
                         {QStringLiteral("001file-size"), item.size},
                         {QStringLiteral("001full-md5"), item.md5}};
        if (!item.saveType.isEmpty())
            page.insert(QStringLiteral("001save-type"), item.saveType);
        // Page texts are bytes: a name's UTF-8 stays as it is.
        return QJsonDocument(page).toJson(QJsonDocument::Compact);
    }
    // Must run before the window is built, because the constructor reads the page that
    // setStorePageFilePath names. Going back to the previous page changes that path, so each case
    // writes its page again.
    void writeRawPage(const QByteArray &json) {
        QFile file(dir.filePath(QStringLiteral("page.json")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(json);
        file.close();
        ASSERT_TRUE(setStorePageFilePath(file.fileName()));
    }
    // Gives 32 lower-case hex digits. A page text of another shape switches the digest check off,
    // as the "not-a-digest" case shows.
    static QString md5Of(const QByteArray &bytes) {
        return QString::fromLatin1(
            QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
    }
    // An empty name gives the folder itself with a trailing slash, which one test uses to create
    // it.
    static QString download(const QString &name) {
        return QString::fromStdString(DeviceRoot::sdCard()) + QStringLiteral("/QuilloDownload/") +
               name;
    }

    // Builds a window on the page and waits until it gives its page up
    // (or the time is over); returns the link it went back to.
    QString runWindow(std::unique_ptr<Template> &window, int timeoutMs = 8000) {
        // A marker and not an empty string, because the previous link itself can be empty, as it
        // is for the portal page.
        QString returned = QStringLiteral("<none>");
        window = std::make_unique<Template>();
        QObject::connect(window.get(), &Template::destory_signal,
                         [&returned](const QString &link) { returned = link; });
        QElapsedTimer clock;
        clock.start();
        while (returned == QLatin1String("<none>") && !window->downloads.isEmpty() &&
               clock.elapsed() < timeoutMs)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        // The return to the previous page follows the end.
        while (returned == QLatin1String("<none>") && window->downloadStarts > 0 &&
               clock.elapsed() < timeoutMs)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        return returned;
    }

    // A batch window, once its batch has ended (or the time is over).
    static std::unique_ptr<Template> runBatch(int timeoutMs = 10000) {
        auto window = std::make_unique<Template>(Template::Batch);
        QElapsedTimer clock;
        clock.start();
        // State 1 is a running batch. The loop also ends when the time is over, so callers check
        // for 3, the state of an ended batch.
        while (g_batchDownloadState == 1 && clock.elapsed() < timeoutMs)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        return window;
    }

    // Holds the simulated device. The page file of writeRawPage goes to the base fixture's dir
    // instead, so it does not turn up in the tree comparisons.
    QTemporaryDir root;
    std::string previousRoot;
    QString savedFolder;
    StoreDownloadTestSupport::TestStorage storage;
};

} // namespace

// The message tells which check failed. Transfers that break off, stall or find no file give
// "Connect Net Fail"; a whole body of another length than the page said gives "Download
// Incomplete"; the right length with another digest gives "Download Damaged". In each case the
// window goes back to the previous page, and no temporary file stays behind.
TEST_F(TemplateDownloadTest, DownloadsEndWithTheirMessageAndThePreviousPage) {
    const QByteArray book = StoreDownloadTestSupport::book(1, 70000);
    StoreDownloadTestSupport::put(served->path() + QStringLiteral("/files/a.pdf"), book);
    const QString address = store->url(QStringLiteral("/files/a.pdf"));
    const QString size = QString::number(book.size());
    const struct {
        const char *name;
        TemplateDownloadTestItem item;
        const char *control; // the server's next answer for the file
        // The stalled case alone sets 300 ms, less than the server holds its answer back, so the
        // watchdog ends it well within the 8 seconds of runWindow.
        int watchdogMs;
        const char *message;
        bool stored;
    } cases[] = {
        {"success",
         {"a.pdf", address, size, md5Of(book)},
         "",
         360000,
         "DownLoad successfull",
         true},
        {"a digest in capitals is one",
         {"a.pdf", address, size, md5Of(book).toUpper()},
         "",
         360000,
         "DownLoad successfull",
         true},
        {"a digest not of 32 hex digits is not checked",
         {"a.pdf", address, size, "not-a-digest"},
         "",
         360000,
         "DownLoad successfull",
         true},
        {"a name with folders is stored by its base name",
         {"news/2026/a.pdf", address, size, md5Of(book)},
         "",
         360000,
         "DownLoad successfull",
         true},
        {"short body",
         {"a.pdf", address, size, md5Of(book)},
         "short=1000",
         360000,
         "Connect Net Fail",
         false},
        {"one byte more than the page said",
         {"a.pdf", address, QString::number(book.size() - 1), ""},
         "",
         360000,
         "Download Incomplete",
         false},
        {"not found",
         {"a.pdf", store->url(QStringLiteral("/files/missing.pdf")), size, ""},
         "",
         360000,
         "Connect Net Fail",
         false},
        {"stalled",
         {"a.pdf", address, size, md5Of(book)},
         "stall=3",
         300,
         "Connect Net Fail",
         false},
        {"wrong digest",
         {"a.pdf", address, size, md5Of("other")},
         "",
         360000,
         "Download Damaged",
         false},
    };
    // A link left where the ".temp" file goes is removed, not written through.
    const QString outside = root.path() + QStringLiteral("/outside.txt");
    StoreDownloadTestSupport::put(outside, "keep");
    QDir().mkpath(download(QString()));
    // The first case meets this link. Were it opened for writing, the book's bytes would land in
    // outside.txt, which must still read "keep" after the loop. The folder is made beforehand
    // because a link needs an existing parent.
    ASSERT_EQ(::symlink(QFile::encodeName(outside).constData(),
                        QFile::encodeName(download(QStringLiteral("a.pdf.temp"))).constData()),
              0);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A file left by the case before would make this one end with "File Exist" and never
        // start.
        QFile::remove(download(QStringLiteral("a.pdf")));
        store->control(QStringLiteral("/_reset"));
        if (*c.control)
            store->control(QStringLiteral("/_control?path=/files/a.pdf&") +
                           QLatin1String(c.control));
        // Set before the window is built, because the download starts in the constructor.
        Template::downloadWatchdogMs = c.watchdogMs;
        writeRawPage(downloadPage(c.item));
        std::unique_ptr<Template> window;
        const QString returned = runWindow(window);
        EXPECT_EQ(window->downloadMessage.toStdString(), c.message);
        EXPECT_EQ(returned, g_prevJsonLinkString);
        EXPECT_EQ(g_curJsonLinkString, g_prevJsonLinkString);
        EXPECT_EQ(g_storeEntryFlag, 1);
        // The previous page set is back in the page folder.
        EXPECT_EQ(templateDownloadTestTree(StorePageFolder),
                  templateDownloadTestTree(HttpWindow::backupFolder()));
        // Both sides are truth values: a failed download must not leave the book under its final
        // name, not even when the body came whole, as with the wrong digest.
        EXPECT_EQ(StoreDownloadTestSupport::read(download(QStringLiteral("a.pdf"))) == book,
                  c.stored);
        EXPECT_TRUE(templateDownloadTestTemps(root.path()).isEmpty());
        EXPECT_EQ(StoreDownloadRunning, 0);
        // One start per window: a failed transfer is not tried again.
        EXPECT_EQ(window->downloadStarts, 1);
    }
    EXPECT_EQ(StoreDownloadTestSupport::read(outside), QByteArray("keep"));
    // A stored book is entered in the media index.
    EXPECT_TRUE(StoreDownloadTestSupport::read(RecordPaths::fileOpenInfo()).contains("a.pdf"));
}

// Each refusal comes before a request is sent, so the server's log stays empty. A plain folder
// prefix such as "news/2026/" is cut off in the test above, but a name that climbs is refused:
// "../b.pdf" is not turned into b.pdf.
TEST_F(TemplateDownloadTest, DownloadsThatCannotStartSayWhyAndRebuildThePreviousPage) {
    StoreDownloadTestSupport::put(served->path() + QStringLiteral("/files/b.pdf"), "12345");
    const QString address = store->url(QStringLiteral("/files/b.pdf"));
    const QString outside = root.path() + QStringLiteral("/outside.txt");
    const struct {
        const char *name;
        const char *fileName;
        // 1 << 40 bytes, one TiB, is room enough; 1024 is less than the 6000 the page announces.
        // The served file has 5 bytes, so the size in the page decides and not the real one.
        int64_t freeBytes;
        const char *card;
        const char *message;
    } cases[] = {
        {"file already there", "there.pdf", int64_t(1) << 40, "1", "File Exist"},
        {"an empty name is the folder itself", "", int64_t(1) << 40, "1", "File Exist"},
        {"a link in the file's place is not followed", "link.pdf", int64_t(1) << 40, "1",
         "File Exist"},
        {"no card", "b.pdf", int64_t(1) << 40, "0", "Insert TF Card"},
        {"no space", "b.pdf", 1024, "1", "No Enough Space"},
        {"a name climbing out", "../b.pdf", int64_t(1) << 40, "1", "Create File Fail"},
        {"a deeper climb", "x/../../../outside.txt", int64_t(1) << 40, "1", "Create File Fail"},
        {"dot", ".", int64_t(1) << 40, "1", "Create File Fail"},
        {"dot dot", "..", int64_t(1) << 40, "1", "Create File Fail"},
        {"a control character", "a\nb.pdf", int64_t(1) << 40, "1", "Create File Fail"},
        {"a folder name", "dir/", int64_t(1) << 40, "1", "Create File Fail"},
    };
    StoreDownloadTestSupport::put(download(QStringLiteral("there.pdf")), "old");
    StoreDownloadTestSupport::put(outside, "keep");
    ASSERT_EQ(::symlink(QFile::encodeName(outside).constData(),
                        QFile::encodeName(download(QStringLiteral("link.pdf"))).constData()),
              0);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        store->control(QStringLiteral("/_reset"));
        storage.free = c.freeBytes;
        SimulatedBoard::writeState("sd_detect", c.card);
        writeRawPage(downloadPage(
            {QString::fromUtf8(c.fileName), address, QStringLiteral("6000"), QString()}));
        std::unique_ptr<Template> window;
        runWindow(window);
        EXPECT_EQ(window->downloadMessage.toStdString(), c.message);
        EXPECT_EQ(window->downloadStarts, 0);
        EXPECT_EQ(downloadOutcome, 0);
        // The window shows the page the download was chosen from.
        ASSERT_EQ(window->widgetCount, 1);
        // The text is the one SetUp put into the backup's prev.json, so the button proves which
        // page is shown.
        EXPECT_EQ(qobject_cast<JButton *>(window->itemWidgets[0])->text(),
                  QStringLiteral("previous"));
        EXPECT_EQ(store->log().size(), 0);
        EXPECT_TRUE(templateDownloadTestTemps(root.path()).isEmpty());
        EXPECT_EQ(templateDownloadTestTree(StorePageFolder),
                  templateDownloadTestTree(HttpWindow::backupFolder()));
        EXPECT_EQ(g_curJsonLinkString, g_prevJsonLinkString);
        // The refusal made the previous link the current one. Without this line the next case
        // would begin with both equal, and the check above would prove nothing.
        g_curJsonLinkString = store->url(QStringLiteral("/quillo/item"));
    }
    EXPECT_EQ(StoreDownloadTestSupport::read(outside), QByteArray("keep"));
    EXPECT_EQ(StoreDownloadTestSupport::read(download(QStringLiteral("there.pdf"))),
              QByteArray("old"));
    EXPECT_FALSE(QFileInfo::exists(download(QStringLiteral("../b.pdf"))));
}

// The refusal has to come before the target folder is created, with a save type and without one.
// The third case shows the order of the checks: with a bad name and no card, the name is what gets
// reported.
TEST_F(TemplateDownloadTest, WithoutACardNothingIsMadeOnTheCardsMountPoint) {
    // The bare mount point stays empty: a card put in later is mounted over
    // it, and the simulated board refuses to hide files that way.
    SimulatedBoard::writeState("sd_detect", "0");
    storage.free = int64_t(1) << 40;
    const QString card = QString::fromStdString(DeviceRoot::sdCard());
    // Made here so that the folder exists and is empty, as a mount point is without its card.
    ASSERT_TRUE(QDir().mkpath(card));
    const QString address = store->url(QStringLiteral("/files/b.pdf"));
    const struct {
        const char *fileName;
        const char *saveType;
        const char *message;
    } cases[] = {{"b.pdf", "", "Insert TF Card"},
                 {"c.vqc", "finance", "Insert TF Card"},
                 {"../b.pdf", "", "Create File Fail"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fileName);
        writeRawPage(downloadPage({QString::fromUtf8(c.fileName), address, QStringLiteral("10"),
                                   QString(), QString::fromUtf8(c.saveType)}));
        std::unique_ptr<Template> window;
        runWindow(window);
        EXPECT_EQ(window->downloadMessage.toStdString(), c.message);
        EXPECT_EQ(window->downloadStarts, 0);
        EXPECT_EQ(QDir(card).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                                       QDir::System),
                  QStringList());
        g_curJsonLinkString = store->url(QStringLiteral("/quillo/item"));
    }
    EXPECT_EQ(store->log().size(), 0);
}

TEST_F(TemplateDownloadTest, FailedStartFromThePortalPageBringsThatPageBack) {
    // The portal page is opened by the network screens, not by a link: no
    // previous link names it, and the restored set's one page is shown.
    g_prevJsonLinkString.clear();
    SimulatedBoard::writeState("sd_detect", "1");
    storage.free = int64_t(1) << 40;
    // The file in place forces the refusal "File Exist", so /x.pdf need not be served.
    StoreDownloadTestSupport::put(download(QStringLiteral("there.pdf")), "old");
    writeRawPage(downloadPage({QStringLiteral("there.pdf"), store->url(QStringLiteral("/x.pdf")),
                               QStringLiteral("10"), QString()}));
    std::unique_ptr<Template> window;
    runWindow(window);
    EXPECT_EQ(window->downloadMessage.toStdString(), "File Exist");
    ASSERT_EQ(window->widgetCount, 1);
    EXPECT_EQ(qobject_cast<JButton *>(window->itemWidgets[0])->text(), QStringLiteral("previous"));
    // writeRawPage had named its own page.json; the path must now lead to the restored copy in the
    // page folder.
    EXPECT_EQ(QString::fromLatin1(StorePageFilePath),
              StorePageFolder + QStringLiteral("prev.json"));
    EXPECT_EQ(templateDownloadTestTree(StorePageFolder),
              templateDownloadTestTree(HttpWindow::backupFolder()));
}

// The save type counts as a whole word in capitals or not: "FINANCE" goes to QuilloVQC, while
// "finance2" goes to QuilloDownload like an empty type. The medium changes the root of the path
// and not the folder's name.
TEST_F(TemplateDownloadTest, SaveTypesAndStorageChooseTheFolder) {
    StoreDownloadTestSupport::put(served->path() + QStringLiteral("/files/c.vqc"), "vqc!");
    const QString address = store->url(QStringLiteral("/files/c.vqc"));
    const struct {
        const char *saveType;
        int storage; // 0 the card, 1 the flash
        const char *folder;
    } cases[] = {
        {"Finance", 0, "QuilloVQC"},
        {"FINANCE", 1, "QuilloVQC"},
        {"finance2", 0, "QuilloDownload"},
        {"", 1, "QuilloDownload"},
    };
    // The flash needs no card.
    SimulatedBoard::writeState("sd_detect", "0");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.saveType);
        systemStatusInfo.DownLoadPathID = c.storage;
        systemStatusInfo.DownloadPath =
            c.storage == 0 ? RecordPaths::sdCard() : RecordPaths::flash();
        SimulatedBoard::writeState("sd_detect", "1");
        const QString target =
            QString::fromStdString(c.storage == 0 ? DeviceRoot::sdCard() : DeviceRoot::flash()) +
            QLatin1Char('/') + QLatin1String(c.folder) + QStringLiteral("/c.vqc");
        QFile::remove(target);
        // Size 4 and the digest both fit the served "vqc!", so the case depends on the folder and
        // not on the checks of the body.
        writeRawPage(downloadPage(
            {QStringLiteral("c.vqc"), address, QStringLiteral("4"), md5Of("vqc!"), c.saveType}));
        std::unique_ptr<Template> window;
        runWindow(window);
        EXPECT_EQ(StoreDownloadTestSupport::read(target), QByteArray("vqc!"));
    }
    // Store packages are not entered in the media index.
    EXPECT_FALSE(StoreDownloadTestSupport::read(RecordPaths::fileOpenInfo()).contains("c.vqc"));
}

// A failed download must neither stop the others nor keep the batch from ending. The window asks
// for the list, fetches one page for each open item and then the file that page names; counters
// and state are read once the batch is over.
TEST_F(TemplateDownloadTest, ABatchOfThreeWithOneFailingClosesItsWindow) {
    const QByteArray books[3] = {StoreDownloadTestSupport::book(2, 3000),
                                 StoreDownloadTestSupport::book(3, 40),
                                 StoreDownloadTestSupport::book(4, 9000)};
    // The address of an item's page is xlink and downurl joined: "bought/" and "p0" give
    // bought/p0, where the loop below puts that page.
    QString list = QStringLiteral("{\"a01\":{\"result\":\"ok\"},\"b01\":{\"typelist\":"
                                  "\"downlist\",\"xlink\":\"bought/\",\"zlist\":[");
    for (int i = 0; i < 3; ++i) {
        const QString name = QStringLiteral("book%1.pdf").arg(i);
        StoreDownloadTestSupport::put(served->path() + QStringLiteral("/files/") + name, books[i]);
        // The second page gives a wrong size: its download fails.
        const QString size = QString::number(books[i].size() + (i == 1 ? 5 : 0));
        // The digest is right for each book, so for book1.pdf the announced length, five bytes too
        // many, is the one reason to fail.
        StoreDownloadTestSupport::put(
            served->path() + QStringLiteral("/quillo/bought/p%1").arg(i),
            downloadPage(
                {name, store->url(QStringLiteral("/files/") + name), size, md5Of(books[i])}));
        list += QStringLiteral("%1{\"downurl\":\"p%2\",\"is-down\":\"false\"}")
                    .arg(i == 0 ? "" : ",")
                    .arg(i);
    }
    // An item already on the device is not listed.
    list += QStringLiteral(",{\"downurl\":\"p9\",\"is-down\":\"true\"}]}}");
    StoreDownloadTestSupport::put(served->path() + QStringLiteral("/quillo/goBatchDown.action"),
                                  list.toUtf8());
    // Once one after another, once with the first download still running
    // while the others start and end.
    for (const char *first : {"", "stall=0.6"}) {
        SCOPED_TRACE(first);
        store->control(QStringLiteral("/_reset"));
        if (*first)
            store->control(QStringLiteral("/_control?path=/files/book0.pdf&") +
                           QLatin1String(first));
        // Books of the first round would stop the second round's downloads with "File Exist" and
        // raise the failure count.
        for (int i = 0; i < 3; ++i)
            QFile::remove(download(QStringLiteral("book%1.pdf").arg(i)));
        g_batchDownloadState = 0;
        const std::unique_ptr<Template> window = runBatch();
        EXPECT_EQ(g_batchDownloadState, 3);
        // The one failure is book1.pdf. Had the item marked as already on the device been fetched,
        // its page p9, which is not served, would have failed as well and made this 2.
        EXPECT_EQ(window->batchFailures, 1);
        // A page window after the batch downloads alone again.
        writeRawPage("{}");
        { const Template plain; }
        EXPECT_EQ(g_batchDownloadState, 0);
        g_batchDownloadState = 3;
        EXPECT_EQ(window->batchRemaining, 0);
        EXPECT_TRUE(window->downloads.isEmpty());
        EXPECT_EQ(StoreDownloadTestSupport::read(download(QStringLiteral("book0.pdf"))), books[0]);
        EXPECT_FALSE(QFileInfo::exists(download(QStringLiteral("book1.pdf"))));
        EXPECT_EQ(StoreDownloadTestSupport::read(download(QStringLiteral("book2.pdf"))), books[2]);
        EXPECT_TRUE(templateDownloadTestTemps(root.path()).isEmpty());
        // The list request names this device by its hashed identity.
        const QJsonArray log = store->log();
        // Pages and books are logged too, so the exact count is left open; the list request has to
        // be the first.
        ASSERT_GE(log.size(), 1);
        EXPECT_EQ(log.at(0).toObject().value(QStringLiteral("line")).toString(),
                  QStringLiteral("GET /quillo/goBatchDown.action?deviceId=%1 HTTP/1.1")
                      .arg(deviceIdHash(VerNum)));
    }
}

// Neither entry gets as far as a transfer: q0 names a file that is there already, and the page
// called missing is not served. Both must still count as done, or the state would stay 1 until
// runBatch gives up after 10 seconds.
TEST_F(TemplateDownloadTest, ABatchWhoseEntriesCannotStartStillEnds) {
    QString list = QStringLiteral("{\"b01\":{\"typelist\":\"downlist\",\"xlink\":\"bought/\","
                                  "\"zlist\":[{\"downurl\":\"q0\",\"is-down\":\"false\"},"
                                  "{\"downurl\":\"missing\",\"is-down\":\"false\"}]}}");
    StoreDownloadTestSupport::put(served->path() + QStringLiteral("/quillo/goBatchDown.action"),
                                  list.toUtf8());
    StoreDownloadTestSupport::put(download(QStringLiteral("there.pdf")), "old");
    StoreDownloadTestSupport::put(
        served->path() + QStringLiteral("/quillo/bought/q0"),
        downloadPage({QStringLiteral("there.pdf"), store->url(QStringLiteral("/files/there.pdf")),
                      QStringLiteral("3"), QString()}));
    const std::unique_ptr<Template> window = runBatch();
    EXPECT_EQ(g_batchDownloadState, 3);
    EXPECT_EQ(window->batchFailures, 2);
    EXPECT_EQ(StoreDownloadTestSupport::read(download(QStringLiteral("there.pdf"))),
              QByteArray("old"));
}

TEST_F(TemplateDownloadTest, ClosingTheWindowGivesItsDownloadUp) {
    StoreDownloadTestSupport::put(served->path() + QStringLiteral("/files/d.pdf"),
                                  StoreDownloadTestSupport::book(5, 5000));
    // The held-back answer keeps the transfer open while the window is destroyed.
    store->control(QStringLiteral("/_control?path=/files/d.pdf&stall=2"));
    writeRawPage(downloadPage({QStringLiteral("d.pdf"), store->url(QStringLiteral("/files/d.pdf")),
                               QStringLiteral("5000"), QString()}));
    // The test turns no event loop between here and the reset: the constructor itself has
    // registered the download and created its ".temp" file.
    auto window = std::make_unique<Template>();
    EXPECT_EQ(window->downloads.size(), 1);
    EXPECT_EQ(templateDownloadTestTemps(root.path()).size(), 1);
    // Destroying the window must end the transfer and remove the file by itself. It cannot leave
    // this to later events, since the checks follow at once.
    window.reset();
    EXPECT_TRUE(templateDownloadTestTemps(root.path()).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(download(QStringLiteral("d.pdf"))));
    EXPECT_EQ(StoreDownloadRunning, 0);
}

// Compares the exact request line, the order of the fields included. A search without dates sends
// 2009-01-01 twice; year1=2020 and month1=05 make both ends 2020-05-01, the day not given being
// 01. The link's text picks the kind of form: "searchresult" counts in capitals or not and also
// inside a longer link, which is why a review link that holds it gets the search words instead of
// its vote.
TEST_F(TemplateDownloadTest, LogInAndSearchSlotsSendTheirQueries) {
    const struct {
        const char *name;
        const char *link;   // the submit button's link; empty: the log-in slot
        const char *fields; // field=value;... set before the slot runs
        // A "%" already in a value stays: "p w%40" is sent as p%20w%40, while "&" and "=" become
        // %26 and %3D.
        const char *line;   // the request the store server saw
    } cases[] = {
        {"log-in with the account", "", "user=reader;pass=p%40ss",
         "/quillo/goNspIndex.action.action?username=reader&password=p%40ss"},
        {"log-in to the page's last address", "", "last=/quillo/other?x=1", "/quillo/other?x=1"},
        {"an empty search: the dates alone", "searchResult.action", "",
         "/quillo/searchResult.action?time1=2009-01-01&time2=2009-01-01&type=auto"},
        {"a search by its filled fields, the end date from the start", "goSearchResult.action",
         "name=N;author=A;catId=7;price2=9;year1=2020;month1=05",
         "/quillo/goSearchResult.action?name=N&author=A&catId=7&price2=9&time1=2020-05-01&"
         "time2=2020-05-01&type=auto"},
        {"a search type word chooses one field", "searchresult.action",
         "name=N;keyword=K;type=namekeyword",
         "/quillo/searchresult.action?type=namekeyword&name=N"},
        {"a keyword search", "searchresult.action", "keyword=K;type=Keyword",
         "/quillo/searchresult.action?type=Keyword&keyword=K"},
        {"a review, search words after it", "goReview.action?id=3&searchresult=0",
         "vote=5;title=T;content=C",
         "/quillo/goReview.action?id=3&searchresult=0?time1=2009-01-01&time2=2009-01-01&type=auto"},
        {"a review", "goReview.action?id=3", "vote=5;title=T;content=C",
         "/quillo/goReview.action?id=3&vote=5&title=T&content=C"},
        {"a log-in form in capitals", "ELOGIN.action", "username=u;password=p",
         "/quillo/ELOGIN.action?username=u&password=p"},
        // A password the page preset goes in encoded: its "&", "=", "#" and
        // blanks stay in the password instead of adding fields.
        {"a preset password with query characters", "elogin.action",
         "username=r d;password=x&admin=1#a b",
         "/quillo/elogin.action?username=r%20d&password=x%26admin%3D1%23a%20b"},
        {"the account log-in with query characters", "", "user=r&x=1;pass=p w%40",
         "/quillo/goNspIndex.action.action?username=r%26x%3D1&password=p%20w%40"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        store->control(QStringLiteral("/_reset"));
        QJsonObject page{{QStringLiteral("001typelist"), QStringLiteral("submit")},
                         {QStringLiteral("001link"), QString::fromLatin1(c.link)},
                         {QStringLiteral("001#w#"), QStringLiteral("50")},
                         {QStringLiteral("001#h#"), QStringLiteral("20")}};
        writeRawPage(QJsonDocument(page).toJson(QJsonDocument::Compact));
        Template window;
        // The log-in values are emptied by hand, the form values are not. The expected lines want
        // those gone as well: the review with search words sends type=auto although the case
        // before it set Keyword.
        StoreLoginUserName.clear();
        StoreLoginPassword.clear();
        LastUrl.clear();
        // Maps the short keys of the cases to the globals they fill. A new case must use a key
        // listed here or "last": for an unknown one value() gives a null pointer, which the loop
        // below would write through.
        const QHash<QString, QString *> fields = {
            {"user", &StoreLoginUserName},    {"pass", &StoreLoginPassword},
            {"name", &FormNameValue},         {"author", &FormAuthorValue},
            {"catId", &FormTypeValue},        {"keyword", &FormKeywordValue},
            {"price2", &FormPrice2Value},     {"year1", &FormTime1YearValue},
            {"month1", &FormTime1MonthValue}, {"type", &StoreSearchType},
            {"vote", &FormLeverValue},        {"title", &FormSubjectValue},
            {"content", &FormReviewValue},    {"username", &FormUserNameValue},
            {"password", &FormPasswordValue}};
        for (const QString &pair : QString::fromLatin1(c.fields).split(';', Qt::SkipEmptyParts)) {
            const QString key = pair.section('=', 0, 0);
            // Takes everything after the first "=", so "last=/quillo/other?x=1" gives the key last
            // and the value /quillo/other?x=1. A value may hold "=" but not ";", which parts the
            // pairs.
            const QString value = pair.section('=', 1);
            if (key == QLatin1String("last"))
                LastUrl = store->url(value);
            else
                *fields.value(key) = value;
        }
        // Nothing in the store calls these slots: they run through the
        // window's meta-object.
        if (*c.link)
            ASSERT_TRUE(QMetaObject::invokeMethod(&window, "submitLink", Q_ARG(int, 0)));
        else
            ASSERT_TRUE(QMetaObject::invokeMethod(&window, "closeSSDownLoad"));
        const QJsonArray log = store->log();
        // One request and no more: a slot must not send its form twice. It is an assertion because
        // at(0) below needs an entry.
        ASSERT_EQ(log.size(), 1);
        EXPECT_EQ(log.at(0).toObject().value(QStringLiteral("line")).toString().toStdString(),
                  "GET " + std::string(c.line) + " HTTP/1.1");
        // No answer page: the failure notice, then the window closes.
        EXPECT_FALSE(window.isVisible());
        EXPECT_EQ(StoreMessageWidget, nullptr);
    }
}

// The new page opens as a modal window, and the call that opens it returns when that window is
// closed. The test cannot look at the page after the call, so a timer does it from inside the
// nested event loop: it reads the text and closes the window.
TEST_F(TemplateDownloadTest, LinksAndLogInOpenTheirPageInANewWindow) {
    StoreDownloadTestSupport::put(served->path() + QStringLiteral("/quillo/answer"),
                                  "{\"001typelist\":\"text\",\"001#w#\":\"100\","
                                  "\"001#h#\":\"20\",\"001content\":\"answer\"}");
    const struct {
        const char *name;
        const char *link; // the link button's; empty: the log-in slot
        const char *shown;
    } cases[] = {
        {"a link button", "answer", "answer"},
        {"a link to no page", "missing", ""},
        {"the log-in slot to the page's last address", "", "answer"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        store->control(QStringLiteral("/_reset"));
        // Each fetch points the page file at the page it fetched.
        writeRawPage("{\"001typelist\":\"text\",\"001#w#\":\"100\",\"001#h#\":\"20\","
                     "\"001content\":\"here\",\"001link\":\"answer\"}");
        Template window;
        // Shown first, so that the check for a hidden window at the end means something.
        window.show();
        // Set in each case but meant for the log-in slot. The "missing" case shows that a link
        // button does not fall back to it, as the log then holds the one request for the missing
        // page.
        LastUrl = store->url(QStringLiteral("/quillo/answer"));
        QString shown;
        // The answer page shows once its fetch ended, however long that
        // takes on a loaded machine: look for it until it is there.
        QTimer answerPoll;
        answerPoll.setInterval(20);
        QObject::connect(&answerPoll, &QTimer::timeout, [&shown, &answerPoll]() {
            // There may be no modal window yet, or a modal widget of another kind; qobject_cast
            // gives null for both and the poll goes on.
            auto *answer = qobject_cast<Template *>(QApplication::activeModalWidget());
            if (answer == nullptr)
                return;
            // Stopped before the close, so that the timer cannot fire again for the same window.
            answerPoll.stop();
            if (answer->widgetCount == 1)
                shown = qobject_cast<JButton *>(answer->itemWidgets[0])->text();
            // Lets the click or the slot below return, which waits for this window.
            answer->close();
        });
        answerPoll.start();
        if (*c.link) {
            auto *button = qobject_cast<JButton *>(window.itemWidgets[0]);
            ASSERT_NE(button, nullptr);
            button->link = QString::fromLatin1(c.link);
            // Runs the whole visit, from the fetch to the closed answer window; the text has been
            // read when it returns.
            emit button->release_signal();
            EXPECT_EQ(StoreSubmitAction, QString::fromLatin1(c.link));
        } else {
            ASSERT_TRUE(QMetaObject::invokeMethod(&window, "closeSSDownLoad"));
        }
        EXPECT_EQ(shown, QString::fromLatin1(c.shown));
        // A message is set exactly when no page could be shown.
        EXPECT_EQ(window.downloadMessage.isEmpty(), *c.shown != 0);
        // Closing the page opened from this one closes this one too.
        EXPECT_FALSE(window.isVisible());
        EXPECT_EQ(SlotpressBusy, 0);
        const QJsonArray log = store->log();
        ASSERT_EQ(log.size(), 1);
        EXPECT_EQ(log.at(0).toObject().value(QStringLiteral("line")).toString(),
                  QStringLiteral("GET /quillo/%1 HTTP/1.1")
                      .arg(QLatin1String(*c.link ? c.link : "answer")));
    }
    LastUrl.clear();
}

TEST_F(TemplateDownloadTest, AStaleTempFileMeansTheBookIsIndexedAlready) {
    // A ".temp" left by an earlier try is taken away before the transfer,
    // and the book, indexed by that try, is not entered a second time.
    const QByteArray book = StoreDownloadTestSupport::book(2, 5000);
    StoreDownloadTestSupport::put(served->path() + QStringLiteral("/files/c.pdf"), book);
    const TemplateDownloadTestItem item{"c.pdf", store->url(QStringLiteral("/files/c.pdf")),
                                        QString::number(book.size()), md5Of(book)};
    // The stale round comes first and must leave the count as it was; the second round finds no
    // ".temp" and adds one entry. The index lasts through both rounds, which is why each compares
    // with its own count from before.
    for (bool stale : {true, false}) {
        SCOPED_TRACE(stale ? "stale .temp" : "no .temp");
        QFile::remove(download(QStringLiteral("c.pdf")));
        const int before =
            StoreDownloadTestSupport::read(RecordPaths::fileOpenInfo()).count("c.pdf");
        // The finished file must equal the book, so these bytes may not end up in front of it: the
        // transfer starts from the beginning and does not continue the old file.
        if (stale)
            StoreDownloadTestSupport::put(download(QStringLiteral("c.pdf.temp")), "half");
        writeRawPage(downloadPage(item));
        std::unique_ptr<Template> window;
        runWindow(window);
        EXPECT_EQ(window->downloadMessage.toStdString(), "DownLoad successfull");
        EXPECT_EQ(StoreDownloadTestSupport::read(download(QStringLiteral("c.pdf"))), book);
        EXPECT_TRUE(templateDownloadTestTemps(root.path()).isEmpty());
        EXPECT_EQ(StoreDownloadTestSupport::read(RecordPaths::fileOpenInfo()).count("c.pdf"),
                  before + (stale ? 0 : 1));
    }
}
