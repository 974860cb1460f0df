#ifndef MAINWINDOW_H
#define MAINWINDOW_H

#include <QLabel>
#include <QPalette>
#include <QString>
#include <QWidget>

#include <atomic>
#include <cstdint>
#include <functional>

#include "ScreenStatus.h"

class FileLabel;
class MainTimer;
class MessageDialog;
class QKeyEvent;
class QPaintEvent;

// The home screen's item tables, by item index 0 to 14.
constexpr int HomeItemCount = 15;
constexpr int HomeRowCount = 10;
extern const char *const homeItemNames[HomeItemCount];
extern const char *const homeItemImages[HomeItemCount];
// Entry 10 - p is the item shown at position p (1 to 10, top to bottom).
extern uint8_t homeKeymap[HomeRowCount];

// The battery, loading and automatic-download pictures.
extern const char *const batteryImages[6];
extern const char *const bottomBarBatteryImages[6];
extern const char *const loadingImages[6];
// The battery picture table in use (set by the loader), the level drawn and
// the picture shown while a USB cable is in hand.
extern std::atomic<const char *const *> BatteryImageSet;
extern int BatteryLevel;
extern QString BatteryChargingImage;
extern QString ReturnImage;
extern int LoadingFrameIndex;

// The main window's cells.
extern QString BrowseRootPath;
extern QString ServerBaseUrl;
// The store's base address from the address setting: a setting that names
// its scheme ("https://host:port") keeps it, a bare host is reached over
// http as before.
QString storeBaseUrl(const QString &address);
extern QString SystemInitValue;
extern char SerialNumber[33];
extern QString WifiEssid;
extern QString PreviousWifiEssid;
extern QString SelectedWifiEssid;

// Home key bookkeeping: the position of the last home key (0 after key 10,
// 11 after key 11) and the position the open screen was reached from.
extern int32_t HomeKeyPosition;
extern int32_t HomeMarkPosition;
// Ticks since start-up or the last card reload (up to 3; 4 after a key).
extern int32_t TimerStepCount;
// Start-up bookkeeping of the polling timer.
extern std::atomic<int32_t> LoadThreadStarted;
extern int32_t InitWaitCount;
extern uint8_t HomeShownFlag;
// The music player's state (0 stopped, 1 playing, 2 paused).
extern int32_t playing;
extern int32_t ThumbnailUpdateBusy;
extern int32_t BookDecodingFlag;
// 1 after the low-battery or automatic power-off notice: the next tick
// powers off.
extern uint8_t PowerOffPending;
// 1 when the start-up check of the flash failed (reported once on home).
extern int FlashCheckFailed;

class MainWindow;
// The one main window.
extern MainWindow *MainWindowPtr;
// Lets the board's events in while the GUI thread waits (the simulated
// board's control FIFO); empty on the device.
extern std::function<void()> MainWindowBoardPoll;

// The home screen: a black top band with the device name, clock and status
// icons, ten item rows, the battery picture; the polling timer that runs
// start-up, sleep and power-off; the return to home from any screen. The
// SD card, USB and automatic-download members are implemented with their
// handling.
class MainWindow : public QWidget {
    Q_OBJECT

public:
    MainWindow(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~MainWindow() override;

    using ItemHandler = void (MainWindow::*)();

    // Home screen.
    void MainWindowShow();
    void desktopShow();
    void refreshTime();
    // The home clock set to the current time, whatever screen is in front.
    void showClock();
    // The status stack down to home, every screen closed.
    void returnToMainWindow();

    // Polling timer.
    void startMainTimer();
    void stopMainTimer();
    void sleepUntilAlarm();
    void autodownloadset();
    void powerOff();

    // SD card handling.
    void CheckSdCard();
    void InitCheckSdPlug();
    // USB mass-storage mode.
    void CheckUsb();
    // The automatic download screen.
    void AutoDowloadFunc();

    // Home items.
    void goTo_NewspaperShelf();
    void goTo_BookShelf();
    void goTo_Music();
    void goTo_PhotoExplorer();
    void goTo_BookMarks();
    void goTo_FavouriteFile();
    void goTo_RecentFile();
    void goTo_BookStore();
    void goTo_NewspaperStore();
    void goTo_FileBrowser();
    void goTo_Settings();
    void goTo_UserManual();
    void goTo_MyLife();
    void goTo_FinanceEconomics();
    void goTo_TesmoorTown();
    void goTo_QuilloFinances();
    void goTo_QuilloLife();

    MainTimer *mainTimer = nullptr;
    QLabel *homeIconLabel = nullptr;
    QLabel *titleLabel = nullptr;
    QLabel *clockLabel = nullptr;
    QLabel *sdIconLabel = nullptr;
    QLabel *musicIconLabel = nullptr;
    QLabel *refreshIconLabel = nullptr;
    QLabel *batteryLabel = nullptr;
    QLabel *loadingLabel = nullptr;
    FileLabel *itemLabels[HomeRowCount] = {};
    QLabel *itemIconLabels[HomeRowCount] = {};
    QPalette invertedPalette;
    ItemHandler homeItemHandlers[HomeItemCount] = {};
    QWidget *wifiWidget = nullptr;
    MessageDialog *sdMessageDialog = nullptr;
    bool sdDialogPending = false;
    int sdMountFailCount = 0;
    QString dbModifiedTimes[8];

signals:
    void update_signal(int code);

public slots:
    void ButtonP_hide_slot();
    void TimerHandle();
    void update_slot(int code);
    void updateforce();
    void umountsd_slot();
    void RemoveTrace_slot();
    void USBmodeEnter_slot();
    void disconnectToPc();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void initHomeItemHandlers();
    void MainWindowSystemInit();
    void MainWindowButtonInit();
    void MainWindowLabelInit();
    void showBatteryPicture();
    void showMusicIcon();
    // The storage check of the storage-bound items: false (after the
    // no-card message) when neither the flash nor a card holds books.
    bool storageReady();
    void connectBothWays(QWidget *screen);
    void startupTick();
    void firstReadyTick();
    void ordinaryTick();
    bool powerKeyTick();
    bool idleChecksTick();
    // One pass of returnToMainWindow; false once home is in front.
    bool returnPass();
    void loadingDone();
};

#endif // MAINWINDOW_H
