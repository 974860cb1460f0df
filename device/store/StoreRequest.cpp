#include "StoreRequest.h"

#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslConfiguration>

#include "DevicePaths.h"

#include "SystemStatusInfo.h"

QString StoreCookie;
int StoreCookieFlag = 0;
QString StoreServerUrl = QStringLiteral("http://127.0.0.1/quillo/");
QString VerNum = QStringLiteral("RNQ412_epson_halvorn_053");

StoreRequest::StoreRequest(Sender kind, QObject *parent)
    : QObject(parent), sender(kind), manager(new QNetworkAccessManager(this)) {}

StoreRequest::~StoreRequest() {
    if (reply != nullptr) {
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

bool StoreRequest::isStoreOrigin(const QUrl &url) {
    const QUrl store(StoreServerUrl);
    if (!store.isValid() || store.host().isEmpty()) {
        return false;
    }
    const int defaultPort =
        url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 ? 443 : 80;
    const int storeDefault =
        store.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 ? 443 : 80;
    return url.scheme().compare(store.scheme(), Qt::CaseInsensitive) == 0 &&
           url.host().compare(store.host(), Qt::CaseInsensitive) == 0 &&
           url.port(defaultPort) == store.port(storeDefault);
}

int StoreRequest::trustDeviceAuthorities() {
    const QList<QSslCertificate> authorities =
        QSslCertificate::fromPath(QString::fromStdString(DevicePaths::certificateAuthorities()),
                                  QSsl::Pem, QSslCertificate::PatternSyntax::FixedString);
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setCaCertificates(authorities);
    configuration.setPeerVerifyMode(QSslSocket::VerifyPeer);
    QSslConfiguration::setDefaultConfiguration(configuration);
    return authorities.size();
}

bool StoreRequest::acceptsStatus(Sender kind, int status) {
    if (status == 200) {
        return true;
    }
    return kind == Sender::PageFetcher &&
           (status == 301 || status == 302 || status == 303 || status == 307);
}

QByteArray StoreRequest::firstSetCookie(const QByteArray &rawValue) {
    // The network layer joins repeated Set-Cookie fields with line feeds.
    const int end = rawValue.indexOf('\n');
    return (end < 0 ? rawValue : rawValue.left(end)).trimmed();
}

QNetworkRequest StoreRequest::buildRequest(const QUrl &url) {
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setRawHeader("Connection", "Keep-Alive");
    const QString &host = systemStatusInfo.StoreServerHost;
    request.setRawHeader("Host", (host.isEmpty() ? url.host() : host).toUtf8());
    request.setRawHeader("Content-Type", "application/x-www-form-urlencoded");
    request.setRawHeader("Accept", "*/*");
    request.setRawHeader("User-Agent", VerNum.toLatin1());
    request.setRawHeader("Content-Length", "0");
    request.setRawHeader("Cache-Control", "no-cache");
    if (StoreCookieFlag == 1 && isStoreOrigin(url)) {
        request.setRawHeader("Cookie", StoreCookie.toLatin1());
    }
    // Bodies are stored as sent. Without a field of ours the network layer
    // would offer gzip and deflate itself.
    request.setRawHeader("Accept-Encoding", "identity");
    return request;
}

bool StoreRequest::start(const QString &address, QIODevice *device) {
    const QUrl url(address, QUrl::TolerantMode);
    const QString scheme = url.scheme().toLower();
    if (reply != nullptr || !url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        return false;
    }
    target = device;
    httpStatus = 0;
    statusRejected = false;
    writeFailed = false;
    reply = manager->get(buildRequest(url));
    connect(reply, &QNetworkReply::metaDataChanged, this, &StoreRequest::onMetaData);
    connect(reply, &QIODevice::readyRead, this, &StoreRequest::onReadyRead);
    connect(reply, &QNetworkReply::finished, this, &StoreRequest::onFinished);
    return true;
}

void StoreRequest::abort() {
    // The caller may drop its target right after; nothing more goes there.
    target = nullptr;
    if (reply != nullptr) {
        reply->abort();
    }
}

void StoreRequest::onMetaData() {
    if (reply == nullptr || httpStatus != 0) {
        return;
    }
    httpStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (httpStatus == 0) {
        return;
    }
    if (sender == Sender::PageFetcher) {
        const QByteArray cookie = firstSetCookie(reply->rawHeader("Set-Cookie"));
        if (!cookie.isEmpty()) {
            StoreCookie = QString::fromLatin1(cookie);
            StoreCookieFlag = 1;
        }
    }
    emit headerReceived(httpStatus);
    if (!acceptsStatus(sender, httpStatus)) {
        statusRejected = true;
        if (sender != Sender::WindowDownload) {
            abort();
        }
    }
}

void StoreRequest::onReadyRead() {
    if (reply == nullptr || statusRejected) {
        return;
    }
    // Passed on in pieces through one buffer: a large body is never held
    // whole, and no piece is copied twice.
    char piece[64 * 1024];
    for (;;) {
        const qint64 got = reply->read(piece, sizeof piece);
        if (got <= 0) {
            return;
        }
        if (target == nullptr || writeFailed) {
            continue;
        }
        if (target->write(piece, got) != got) {
            writeFailed = true;
            abort();
            return;
        }
    }
}

void StoreRequest::onFinished() {
    if (reply == nullptr) {
        return;
    }
    onMetaData();
    onReadyRead();
    QNetworkReply *done = reply;
    reply = nullptr;
    const bool error =
        done->error() != QNetworkReply::NoError || statusRejected || writeFailed || httpStatus == 0;
    done->deleteLater();
    emit finished(error);
}
