#include "HttpWindow.h"
#include "StorePackageGlobals.h"
#include "StoreRequest.h"
#include "StoreTestServer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <memory>

namespace {

QStringList httpWindowTestFiles(const QString &folder) {
    return QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
}

void httpWindowTestPut(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class HttpWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        storeTestApplication();
        store = std::make_unique<StoreTestServer>();
    }
    static void TearDownTestSuite() { store.reset(); }
    void SetUp() override {
        ASSERT_NE(store->port, 0);
        store->control(QStringLiteral("/_reset"));
        savedFolder = StorePageFolder;
        StorePageFolder = root.path() + QStringLiteral("/flash/vq_book/");
        backup = root.path() + QStringLiteral("/flash/vq_book0/");
        QDir().mkpath(StorePageFolder);
        StoreServerUrl = store->url(QStringLiteral("/"));
        StoreCookieFlag = 0;
        HttpWindow::timeoutMs = 90000;
    }
    void TearDown() override {
        HttpWindow::timeoutMs = 90000;
        // Put back: a later test's page window or link would make this
        // test's folder again, after its root was removed.
        StorePageFolder = savedFolder;
    }

    int fetch(const QString &address) {
        StoreUrl = address;
        HttpWindow window;
        window.exec();
        return window.fetchResult;
    }

    QTemporaryDir root;
    QString savedFolder;
    QString backup;
    static std::unique_ptr<StoreTestServer> store;
};

std::unique_ptr<StoreTestServer> HttpWindowTest::store;

} // namespace

TEST_F(HttpWindowTest, NamesPageFilesAfterTheLastPathSegment) {
    const struct {
        const char *address;
        const char *name;
    } cases[] = {
        {"http://h/quillo/home.action?x=1", "home.action.json"},
        {"http://h/quillo/home.action?x=2", "home.action.json"},
        {"http://h/quillo/", "index.html.json"},
        {"http://h", "index.html.json"},
        {"http://h/quillo/goBatchDown.action?deviceId=RNQ412", "goBatchDown.action.json"},
        {"http://h/a/%2E%2E", ""},
        {"http://h/a/bad%0Aname", ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(HttpWindow::pageFileName(QString::fromLatin1(c.address)), QLatin1String(c.name))
            << c.address;
    }
}

TEST_F(HttpWindowTest, FetchesIntoThePageFolderAndKeepsTheLastSet) {
    httpWindowTestPut(StorePageFolder + "first.json", "old page");
    ASSERT_EQ(fetch(store->url(QStringLiteral("/home.json?q=1"))), 0);
    EXPECT_EQ(httpWindowTestFiles(StorePageFolder), QStringList{"home.json.json"});
    EXPECT_EQ(httpWindowTestFiles(backup), QStringList{"first.json"});
    EXPECT_EQ(QString::fromLatin1(StorePageFilePath), StorePageFolder + "home.json.json");
    QFile page(StorePageFolder + "home.json.json");
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    EXPECT_EQ(page.readAll(), StorePackageTestDataHome());

    // A download page in the folder keeps the backup as it was.
    httpWindowTestPut(StorePageFolder + "goDownNsps.action.json", "download page");
    ASSERT_EQ(fetch(store->url(QStringLiteral("/home.json"))), 0);
    EXPECT_EQ(httpWindowTestFiles(backup), QStringList{"first.json"});
    EXPECT_EQ(httpWindowTestFiles(StorePageFolder), QStringList{"home.json.json"});
}

TEST_F(HttpWindowTest, FailedFetchesLeaveNoPageFile) {
    // Rejected status, connection refused, no such page: the page folder
    // was cleared and holds nothing afterwards.
    store->control(QStringLiteral("/_control?status=500&body=oops"));
    EXPECT_EQ(fetch(store->url(QStringLiteral("/home.json"))), 1);
    EXPECT_TRUE(httpWindowTestFiles(StorePageFolder).isEmpty());
    EXPECT_EQ(fetch(store->url(QStringLiteral("/missing"))), 1);
    EXPECT_TRUE(httpWindowTestFiles(StorePageFolder).isEmpty());
    EXPECT_EQ(fetch(QStringLiteral("http://127.0.0.1:1/home.json")), 1);
    EXPECT_TRUE(httpWindowTestFiles(StorePageFolder).isEmpty());
    EXPECT_EQ(QString::fromLatin1(StorePageFilePath), StorePageFolder + "home.json.json");
    // A name that is no plain file name is refused before any request.
    const int before = store->log().size();
    EXPECT_EQ(fetch(store->url(QStringLiteral("/a/%0A"))), 1);
    EXPECT_EQ(store->log().size(), before);
}

TEST_F(HttpWindowTest, TimeOutKeepsWhatArrived) {
    HttpWindow::timeoutMs = 150;
    store->control(QStringLiteral("/_control?stall=1"));
    EXPECT_EQ(fetch(store->url(QStringLiteral("/home.json"))), 1);
    EXPECT_EQ(httpWindowTestFiles(StorePageFolder), QStringList{"home.json.json"});
}
