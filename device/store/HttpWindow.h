#ifndef HTTPWINDOW_H
#define HTTPWINDOW_H

#include <QDialog>
#include <QString>

class MessageDialog;
class QFile;
class QKeyEvent;
class QTimer;
class StoreRequest;

// The store page fetcher: a modal bar that backs the current page set up,
// empties the page folder, fetches StoreUrl into "<last path segment>.json"
// there and points the store page file at it. The caller runs it with
// exec() and then reads fetchResult: 0 fetched, 1 failed (also when the
// reader pressed back or the power key meanwhile).
class HttpWindow : public QDialog {
    Q_OBJECT

public:
    HttpWindow(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~HttpWindow() override;

    int fetchResult = 0;

    // How long a fetch may take from its request (tests scale it).
    static int timeoutMs;

    // The page file's name for an address: the path's last segment (or
    // "index.html") with ".json"; empty when that segment is no plain name.
    static QString pageFileName(const QString &address);
    // The backup folder beside the page folder ("vq_book0/" for "vq_book/").
    static QString backupFolder();
    // Empties a folder of the store's own files, following no link out.
    static void emptyFolder(const QString &folder);
    // Copies the regular files and folders of one page set into another and
    // asks for a flush of the copy (FileSystemFlush) without waiting for it.
    static void copyFolder(const QString &from, const QString &to);

protected:
    // Back gives the fetch up at once, whatever the network does.
    void keyPressEvent(QKeyEvent *event) override;

public slots:
    void downloadFile();
    void cancelDownload();
    void httpRequestFinished(bool error);
    void readResponseHeader(int status);
    void httpClose();

private:
    // Ends the fetch as failed now; its file goes.
    void giveUp();
    // The power key gives the fetch up and switches the reader off: the
    // caller's key handler, which holds the main timer, waits on this window.
    void checkPowerKey();

    MessageDialog *noticeDialog = nullptr;
    QTimer *powerWatch = nullptr;
    StoreRequest *httpClient = nullptr;
    QFile *pageFile = nullptr;
    bool fetchAborted = false;
    QTimer *startDelayTimer = nullptr;
    bool fetchDone = false;
};

// The address the next page fetch requests.
extern QString StoreUrl;

#endif // HTTPWINDOW_H
