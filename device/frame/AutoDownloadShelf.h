#ifndef AUTODOWNLOADSHELF_H
#define AUTODOWNLOADSHELF_H

#include <QLabel>
#include <QPalette>
#include <QWidget>

#include <cstdint>
#include <functional>

class AutoDownloader;
class AutoDownloadWifi;

// 1 from the start of the downloads (or an empty list) to the run's end.
extern uint8_t AutoDownloadBusy;

// The scheduled download of the day's items: opened by the polling timer
// when a download time has come, it connects Wi-Fi five seconds later,
// fetches the list, shows the first eight items with their states and
// downloads every item one after another. Afterwards Wi-Fi goes off, the
// next download time is chosen and the screen stays with the final states
// until the back key; a run that cannot start (no card, no network) shows
// why and waits for the next time as well. The screen has status 23.
class AutoDownloadShelf : public QWidget {
    Q_OBJECT

public:
    static constexpr int Status = 23;
    static constexpr int Rows = 8;

    // What the screen reads and writes of the settings and the frame.
    struct Context {
        uint8_t *autoDownload = nullptr; // the setting, off while a run lasts
        QString deviceName;
        int downloadPathId = 0; // 0 the card, 1 the flash
        int bookStack = 0;      // list layout: 0 or 1
        int bottomBar = 0;
        bool cardMissing = false;
        QString batteryPicture;
        std::function<void()> selectNextDownloadTime;
        std::function<void(int milliseconds)> sleep;
    };

    AutoDownloadShelf(const Context &context, AutoDownloadWifi &wifi, AutoDownloader &downloader,
                      QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~AutoDownloadShelf() override;

    // The run's item count; the rows' texts for tests and scripts.
    int itemCount() const { return itemCount_; }
    QString rowName(int row) const;
    QString rowState(int row) const;
    QString rowPicture(int row) const;
    bool noticeShown() const { return noticeLabel_ != nullptr; }
    QString noticePicture() const;

    // The state names and pictures by item state.
    static QString stateName(int state);
    static QString statePicture(int state);

public slots:
    void slotStartDownload();
    void slotDownloadFinish(int row, int state);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void shelfShow();
    void showRow(int row, int state);
    void showNotice(const QString &picture);
    void failureEnd();
    void normalEnd();
    void cancelledEnd();
    // What every end but a failed one gives back: the screen's status, the
    // reader's setting with the next time chosen, the timer.
    void giveBackTheDevice();
    void leaveStatus();
    void restoreSetting();
    int columnX() const;

    Context context_;
    AutoDownloadWifi &wifi_;
    AutoDownloader &downloader_;
    int wifiConnected_ = -1;
    // The stack's depth with this screen's status in front; -1 once the
    // status is off the stack.
    int statusDepth_ = -1;
    // The run has ended: normally, failed, or left before it ended.
    bool ended_ = false;
    uint8_t readerSetting_ = 1;
    int itemCount_ = 0;
    QPalette invertedPalette_;
    QPalette normalPalette_;
    QPalette greyPalette_;
    QLabel *nameLabels_[Rows] = {};
    QLabel *stateLabels_[Rows] = {};
    QLabel *stateIconLabels_[Rows] = {};
    QLabel *noticeLabel_ = nullptr;
};

#endif // AUTODOWNLOADSHELF_H
