#include "HttpWindow.h"

#include "BoardControl.h"
#include "DeviceControl.h"
#include "FileSystemFlush.h"
#include "MainTimer.h"
#include "MainWindow.h"
#include "MessageDialog.h"
#include "StorePackageGlobals.h"
#include "StoreRequest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QTimer>
#include <QUrl>

QString StoreUrl;
int HttpWindow::timeoutMs = 90000;

namespace {

constexpr int httpWindowBackKey = 11;
// Often enough that the power key answers within a second.
constexpr int httpWindowPowerPollMs = 250;

// Empties a folder of the store's own page sets, never following a link.
void httpWindowEmptyFolder(const QString &folder) {
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo &entry : entries) {
        if (entry.isDir() && !entry.isSymLink()) {
            QDir(entry.filePath()).removeRecursively();
        } else {
            QFile::remove(entry.filePath());
        }
    }
}

// Copies the regular files of the page set (pages and their pictures). The
// set is a cache the store fetches again when it is lost: no file waits
// for the storage here (beside a busy writer each took a second or more on
// the GUI thread), the caller asks for one flush of the whole copy.
void httpWindowCopyFolder(const QString &from, const QString &to) {
    QDir().mkpath(to);
    const QFileInfoList entries =
        QDir(from).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QFileInfo &entry : entries) {
        if (entry.isSymLink()) {
            continue;
        }
        const QString target = to + QLatin1Char('/') + entry.fileName();
        if (entry.isDir()) {
            httpWindowCopyFolder(entry.filePath(), target);
        } else if (entry.isFile()) {
            QFile::copy(entry.filePath(), target);
        }
    }
}

bool httpWindowPageFolderUsable() {
    return StorePageFolder.endsWith(QLatin1String("/vq_book/")) &&
           QDir::isAbsolutePath(StorePageFolder);
}

} // namespace

HttpWindow::HttpWindow(QWidget *parent, Qt::WindowFlags) : QDialog(parent) {
    setWindowFlags(Qt::FramelessWindowHint);
    setGeometry(2, 734, 596, 66);
    noticeDialog = new MessageDialog(this, 12);
    QFont font = noticeDialog->font();
    font.setPointSize(28);
    font.setFamily(QStringLiteral("msyh"));
    noticeDialog->setFont(font);
    noticeDialog->setAutoFillBackground(true);
    noticeDialog->setMessageText(tr("Connet Net,Please Wait ..."));
    noticeDialog->setGeometry(0, 0, 596, 66);
    httpClient = new StoreRequest(StoreRequest::Sender::PageFetcher, this);
    connect(httpClient, &StoreRequest::finished, this, &HttpWindow::httpRequestFinished);
    connect(httpClient, &StoreRequest::headerReceived, this, &HttpWindow::readResponseHeader);
    startDelayTimer = new QTimer(this);
    connect(startDelayTimer, &QTimer::timeout, this, &HttpWindow::downloadFile);
    startDelayTimer->start(2);
    powerWatch = new QTimer(this);
    connect(powerWatch, &QTimer::timeout, this, &HttpWindow::checkPowerKey);
    powerWatch->start(httpWindowPowerPollMs);
}

HttpWindow::~HttpWindow() {
    delete httpClient;
    httpClient = nullptr;
    delete pageFile;
}

QString HttpWindow::pageFileName(const QString &address) {
    const QString path = QUrl(address, QUrl::TolerantMode).path();
    QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    if (name.isEmpty()) {
        name = QStringLiteral("index.html");
    }
    if (name == QLatin1String(".") || name == QLatin1String("..") ||
        name.contains(QLatin1Char('\\'))) {
        return QString();
    }
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f) {
            return QString();
        }
    }
    return name + QStringLiteral(".json");
}

void HttpWindow::emptyFolder(const QString &folder) {
    httpWindowEmptyFolder(folder);
}

void HttpWindow::copyFolder(const QString &from, const QString &to) {
    httpWindowCopyFolder(from, to);
    FileSystemFlush::request();
}

QString HttpWindow::backupFolder() {
    QString folder = StorePageFolder;
    folder.chop(1);
    return folder + QStringLiteral("0/");
}

void HttpWindow::downloadFile() {
    startDelayTimer->stop();
    const QString name = pageFileName(StoreUrl);
    if (!httpWindowPageFolderUsable()) {
        fetchResult = 1;
        httpClose();
        return;
    }
    const QString backup = backupFolder();
    if (!QFileInfo::exists(StorePageFolder + QStringLiteral("goDownNsps.action.json")) &&
        !QFileInfo::exists(StorePageFolder + QStringLiteral("goBuyNsps.action.json"))) {
        httpWindowEmptyFolder(backup);
        copyFolder(StorePageFolder, backup);
    }
    httpWindowEmptyFolder(StorePageFolder);
    QDir().mkpath(StorePageFolder);
    QDir().mkpath(backup);
    const QString pagePath = StorePageFolder + name;
    if (name.isEmpty() || !setStorePageFilePath(pagePath)) {
        fetchResult = 1;
        httpClose();
        return;
    }
    pageFile = new QFile(pagePath);
    if (!pageFile->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        delete pageFile;
        pageFile = nullptr;
        fetchResult = 1;
        httpClose();
        return;
    }
    fetchAborted = false;
    if (!httpClient->start(StoreUrl, pageFile)) {
        pageFile->close();
        pageFile->remove();
        delete pageFile;
        pageFile = nullptr;
        fetchResult = 1;
        httpClose();
        return;
    }
    QTimer::singleShot(timeoutMs, this, &HttpWindow::cancelDownload);
}

void HttpWindow::readResponseHeader(int status) {
    if (!StoreRequest::acceptsStatus(StoreRequest::Sender::PageFetcher, status)) {
        // The client aborts the request itself; its finish removes the file.
        fetchAborted = true;
        fetchResult = 1;
    }
}

void HttpWindow::httpRequestFinished(bool error) {
    fetchDone = true;
    if (pageFile == nullptr) {
        fetchResult = 1;
        httpClose();
        return;
    }
    pageFile->close();
    if (fetchAborted || error) {
        pageFile->remove();
        fetchResult = 1;
    } else {
        fetchResult = 0;
    }
    delete pageFile;
    pageFile = nullptr;
    httpClose();
}

void HttpWindow::cancelDownload() {
    if (fetchDone) {
        return;
    }
    // What arrived so far stays on disk.
    delete pageFile;
    pageFile = nullptr;
    fetchAborted = true;
    fetchResult = 1;
    httpClient->abort();
    httpClose();
}

void HttpWindow::keyPressEvent(QKeyEvent *event) {
    if (event->key() != httpWindowBackKey || fetchDone) {
        event->ignore();
        return;
    }
    // A handshake or an answer that never comes would otherwise hold the
    // reader here until the time-out.
    giveUp();
}

void HttpWindow::checkPowerKey() {
    if (BoardControl::state(DeviceControl::PowerKey, 1) != 0 || usbConnectFlag != 0) {
        return;
    }
    powerWatch->stop();
    if (!fetchDone) {
        giveUp();
    }
    // At once rather than at the main timer's next tick, which may be
    // seconds away; once, whichever fetch saw the key.
    static bool asked = false;
    if (MainWindowPtr != nullptr && !asked) {
        asked = true;
        QTimer::singleShot(0, MainWindowPtr, &MainWindow::powerOff);
    }
}

void HttpWindow::giveUp() {
    startDelayTimer->stop();
    fetchAborted = true;
    fetchResult = 1;
    if (httpClient->isRunning()) {
        // Its finish removes what arrived and closes the window.
        httpClient->abort();
    } else {
        fetchDone = true;
        httpClose();
    }
}

void HttpWindow::httpClose() {
    close();
}
