/*
 * Runs the store's download engine against a local HTTP server, inside a temporary folder that
 * stands for the device. A test writes the list page, the item pages and the files with serve(),
 * then lets a shelf fetch the list and start the rows one after another. Each finish signal is
 * noted with its status, 2 for a file that is on the device and 3 for a failed row, and the tests
 * compare these with the stored files, the media index and the server's request log. The engine,
 * its settings and the row table g_downloadItems are reached through globals, so the fixture sets
 * them before a test and puts back those that would reach into the next one. Anything read from a
 * row has to wait until fetchDownloadList() has filled the table.
 */
#include "rtcDnldFunc.h"

#include "BackgroundThreads.h"
#include "DeviceRoot.h"
#include "HttpWindow.h"
#include "MainTimer.h"
#include "RecordPaths.h"
#include "ScreenStatus.h"
#include "SimulatedBoard.h"
#include "Storage.h"
#include "StoreDownloadTestSupport.h"
#include "StorePackageGlobals.h"
#include "StoreRequest.h"
#include "StoreTestServer.h"
#include "SystemStatusInfo.h"
#include "SystemStatusInfoHandle.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QTcpServer>
#include <QTemporaryDir>

#include <memory>

#include <unistd.h>

namespace {

// One bought item as the store serves it: the item page's descriptor and
// the file behind its address.
struct RtcDnldFuncTestItem {
    QString pageName;      // the "downurl" name of its item page
    QString fileName;      // the page's "filename"
    QString saveType;      // "save-type" (none when empty)
    QByteArray body;       // the file served at /files/<served>
    QString served;        // the file's name on the server
    QString sizeText = {}; // "file-size"; the body's length when empty
    QString md5Text = {};  // "full-md5"; the body's digest when empty
    QString address = {};  // "#url#"; the served file when empty
    // False leaves "#url#" out of the item page altogether, which is not the same as an empty
    // address: an empty address above makes serve() fill in the served file's link.
    bool hasUrl = true;
};

// Every file and folder below a folder with the files' contents, except
// the store's page folders, which each page fetch replaces.
QStringList rtcDnldFuncTestTree(const QString &root) {
    QStringList tree;
    // Hidden and System bring in dot files and dangling links as well, so a leftover of either
    // kind shows up in a comparison. Links to folders are listed but not entered, as
    // FollowSymlinks is not given.
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // The relative path keeps its leading slash, which the two tests below rely on: "/var" is
        // matched at the start only, "/vq_book" anywhere in the path.
        const QString relative = path.mid(root.size());
        if (relative.contains(QLatin1String("/vq_book")) ||
            relative.startsWith(QLatin1String("/var"))) {
            continue;
        }
        // Contents are written as hex so that binary bytes cannot break the one line an entry
        // takes; two trees are later joined with line feeds and compared as text.
        tree << relative + QLatin1Char(' ') +
                    (it.fileInfo().isDir()
                         ? QStringLiteral("<dir>")
                         : QString::fromLatin1(StoreDownloadTestSupport::read(path).toHex()));
    }
    // The iterator promises no order, so without sorting two equal trees could compare as
    // different.
    tree.sort();
    return tree;
}

// The shelf screen's use of the engine: fetch the list, start row 0, start
// the next row from the slot for each end, stop after the last.
struct RtcDnldFuncTestShelf {
    // Held by pointer so that the engine ends with the shelf; a test can leave the shelf's scope
    // in the middle of a transfer to see what the engine cleans up.
    std::unique_ptr<rtcDnldFunc> engine = std::make_unique<rtcDnldFunc>();
    int rows = 0;
    // Row and final status in the order the signals came; messages holds the engine's itemMessage
    // at the same index.
    QList<QPair<int, int>> ends;
    QStringList messages;
    bool done = false;

    // Meant for one call a shelf: a second call would connect a second slot to the same engine,
    // and each end would then be recorded twice.
    void run(int timeoutMs = 10000) {
        QObject::connect(engine.get(), &rtcDnldFunc::signalDownloadFinish,
                         [this](int row, int status) {
                             ends.append({row, status});
                             messages << engine->itemMessage;
                             // The next row is started from inside the finish signal, so the
                             // engine must be ready for a new start before it emits. With 3 rows,
                             // ends 0 and 1 start rows 1 and 2, and end 2 sets done.
                             if (row < rows - 1) {
                                 engine->startDownloadItem(row + 1);
                             } else {
                                 done = true;
                             }
                         });
        // The slot compares against rows, so the count has to be stored before row 0 starts; a row
        // can end inside startDownloadItem() itself, and then done is already set when the loop is
        // reached.
        rows = engine->fetchDownloadList();
        if (rows == 0) {
            done = true;
            return;
        }
        engine->startDownloadItem(0);
        QElapsedTimer clock;
        clock.start();
        // Replies and timers need the event loop, so it is driven here in short slices. On a
        // timeout done stays false and ends stays short, so the caller's comparison fails instead
        // of the test hanging.
        while (!done && clock.elapsed() < timeoutMs) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        }
    }
};

class RtcDnldFuncTest : public StoreDownloadTestSupport::ServedSuite<::testing::Test> {
protected:
    void SetUp() override {
        ASSERT_NE(store->port, 0);
        store->control(QStringLiteral("/_reset"));
        // Pages and files of an earlier test are removed, so an address this test does not serve
        // is really missing.
        QDir(served->path()).removeRecursively();
        QDir().mkpath(served->path());
        previousRoot = StoreDownloadTestSupport::useDeviceRoot(root.path());
        savedFolder = StorePageFolder;
        // A copy of the characters, not the pointer: downloads write a new path into that global
        // while the test runs.
        savedPageFile = QByteArray(StorePageFilePath);
        // The trailing slash is part of the value, as file names are appended to the folder
        // directly.
        StorePageFolder = root.path() + QStringLiteral("/root/flash/vq_book/");
        QDir().mkpath(StorePageFolder);
        // The store's address ends in /quillo/, and serve() puts its pages under a folder of that
        // name; the list and its relative links resolve there.
        StoreServerUrl = store->url(QStringLiteral("/quillo/"));
        systemStatusInfo.StoreServerHost.clear();
        StoreCookieFlag = 0;
        // This name comes back as the deviceId of the list request, where a test looks for it.
        VerNum = QStringLiteral("RNQ412_test");
        systemStatusInfo.DownLoadPathID = 0;
        systemStatusInfo.DownloadPath = RecordPaths::sdCard();
        // The free space now comes from the fixture's own member, which also notes the mount
        // points it was asked about. TearDown withdraws the pointer before that member is gone.
        Storage::setInstance(&storage);
        SlotpressBusy = 0;
        // A scheduled download starts from home; the package page's status
        // would have the list read as that page's text.
        SystemCurStatusFlag = 0;
    }
    void TearDown() override {
        Storage::setInstance(nullptr);
        // The limit is a static shared by the engines, and one test lowers it to 300 ms; left
        // there, slow transfers of later tests would time out.
        rtcDnldFunc::watchdogMs = 360000;
        // The flushes the test asked for end in its root.
        BackgroundThreads::finishAll();
        DeviceRoot::setRoot(previousRoot);
        // Put back: a later test's page window or link would make this
        // test's folder again, after its root was removed.
        StorePageFolder = savedFolder;
        // The download names its item pages' files there, in the test's root.
        ASSERT_TRUE(setStorePageFilePath(QFile::decodeName(savedPageFile)));
    }

    // The list page naming the items, their item pages and their files.
    void serve(const QList<RtcDnldFuncTestItem> &items) {
        QString list =
            QStringLiteral("{\"a01\":{\"result\":\"ok\"},\"b01\":{\"typelist\":\"downlist\","
                           "\"xlink\":\"bought/\",\"zlist\":[");
        for (int i = 0; i < items.size(); ++i) {
            const RtcDnldFuncTestItem &item = items.at(i);
            // Both values go in with a single arg() call, so a percent sign in a page name is not
            // taken for the second place marker.
            list += QStringLiteral("%1{\"downurl\":\"%2\",\"is-down\":\"false\"}")
                        .arg(i == 0 ? "" : ",", item.pageName);
            // The name is escaped by Qt's JSON writer: the array ["a.pdf"] loses its first two and
            // last two characters and leaves a.pdf, with quotes, backslashes and line feeds inside
            // the name escaped. That lets a test serve a name holding a line feed and still have a
            // valid page.
            QString page = QStringLiteral("{\"d01\":{\"typelist\":\"download\",\"filename\":\"%1\"")
                               .arg(QString::fromUtf8(QJsonDocument(QJsonArray{item.fileName})
                                                          .toJson(QJsonDocument::Compact)
                                                          .mid(2)
                                                          .chopped(2)));
            if (item.hasUrl) {
                page += QStringLiteral(",\"#url#\":\"%1\"")
                            .arg(item.address.isEmpty() ? store->url("/files/" + item.served)
                                                        : item.address);
            }
            if (!item.saveType.isEmpty()) {
                page += QStringLiteral(",\"save-type\":\"%1\"").arg(item.saveType);
            }
            // Without an override the page announces the true length and digest of the body, so a
            // case that sets one of them breaks exactly that check.
            page += QStringLiteral(",\"file-size\":\"%1\"")
                        .arg(item.sizeText.isEmpty() ? QString::number(item.body.size())
                                                     : item.sizeText);
            page += QStringLiteral(",\"full-md5\":\"%1\"}}")
                        .arg(item.md5Text.isEmpty()
                                 ? QString::fromLatin1(
                                       QCryptographicHash::hash(item.body, QCryptographicHash::Md5)
                                           .toHex())
                                 : item.md5Text);
            StoreDownloadTestSupport::put(served->path() + "/quillo/bought/" + item.pageName,
                                          page.toUtf8());
            // An item without a served name gets a page but no file, for rows whose address leads
            // elsewhere.
            if (!item.served.isEmpty()) {
                StoreDownloadTestSupport::put(served->path() + "/files/" + item.served, item.body);
            }
        }
        list += QStringLiteral("]}}");
        StoreDownloadTestSupport::put(served->path() + "/quillo/goBatchDown.action", list.toUtf8());
    }

    // Host paths on the card and the flash; the card's device path.
    static QString mmc(const QString &path) {
        return QString::fromStdString(DeviceRoot::sdCard()) + QLatin1Char('/') + path;
    }
    static QString flash(const QString &path) {
        return QString::fromStdString(DeviceRoot::flash()) + QLatin1Char('/') + path;
    }
    static QString card() { return QString::fromStdString(DeviceRoot::sdCardMountPoint()); }

    QTemporaryDir root;
    std::string previousRoot;
    QString savedFolder;
    QByteArray savedPageFile;
    StoreDownloadTestSupport::TestStorage storage;
};

} // namespace

TEST_F(RtcDnldFuncTest, NamesStoredFilesByTheirBaseName) {
    // An empty result means the name is refused. Folders are cut off, so "news/2026/a.pdf" gives
    // "a.pdf", but a ".." part refuses the whole name even where a good last part follows, and so
    // does a control character. Letters beyond ASCII pass unchanged.
    const struct {
        const char *server;
        const char *stored;
    } cases[] = {
        {"a.pdf", "a.pdf"},
        {"news/2026/a.pdf", "a.pdf"},
        {"/etc/passwd", "passwd"},
        {"../a.pdf", ""},
        {"x/../../a.pdf", ""},
        {"..\\a.pdf", ""},
        {"", ""},
        {".", ""},
        {"..", ""},
        {"dir/", ""},
        {"a\nb.pdf", ""},
        {"a\rb.pdf", ""},
        {"tab\t.pdf", ""},
        {"del\x7f.pdf", ""},
        {"\xe6\x96\xb0.pdf", "\xe6\x96\xb0.pdf"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(rtcDnldFunc::storedFileName(QString::fromUtf8(c.server)),
                  QString::fromUtf8(c.stored))
            << c.server;
    }
    // Only "Finance" has a folder of its own here; an empty or other save-type leads to
    // QuilloDownload on the storage chosen.
    EXPECT_EQ(rtcDnldFunc::targetFolder("Finance"), card() + "/QuilloVQC");
    EXPECT_EQ(rtcDnldFunc::targetFolder(""), card() + "/QuilloDownload");
    systemStatusInfo.DownLoadPathID = 1;
    systemStatusInfo.DownloadPath = RecordPaths::flash();
    EXPECT_EQ(rtcDnldFunc::targetFolder("news"),
              QString::fromStdString(DeviceRoot::flashMountPoint()) + "/QuilloDownload");
}

TEST_F(RtcDnldFuncTest, ANewStorageChoiceTakesEffectWithTheNextFullSettingsWrite) {
    // The file has a key, its value and an empty line for each setting; 0 for DownLoadPathID
    // stands for the card, 1 for the flash.
    StoreDownloadTestSupport::put(RecordPaths::systemInfo(),
                                  "AutoDownload\n0\n\nDownLoadPathID\n0\n\n");
    systemStatusInfoHandle.ReadSystemStatusInfo();
    EXPECT_EQ(rtcDnldFunc::targetFolder("news"), card() + "/QuilloDownload");
    // The settings page stores only its own key: downloads keep their folder.
    systemStatusInfo.DownLoadPathID = 1;
    systemStatusInfoHandle.writeSystemInfoValue(QStringLiteral("DownLoadPathID"),
                                                QStringLiteral("1"));
    EXPECT_EQ(rtcDnldFunc::targetFolder("news"), card() + "/QuilloDownload");
    systemStatusInfoHandle.writeSystemInfo();
    EXPECT_EQ(rtcDnldFunc::targetFolder("news"),
              QString::fromStdString(DeviceRoot::flashMountPoint()) + "/QuilloDownload");
    // Memory is set back to 0 on purpose: reading the file must bring the flash back, which shows
    // that the full write stored the 1.
    systemStatusInfo.DownLoadPathID = 0;
    systemStatusInfoHandle.ReadSystemStatusInfo();
    EXPECT_EQ(rtcDnldFunc::targetFolder("news"),
              QString::fromStdString(DeviceRoot::flashMountPoint()) + "/QuilloDownload")
        << "the file now holds 1";
}

TEST_F(RtcDnldFuncTest, BuildsRowsFromTheListAndItemPages) {
    // Five names; the item pages of the 2nd and 4th give no address.
    QList<RtcDnldFuncTestItem> items;
    for (int i = 0; i < 5; ++i) {
        items.append({QStringLiteral("b%1.json").arg(i), QStringLiteral("book%1.pdf").arg(i),
                      i == 2 ? "Finance" : "", StoreDownloadTestSupport::book(i, 100 + i),
                      QStringLiteral("book%1.pdf").arg(i)});
        items.last().hasUrl = i != 1 && i != 3;
    }
    serve(items);
    rtcDnldFunc engine;
    // Before a list is fetched there is no row 0, and the start answers 3 as it does for a row out
    // of range.
    EXPECT_EQ(engine.startDownloadItem(0), 3);
    ASSERT_EQ(engine.fetchDownloadList(), 3);
    EXPECT_TRUE(engine.listReady);
    ASSERT_NE(g_downloadItems, nullptr);
    // Rows are packed: items without an address take no place, so row 1 is item 2, with 102 bytes
    // and the Finance type.
    const int expected[] = {0, 2, 4};
    for (int row = 0; row < 3; ++row) {
        const int i = expected[row];
        EXPECT_EQ(g_downloadItems[row].fileName, QStringLiteral("book%1.pdf").arg(i));
        EXPECT_EQ(g_downloadItems[row].url, store->url(QStringLiteral("/files/book%1.pdf").arg(i)));
        EXPECT_EQ(g_downloadItems[row].status, 0);
        EXPECT_EQ(g_downloadItems[row].fileSize, 100 + i);
        EXPECT_EQ(g_downloadItems[row].saveType, QLatin1String(i == 2 ? "Finance" : ""));
    }
    EXPECT_EQ(engine.startDownloadItem(-1), 3);
    EXPECT_EQ(engine.startDownloadItem(3), 3);
    // The list request names the device unhashed; the item pages follow the
    // list's base link, relative to the store.
    const QJsonArray log = store->log();
    // One request for the list and one for each of the five item pages, including the two that
    // give no row. No file is asked for, since no row was started.
    ASSERT_EQ(log.size(), 6);
    EXPECT_EQ(log.at(0).toObject().value("line").toString(),
              QStringLiteral("GET /quillo/goBatchDown.action?deviceId=RNQ412_test HTTP/1.1"));
    EXPECT_EQ(log.at(5).toObject().value("line").toString(),
              QStringLiteral("GET /quillo/bought/b4.json HTTP/1.1"));
}

TEST_F(RtcDnldFuncTest, ListEndsWithoutRows) {
    // A list the server refuses, a list without names, and a list whose
    // only "downlist" entry is its last, single entry (it is read).
    StoreDownloadTestSupport::put(served->path() + "/quillo/goBatchDown.action", "{}");
    // The control names no path, so it meets the next request, the list itself, although a page is
    // served for it. A failed fetch is told by listReady staying false; the count is 0 either way.
    store->control(QStringLiteral("/_control?status=500&body=x"));
    {
        rtcDnldFunc engine;
        EXPECT_EQ(engine.fetchDownloadList(), 0);
        EXPECT_FALSE(engine.listReady);
        EXPECT_EQ(engine.startDownloadItem(0), 3);
        EXPECT_EQ(g_downloadItems, nullptr);
    }
    // This list can be read but yields no row, so listReady is true with a count of 0. A caller
    // needs both values to tell it from a failed fetch.
    StoreDownloadTestSupport::put(
        served->path() + "/quillo/goBatchDown.action",
        "{\"b01\":{\"typelist\":\"downlist\",\"zlist\":[{\"downurl\":\"x\","
        "\"is-down\":\"true\"}]}}");
    {
        rtcDnldFunc engine;
        EXPECT_EQ(engine.fetchDownloadList(), 0);
        EXPECT_TRUE(engine.listReady);
        EXPECT_EQ(g_downloadItems, nullptr);
    }
    // Used for the item page and its file; the list it writes is replaced at once by the one
    // below.
    serve({{"one.json", "one.pdf", "", "abc", "one.pdf"}});
    // This list has no "xlink", so its entry spells out the bought/ folder that serve() otherwise
    // leaves to the base link.
    StoreDownloadTestSupport::put(
        served->path() + "/quillo/goBatchDown.action",
        "{\"a01\":{\"zlist\":[{\"downurl\":\"bought/one.json\",\"is-down\":\"false\"}]},"
        "\"b01\":{\"typelist\":\"downlist\"}}");
    rtcDnldFunc engine;
    EXPECT_EQ(engine.fetchDownloadList(), 1);
    ASSERT_NE(g_downloadItems, nullptr);
    EXPECT_EQ(g_downloadItems[0].fileName, QStringLiteral("one.pdf"));
}

TEST_F(RtcDnldFuncTest, TransfersRowsIntoTheirFoldersAndRegistersBooks) {
    const QByteArray finance = StoreDownloadTestSupport::book(1, 70000);
    const QByteArray news = StoreDownloadTestSupport::book(2, 3000);
    const QByteArray package = StoreDownloadTestSupport::book(3, 500);
    // The three rows differ in what decides the folder and name: the Finance type, a name with a
    // folder in front, and a page name whose case differs from the served file's. The stored name
    // follows the page, not the address.
    serve({{"a.json", "a.pdf", "Finance", finance, "a.pdf"},
           {"b.json", "papers/b.pdf", "", news, "b.pdf"},
           {"c.json", "c.VQK", "news", package, "c.vqk"}});
    RtcDnldFuncTestShelf shelf;
    shelf.run();
    EXPECT_EQ(shelf.rows, 3);
    EXPECT_EQ(shelf.ends, (QList<QPair<int, int>>{{0, 2}, {1, 2}, {2, 2}}))
        << shelf.messages.join(", ").toStdString();
    EXPECT_EQ(StoreDownloadTestSupport::read(mmc("QuilloVQC/a.pdf")), finance);
    EXPECT_EQ(StoreDownloadTestSupport::read(mmc("QuilloDownload/b.pdf")), news);
    EXPECT_EQ(StoreDownloadTestSupport::read(mmc("QuilloDownload/c.VQK")), package);
    // The exact listing also shows that no ".part" file stays behind after a finished transfer.
    EXPECT_EQ(QDir(mmc("QuilloDownload")).entryList(QDir::Files), (QStringList{"b.pdf", "c.VQK"}));
    EXPECT_EQ(QDir(mmc("QuilloVQC")).entryList(QDir::Files), QStringList{"a.pdf"});
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(g_downloadItems[row].status, 2);
    }
    EXPECT_EQ(shelf.engine->itemSucceeded, 1);
    EXPECT_FALSE(shelf.engine->itemRunning);
    EXPECT_EQ(SlotpressBusy, 1);
    // Books go into the media index under "Books:", newest first; the store
    // package does not.
    EXPECT_EQ(QString::fromUtf8(StoreDownloadTestSupport::read(RecordPaths::fileOpenInfo())),
              "Store:\nEnd Store:\nBooks:\n" + card() + "/QuilloDownload\nb.pdf\n0\n\n" + card() +
                  "/QuilloVQC\na.pdf\n0\n\nEnd Books:\n");
    // Each transfer is one store GET of the whole address.
    const QJsonArray log = store->log();
    // The list, three item pages and three files make 7 requests; the files follow the pages, so
    // the first of them is entry 4.
    ASSERT_EQ(log.size(), 7);
    EXPECT_EQ(log.at(4).toObject().value("line").toString(),
              QStringLiteral("GET /files/a.pdf HTTP/1.1"));
}

// The pages are UTF-8 JSON: a name beyond ASCII is the row's title and the
// stored file's name as its letters, not as its bytes one to a letter.
TEST_F(RtcDnldFuncTest, RowsAndFilesKeepTheNamesThePagesGive) {
    const QStringList names = {QStringLiteral("Żółw morski.txt"), QStringLiteral("Ο φάρος.txt"),
                               QStringLiteral("Старый маяк.txt"), QStringLiteral("灯塔.txt")};
    QList<RtcDnldFuncTestItem> items;
    for (int i = 0; i < names.size(); ++i) {
        // The served file has a plain number for a name, so the letters can reach the device
        // through the item page only.
        items.append({QStringLiteral("%1.json").arg(i), names.at(i), "",
                      StoreDownloadTestSupport::book(i + 1, 100), QStringLiteral("%1.txt").arg(i)});
    }
    serve(items);
    RtcDnldFuncTestShelf shelf;
    shelf.run();
    ASSERT_EQ(shelf.rows, names.size());
    QString index;
    for (int i = 0; i < names.size(); ++i) {
        EXPECT_EQ(g_downloadItems[i].fileName, names.at(i));
        EXPECT_EQ(StoreDownloadTestSupport::read(mmc("QuilloDownload/" + names.at(i))),
                  items.at(i).body)
            << names.at(i).toStdString();
        // Each book is put in front of the earlier ones, because the index is expected newest
        // first.
        index = card() + "/QuilloDownload\n" + names.at(i) + "\n0\n\n" + index;
    }
    QStringList stored = names;
    stored.sort();
    EXPECT_EQ(QDir(mmc("QuilloDownload")).entryList(QDir::Files, QDir::Name), stored);
    EXPECT_EQ(QString::fromUtf8(StoreDownloadTestSupport::read(RecordPaths::fileOpenInfo())),
              "Store:\nEnd Store:\nBooks:\n" + index + "End Books:\n");
}

TEST_F(RtcDnldFuncTest, FailedRowsLeaveTheDeviceAsItWas) {
    // The listener is closed at the end of this block and its port kept: a port that was free a
    // moment ago and has no listener refuses the connection at once.
    int closedPort = 0;
    {
        QTcpServer listener;
        ASSERT_TRUE(listener.listen(QHostAddress::LocalHost));
        closedPort = listener.serverPort();
    }
    const QByteArray body = StoreDownloadTestSupport::book(7, 5000);
    struct Case {
        const char *name;
        const char *control; // the file's answer
        RtcDnldFuncTestItem item;
        int status;
        const char *message;
    };
    const QString refused = QStringLiteral("http://127.0.0.1:%1/files/x.pdf").arg(closedPort);
    // An announced size of 5001 against a body of 5000 is found after the transfer, while 1048576
    // with 1 MiB free is turned down for space. The existing file is the one case ending with 2,
    // and there too nothing may be written.
    const QList<Case> cases = {
        {"short body", "short=100", {"p.json", "x.pdf", "", body, "x.pdf"}, 3, "transfer failed"},
        {"404", "status=404", {"p.json", "x.pdf", "", body, "x.pdf"}, 3, "status 404"},
        {"refused", "", {"p.json", "x.pdf", "", body, "", "", "", refused}, 3, "transfer failed"},
        {"stall", "stall=1.5", {"p.json", "x.pdf", "", body, "x.pdf"}, 3, "timed out"},
        {"digest",
         "",
         {"p.json", "x.pdf", "", body, "x.pdf", "", QString(32, 'a')},
         3,
         "wrong digest"},
        {"size", "", {"p.json", "x.pdf", "", body, "x.pdf", "5001"}, 3, "wrong size"},
        {"no card", "", {"p.json", "x.pdf", "", body, "x.pdf"}, 3, "no SD card"},
        {"no space", "", {"p.json", "x.pdf", "", body, "x.pdf", "1048576"}, 3, "not enough space"},
        {"existing", "", {"p.json", "old.pdf", "", body, "x.pdf"}, 2, "already on the device"},
        {"climbing",
         "",
         {"p.json", "../../../etc/x.pdf", "", body, "x.pdf"},
         3,
         "refused file name"},
        {"line feed",
         "",
         {"p.json", "x\n" + card() + "\nx.pdf", "", body, "x.pdf"},
         3,
         "refused file name"},
        {"dot dot", "", {"p.json", "..", "", body, "x.pdf"}, 3, "refused file name"},
        {"empty", "", {"p.json", "", "", body, "x.pdf"}, 3, "refused file name"},
    };
    // The folder is made beforehand, as a download that creates it would show up as a new entry in
    // the tree comparison.
    QDir().mkpath(mmc("QuilloDownload"));
    StoreDownloadTestSupport::put(mmc("QuilloDownload/old.pdf"), "kept as it was");
    // Well under the 1.5 seconds of the stalled answer, so the watchdog ends that row first.
    rtcDnldFunc::watchdogMs = 300;
    for (const Case &c : cases) {
        store->control(QStringLiteral("/_reset"));
        serve({c.item});
        // The path limits the answer to the file; the list and the item page are served as usual,
        // so the row exists before it fails.
        if (c.control[0] != '\0') {
            store->control(QStringLiteral("/_control?path=/files/x.pdf&") +
                           QLatin1String(c.control));
        }
        SimulatedBoard::writeState("sd_detect", QLatin1String(c.name) == "no card" ? "0" : "1");
        storage.free = QLatin1String(c.name) == "no space" ? 1024 * 1024 : int64_t(1) << 40;
        // Taken after the pages, the card state and the free space are set up, so a difference can
        // come only from the download.
        const QStringList before = rtcDnldFuncTestTree(root.path());
        RtcDnldFuncTestShelf shelf;
        shelf.run();
        EXPECT_EQ(shelf.ends, (QList<QPair<int, int>>{{0, c.status}})) << c.name;
        EXPECT_EQ(shelf.messages, QStringList{QLatin1String(c.message)}) << c.name;
        // A file that is already there counts as a success, just as a completed transfer does.
        EXPECT_EQ(shelf.engine->itemSucceeded, c.status == 2 ? 1 : 0) << c.name;
        EXPECT_EQ(rtcDnldFuncTestTree(root.path()).join('\n').toStdString(),
                  before.join('\n').toStdString())
            << c.name;
    }
}

TEST_F(RtcDnldFuncTest, FreeSpaceNeedsOneKilobyteMore) {
    // 1,048,576 bytes need 1025 KB of the storage downloads go to.
    const QByteArray body = StoreDownloadTestSupport::book(5, 1048576);
    serve({{"m.json", "m.pdf", "", body, "m.pdf"}});
    // 1048576 bytes are exactly 1024 KB. With 1024 KB free the row ends with 3, with 1025 KB it
    // ends with 2; the failed first pass leaves no file that would make the second one a mere
    // "already on the device".
    for (const int64_t freeKB : {1024, 1025}) {
        storage.free = freeKB * 1024;
        storage.asked.clear();
        RtcDnldFuncTestShelf shelf;
        shelf.run();
        EXPECT_EQ(shelf.ends, (QList<QPair<int, int>>{{0, freeKB == 1024 ? 3 : 2}})) << freeKB;
        // One question for each row, and about the mount point the file goes to.
        EXPECT_EQ(storage.asked, std::vector<std::string>{DeviceRoot::sdCardMountPoint()});
    }
    EXPECT_EQ(StoreDownloadTestSupport::read(mmc("QuilloDownload/m.pdf")), body);
    // Downloads to the flash ask no card and count the flash's space.
    systemStatusInfo.DownLoadPathID = 1;
    systemStatusInfo.DownloadPath = RecordPaths::flash();
    // The card is reported missing while the flash is the target; the free space is still the 1025
    // KB of the last pass.
    SimulatedBoard::writeState("sd_detect", "0");
    storage.asked.clear();
    RtcDnldFuncTestShelf shelf;
    shelf.run();
    EXPECT_EQ(shelf.ends, (QList<QPair<int, int>>{{0, 2}}));
    EXPECT_EQ(storage.asked, std::vector<std::string>{DeviceRoot::flashMountPoint()});
    EXPECT_EQ(StoreDownloadTestSupport::read(flash("QuilloDownload/m.pdf")), body);
}

TEST_F(RtcDnldFuncTest, CutTransfersLeaveNothingUnderTheirName) {
    const QByteArray body = StoreDownloadTestSupport::book(9, 20000);
    serve({{"k.json", "k.pdf", "", body, "k.pdf"}});
    // The engine goes away while the server stalls: no file is left.
    store->control(QStringLiteral("/_control?path=/files/k.pdf&stall=0.3"));
    {
        // Started by hand instead of with run(), because the shelf has to be destroyed while the
        // row is still running.
        RtcDnldFuncTestShelf shelf;
        shelf.rows = shelf.engine->fetchDownloadList();
        ASSERT_EQ(shelf.rows, 1);
        shelf.engine->startDownloadItem(0);
        EXPECT_TRUE(shelf.engine->itemRunning);
        // Data goes to a name ending in ".part" from the start of the transfer; the final name
        // appears when the file is complete.
        EXPECT_TRUE(QFileInfo::exists(mmc("QuilloDownload/k.pdf.part")));
        // The running row is not started a second time.
        EXPECT_EQ(shelf.engine->startDownloadItem(0), 3);
    }
    EXPECT_TRUE(QDir(mmc("QuilloDownload")).entryList(QDir::Files).isEmpty());

    // A part left by a killed run is replaced, never followed if it is a link.
    StoreDownloadTestSupport::put(root.path() + "/outside", "outside");
    ASSERT_EQ(::symlink(QFile::encodeName(root.path() + "/outside").constData(),
                        QFile::encodeName(mmc("QuilloDownload/k.pdf.part")).constData()),
              0);
    RtcDnldFuncTestShelf shelf;
    shelf.run();
    EXPECT_EQ(shelf.ends, (QList<QPair<int, int>>{{0, 2}}));
    EXPECT_EQ(StoreDownloadTestSupport::read(mmc("QuilloDownload/k.pdf")), body);
    EXPECT_EQ(StoreDownloadTestSupport::read(root.path() + "/outside"), QByteArray("outside"));
    // System makes the listing include dangling links, so the planted link would be seen if it
    // were still there.
    EXPECT_EQ(QDir(mmc("QuilloDownload")).entryList(QDir::Files | QDir::System),
              QStringList{"k.pdf"});
}

TEST_F(RtcDnldFuncTest, RowAfterAFailedRowRunsNormally) {
    serve({{"a.json", "a.pdf", "", "first", "a.pdf"}, {"b.json", "b.pdf", "", "second", "b.pdf"}});
    store->control(QStringLiteral("/_control?path=/files/a.pdf&status=404"));
    RtcDnldFuncTestShelf shelf;
    shelf.run();
    // The first row's 404 must not leave the engine busy or mark the second row; each row keeps
    // its own status, as the 3 in row 0 shows afterwards.
    EXPECT_EQ(shelf.ends, (QList<QPair<int, int>>{{0, 3}, {1, 2}}));
    EXPECT_EQ(StoreDownloadTestSupport::read(mmc("QuilloDownload/b.pdf")), QByteArray("second"));
    EXPECT_FALSE(QFileInfo::exists(mmc("QuilloDownload/a.pdf")));
    EXPECT_EQ(g_downloadItems[0].status, 3);
    // Closing the engine empties the page folder and keeps it; a link in it
    // goes, what it points to stays.
    StoreDownloadTestSupport::put(StorePageFolder + "left.json", "{}");
    StoreDownloadTestSupport::put(root.path() + "/kept/book.txt", "kept");
    ASSERT_EQ(::symlink(QFile::encodeName(root.path() + "/kept").constData(),
                        QFile::encodeName(StorePageFolder + "link").constData()),
              0);
    shelf.engine->Close();
    EXPECT_TRUE(QDir(StorePageFolder).exists());
    EXPECT_TRUE(QDir(StorePageFolder)
                    .entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System)
                    .isEmpty());
    EXPECT_EQ(StoreDownloadTestSupport::read(root.path() + "/kept/book.txt"), QByteArray("kept"));
}
