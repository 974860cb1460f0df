/*
 * Lets a WifiSettings screen fetch store pages from a local HTTP server and checks the requests
 * that arrive and the store window that results. A request starts either with key 4 on the menu,
 * which connects first if needed, or with a direct call of netWidget_slot. The server and its page
 * folder are shared by the whole suite, while the rig, the work folder and the redirected globals
 * belong to one test. The server's log is the main evidence, so it is reset before a test and,
 * where a test loops over cases, before each case.
 */
#include "HttpWindow.h"
#include "MainWindow.h"
#include "NetworkPaths.h"
#include "NetworkScreensTestRig.h"
#include "SimulatedModem.h"
#include "StorePackageGlobals.h"
#include "StorePageGlobals.h"
#include "StoreRequest.h"
#include "StoreTestServer.h"
#include "Template.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrlQuery>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// The files the server offers under /quillo/. They share one small page body, except
// broken.action, which gets a text that does not parse as a page.
const char *const wifiSettingsPortalActions[] = {
    "goNspIndex.action", "index603.action", "goFaeIndex.action", "lifeindex.action",
    "search.action",     "register.action", "broken.action"};

// md5sum's answer for the bytes, as the reader's digest must read.
QString wifiSettingsPortalMd5sum(const QByteArray &bytes) {
    // Without arguments md5sum reads its standard input, and closing the write channel is what
    // tells it that the input has ended. The first 32 characters of the answer are the digest; the
    // file name mark after them is cut off. If the program cannot be run the result is empty,
    // which the caller's length check catches.
    QProcess md5sum;
    md5sum.start(QStringLiteral("md5sum"), QStringList());
    md5sum.write(bytes);
    md5sum.closeWriteChannel();
    md5sum.waitForFinished(60000);
    return QString::fromLatin1(md5sum.readAllStandardOutput().left(32));
}

class WifiSettingsPortalTest : public ::testing::Test {
protected:
    // Runs once for the suite. The folder is made and filled first, because the server is given
    // its path.
    static void SetUpTestSuite() {
        pages = std::make_unique<QTemporaryDir>();
        QDir().mkpath(pages->filePath(QStringLiteral("quillo")));
        for (const char *action : wifiSettingsPortalActions) {
            QFile page(pages->filePath(QStringLiteral("quillo/") + QLatin1String(action)));
            if (page.open(QIODevice::WriteOnly))
                page.write(std::strcmp(action, "broken.action") == 0
                               ? QByteArray("no page here")
                               : QByteArray("{\"001typelist\":\"return\",\"001text\":\"x\"}"));
        }
        store = std::make_unique<StoreTestServer>(pages->path());
    }
    static void TearDownTestSuite() {
        // The server goes before the folder it serves from.
        store.reset();
        pages.reset();
    }
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
        // server port.
        ASSERT_NE(store->port, 0);
        store->control(QStringLiteral("/_reset"));
        savedFolder = StorePageFolder;
        savedBase = ServerBaseUrl;
        // Both globals are pointed away from their usual values: pages are stored below this
        // test's own folder and requests go to the local server.
        StorePageFolder = work.path() + QStringLiteral("/flash/vq_book/");
        QDir().mkpath(StorePageFolder);
        ServerBaseUrl = store->url(QStringLiteral("/quillo/"));
        VerNum = QStringLiteral("RNQ412");
        StoreCookieFlag = 0;
        // The rig is a member, so its constructor has already reset the network state when this
        // runs. The tests start out connected, and those about connecting reset the state again.
        NetworkState::instance().wifiConnect = 1;
        NetworkState::instance().netConnect = 1;
    }
    void TearDown() override {
        StorePageFolder = savedFolder;
        ServerBaseUrl = savedBase;
        // A request takes its extra parameters from these globals, so a value left over would turn
        // up in the next test's request.
        FormKeywordValue.clear();
        FormUserNameValue.clear();
        FormRegtNameValue.clear();
        FormRegtWord1Value.clear();
        FormRegtWord2Value.clear();
    }

    // The request lines the server saw, without the method and version.
    std::vector<QString> requested() {
        std::vector<QString> targets;
        for (const QJsonValue &entry : store->log()) {
            const QStringList words =
                entry.toObject().value(QStringLiteral("line")).toString().split(QLatin1Char(' '));
            // A request line has the form "GET /path HTTP/1.1", so the target is word 1. value()
            // gives an empty string for a line without a second word, where an index would be out
            // of range.
            targets.push_back(words.value(1));
        }
        return targets;
    }

    static QUrlQuery queryOf(const QString &target) {
        // The target has no host, so a placeholder one is put in front to make a full URL that can
        // be taken apart.
        return QUrlQuery(QUrl(QStringLiteral("http://h") + target).query());
    }

    // Declared first, so it is built before the other members and destroyed after them, and its
    // saved state goes back after TearDown has run.
    NetworkScreensTestRig rig;
    QTemporaryDir work;
    QString savedFolder;
    QString savedBase;
    static std::unique_ptr<QTemporaryDir> pages;
    static std::unique_ptr<StoreTestServer> store;
};

std::unique_ptr<QTemporaryDir> WifiSettingsPortalTest::pages;
std::unique_ptr<StoreTestServer> WifiSettingsPortalTest::store;

} // namespace

TEST_F(WifiSettingsPortalTest, StartPagesFollowTheMenuItem) {
    const struct {
        int status;
        const char *target;
    } cases[] = {
        {23, "/quillo/goNspIndex.action?deviceId=RNQ412"},
        {24, "/quillo/index603.action?deviceId=RNQ412"},
        {27, "/quillo/goFaeIndex.action?deviceId=RNQ412"},
        {28, "/quillo/lifeindex.action?deviceId=RNQ412"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.status);
        // Clears the previous case's request, so that a size of 1 below means exactly one request
        // for this menu item.
        store->control(QStringLiteral("/_reset"));
        SystemCurStatusFlag = c.status;
        WifiSettings screen;
        NetworkScreensTestRig::key(&screen, 4);
        ASSERT_EQ(requested().size(), 1u);
        EXPECT_EQ(requested().front(), QLatin1String(c.target));
        EXPECT_NE(screen.currentStoreWindow(), nullptr);
        EXPECT_EQ(StoreServerUrl, ServerBaseUrl);
    }
    // Connected already: no connecting message, no step notice.
    EXPECT_TRUE(rig.notices.empty());
}

TEST_F(WifiSettingsPortalTest, TypedValuesStayInsideTheirParameter) {
    const QString page = store->url(QStringLiteral("/quillo/search.action?deviceId=RNQ412"));
    // The search value may be stored percent-encoded or plain, and both must reach the server as
    // the same text, neither encoded twice nor left open.
    const struct {
        const char *name;
        QString stored; // the search value as the store window left it
    } cases[] = {
        {"encoded as typed", storePercentEncode(QStringLiteral("war & peace=1"))},
        {"plain", QStringLiteral("war & peace=1")},
    };
    WifiSettings screen;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        store->control(QStringLiteral("/_reset"));
        FormKeywordValue = c.stored;
        // The same address is requested twice: the first request carries the search text, and the
        // second shows that it has been used up.
        screen.netWidget_slot(page);
        screen.netWidget_slot(page);
        const std::vector<QString> targets = requested();
        ASSERT_EQ(targets.size(), 2u);
        const QUrlQuery first = queryOf(targets[0]);
        // An unprotected "&" would split the text and make " peace=1" a third parameter, so the
        // count of two is the check that it stayed whole.
        EXPECT_EQ(first.queryItems().size(), 2) << targets[0].toStdString();
        EXPECT_EQ(first.queryItemValue(QStringLiteral("keyword"), QUrl::FullyDecoded),
                  QStringLiteral("war & peace=1"));
        EXPECT_EQ(first.queryItemValue(QStringLiteral("deviceId")), QStringLiteral("RNQ412"));
        // The search text is used once.
        EXPECT_FALSE(queryOf(targets[1]).hasQueryItem(QStringLiteral("keyword")));
        EXPECT_TRUE(FormKeywordValue.isEmpty());
    }
    // A log-in is consumed before a search text, which waits for the next
    // request (the store window clears its form values when it builds a
    // page, so the request is built here without one).
    FormUserNameValue = QStringLiteral("ann");
    FormKeywordValue = QStringLiteral("later");
    // The same address goes in three times. The first call uses up the log-in and returns the
    // address unchanged, the second appends the keyword with "&" because a query is already there,
    // and the third finds nothing left to add.
    EXPECT_EQ(WifiSettings::requestAddress(QStringLiteral("http://h/p?a=1")),
              QStringLiteral("http://h/p?a=1"));
    EXPECT_EQ(WifiSettings::requestAddress(QStringLiteral("http://h/p?a=1")),
              QStringLiteral("http://h/p?a=1&keyword=later"));
    EXPECT_EQ(WifiSettings::requestAddress(QStringLiteral("http://h/p?a=1")),
              QStringLiteral("http://h/p?a=1"));
}

TEST_F(WifiSettingsPortalTest, RegistrationSendsThePasswordDigests) {
    // Left unprotected, this name would end at "Ann" and bring in a device parameter of its own.
    const QString name = QStringLiteral("Ann&device=X");
    const QByteArray first = "pa ss&1=";
    const QByteArray second = "other";
    FormRegtNameValue = storePercentEncode(name);
    FormRegtWord1Value = storePercentEncode(QString::fromLatin1(first));
    FormRegtWord2Value = storePercentEncode(QString::fromLatin1(second));
    const QString word1 = FormRegtWord1Value;
    WifiSettings screen;
    screen.netWidget_slot(store->url(QStringLiteral("/quillo/register.action")));
    const std::vector<QString> targets = requested();
    ASSERT_EQ(targets.size(), 1u);
    const QUrlQuery query = queryOf(targets[0]);
    const QStringList keys = {QStringLiteral("regtname"), QStringLiteral("regtword1"),
                              QStringLiteral("regtword2"), QStringLiteral("device")};
    QStringList sent;
    for (const auto &item : query.queryItems())
        sent << item.first;
    // Compares the names in the order they were sent, so an extra, missing or repeated parameter
    // fails as well.
    EXPECT_EQ(sent, keys);
    EXPECT_EQ(query.queryItemValue(QStringLiteral("regtname"), QUrl::FullyDecoded), name);
    // The digest is taken over the password as typed, although the global holds it
    // percent-encoded: the stored form has to be decoded before it is hashed.
    const QString digest1 = wifiSettingsPortalMd5sum(first);
    ASSERT_EQ(digest1.size(), 32);
    EXPECT_EQ(query.queryItemValue(QStringLiteral("regtword1")), digest1);
    EXPECT_EQ(query.queryItemValue(QStringLiteral("regtword2")), wifiSettingsPortalMd5sum(second));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("device")), QStringLiteral("RNQ412"));
    // The name is used up by the request, while the first password keeps its stored form.
    EXPECT_TRUE(FormRegtNameValue.isEmpty());
    EXPECT_EQ(FormRegtWord1Value, word1);
}

TEST_F(WifiSettingsPortalTest, AFailedFetchOrPageKeepsTheWindowShown) {
    WifiSettings screen;
    screen.netWidget_slot(store->url(QStringLiteral("/quillo/index603.action")));
    Template *shown = screen.currentStoreWindow();
    ASSERT_NE(shown, nullptr);
    // The next fetch gets status 500, and its body must not be taken for a page.
    store->control(QStringLiteral("/_control?status=500&body=oops"));
    screen.netWidget_slot(store->url(QStringLiteral("/quillo/index603.action")));
    EXPECT_EQ(screen.currentStoreWindow(), shown);
    ASSERT_EQ(rig.notices.size(), 1u);
    EXPECT_EQ(rig.notices[0], "46 Connect Net Overtime!!!");
    // The loading flag has to be back at 0 after a failure too, not just after a page has opened.
    EXPECT_EQ(StorePageLoading, 0);
    // A page that does not parse: nothing is said, the window stays.
    screen.netWidget_slot(store->url(QStringLiteral("/quillo/broken.action")));
    EXPECT_EQ(screen.currentStoreWindow(), shown);
    EXPECT_EQ(rig.notices.size(), 1u);
    EXPECT_EQ(StorePageLoading, 0);
    // A good page replaces it.
    screen.netWidget_slot(store->url(QStringLiteral("/quillo/index603.action")));
    EXPECT_NE(screen.currentStoreWindow(), shown);
}

TEST_F(WifiSettingsPortalTest, WifiJoinsInsideTheConnectingMessageAndThePageOpens) {
    // Undoes the connected state from SetUp, so the key press has to join the network before it
    // can fetch anything.
    NetworkState::instance() = NetworkState();
    WifiSettings screen;
    NetworkScreensTestRig::key(&screen, 4);
    EXPECT_EQ(NetworkState::instance().wifiConnect, 1);
    const std::vector<QString> targets = requested();
    ASSERT_EQ(targets.size(), 1u);
    // The rig sets the status to 24, whose start page is index603.action. A single request shows
    // that the page was fetched once, after the join.
    EXPECT_EQ(targets[0], QStringLiteral("/quillo/index603.action?deviceId=RNQ412"));
    EXPECT_NE(std::find(rig.notices.begin(), rig.notices.end(),
                        "46 Wifi IP Address Setting Successfully!!!"),
              rig.notices.end());
}

TEST_F(WifiSettingsPortalTest, AnUnusableSimOpensNoPage) {
    systemStatusInfo.NET_MODE = 2;
    NetworkState::instance() = NetworkState();
    // The modem's port lies in the device root's own /dev, which has to exist before the simulated
    // modem starts there.
    QDir().mkpath(QString::fromStdString(DeviceRoot::map("/dev")));
    SimulatedModem modem(SimulatedModem::Card::Puk);
    ASSERT_TRUE(modem.start(NetworkPaths::modemPort()));
    WifiSettings screen;
    NetworkScreensTestRig::key(&screen, 4);
    // The failed 3G load ends the attempt before any request. It leaves net3G at -1, the screen in
    // its menu, mode 1, and no store window.
    EXPECT_TRUE(requested().empty());
    EXPECT_NE(std::find(rig.notices.begin(), rig.notices.end(), "46 3G Load failed!"),
              rig.notices.end());
    EXPECT_EQ(NetworkState::instance().net3G, -1);
    EXPECT_EQ(screen.mode(), 1);
    EXPECT_EQ(screen.currentStoreWindow(), nullptr);
}
