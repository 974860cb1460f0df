#ifndef RTCDNLDFUNC_H
#define RTCDNLDFUNC_H

#include "DownloadDescriptor.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <vector>

class QFile;
class QTimer;
class StoreRequest;

// One bought item that the automatic download fetches: its name on the
// device, its address, and what its own item page said about it.
struct DownloadItem {
    QString fileName;
    QString url;
    // 0 not downloaded, 1 downloading, 2 on the device, 3 failed.
    int status = 0;
    // The item page's own "file-size" (bytes, -1 when it gave none),
    // "full-md5" and save type, so that no row borrows another's.
    qint64 fileSize = -1;
    QString fullMd5;
    QString saveType;
};

// The rows of the download table of the engine that built it last; none
// while no table exists. The shelf reads the rows through it.
extern DownloadItem *g_downloadItems;

// The automatic download engine behind the newspaper shelf's download
// screen: a dialog that is never shown. fetchDownloadList() fetches the
// batch-download list page of this device and every item page of the
// items not yet on it, and builds the download table; startDownloadItem()
// transfers one row into its store folder and reports the row's end with
// signalDownloadFinish(row, 2 or 3) exactly once. The shelf starts the next
// row from its slot for that signal.
class rtcDnldFunc : public QDialog {
    Q_OBJECT

public:
    explicit rtcDnldFunc(QWidget *parent = nullptr);
    ~rtcDnldFunc() override;

    int fetchDownloadList();
    int startDownloadItem(int row);

    // The watchdog of one transfer: a row whose body has not arrived by then
    // fails (tests scale it).
    static int watchdogMs;

    // The folders of the save types below the download storage.
    static QString financeFolderName();
    static QString downloadFolderName();
    // The device path of the storage downloads go to (the card's or the
    // flash's mount point, as the settings choose).
    static QString downloadPath();
    // The device path of a save type's folder, without a trailing "/".
    static QString targetFolder(const QString &saveType);
    // The name a file is stored under: the base name of what the server
    // said; empty when that is no plain file name or the path climbs out.
    static QString storedFileName(const QString &serverName);

    // Engine state, as the shelf and the tests see it.
    bool listReady = false;
    StoreRequest *itemHttp = nullptr;
    QFile *itemFile = nullptr;
    DownloadDescriptor descriptor;
    int scanIndex = 0;
    int itemKind = -1;
    QString itemUrl;
    QString itemFileName;
    bool itemAborted = false;
    int itemCount = 0;
    bool itemRunning = false;
    int itemSucceeded = 0;
    // Host path of the current row's file once it is complete.
    QString itemFilePath;
    bool itemHeaderReceived = false;
    int currentItem = 0;
    // Why the row that ended last ended (for the log and the tests).
    QString itemMessage;

signals:
    void signalDownloadFinish(int item, int status);

public slots:
    void Close();
    void downloadFile();
    void cancelDownload();
    void httpRequestFinished(bool error);
    void readResponseHeader(int status);
    void updateDataReadProgress(int done, int total);
    void closeSSDownLoad();
    void rtcDownloadList();
    void rtcInitDownoadJason(const QString &url, const QString &name);
    void rtcMain();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void resetState();
    void parseDescriptor();
    void dispatchDescriptor();
    void beginItemTransfer(const QString &url, const QString &fileName);
    void endItem(int status, const QString &message);
    void dropItemFile(bool remove);
    bool completeItemFile(QString &message);
    QString partPath() const;

    std::vector<DownloadItem> table;
    // What the item page being read said about its file.
    DownloadItem pageItem;
    // The current row's own size, digest and save type.
    DownloadItem rowItem;
    // The name the current row's file is stored under.
    QString itemStoredName;
    QTimer *watchdog = nullptr;
    bool watchdogFired = false;
};

#endif // RTCDNLDFUNC_H
