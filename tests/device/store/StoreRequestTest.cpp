#include "StoreRequest.h"
#include "StoreTestServer.h"
#include "SystemStatusInfo.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTcpServer>
#include <QTemporaryDir>

#include <memory>

namespace {

struct StoreRequestTestResult {
    bool started = false;
    bool error = true;
    int status = 0;
    QByteArray body;
};

StoreRequestTestResult storeRequestTestRun(StoreRequest::Sender sender, const QString &address) {
    StoreRequestTestResult result;
    QBuffer buffer(&result.body);
    buffer.open(QIODevice::WriteOnly);
    StoreRequest request(sender);
    QEventLoop loop;
    QObject::connect(&request, &StoreRequest::finished, &loop, [&](bool error) {
        result.error = error;
        loop.quit();
    });
    result.started = request.start(address, &buffer);
    if (result.started) {
        QTimer::singleShot(5000, &loop, &QEventLoop::quit);
        loop.exec();
    }
    result.status = request.status();
    return result;
}

// The header fields of a logged request, in the order sent.
QList<QPair<QString, QString>> storeRequestTestHeaders(const QJsonObject &entry) {
    QList<QPair<QString, QString>> out;
    for (const QJsonValue &pair : entry.value(QStringLiteral("headers")).toArray()) {
        out.append({pair.toArray().at(0).toString(), pair.toArray().at(1).toString()});
    }
    return out;
}

QString storeRequestTestHeader(const QJsonObject &entry, const QString &name) {
    for (const auto &field : storeRequestTestHeaders(entry)) {
        if (field.first.compare(name, Qt::CaseInsensitive) == 0) {
            return field.second;
        }
    }
    return QStringLiteral("<absent>");
}

// The server whose log the header check reads.
StoreTestServer *&storeRequestTestLogSource() {
    static StoreTestServer *server = nullptr;
    return server;
}

// One request of a sender: its request line and header block as logged.
void storeRequestTestSendsTheBlock(StoreRequest::Sender sender, const QString &address) {
    const StoreRequestTestResult result = storeRequestTestRun(sender, address);
    ASSERT_TRUE(result.started);
    EXPECT_FALSE(result.error);
    EXPECT_EQ(result.body, StorePackageTestDataHome());
    const QJsonArray log = storeRequestTestLogSource()->log();

    ASSERT_EQ(log.size(), 1);
    const QJsonObject entry = log.at(0).toObject();
    EXPECT_EQ(entry.value("line").toString(), QStringLiteral("GET /home.json?a=1&b=2 HTTP/1.1"));
    QStringList order;
    for (const auto &field : storeRequestTestHeaders(entry)) {
        order << field.first;
    }
    const QStringList block = {"Connection", "Host",           "Content-Type", "Accept",
                               "User-Agent", "Content-Length", "Cache-Control"};
    int at = -1;
    for (const QString &name : block) {
        const int found = order.indexOf(name);
        ASSERT_GT(found, at) << name.toStdString() << " in " << order.join(',').toStdString();
        at = found;
    }
    EXPECT_EQ(storeRequestTestHeader(entry, "Host"), QStringLiteral("store.example.org"));
    EXPECT_EQ(storeRequestTestHeader(entry, "User-Agent"), QStringLiteral("RNQ412_test"));
    EXPECT_EQ(storeRequestTestHeader(entry, "Content-Type"),
              QStringLiteral("application/x-www-form-urlencoded"));
    EXPECT_EQ(storeRequestTestHeader(entry, "Cache-Control"), QStringLiteral("no-cache"));
    EXPECT_EQ(storeRequestTestHeader(entry, "Cookie"), QStringLiteral("<absent>"));
}

class StoreRequestTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        storeTestApplication();
        store = std::make_unique<StoreTestServer>();
        foreign = std::make_unique<StoreTestServer>();
        storeRequestTestLogSource() = store.get();
    }
    static void TearDownTestSuite() {
        store.reset();
        foreign.reset();
    }
    void SetUp() override {
        ASSERT_NE(store->port, 0);
        ASSERT_NE(foreign->port, 0);
        store->control(QStringLiteral("/_reset"));
        foreign->control(QStringLiteral("/_reset"));
        StoreCookie.clear();
        StoreCookieFlag = 0;
        StoreServerUrl = store->url(QStringLiteral("/quillo/"));
        systemStatusInfo.StoreServerHost = QStringLiteral("store.example.org");
        VerNum = QStringLiteral("RNQ412_test");
    }

    static std::unique_ptr<StoreTestServer> store;
    static std::unique_ptr<StoreTestServer> foreign;
};

std::unique_ptr<StoreTestServer> StoreRequestTest::store;
std::unique_ptr<StoreTestServer> StoreRequestTest::foreign;

} // namespace

TEST_F(StoreRequestTest, SendsTheHeaderBlockInOrder) {
    // The page fetcher, the window's download and the automatic transfer
    // send the same request form.
    for (const StoreRequest::Sender sender :
         {StoreRequest::Sender::PageFetcher, StoreRequest::Sender::WindowDownload,
          StoreRequest::Sender::Transfer}) {
        SCOPED_TRACE(int(sender));
        store->control(QStringLiteral("/_reset"));
        storeRequestTestSendsTheBlock(sender, store->url(QStringLiteral("/home.json?a=1&b=2")));
    }
}

TEST_F(StoreRequestTest, KeepsTheCookieForTheStoreOnly) {
    const QString page = store->url(QStringLiteral("/home.json"));
    const auto fetch = [&](const QString &address) {
        return storeRequestTestRun(StoreRequest::Sender::PageFetcher, address);
    };
    store->control(QStringLiteral("/_control?cookie=sid%3D1%3B%20Path%3D%2F"));
    EXPECT_FALSE(fetch(page).error);
    EXPECT_EQ(StoreCookie, QStringLiteral("sid=1; Path=/"));
    EXPECT_EQ(StoreCookieFlag, 1);
    EXPECT_FALSE(fetch(page).error);
    // A rejected answer still replaces the cookie; an empty one does not.
    store->control(QStringLiteral("/_control?status=404&cookie=sid%3D2"));
    EXPECT_TRUE(fetch(page).error);
    store->control(QStringLiteral("/_control?cookie="));
    EXPECT_FALSE(fetch(page).error);
    // Another host named by a page never gets it; after the network is
    // switched off nobody does.
    EXPECT_FALSE(fetch(foreign->url(QStringLiteral("/home.json"))).error);
    StoreCookieFlag = 0;
    EXPECT_FALSE(fetch(page).error);

    const QJsonArray log = store->log();
    ASSERT_EQ(log.size(), 5);
    const char *sent[] = {"<absent>", "sid=1; Path=/", "sid=1; Path=/", "sid=2", "<absent>"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(storeRequestTestHeader(log.at(i).toObject(), "Cookie"), QLatin1String(sent[i]))
            << i;
    }
    ASSERT_EQ(foreign->log().size(), 1);
    EXPECT_EQ(storeRequestTestHeader(foreign->log().at(0).toObject(), "Cookie"),
              QStringLiteral("<absent>"));
}

TEST_F(StoreRequestTest, AcceptsStatusesBySender) {
    const QString page = store->url(QStringLiteral("/home.json"));
    store->control(QStringLiteral("/_control?status=302&location=%2Fother&body=moved"));
    const StoreRequestTestResult moved =
        storeRequestTestRun(StoreRequest::Sender::PageFetcher, page);
    EXPECT_FALSE(moved.error);
    EXPECT_EQ(moved.status, 302);
    EXPECT_EQ(moved.body, "moved");
    EXPECT_EQ(store->log().size(), 1);

    store->control(QStringLiteral("/_control?status=302&body=moved"));
    EXPECT_TRUE(storeRequestTestRun(StoreRequest::Sender::Transfer, page).error);
    store->control(QStringLiteral("/_control?status=404&body=gone"));
    const StoreRequestTestResult missing =
        storeRequestTestRun(StoreRequest::Sender::PageFetcher, page);
    EXPECT_TRUE(missing.error);
    EXPECT_TRUE(missing.body.isEmpty());
    // A cut body is an error, not a short success.
    store->control(QStringLiteral("/_control?short=5"));
    EXPECT_TRUE(storeRequestTestRun(StoreRequest::Sender::Transfer, page).error);
}

TEST_F(StoreRequestTest, FailsRefusedAndMalformedAddresses) {
    // A port nobody listens on: one a listener had and gave back.
    int closedPort = 0;
    {
        QTcpServer listener;
        ASSERT_TRUE(listener.listen(QHostAddress::LocalHost));
        closedPort = listener.serverPort();
    }
    const StoreRequestTestResult refused = storeRequestTestRun(
        StoreRequest::Sender::PageFetcher, QStringLiteral("http://127.0.0.1:%1/x").arg(closedPort));
    EXPECT_TRUE(refused.started);
    EXPECT_TRUE(refused.error);
    for (const char *address : {"", "not a url", "ftp://127.0.0.1/file", "file:///etc/passwd"}) {
        EXPECT_FALSE(storeRequestTestRun(StoreRequest::Sender::PageFetcher, address).started)
            << address;
    }
}

TEST_F(StoreRequestTest, HttpsNeedsTheStoresAuthority) {
    StoreTestServer secure(QStringLiteral(QUILLO_TEST_DATA "/store"), true);
    ASSERT_NE(secure.port, 0);
    const QSslConfiguration saved = QSslConfiguration::defaultConfiguration();
    const auto trustOnly = [&](const char *file) {
        QSslConfiguration configuration = saved;
        configuration.setCaCertificates(QSslCertificate::fromPath(
            QStringLiteral(QUILLO_TEST_DATA "/store/tls/") + QLatin1String(file)));
        QSslConfiguration::setDefaultConfiguration(configuration);
    };
    const QString page = secure.url(QStringLiteral("/home.json"));
    // An authority that did not sign the server's certificate does not
    // vouch for it: no request reaches it.
    trustOnly("other-ca.pem");
    EXPECT_TRUE(storeRequestTestRun(StoreRequest::Sender::PageFetcher, page).error);
    EXPECT_EQ(secure.log().size(), 0);
    trustOnly("ca.pem");
    const StoreRequestTestResult accepted =
        storeRequestTestRun(StoreRequest::Sender::PageFetcher, page);
    QSslConfiguration::setDefaultConfiguration(saved);
    EXPECT_FALSE(accepted.error);
    EXPECT_EQ(accepted.status, 200);
    EXPECT_EQ(accepted.body, StorePackageTestDataHome());
    ASSERT_EQ(secure.log().size(), 1);
}

namespace {

// Runs openssl with its arguments in a folder; true on status 0.
bool storeRequestTestOpenssl(const QString &folder, const QStringList &arguments) {
    QProcess openssl;
    openssl.setWorkingDirectory(folder);
    openssl.setProcessChannelMode(QProcess::MergedChannels);
    openssl.start(QStringLiteral("openssl"), arguments);
    const bool done = openssl.waitForFinished(60000) &&
                      openssl.exitStatus() == QProcess::NormalExit && openssl.exitCode() == 0;
    if (!done) {
        ADD_FAILURE() << arguments.join(QLatin1Char(' ')).toStdString() << ": "
                      << openssl.readAll().toStdString();
    }
    return done;
}

struct StoreRequestTestNames {
    const char *host;
    const char *commonName;
    const char *alternativeNames; // empty: the certificate lists none
    bool accepted;
};

} // namespace

// The store's certificate, signed by an authority the device trusts, must
// name the host the address gives: by its alternative names when it lists
// any (the common name then counts for nothing), an IP address only by an IP
// entry. A refused one gets no request at all. The keys and certificates are
// made here, for this run alone.
TEST_F(StoreRequestTest, HttpsCertificateMustNameTheHost) {
    QTemporaryDir keys;
    ASSERT_TRUE(keys.isValid());
    const QString folder = keys.path();
    ASSERT_TRUE(storeRequestTestOpenssl(
        folder, {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                 "-nodes", "-days", "2", "-subj", "/CN=Quillo names test CA", "-keyout", "ca.key",
                 "-out", "ca.pem", "-addext", "basicConstraints=critical,CA:TRUE", "-addext",
                 "keyUsage=critical,keyCertSign,cRLSign"}));
    const StoreRequestTestNames cases[] = {
        {"127.0.0.1", "127.0.0.1", "DNS:store.example.com", false},
        {"localhost", "localhost", "DNS:store.example.com", false},
        {"127.0.0.1", "127.0.0.1", "", false},
        {"127.0.0.1", "store.example.com", "DNS:127.0.0.1", false},
        {"127.0.0.1", "127.0.0.1", "IP:127.0.0.2", false},
        {"localhost", "localhost", "IP:127.0.0.1", false},
        {"localhost", "store.example.com", "DNS:*.localhost", false},
        {"127.0.0.1", "store.example.com", "IP:127.0.0.1", true},
        {"localhost", "store.example.com", "DNS:store.example.com,DNS:LocalHost", true},
        {"localhost", "localhost", "", true},
    };
    const QSslConfiguration saved = QSslConfiguration::defaultConfiguration();
    QSslConfiguration trusting = saved;
    trusting.setCaCertificates(QSslCertificate::fromPath(folder + QStringLiteral("/ca.pem")));
    ASSERT_EQ(trusting.caCertificates().size(), 1);
    int serial = 0;
    for (const StoreRequestTestNames &names : cases) {
        SCOPED_TRACE(std::string(names.host) + " for CN " + names.commonName + ", names " +
                     names.alternativeNames);
        const QString leaf = QStringLiteral("leaf%1").arg(++serial);
        QString extensions = QStringLiteral("basicConstraints=CA:FALSE\n"
                                            "extendedKeyUsage=serverAuth\n");
        if (*names.alternativeNames != '\0') {
            extensions += QStringLiteral("subjectAltName=%1\n").arg(names.alternativeNames);
        }
        QFile extensionFile(folder + QLatin1Char('/') + leaf + QStringLiteral(".ext"));
        ASSERT_TRUE(extensionFile.open(QIODevice::WriteOnly));
        extensionFile.write(extensions.toLatin1());
        extensionFile.close();
        ASSERT_TRUE(storeRequestTestOpenssl(
            folder, {"req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                     "-subj", QStringLiteral("/CN=%1").arg(names.commonName), "-keyout",
                     leaf + ".key", "-out", leaf + ".csr"}));
        ASSERT_TRUE(storeRequestTestOpenssl(
            folder, {"x509", "-req", "-in", leaf + ".csr", "-CA", "ca.pem", "-CAkey", "ca.key",
                     "-set_serial", QString::number(serial), "-days", "2", "-sha256", "-extfile",
                     leaf + ".ext", "-out", leaf + ".pem"}));
        StoreTestServer secure(QStringLiteral(QUILLO_TEST_DATA "/store"),
                               folder + QLatin1Char('/') + leaf + QStringLiteral(".pem"),
                               folder + QLatin1Char('/') + leaf + QStringLiteral(".key"));
        ASSERT_NE(secure.port, 0);
        QSslConfiguration::setDefaultConfiguration(trusting);
        const StoreRequestTestResult result = storeRequestTestRun(
            StoreRequest::Sender::PageFetcher,
            secure.urlOn(QLatin1String(names.host), QStringLiteral("/home.json")));
        QSslConfiguration::setDefaultConfiguration(saved);
        EXPECT_TRUE(result.started);
        EXPECT_EQ(!result.error, names.accepted);
        EXPECT_EQ(secure.log().size(), names.accepted ? 1 : 0);
        if (names.accepted) {
            EXPECT_EQ(result.body, StorePackageTestDataHome());
        }
    }
}

namespace {

struct StoreRequestTestWildcard {
    const char *host;
    const char *subject; // the common name
    const char *alternativeNames;
    bool named;
};

// Whether openssl's own host check finds HOST named by the certificate.
bool storeRequestTestOpensslNames(const QString &folder, const QString &certificate,
                                  const QString &host) {
    QProcess openssl;
    openssl.setWorkingDirectory(folder);
    openssl.setProcessChannelMode(QProcess::MergedChannels);
    openssl.start(QStringLiteral("openssl"),
                  {"x509", "-noout", "-in", certificate, "-checkhost", host});
    openssl.waitForFinished(60000);
    const QString said = QString::fromUtf8(openssl.readAll());
    return said.contains(QLatin1String(" does match certificate"));
}

} // namespace

// A star stands for the one leftmost label and nothing more: the names a
// certificate gives (its alternative names, its common name when it has
// none) against hosts, each verdict the one openssl's host check gives as
// well. No server: the check the store's reply passes through, alone.
TEST_F(StoreRequestTest, WildcardNamesStandForOneLabel) {
    QTemporaryDir keys;
    ASSERT_TRUE(keys.isValid());
    const QString folder = keys.path();
    const StoreRequestTestWildcard cases[] = {
        {"store.example.com", "x", "DNS:*.example.com", true},
        {"STORE.Example.COM", "x", "DNS:*.example.com", true},
        {"a.store.example.com", "x", "DNS:*.example.com", false},
        {"example.com", "x", "DNS:*.example.com", false},
        {"storeexample.com", "x", "DNS:*.example.com", false},
        {"store.example.org", "x", "DNS:*.example.com", false},
        {"store.example.com", "x", "DNS:*.com", false},
        {"store.example.com", "x", "DNS:store.*.com", false},
        {"a.store.example.com", "x", "DNS:*.store.example.com", true},
        {"a.store.example.com", "x", "DNS:other.example.com,DNS:*.store.example.com", true},
        {"a.store.example.com", "*.example.com", "", false},
        {"store.example.com", "*.example.com", "", true},
        {"store.example.com", "*.example.com", "DNS:other.example.com", false},
    };
    int serial = 0;
    for (const StoreRequestTestWildcard &c : cases) {
        SCOPED_TRACE(std::string(c.host) + " for CN " + c.subject + ", names " +
                     c.alternativeNames);
        const QString name = QStringLiteral("wild%1").arg(++serial);
        QStringList arguments = {"req",
                                 "-x509",
                                 "-newkey",
                                 "ec",
                                 "-pkeyopt",
                                 "ec_paramgen_curve:prime256v1",
                                 "-nodes",
                                 "-days",
                                 "2",
                                 "-subj",
                                 QStringLiteral("/CN=%1").arg(c.subject),
                                 "-keyout",
                                 name + ".key",
                                 "-out",
                                 name + ".pem"};
        if (*c.alternativeNames != '\0') {
            arguments << "-addext" << QStringLiteral("subjectAltName=%1").arg(c.alternativeNames);
        }
        ASSERT_TRUE(storeRequestTestOpenssl(folder, arguments));
        const QList<QSslCertificate> certificate =
            QSslCertificate::fromPath(folder + QLatin1Char('/') + name + QStringLiteral(".pem"));
        ASSERT_EQ(certificate.size(), 1);
        EXPECT_EQ(storeRequestTestOpensslNames(folder, name + ".pem", QLatin1String(c.host)),
                  c.named)
            << "openssl's verdict";
        EXPECT_EQ(StoreRequest::certificateNamesHost(certificate.first(), QLatin1String(c.host)),
                  c.named);
    }
}
