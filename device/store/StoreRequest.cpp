/*
 * Sends one GET at a time for the store and streams the body into a device the caller owns.
 * start() checks the address, clears the state of the last request and connects the reply; the
 * certificate check, the status check and the body copy then run as the reply's signals arrive.
 * onFinished() calls the status and body steps once more before it reports, so that a late piece
 * is not lost. The cookie and its flag are globals: the page fetcher writes them, buildRequest()
 * reads them for the store's own origin.
 */
#include "StoreRequest.h"

#include <QHostAddress>
#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslConfiguration>

#include "DevicePaths.h"

#include "SystemStatusInfo.h"

namespace {

// A name as names compare: ASCII-compatible, lower case, no final dot.
QString storeRequestCanonicalName(const QString &name) {
    QString canonical = QString::fromLatin1(QUrl::toAce(name)).toLower();
    if (canonical.isEmpty()) {
        canonical = name.toLower();
    }
    if (canonical.endsWith(QLatin1Char('.'))) {
        canonical.chop(1);
    }
    return canonical;
}

// The pattern is made canonical here but the host is not, so the caller must pass a host that
// already is; certificateNamesHost() does.
bool storeRequestNameMatches(const QString &pattern, const QString &host) {
    const QString wanted = storeRequestCanonicalName(pattern);
    if (wanted.isEmpty() || host.isEmpty()) {
        return false;
    }
    if (!wanted.contains(QLatin1Char('*'))) {
        return wanted == host;
    }
    // Only "*.rest" with at least two labels in the rest, no other "*", and
    // the star standing for a single non-empty label.
    if (!wanted.startsWith(QLatin1String("*.")) || wanted.count(QLatin1Char('*')) != 1 ||
        wanted.count(QLatin1Char('.')) < 2) {
        return false;
    }
    // For "*.b.c" and "a.b.c" the first dot is at 1 and ".b.c" equals ".b.c"; "x.a.b.c" leaves
    // ".a.b.c" and fails, and a leading dot (0) or no dot (-1) fails too.
    const int dot = host.indexOf(QLatin1Char('.'));
    return dot > 0 && host.mid(dot) == wanted.mid(1);
}

} // namespace

QString StoreCookie;
int StoreCookieFlag = 0;
QString StoreServerUrl = QStringLiteral("http://127.0.0.1/quillo/");
QString VerNum = QStringLiteral("RNQ412_epson_halvorn_053");

StoreRequest::StoreRequest(Sender kind, QObject *parent)
    : QObject(parent), sender(kind), manager(new QNetworkAccessManager(this)) {}

StoreRequest::~StoreRequest() {
    // The signals are cut before abort(), which can report the end at once and would otherwise
    // call back into an object being destroyed.
    if (reply != nullptr) {
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

// Ports count with their scheme's default filled in: an http address without a port equals one
// with port 80, while https on the same host does not match. A store address without a host
// matches nothing, so no cookie goes out.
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

// Replaces the authority list of the default configuration instead of adding to it, so it must run
// before the https requests it is to govern.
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

bool StoreRequest::certificateNamesHost(const QSslCertificate &certificate, const QString &host) {
    if (certificate.isNull() || host.isEmpty()) {
        return false;
    }
    const auto alternatives = certificate.subjectAlternativeNames();
    const QStringList dnsNames = alternatives.values(QSsl::DnsEntry);
    const QStringList addresses = alternatives.values(QSsl::IpAddressEntry);
    // This splits the check in two: text that parses as an IP address is compared with the IP
    // entries alone, and a DNS name goes on to the name comparison below.
    const QHostAddress address(host);
    if (!address.isNull()) {
        for (const QString &entry : addresses) {
            if (QHostAddress(entry).isEqual(address, QHostAddress::StrictConversion)) {
                return true;
            }
        }
        return false;
    }
    const QString wanted = storeRequestCanonicalName(host);
    const QStringList names = dnsNames.isEmpty() && addresses.isEmpty()
                                  ? certificate.subjectInfo(QSslCertificate::CommonName)
                                  : dnsNames;
    for (const QString &name : names) {
        if (storeRequestNameMatches(name, wanted)) {
            return true;
        }
    }
    return false;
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
    // Redirects stay manual so that a 302 reaches acceptsStatus() as itself, and cookies stay
    // manual so that the toolkit's cookie jar neither adds nor stores one beside StoreCookie.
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
    // httpStatus must go back to 0: onMetaData() takes any other value as a status already
    // handled. An address refused above leaves a running request as it was.
    target = device;
    httpStatus = 0;
    statusRejected = false;
    writeFailed = false;
    host = url.host();
    reply = manager->get(buildRequest(url));
    // The toolkit's own check takes a certificate's common name even where
    // its alternative names list other hosts; this one runs after the
    // handshake and before the request leaves.
    connect(reply, &QNetworkReply::encrypted, this, &StoreRequest::onEncrypted);
    connect(reply, &QNetworkReply::metaDataChanged, this, &StoreRequest::onMetaData);
    connect(reply, &QIODevice::readyRead, this, &StoreRequest::onReadyRead);
    connect(reply, &QNetworkReply::finished, this, &StoreRequest::onFinished);
    return true;
}

void StoreRequest::abort() {
    // The caller may drop its target right after; nothing more goes there.
    target = nullptr;
    // onFinished() may run inside this call and clear reply, so callers must not count on reply
    // afterwards.
    if (reply != nullptr) {
        reply->abort();
    }
}

void StoreRequest::onEncrypted() {
    if (reply != nullptr &&
        !certificateNamesHost(reply->sslConfiguration().peerCertificate(), host)) {
        abort();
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
    // The cookie is taken before the status is judged, so a redirect or a refused answer can still
    // set it.
    if (sender == Sender::PageFetcher) {
        const QByteArray cookie = firstSetCookie(reply->rawHeader("Set-Cookie"));
        if (!cookie.isEmpty()) {
            StoreCookie = QString::fromLatin1(cookie);
            StoreCookieFlag = 1;
        }
    }
    emit headerReceived(httpStatus);
    // A refused window download is left running: onReadyRead() stops passing its body on, and the
    // window ends it by its own timer. The other two senders are aborted here.
    if (!acceptsStatus(sender, httpStatus)) {
        statusRejected = true;
        if (sender != Sender::WindowDownload) {
            abort();
        }
    }
}

void StoreRequest::onReadyRead() {
    // An aborted reply is closed and has nothing more to give.
    if (reply == nullptr || statusRejected || !reply->isOpen()) {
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
        // A short write counts as a failure; writeFailed makes onFinished() report an error even
        // if the transfer itself went well.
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
    // reply is cleared before the signal, so that a receiver sees isRunning() false and may call
    // start() again from its slot.
    QNetworkReply *done = reply;
    reply = nullptr;
    const bool error =
        done->error() != QNetworkReply::NoError || statusRejected || writeFailed || httpStatus == 0;
    done->deleteLater();
    emit finished(error);
}
