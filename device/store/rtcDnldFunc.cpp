/*
 * Builds a table of downloadable items from the store's JSON pages, then transfers one row at a
 * time into a folder on the device. fetchDownloadList() walks the list page, and for a "downlist"
 * descriptor rtcDownloadList() fetches one item page per name and fills the table.
 * startDownloadItem() then takes a row through beginItemTransfer() and downloadFile(); the
 * request's finished signal leads to httpRequestFinished(), completeItemFile() and endItem().
 * Pages travel through globals: StoreUrl is set before an HttpWindow runs, and g_jsonEntryTable is
 * read after loadStorePageJson(). The list must be fetched before a row can start, and a row must
 * end before the next is accepted.
 */
#include "rtcDnldFunc.h"

#include "DeviceControl.h"
#include "DeviceRoot.h"
#include "FileInfoRecord.h"
#include "FileOpenInfoHandle.h"
#include "FreeSpace.h"
#include "HttpWindow.h"
#include "MainTimer.h"
#include "RecordPaths.h"
#include "StorePackageGlobals.h"
#include "StorePageJson.h"
#include "StoreRequest.h"
#include "SystemStatusInfo.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QUrl>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Borrowed pointer into one engine's table vector. It must be reset whenever that vector is
// cleared, reassigned or destroyed, and is not to be deleted through.
DownloadItem *g_downloadItems = nullptr;
// In milliseconds, so six minutes. The timer is single-shot and progress does not restart it: the
// limit covers the whole transfer.
int rtcDnldFunc::watchdogMs = 360000;

namespace {

// An address of a store page may be given relative to the store.
QString rtcDnldFuncAddress(const QString &address) {
    const QUrl url(address, QUrl::TolerantMode);
    const QUrl store(StoreServerUrl, QUrl::TolerantMode);
    // Only a relative address with an absolute store address is resolved; any other comes back as
    // given. Against a base path "/shop/", "a.txt" becomes "/shop/a.txt" while "/a.txt" stays at
    // the root.
    if (url.isRelative() && store.isValid() && !store.isRelative()) {
        return store.resolved(url).toString();
    }
    return address;
}

// Gives -1 for text that is not a plain non-negative number, and completeItemFile() then skips its
// size check. " 2048 " gives 2048; "2048 KB", "-5" and an empty text give -1.
qint64 rtcDnldFuncSize(const QString &text) {
    bool ok = false;
    const qint64 size = text.trimmed().toLongLong(&ok);
    return ok && size >= 0 ? size : -1;
}

// A digest the server gave in the expected form; anything else is not one.
QString rtcDnldFuncDigest(const QString &text) {
    // Lower case is needed because completeItemFile() compares the text exactly with the output of
    // toHex(), which is lower case. An empty result switches that comparison off.
    const QString digest = text.trimmed().toLower();
    if (digest.size() != 32) {
        return QString();
    }
    for (const QChar c : digest) {
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
              (c >= QLatin1Char('a') && c <= QLatin1Char('f')))) {
            return QString();
        }
    }
    return digest;
}

bool rtcDnldFuncSyncPath(const QString &path, int flags) {
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool synced = ::fsync(fd) == 0;
    // close() stands first so that the descriptor is released even when fsync() failed.
    return ::close(fd) == 0 && synced;
}

// lstat() looks at the name itself, so a symbolic link counts as present even when its target is
// gone.
bool rtcDnldFuncPresent(const QString &path) {
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}

// Store books of the package kinds are registered by the shelves, not here.
bool rtcDnldFuncIsPackage(const QString &name) {
    const QString suffix = name.right(3).toLower();
    return suffix == QLatin1String("vqk") || suffix == QLatin1String("vqs") ||
           suffix == QLatin1String("vqc");
}

} // namespace

rtcDnldFunc::rtcDnldFunc(QWidget *parent) : QDialog(parent) {
    hide();
    qDebug() << metaObject()->className();
    watchdog = new QTimer(this);
    watchdog->setSingleShot(true);
    connect(watchdog, &QTimer::timeout, this, [this]() {
        // Set before the abort, because the abort may bring httpRequestFinished() at once and that
        // method reads the flag to report "timed out".
        watchdogFired = true;
        if (itemHttp != nullptr) {
            itemHttp->abort();
        }
    });
    resetState();
}

rtcDnldFunc::~rtcDnldFunc() {
    watchdog->stop();
    if (itemHttp != nullptr) {
        // Disconnected before the abort, so that ending the request cannot call
        // httpRequestFinished() on an object being destroyed.
        disconnect(itemHttp, nullptr, this, nullptr);
        itemHttp->abort();
    }
    // A transfer cut short leaves nothing under any name.
    dropItemFile(true);
    // The global may already point at the table of a newer engine; only a pointer to this table is
    // cleared.
    if (!table.empty() && g_downloadItems == table.data()) {
        g_downloadItems = nullptr;
    }
}

void rtcDnldFunc::resetState() {
    listReady = false;
    descriptor = DownloadDescriptor();
    scanIndex = 0;
    // -1 stands for no known descriptor type seen yet; dispatchDescriptor() sets 5 or 18.
    itemKind = -1;
    itemUrl.clear();
    itemFileName.clear();
    itemAborted = false;
    itemCount = 0;
    itemRunning = false;
    itemSucceeded = 0;
    itemFilePath = QString();
    itemHeaderReceived = false;
    currentItem = 0;
    // The table an earlier engine built stays that engine's.
    g_downloadItems = nullptr;
}

QString rtcDnldFunc::financeFolderName() {
    return QStringLiteral("QuilloVQC");
}

QString rtcDnldFunc::downloadFolderName() {
    return QStringLiteral("QuilloDownload");
}

QString rtcDnldFunc::downloadPath() {
    // The storage the settings named when they were last read or written
    // whole: a new choice of storage takes effect with the next full write.
    return QString::fromStdString(systemStatusInfo.DownloadPath == RecordPaths::flash()
                                      ? DeviceRoot::flashMountPoint()
                                      : DeviceRoot::sdCardMountPoint());
}

// Every save type but "finance", compared without case, goes to the download folder. With storage
// at "/mnt/sd", an empty save type gives "/mnt/sd/QuilloDownload".
QString rtcDnldFunc::targetFolder(const QString &saveType) {
    const QString folderName = saveType.compare(QLatin1String("finance"), Qt::CaseInsensitive) == 0
                                   ? financeFolderName()
                                   : downloadFolderName();
    QString folder = downloadPath() + QLatin1Char('/');
    // The folder name is added only when the storage path does not hold it already, so it is not
    // doubled.
    if (!folder.contains(folderName, Qt::CaseInsensitive)) {
        folder += folderName;
    }
    // Trailing slashes go, but a path that is just "/" stays.
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/'))) {
        folder.chop(1);
    }
    return folder;
}

// "books\x\a.txt" gives "a.txt", "dir/" gives an empty name, and "../a.txt" is refused as a whole
// instead of being cut down to "a.txt". Callers must treat the empty result as a refusal.
QString rtcDnldFunc::storedFileName(const QString &serverName) {
    QString path = serverName;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QStringList parts = path.split(QLatin1Char('/'));
    for (const QString &part : parts) {
        // Compared as a whole path part, so a name such as "a..b.txt" still passes.
        if (part == QLatin1String("..")) {
            return QString();
        }
    }
    const QString name = parts.last();
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) {
        return QString();
    }
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f) {
            return QString();
        }
    }
    return name;
}

// The batch-download list page of this device.
void rtcDnldFunc::rtcMain() {
    // HttpWindow is given no address here: StoreUrl carries it and must be set before exec().
    StoreUrl = StoreServerUrl + QStringLiteral("goBatchDown.action?deviceId=") + VerNum;
    qDebug() << "automatic download: list" << StoreUrl;
    HttpWindow fetcher;
    fetcher.exec();
    listReady = fetcher.fetchResult != 1;
}

// Returns the number of table rows. 0 covers both a list page that could not be fetched and a list
// with nothing usable; listReady tells them apart.
int rtcDnldFunc::fetchDownloadList() {
    rtcMain();
    if (!listReady) {
        return 0;
    }
    itemCount = 0;
    loadStorePageJson();
    // An empty table has count 0, so the limit is -1 and even index 0 leaves here before anything
    // is parsed.
    if (scanIndex > g_jsonEntryTable.count - 1) {
        return itemCount;
    }
    // An item page fetched on the way replaces the table; the walk goes on
    // where that page's walk left it. A last single entry is a descriptor.
    do {
        parseDescriptor();
        if (!descriptor.descriptorType.isEmpty()) {
            dispatchDescriptor();
        }
        // With 5 entries, a descriptor ending at 3 moves the scan to 4 and, as 4 <= 4, one more
        // round runs; one ending at 4 gives 5 and stops the loop.
        scanIndex = descriptor.descriptorLast + 1;
    } while (descriptor.descriptorLast + 1 <= g_jsonEntryTable.count - 1);
    return itemCount;
}

void rtcDnldFunc::parseDescriptor() {
    // The address and name go into the descriptor and come back out, so parse() starts from what
    // earlier descriptors of the same page gave.
    descriptor.itemUrl = itemUrl;
    descriptor.itemFileName = itemFileName;
    descriptor.parse(scanIndex);
    itemUrl = descriptor.itemUrl;
    itemFileName = descriptor.itemFileName;
}

// A "downlist" descriptor sets off the item fetches. A "download" one only sets the kind here; the
// file details are picked up in rtcInitDownoadJason().
void rtcDnldFunc::dispatchDescriptor() {
    if (descriptor.descriptorType == QLatin1String("download")) {
        itemKind = 5;
    } else if (descriptor.descriptorType == QLatin1String("downlist")) {
        itemKind = 18;
    }
    if (itemKind == 18) {
        rtcDownloadList();
    }
}

void rtcDnldFunc::rtcDownloadList() {
    // Copied because rtcInitDownoadJason() parses into the same descriptor while the loop below is
    // still going through the names.
    const QStringList names = descriptor.listNames;
    itemCount = 0;
    // Cleared before the assign, which may free the rows the pointer refers to.
    g_downloadItems = nullptr;
    // Sized for all names at once, so the rows do not move while they are filled and
    // g_downloadItems stays valid.
    table.assign(size_t(names.size()), DownloadItem());
    if (!table.empty()) {
        g_downloadItems = table.data();
    }
    for (const QString &name : names) {
        // Emptied for each name, since an empty itemUrl after the fetch is the sign that the item
        // page gave no address.
        itemFileName.clear();
        itemUrl.clear();
        pageItem = DownloadItem();
        qDebug() << "automatic download: item" << descriptor.listBaseLink << name;
        rtcInitDownoadJason(descriptor.listBaseLink + name, name);
        if (!itemUrl.isEmpty()) {
            // Rows are packed. If the second of three names gives no address, the first and third
            // fill rows 0 and 1, itemCount ends at 2 and the last row keeps its defaults; only
            // rows below itemCount may be started.
            DownloadItem &row = table[size_t(itemCount)];
            row = pageItem;
            // The page holds the document's bytes one to a character; the
            // name the screen shows and the card stores is its UTF-8 text.
            row.fileName = QString::fromUtf8(itemFileName.toLatin1());
            row.url = itemUrl;
            row.status = 0;
            ++itemCount;
        }
    }
    if (itemCount == 0) {
        table.clear();
        g_downloadItems = nullptr;
    }
}

void rtcDnldFunc::rtcInitDownoadJason(const QString &url, const QString &) {
    StoreUrl = rtcDnldFuncAddress(url);
    {
        // The window lives only in this block, so it is gone before the page is loaded.
        HttpWindow fetcher;
        fetcher.setGeometry(2, 734, 596, 66);
        fetcher.exec();
    }
    // Returning here leaves itemUrl empty, which makes rtcDownloadList() skip the item.
    if (loadStorePageJson() == 3) {
        return;
    }
    scanIndex = 0;
    if (g_jsonEntryTable.count == 0) {
        return;
    }
    do {
        parseDescriptor();
        // The file descriptor's own size, digest and save type go with its
        // address into the row.
        if (descriptor.itemUrlGiven) {
            // Taken only when this very descriptor gave an address. itemUrl alone would not tell,
            // as it may be carried over from an earlier descriptor.
            pageItem.fileSize = rtcDnldFuncSize(descriptor.itemFileSize);
            pageItem.fullMd5 = rtcDnldFuncDigest(descriptor.itemFullMd5);
            pageItem.saveType = g_autoDownloadSaveType;
        }
        scanIndex = descriptor.descriptorLast + 1;
    } while (descriptor.descriptorLast + 1 <= g_jsonEntryTable.count - 1);
}

// A refused row gets 3 and no signal. An accepted row ends through endItem(), whose signal can
// arrive before this call returns, for instance when the file is already on the device.
int rtcDnldFunc::startDownloadItem(int row) {
    // Rows run one after another: a row asked for while another is under
    // way is refused rather than cutting the other's file.
    if (!listReady || g_downloadItems == nullptr || table.empty() ||
        g_downloadItems != table.data() || row < 0 || row >= itemCount || itemRunning) {
        return 3;
    }
    itemRunning = true;
    currentItem = row;
    // The transfer works from this copy, so its size, digest and save type do not depend on the
    // table staying unchanged.
    rowItem = table[size_t(row)];
    itemUrl = rowItem.url;
    itemFileName = rowItem.fileName;
    table[size_t(row)].status = 1;
    beginItemTransfer(itemUrl, itemFileName);
    QCoreApplication::processEvents();
    return itemSucceeded;
}

void rtcDnldFunc::beginItemTransfer(const QString &, const QString &fileName) {
    itemStoredName = storedFileName(fileName);
    if (itemStoredName.isEmpty()) {
        endItem(3, QStringLiteral("refused file name"));
        return;
    }
    const QString folder = targetFolder(rowItem.saveType);
    // targetFolder() gives a device path; DeviceRoot::map() turns it into the path used for file
    // access. The card test below uses the unmapped one.
    const QString target = QString::fromStdString(DeviceRoot::map(folder.toStdString())) +
                           QLatin1Char('/') + itemStoredName;
    // Presence is judged by name alone, and the row ends as successful without a transfer.
    if (rtcDnldFuncPresent(target)) {
        endItem(2, QStringLiteral("already on the device"));
        return;
    }
    // Nothing is written to the card's mount point while no card is in.
    const QString card = QString::fromStdString(DeviceRoot::sdCardMountPoint()) + QLatin1Char('/');
    if (folder.startsWith(card, Qt::CaseInsensitive) &&
        DeviceControl::instance().state(DeviceControl::SdDetect, 0) == 0) {
        endItem(3, QStringLiteral("no SD card"));
        return;
    }
    SlotpressBusy = 1;
    const int storage = (downloadPath() + QLatin1Char('/')).compare(card, Qt::CaseInsensitive) == 0
                            ? FreeSpaceSdCard
                            : FreeSpaceFlash;
    // Kilobytes, rounded down plus one: 10000 bytes need 9 + 1 = 10, and an unknown size of -1
    // counts as 0 and needs 1.
    const qint64 need = qMax<qint64>(rowItem.fileSize, 0) / 1024 + 1;
    const qint64 freeKB = getFreeSpaceKB(storage);
    // A negative answer means the free space could not be read and is refused like a full storage.
    if (freeKB < 0 || need > freeKB) {
        endItem(3, QStringLiteral("not enough space"));
        return;
    }
    if (itemHttp != nullptr) {
        // The previous row's client may still be inside its own signal.
        disconnect(itemHttp, nullptr, this, nullptr);
        itemHttp->deleteLater();
    }
    // Both signals are connected before downloadFile() starts the request, so none can be missed.
    itemHttp = new StoreRequest(StoreRequest::Sender::Transfer, this);
    connect(itemHttp, &StoreRequest::finished, this, &rtcDnldFunc::httpRequestFinished);
    connect(itemHttp, &StoreRequest::headerReceived, this, &rtcDnldFunc::readResponseHeader);
    downloadFile();
}

// The part lies in the same folder as the final file, so completeItemFile() can rename it without
// copying.
QString rtcDnldFunc::partPath() const {
    return itemFilePath + QStringLiteral(".part");
}

void rtcDnldFunc::downloadFile() {
    // Also callable as a public slot: without a request and an accepted name there is nothing to
    // do.
    if (itemHttp == nullptr || itemStoredName.isEmpty()) {
        return;
    }
    const QString folder =
        QString::fromStdString(DeviceRoot::map(targetFolder(rowItem.saveType).toStdString()));
    // A store folder that is itself a symbolic link is refused; mkpath() succeeds when the folder
    // already exists.
    if (QFileInfo(folder).isSymLink() || !QDir().mkpath(folder)) {
        endItem(3, QStringLiteral("no store folder"));
        return;
    }
    itemFilePath = folder + QLatin1Char('/') + itemStoredName;
    setStorePageFilePath(itemFilePath);
    // The body goes into a file of its own, made new: a part left by a
    // transfer that was cut is ours to replace, and no link is followed.
    const QByteArray part = QFile::encodeName(partPath());
    ::unlink(part.constData());
    const int fd =
        ::open(part.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        endItem(3, QStringLiteral("cannot create the file"));
        return;
    }
    itemFile = new QFile(this);
    // On success the QFile owns the descriptor and closes it; on failure it has to be closed here.
    if (!itemFile->open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        dropItemFile(true);
        endItem(3, QStringLiteral("cannot create the file"));
        return;
    }
    // Reset before start(), so that signals of the new request do not meet flags of the previous
    // row.
    itemAborted = false;
    itemHeaderReceived = false;
    watchdogFired = false;
    if (!itemHttp->start(rtcDnldFuncAddress(itemUrl), itemFile)) {
        // Dropped before endItem(), because its signal may start the next row, which needs
        // itemFile and the part name for itself.
        dropItemFile(true);
        endItem(3, QStringLiteral("bad address"));
        return;
    }
    watchdog->start(watchdogMs);
}

void rtcDnldFunc::readResponseHeader(int status) {
    itemHeaderReceived = true;
    if (status != 200) {
        // The client aborts the request itself; its end removes the file.
        itemAborted = true;
    }
}

void rtcDnldFunc::httpRequestFinished(bool error) {
    watchdog->stop();
    // No open file means the row has already ended; this keeps a late signal from ending it twice.
    if (itemFile == nullptr) {
        return;
    }
    if (itemAborted || error || watchdogFired) {
        // Read before endItem(), whose signal may start another row and replace itemHttp.
        const int status = itemHttp != nullptr ? itemHttp->status() : 0;
        dropItemFile(true);
        // The time-out is tested first, because the abort it causes can look like a failed
        // transfer.
        endItem(3, watchdogFired ? QStringLiteral("timed out")
                   : itemAborted ? QStringLiteral("status %1").arg(status)
                                 : QStringLiteral("transfer failed"));
        return;
    }
    QString message;
    if (!completeItemFile(message)) {
        endItem(3, message);
        return;
    }
    // Registered before endItem(), so the file is already known when the signal arrives. The
    // record holds the device path, not the mapped one.
    if (!rtcDnldFuncIsPackage(itemStoredName)) {
        FileInfoRecord record;
        record.fileName = itemStoredName;
        record.fileDir = targetFolder(rowItem.saveType);
        record.marker = QStringLiteral("0");
        qDebug() << "automatic download: registered" << record.fileDir << record.fileName;
        fileOpenInfoHandle.addFileOpenInfoEntry(record, QStringLiteral("Books:"));
    }
    endItem(2, QStringLiteral("downloaded"));
}

// Writes the part out and puts it under its final name once its size and
// digest are what the item page said.
bool rtcDnldFunc::completeItemFile(QString &message) {
    // flush() hands Qt's buffer to the system and fsync() brings it to the storage. Both come
    // before the rename, so the final name does not appear ahead of its contents.
    const bool flushed = itemFile->flush() && ::fsync(itemFile->handle()) == 0;
    itemFile->close();
    const QString part = partPath();
    if (!flushed) {
        dropItemFile(true);
        message = QStringLiteral("cannot write the file");
        return false;
    }
    // A stated size of 0 is checked too; only -1 skips the test.
    if (rowItem.fileSize >= 0 && QFileInfo(part).size() != rowItem.fileSize) {
        dropItemFile(true);
        message = QStringLiteral("wrong size");
        return false;
    }
    if (!rowItem.fullMd5.isEmpty()) {
        QFile check(part);
        QCryptographicHash hash(QCryptographicHash::Md5);
        if (!check.open(QIODevice::ReadOnly) || !hash.addData(&check) ||
            QString::fromLatin1(hash.result().toHex()) != rowItem.fullMd5) {
            dropItemFile(true);
            message = QStringLiteral("wrong digest");
            return false;
        }
    }
    const QByteArray finalName = QFile::encodeName(itemFilePath);
    // Looked up again right before the rename, since rename() would replace a file of that name.
    if (rtcDnldFuncPresent(itemFilePath) ||
        ::rename(QFile::encodeName(part).constData(), finalName.constData()) != 0) {
        dropItemFile(true);
        message = QStringLiteral("cannot name the file");
        return false;
    }
    dropItemFile(false);
    // Syncing the folder makes the new name itself last through a power cut; a failure here does
    // not fail the row.
    rtcDnldFuncSyncPath(QFileInfo(itemFilePath).path(), O_RDONLY | O_DIRECTORY);
    return true;
}

// May be called again without harm, as a null itemFile ends it. With remove set, itemFilePath must
// still belong to this row, because the part's name is built from it.
void rtcDnldFunc::dropItemFile(bool remove) {
    if (itemFile == nullptr) {
        return;
    }
    itemFile->close();
    if (remove) {
        ::unlink(QFile::encodeName(partPath()).constData());
    }
    delete itemFile;
    itemFile = nullptr;
}

void rtcDnldFunc::endItem(int status, const QString &message) {
    // All state is settled before the signal at the end: its receiver may call startDownloadItem()
    // straight away, which is refused while itemRunning is set.
    itemRunning = false;
    itemSucceeded = status == 2 ? 1 : 0;
    itemHeaderReceived = false;
    itemMessage = message;
    if (!table.empty() && currentItem >= 0 && currentItem < int(table.size())) {
        table[size_t(currentItem)].status = status;
    }
    qDebug() << "automatic download: row" << currentItem << "ends" << status << message;
    emit signalDownloadFinish(currentItem, status);
}

void rtcDnldFunc::updateDataReadProgress(int, int) {
    if (itemAborted) {
        itemRunning = false;
        itemSucceeded = 0;
    }
}

void rtcDnldFunc::cancelDownload() {}

void rtcDnldFunc::Close() {
    // The folder is emptied only when it is absolute and ends in "/vq_book/", so an unset or
    // different path loses nothing.
    if (StorePageFolder.endsWith(QLatin1String("/vq_book/")) &&
        QDir::isAbsolutePath(StorePageFolder)) {
        HttpWindow::emptyFolder(StorePageFolder);
    }
    close();
}

void rtcDnldFunc::closeSSDownLoad() {
    close();
}

void rtcDnldFunc::paintEvent(QPaintEvent *) {}
