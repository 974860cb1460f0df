#ifndef STORETESTSERVER_H
#define STORETESTSERVER_H

#include <QApplication>
#include <QByteArray>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <QNetworkAccessManager>
#include <QNetworkReply>

// tests/store/storeserver.py run for a test suite on 127.0.0.1, serving
// tests/data/store; its control path sets the next answer and its log
// shows what the reader sent.
class StoreTestServer {
public:
    // Serves root (tests/data/store by default); with tls, HTTPS only with
    // the test authority's certificate for 127.0.0.1.
    explicit StoreTestServer(const QString &root = QStringLiteral(QUILLO_TEST_DATA "/store"),
                             bool tls = false)
        : StoreTestServer(
              root, tls ? QStringLiteral(QUILLO_TEST_DATA "/store/tls/server.pem") : QString(),
              QStringLiteral(QUILLO_TEST_DATA "/store/tls/server.key")) {}
    // HTTPS only with the certificate and key given (files the test made).
    StoreTestServer(const QString &root, const QString &certificate, const QString &key)
        : scheme(certificate.isEmpty() ? QStringLiteral("http") : QStringLiteral("https")) {
        const QString portFile = dir.path() + QStringLiteral("/port");
        QStringList arguments = {QStringLiteral(QUILLO_SOURCE_DIR "/tests/store/storeserver.py"),
                                 QStringLiteral("--root"),
                                 root,
                                 QStringLiteral("--port-file"),
                                 portFile,
                                 QStringLiteral("--lifetime"),
                                 QStringLiteral("120")};
        if (!certificate.isEmpty()) {
            arguments << QStringLiteral("--tls-cert") << certificate << QStringLiteral("--tls-key")
                      << key;
        }
        process.start(QStringLiteral("python3"), arguments);
        // The server writes the file once it listens; until then the file
        // is missing or still empty.
        for (int i = 0; i < 3000 && port == 0; ++i) {
            QFile file(portFile);
            if (file.open(QIODevice::ReadOnly)) {
                port = file.readAll().trimmed().toInt();
            }
            if (port == 0) {
                QThread::msleep(10);
            }
        }
    }
    ~StoreTestServer() {
        process.kill();
        process.waitForFinished(2000);
    }

    QString url(const QString &path) const { return urlOn(QStringLiteral("127.0.0.1"), path); }
    // The address with another name of this machine (localhost) as its host.
    QString urlOn(const QString &host, const QString &path) const {
        return QStringLiteral("%1://%2:%3%4").arg(scheme, host).arg(port).arg(path);
    }

    // A plain GET to the server's own control paths.
    QByteArray control(const QString &pathAndQuery) {
        QNetworkAccessManager manager;
        QNetworkReply *reply = manager.get(QNetworkRequest(QUrl(url(pathAndQuery))));
        // The control paths are the test's own, whatever the reader trusts.
        reply->ignoreSslErrors();
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(5000, &loop, &QEventLoop::quit);
        loop.exec();
        const QByteArray body = reply->readAll();
        delete reply;
        return body;
    }

    // The logged requests, oldest first.
    QJsonArray log() {
        QJsonArray out;
        for (const QByteArray &line : control(QStringLiteral("/_log")).split('\n')) {
            if (!line.isEmpty()) {
                out.append(QJsonDocument::fromJson(line).object());
            }
        }
        return out;
    }

    int port = 0;

private:
    QString scheme;
    QTemporaryDir dir;
    QProcess process;
};

// The store's windows need an application; it is made once for the run.
inline void storeTestApplication() {
    static int argc = 1;
    static char name[] = "test_device_store";
    static char *argv[] = {name, nullptr};
    if (QCoreApplication::instance() == nullptr) {
        new QApplication(argc, argv);
    }
}

inline QByteArray StorePackageTestDataHome() {
    QFile file(QStringLiteral(QUILLO_TEST_DATA "/store/home.json"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

#endif // STORETESTSERVER_H
