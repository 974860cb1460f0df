#ifndef STOREREQUEST_H
#define STOREREQUEST_H

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

class QIODevice;
class QNetworkAccessManager;
#include <QNetworkReply>
class QNetworkRequest;
class QSslCertificate;

// The store's request state shared by its three senders (page fetcher,
// store-window download, automatic transfer).
// The last non-empty Set-Cookie value the page fetcher received, kept in
// memory only, and whether it is sent (the network menu clears the flag
// when it switches the network off).
extern QString StoreCookie;
extern int StoreCookieFlag;
// The store service's address; the cookie goes only to its origin.
extern QString StoreServerUrl;
// The reader's identity, sent as the User-Agent.
extern QString VerNum;

// One store GET: the fixed header block in order, no redirect followed,
// the body streamed into the target device as it arrives. A status outside
// the sender's accepted set aborts the request at once; finished() then
// fires (also from inside abort()) with the error flag set.
class StoreRequest : public QObject {
    Q_OBJECT

public:
    enum class Sender { PageFetcher, WindowDownload, Transfer };

    explicit StoreRequest(Sender sender, QObject *parent = nullptr);
    ~StoreRequest() override;

    // Sends the request; false when the address is no http or https URL.
    bool start(const QString &address, QIODevice *target);
    void abort();

    int status() const { return httpStatus; }
    bool rejected() const { return statusRejected; }
    bool isRunning() const { return reply != nullptr; }

    static QNetworkRequest buildRequest(const QUrl &url);
    static bool isStoreOrigin(const QUrl &url);
    static bool acceptsStatus(Sender sender, int status);
    // The first Set-Cookie value of an answer's raw header.
    static QByteArray firstSetCookie(const QByteArray &rawValue);
    // An https store is believed only on the word of the authorities the
    // device carries (none when it carries none), whatever the machine
    // running it trusts. The number of authorities read.
    static int trustDeviceAuthorities();
    // Whether an https store's certificate names the host the address
    // gives. Its alternative names decide when it lists any (the common name
    // then counts for nothing), an IP address matches only an IP entry, and
    // a "*" stands for one whole leftmost label of a name.
    static bool certificateNamesHost(const QSslCertificate &certificate, const QString &host);

signals:
    void headerReceived(int status);
    void finished(bool error);

private:
    void onMetaData();
    void onReadyRead();
    void onFinished();
    void onEncrypted();

    Sender sender;
    QNetworkAccessManager *manager;
    QPointer<QNetworkReply> reply;
    QIODevice *target = nullptr;
    QString host;
    int httpStatus = 0;
    bool statusRejected = false;
    bool writeFailed = false;
};

#endif // STOREREQUEST_H
