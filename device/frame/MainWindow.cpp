/*
 * Draws the home screen, turns its position keys into screens and, from one polling tick, drives
 * start-up, the reading engine's steps, the card, cable and battery checks, sleep and power-off.
 * TimerHandle picks the stage from PowerOffPending, FileInfoInitState and HomeShownFlag: loading,
 * the first tick with the data ready, then ordinary ticks. Open screens are recorded by number on
 * a status stack, with 0 in SystemCurStatusFlag meaning home, and returnPass undoes one layer of
 * it per call. Keys and ticks share global flags, so a key handler stops the timer before its work
 * and starts it again afterwards.
 */
#include "MainWindow.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QTimer>

#include <unistd.h>

#include "BackgroundThreads.h"
#include "BatteryGauge.h"
#include "BoardControl.h"
#include "CloseEbookDialog.h"
#include "DeviceCommands.h"
#include "DeviceControl.h"
#include "DeviceFont.h"
#include "DevicePower.h"
#include "DeviceRoot.h"
#include "Ebook_Function.h"
#include "EinkGlobals.h"
#include "FavouriteFileInfoHandle.h"
#include "FileInfoRecord.h"
#include "FileLabel.h"
#include "FileOpenInfoCategory.h"
#include "FileOpenInfoHandle.h"
#include "FileTimeInfoHandle.h"
#include "FrameClock.h"
#include "KernelModules.h"
#include "MainTimer.h"
#include "MediaIndex.h"
#include "MessageDialog.h"
#include "MountTable.h"
#include "MusicStop.h"
#include "MyThread.h"
#include "RealTimeClock.h"
#include "RecentFileInfoHandle.h"
#include "ScreenOpeners.h"
#include "ScreenStatus.h"
#include "SdCardWatch.h"
#include "StandInScreen.h"
#include "StorePackageHooks.h"
#include "SystemStatusInfo.h"
#include "UsbStorageMode.h"
#include "WakeAlarm.h"

// The index is the item number, shared with homeItemImages and the handler table in
// initHomeItemHandlers: item 1 is Books in all three, so an entry added or moved here has to be
// added or moved there too. The names are only marked for translation; desktopShow looks them up
// under the same "QObject" context whenever it fills the rows.
const char *const homeItemNames[HomeItemCount] = {
    QT_TRANSLATE_NOOP("QObject", "Newspapers"),
    QT_TRANSLATE_NOOP("QObject", "Books"),
    QT_TRANSLATE_NOOP("QObject", "Music"),
    QT_TRANSLATE_NOOP("QObject", "Photos"),
    QT_TRANSLATE_NOOP("QObject", "Bookmarks"),
    QT_TRANSLATE_NOOP("QObject", "Favorites"),
    QT_TRANSLATE_NOOP("QObject", "Recent"),
    QT_TRANSLATE_NOOP("QObject", "Bookstore"),
    QT_TRANSLATE_NOOP("QObject", "Newspaperstore"),
    QT_TRANSLATE_NOOP("QObject", "File Explorer"),
    QT_TRANSLATE_NOOP("QObject", "Settings"),
    QT_TRANSLATE_NOOP("QObject", "User Manual"),
    QT_TRANSLATE_NOOP("QObject", "MyLife"),
    QT_TRANSLATE_NOOP("QObject", "FinanceEconomics"),
    QT_TRANSLATE_NOOP("QObject", "TesmoorTown"),
};
const char *const homeItemImages[HomeItemCount] = {
    ":/image/newspaper.png", ":/image/books1.png",    ":/image/button3.png",
    ":/image/button4.png",   ":/image/button5.png",   ":/image/1favour.png",
    ":/image/1recent.png",   ":/image/bookstore.png", ":/image/newspaperstore.png",
    ":/image/1brower.png",   ":/image/1settting.png", ":/image/button1.png",
    ":/image/1mylife.png",   ":/image/1f_e.png",      ":/image/1tesmt.png"};
// Item numbers from the bottom row up: row i shows homeKeymap[9 - i], so row 0 shows item 1,
// Books, and row 9 shows item 12, MyLife. With a value of HomeItemCount or more, the row is not
// filled and its key opens nothing.
uint8_t homeKeymap[HomeRowCount] = {12, 11, 10, 9, 6, 5, 4, 3, 2, 1};

const char *const batteryImages[6] = {":/image/battery-empty.png", ":/image/battery1.png",
                                      ":/image/battery2.png",      ":/image/battery3.png",
                                      ":/image/battery4.png",      ":/image/battery5.png"};
const char *const bottomBarBatteryImages[6] = {
    ":/image/batteryb-empty.png", ":/image/batteryb1.png", ":/image/batteryb2.png",
    ":/image/batteryb3.png",      ":/image/batteryb4.png", ":/image/batteryb5.png"};
const char *const loadingImages[6] = {":/image/loading_1.png", ":/image/loading_2.png",
                                      ":/image/loading_3.png", ":/image/loading_4.png",
                                      ":/image/loading_5.png", ":/image/loading_6.png"};
// Null means that no picture set is chosen yet; showBatteryPicture then leaves the label as it is.
std::atomic<const char *const *> BatteryImageSet{nullptr};
int BatteryLevel = 0;
QString BatteryChargingImage = QStringLiteral(":/image/batteryb6.png");
QString ReturnImage = QStringLiteral(":/image/return.png");
int LoadingFrameIndex = 0;

QString BrowseRootPath;
QString ServerBaseUrl;
QString SystemInitValue;
char SerialNumber[33] = {};
QString WifiEssid = QStringLiteral("NETCORE");
QString PreviousWifiEssid = QStringLiteral("NETCORE");
QString SelectedWifiEssid = QStringLiteral("NETCORE");

int32_t HomeKeyPosition = 0;
int32_t HomeMarkPosition = 0;
// Ordinary ticks counted up to 3; idleChecksTick considers sleep only above 2. Counting from 0,
// the third ordinary tick is the first that may sleep, while the goTo handlers store 4 and so skip
// the wait.
int32_t TimerStepCount = 0;
std::atomic<int32_t> LoadThreadStarted{0};
int32_t InitWaitCount = 0;
uint8_t HomeShownFlag = 0;
int32_t playing = 0;
int32_t ThumbnailUpdateBusy = 0;
int32_t BookDecodingFlag = 0;
// Set to 1 when the power-off notice goes up. The next tick then goes straight to powerOff(), and
// refreshTime and update_slot no longer redraw the clock and the rows.
uint8_t PowerOffPending = 0;
int FlashCheckFailed = 0;
MainWindow *MainWindowPtr = nullptr;
std::function<void()> MainWindowBoardPoll;

namespace {

const char *const mainWindowFontFamilies[5] = {"msyh", "Arial", "Cour", "Times New Roman",
                                               "KZ Arial"};

// The home positions of the keys 2 to 13 (0: not a position key).
int mainWindowKeyPosition(int key) {
    // Position 1 is the top row. Key 5 gives position 1, and homeKeymap[10 - 1] is item 1, Books;
    // key 3 gives position 10, and homeKeymap[0] is item 12, MyLife. Keys 10 and 11 yield 0 and
    // are handled apart in keyPressEvent.
    switch (key) {
    case 5:
        return 1;
    case 4:
        return 2;
    case 12:
        return 3;
    case 6:
        return 4;
    case 2:
        return 5;
    case 9:
        return 6;
    case 8:
        return 7;
    case 7:
        return 8;
    case 13:
        return 9;
    case 3:
        return 10;
    default:
        return 0;
    }
}

bool mainWindowBoard2416() {
    return systemStatusInfo.Arm2416Flag == 1;
}

// The longest run of returnToMainWindow: every saved value and each screen's
// sub-menu and pages closed one by one, with room to spare.
constexpr int MainWindowReturnPassLimit = 4 * (ScreenStatusDepth + 1) + 16;

} // namespace

static void mainWindowInitPictures() {
    // The macro declares a function of the global namespace, so it cannot stand inside the unnamed
    // namespace above. Pictures linked in from a static library need this call before the first
    // ":/image/" path is used, hence its place at the top of the constructor.
    Q_INIT_RESOURCE(frame);
}

MainWindow::MainWindow(QWidget *parent, Qt::WindowFlags flags) : QWidget(parent, flags) {
    mainWindowInitPictures();
    invertedPalette = QApplication::palette();
    setWindowFlags(Qt::FramelessWindowHint);
    setBaseSize(600, 800);
    QApplication::setCursorFlashTime(0);
    // Font numbers of 5 and above have no family in the table and fall back to the first.
    // DefaultFontFamily must be set before initHomeItemHandlers runs, since the labels made there
    // take their fonts from it.
    const int font = systemStatusInfo.flag_font < 5 ? systemStatusInfo.flag_font : 0;
    DefaultFontFamily = QString::fromLatin1(mainWindowFontFamilies[font]);
    setFont(deviceFont(DefaultFontFamily, 18));
    PowerOffPending = 0;
    QPalette pal = palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        pal.setColor(group, QPalette::Window, Qt::white);
        pal.setColor(group, QPalette::WindowText, Qt::black);
        pal.setColor(group, QPalette::Button, Qt::white);
        pal.setColor(group, QPalette::ButtonText, Qt::black);
        // White text for the labels that lie on the black bands paintEvent draws. Each label
        // copies the palette when it is made, so the colour has to be in place before
        // initHomeItemHandlers; a later change here would not reach them.
        invertedPalette.setColor(group, QPalette::WindowText, Qt::white);
    }
    setPalette(pal);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
    initHomeItemHandlers();
    UiFreshMode = 1;
    if (systemStatusInfo.Arm2416Flag == 1) {
        LoadingFrameIndex = 3;
    } else if (systemStatusInfo.Arm2416Flag == 0) {
        LoadingFrameIndex = 0;
    }
    // Made after the rows, so it is stacked above them: it starts at y 716, while the bottom row
    // reaches down to 734 (686 + 48).
    loadingLabel = new QLabel(this);
    loadingLabel->setGeometry(160, 716, 280, 24);
    if (EbookFunctionPtr == nullptr) {
        EbookFunctionPtr = new Ebook_Function;
    }
    UiSkipFresh = 1;
    mainTimer = new MainTimer(this);
    connect(mainTimer, &MainTimer::tick, this, &MainWindow::TimerHandle);
    // nextInterval() would give 2500 ms at this point. The first tick is what starts the loader
    // thread, so a short first wait gets loading under way at once.
    mainTimer->startWith(2);
}

MainWindow::~MainWindow() {
    // Only the loading thread is ended here; the object behind the global pointer is left in
    // place.
    if (EbookFunctionPtr != nullptr) {
        EbookFunctionPtr->stopLoadingThread();
    }
    if (MainWindowPtr == this) {
        MainWindowPtr = nullptr;
    }
}

// The order of the table is the item numbering of homeItemNames. The function also resets the
// shared state and builds the row and header labels, so it belongs in the constructor, once: a
// second call would lay a new set of labels over the first.
void MainWindow::initHomeItemHandlers() {
    static const ItemHandler table[HomeItemCount] = {
        &MainWindow::goTo_NewspaperShelf, &MainWindow::goTo_BookShelf,
        &MainWindow::goTo_Music,          &MainWindow::goTo_PhotoExplorer,
        &MainWindow::goTo_BookMarks,      &MainWindow::goTo_FavouriteFile,
        &MainWindow::goTo_RecentFile,     &MainWindow::goTo_BookStore,
        &MainWindow::goTo_NewspaperStore, &MainWindow::goTo_FileBrowser,
        &MainWindow::goTo_Settings,       &MainWindow::goTo_UserManual,
        &MainWindow::goTo_MyLife,         &MainWindow::goTo_FinanceEconomics,
        &MainWindow::goTo_TesmoorTown};
    for (int k = 0; k < HomeItemCount; ++k) {
        homeItemHandlers[k] = table[k];
    }
    MainWindowSystemInit();
    MainWindowButtonInit();
    MainWindowLabelInit();
}

// Puts the shared flags into the loading state. FileInfoInitState 0 sends the ticks to startupTick
// and makes keyPressEvent drop keys; HomeShownFlag 0 makes the first tick after loading go through
// firstReadyTick.
void MainWindow::MainWindowSystemInit() {
    HomeShownFlag = 0;
    FileInfoInitState = 0;
    LoadThreadStarted = 0;
    SystemCurStatusFlag = 0;
    SystemMenuStep = 0;
    usbConnectFlag = 0;
    sdDialogPending = false;
    sdMountFailCount = 0;
    sdMessageDialog = nullptr;
    SdCardnotPluginFlag = 0;
    std::fill(std::begin(SerialNumber), std::end(SerialNumber), '\0');
    BrowseRootPath = QStringLiteral("/");
    playing = 0;
    ServerBaseUrl = storeBaseUrl(systemStatusInfo.IPIndex != 0 ? systemStatusInfo.IPAddress2
                                                               : systemStatusInfo.IPAddress1);
}

QString storeBaseUrl(const QString &address) {
    const bool schemed = address.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
                         address.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
    return (schemed ? QString() : QStringLiteral("http://")) + address + QStringLiteral("/quillo/");
}

void MainWindow::MainWindowButtonInit() {
    for (int i = 0; i < HomeRowCount; ++i) {
        const int item = homeKeymap[9 - i];
        itemIconLabels[i] = new QLabel(this);
        itemIconLabels[i]->setGeometry(550, 82 + 67 * i, 44, 44);
        if (item < HomeItemCount) {
            itemIconLabels[i]->setPixmap(QPixmap(QString::fromLatin1(homeItemImages[item])));
        }
        // A child label comes up with its window unless it is hidden explicitly. desktopShow
        // reveals the icon once its row is filled.
        itemIconLabels[i]->hide();
    }
    // Emitting update_signal therefore refreshes home itself, besides the screens that are
    // connected to it.
    connect(this, &MainWindow::update_signal, this, &MainWindow::update_slot);
}

void MainWindow::MainWindowLabelInit() {
    titleLabel = new QLabel(this);
    titleLabel->setGeometry(63, 15, 300, 36);
    titleLabel->setFont(deviceFont(DefaultFontFamily, 24));
    titleLabel->setPalette(invertedPalette);
    homeIconLabel = new QLabel(this);
    homeIconLabel->setGeometry(5, 15, 40, 36);
    clockLabel = new QLabel(this);
    // "HH:mm" at 24 points is wider than 55 pixels: the label takes the
    // band up to the refresh icon, so no digit is cut.
    clockLabel->setGeometry(450, 15, 100, 36);
    clockLabel->setFont(deviceFont(DefaultFontFamily, 24));
    clockLabel->setPalette(invertedPalette);
    refreshIconLabel = new QLabel(this);
    refreshIconLabel->setGeometry(554, 10, 44, 44);
    refreshIconLabel->setPixmap(QPixmap(QStringLiteral(":/image/refresh.png")));
    batteryLabel = new QLabel(this);
    batteryLabel->setGeometry(10, 767, 44, 18);
    batteryLabel->setPalette(invertedPalette);
    musicIconLabel = new QLabel(this);
    musicIconLabel->setGeometry(400, 13, 40, 40);
    musicIconLabel->setFont(deviceFont(DefaultFontFamily, 18));
    musicIconLabel->hide();
    sdIconLabel = new QLabel(this);
    sdIconLabel->setGeometry(350, 20, 22, 28);
    sdIconLabel->hide();
    for (int i = 0; i < HomeRowCount; ++i) {
        itemLabels[i] = new FileLabel(this);
        itemLabels[i]->setGeometry(65, 83 + 67 * i, 365, 48);
        itemLabels[i]->captionLabel->setFont(deviceFont(DefaultFontFamily, 24));
        itemLabels[i]->detailLabel->setFont(deviceFont(DefaultFontFamily, 18));
    }
}

void MainWindow::showMusicIcon() {
    if (playing == 1) {
        musicIconLabel->setPixmap(QPixmap(QStringLiteral(":/image/white_music.png")));
        musicIconLabel->show();
    } else {
        musicIconLabel->hide();
    }
}

void MainWindow::showBatteryPicture() {
    // The cable goes first: while it is connected the charging picture stands, whatever the level.
    // Without it, a level outside 0 to 5 shows the first picture, the empty battery, rather than
    // reading past the table.
    if (usbConnectFlag == 1) {
        batteryLabel->setPixmap(QPixmap(BatteryChargingImage));
        return;
    }
    const char *const *set = BatteryImageSet.load();
    if (set == nullptr) {
        return;
    }
    const int level = BatteryLevel >= 0 && BatteryLevel <= 5 ? BatteryLevel : 0;
    batteryLabel->setPixmap(QPixmap(QString::fromLatin1(set[level])));
}

// Redraws home from the current state. The counts for books, music, photos and bookmarks are taken
// as they stand in fileOpenInfoCategories, so a caller that wants them fresh reads them first, as
// returnToMainWindow does.
void MainWindow::MainWindowShow() {
    BatteryGauge::update(mainWindowBoard2416());
    BatteryLevel = BatteryGauge::level();
    showMusicIcon();
    homeIconLabel->setPixmap(QPixmap(QStringLiteral(":/image/home.png")));
    titleLabel->setText(systemStatusInfo.DeviceName);
    refreshTime();
    showBatteryPicture();
    sdIconLabel->setPixmap(QPixmap(QStringLiteral(":/image/sd.png")));
    sdIconLabel->setVisible(SdCardnotPluginFlag == 0);
    desktopShow();
    HomeShownFlag = 1;
    // exec() holds up the rest of the redraw until the message is closed. The flag is cleared
    // after that, so later redraws do not show it again.
    if (FlashCheckFailed != 0) {
        MessageDialog failed(nullptr, 47);
        failed.setMessageText(
            QCoreApplication::translate("MainWindow", "File System Error! Please Format it."));
        failed.exec();
        FlashCheckFailed = 0;
    }
    // Set after the drawing steps, because refreshTime may have left 2 here.
    UiFreshMode = 0;
    update();
}

void MainWindow::desktopShow() {
    for (int i = 0; i < HomeRowCount; ++i) {
        const int item = homeKeymap[9 - i];
        if (item >= HomeItemCount) {
            continue;
        }
        itemLabels[i]->captionLabel->setText(
            QCoreApplication::translate("QObject", homeItemNames[item]));
        QString detail;
        // Until loading is through, the rows carry their names alone. Items 1 to 4 use the item
        // number as the category index as well: with newCount 3 and count 120 in
        // fileOpenInfoCategories[1], the Books row reads "3 / 120". Favourites and recent files
        // are counted anew on each call, and the other items have an empty detail.
        if (FileInfoInitState == 1) {
            if (item >= 1 && item <= 4) {
                const FileOpenInfoCategory &c = fileOpenInfoCategories[item];
                detail = QStringLiteral("%1 / %2").arg(c.newCount).arg(c.count);
            } else if (item == 5) {
                int count = 0;
                favouriteFileInfoHandle.countFavouriteFiles(count);
                detail = QString::number(count);
            } else if (item == 6) {
                FileInfoRecord records[5];
                detail = QString::number(recentFileInfoHandle.countRecentFiles(records));
            }
        }
        itemLabels[i]->detailLabel->setText(detail);
        itemIconLabels[i]->setPixmap(QPixmap(QString::fromLatin1(homeItemImages[item])));
        itemIconLabels[i]->show();
    }
}

void MainWindow::refreshTime() {
    // Does nothing unless home is in front and ready. UiFreshMode is shared with the other
    // screens, so setting it while one of them is open would overwrite the mode that screen relies
    // on.
    if (PowerOffPending == 1 || SystemCurStatusFlag != 0 || FileInfoInitState != 1) {
        return;
    }
    UiFreshMode = 2;
    showClock();
}

void MainWindow::showClock() {
    clockLabel->setText(FrameClock::now().time().toString(QStringLiteral("HH:mm")));
}

// Runs for signals from connected screens and for the window's own update_signal. On home, code 1
// asks for a full redraw with fresh counts, while other codes renew just the battery and music
// pictures. With a screen open, other than the four store numbers below, only the music icon is
// touched.
void MainWindow::update_slot(int code) {
    showMusicIcon();
    if (PowerOffPending == 1) {
        return;
    }
    const int status = SystemCurStatusFlag;
    if (status == 23 || status == 24 || status == 27 || status == 28) {
        showBatteryPicture();
        // The network menu is shutting (its only signal, code 1) and home
        // comes out from under it: with the time it showed before the
        // store, home would stand stale until the timer's next tick.
        // So would its counts: a book downloaded in the store is on the
        // card and in the index by now.
        if (code == 1) {
            // Called directly because the status is still the store's number here: refreshTime
            // would see that it is not 0 and return without setting the time.
            showClock();
            fileOpenInfoHandle.readFileOpenInfoCounts(fileOpenInfoCategories);
            desktopShow();
        }
        return;
    }
    if (status != 0 || FileInfoInitState != 1) {
        return;
    }
    clearScreenStatus();
    UiFreshMode = 1;
    // This is the geometry of batteryLabel, so the area to refresh matches the picture changed
    // below; the two have to be moved together.
    UiFreshRect = {10, 767, 44, 18};
    showBatteryPicture();
    if (code == 1) {
        UiFreshMode = 2;
        // The fonts are built again from DefaultFontFamily, so a family changed since the labels
        // were made shows up with this redraw.
        titleLabel->setFont(deviceFont(DefaultFontFamily, 24));
        for (FileLabel *row : itemLabels) {
            row->captionLabel->setFont(deviceFont(DefaultFontFamily, 24));
            row->detailLabel->setFont(deviceFont(DefaultFontFamily, 18));
        }
        fileOpenInfoHandle.readFileOpenInfoCounts(fileOpenInfoCategories);
        MainWindowShow();
    }
}

void MainWindow::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(0, 0, 600, 64, Qt::black);
    if (systemStatusInfo.BottomBar == 1) {
        painter.fillRect(0, 734, 600, 66, Qt::black);
    }
    for (int k = 0; k < HomeRowCount; ++k) {
        // Row k starts at 83 + 67 * k and is 48 high, so its line runs directly below it: at 131
        // for the top row and at 734 for the bottom one, which is also where the black bar begins
        // when it is on.
        const int y = 131 + 67 * k;
        painter.drawLine(0, y, 599, y);
    }
}

// Keys.

void MainWindow::keyPressEvent(QKeyEvent *event) {
    // The guards below drop a key rather than keep it for later. They come before the timer is
    // stopped, so polling goes on undisturbed after a dropped key; a new guard placed after
    // stopMainTimer() would have to start the timer again.
    if (FileInfoInitState != 1) {
        return;
    }
    if (usbConnectFlag == 1 && HotPowerPluginFlag == 0) {
        return;
    }
    if (SlotpressBusy == 1) {
        return;
    }
    // The two values have opposite senses: detect 1 with flag 0 is a card in place and known,
    // detect 0 with flag 1 is a known empty slot. Equal values mean the card has changed and the
    // flag has not caught up. Clearing TimerNeedFresh keeps the next tick from ending in a
    // reading-engine step, so it can reach CheckSdCard.
    if (BoardControl::state(DeviceControl::SdDetect, 0) == SdCardnotPluginFlag) {
        TimerNeedFresh = 0;
        return;
    }
    // A handler may open a dialog with an event loop of its own. With the flag up and the timer
    // stopped, neither a second home key nor a polling tick can run in the middle of it.
    SlotpressBusy = 1;
    stopMainTimer();
    UiFreshMode = 0;
    const int key = event->key();
    const int position = mainWindowKeyPosition(key);
    if (position != 0) {
        HomeKeyPosition = position;
        const int item = homeKeymap[HomeRowCount - position];
        if (item < HomeItemCount) {
            (this->*homeItemHandlers[item])();
        }
    } else if (key == 10) {
        TimerStepCount = 4;
        HomeKeyPosition = 0;
        update();
    } else if (key == 11) {
        HomeKeyPosition = 11;
    }
    SlotpressBusy = 0;
    // Set before the timer starts: nextInterval answers 400 ms for it when TimerNeedFresh asks for
    // nothing, and the tick that follows just clears it. The sleep and battery checks thus wait
    // one more interval; without this, the first tick after a key could already put the device to
    // sleep.
    UiNeedDelayFresh = 1;
    startMainTimer();
}

// True when the flash is enabled, a card is in, or the flash is found mounted. False comes only
// after the user has closed the message and the timer runs again, so the goTo handlers simply
// return and home stays in front.
bool MainWindow::storageReady() {
    // Without a card the lists still have the flash to read wherever it is
    // mounted (the 2416 board mounts it whatever FLASH_ENABLE says), and
    // home counts its files: they open on it, as the counts promise.
    if (systemStatusInfo.FLASH_ENABLE != 0 || SdCardnotPluginFlag != 1 ||
        !MountTable::deviceMountedOn(DeviceRoot::flashMountPoint()).empty()) {
        return true;
    }
    sdMessageDialog = new MessageDialog(this, 3);
    sdMessageDialog->exec();
    sdMessageDialog->hide();
    delete sdMessageDialog;
    sdMessageDialog = nullptr;
    SlotpressBusy = 0;
    startMainTimer();
    return false;
}

// The screen is known here only as a QWidget, so the connections are made by name at run time.
// Looking up each name first lets a screen offer just one of the two directions; connecting a name
// it lacks would make Qt print a warning.
void MainWindow::connectBothWays(QWidget *screen) {
    if (screen == nullptr) {
        return;
    }
    if (screen->metaObject()->indexOfSignal("update_signal(int)") >= 0) {
        connect(screen, SIGNAL(update_signal(int)), this, SLOT(update_slot(int)));
    }
    if (screen->metaObject()->indexOfSlot("update_slot(int)") >= 0) {
        connect(this, SIGNAL(update_signal(int)), screen, SLOT(update_slot(int)));
    }
}

void MainWindow::goTo_BookShelf() {
    TimerStepCount = 4;
    if (!storageReady()) {
        return;
    }
    HomeMarkPosition = HomeKeyPosition;
    screenOpeners.openBookShelf();
    // BOOKSTACK selects the shelf (0) or the list (1), and only the matching widget is connected;
    // any other value connects nothing.
    if (BOOKSTACK == 0) {
        connectBothWays(BookShelfWidget);
    } else if (BOOKSTACK == 1) {
        connectBothWays(BookListWidget);
    }
}

void MainWindow::goTo_Music() {
    TimerStepCount = 4;
    if (!storageReady()) {
        return;
    }
    screenOpeners.openMusicPlaylist();
    connectBothWays(PlaylistStandInWidget);
}

void MainWindow::goTo_PhotoExplorer() {
    TimerStepCount = 4;
    if (!storageReady()) {
        return;
    }
    screenOpeners.openPhotoExplorer();
    connectBothWays(PhotoExplorerWidget);
}

void MainWindow::goTo_BookMarks() {
    TimerStepCount = 4;
    BookMarksListMode = 0;
    if (!storageReady()) {
        return;
    }
    screenOpeners.openBookMarks();
    connectBothWays(BookMarksWidget);
}

void MainWindow::goTo_FavouriteFile() {
    TimerStepCount = 4;
    if (!storageReady()) {
        return;
    }
    screenOpeners.openFavouriteFile();
    connectBothWays(FavouriteFileWidget);
}

void MainWindow::goTo_RecentFile() {
    TimerStepCount = 4;
    if (!storageReady()) {
        return;
    }
    screenOpeners.openRecentFile();
    connectBothWays(RecentFileWidget);
}

void MainWindow::goTo_FileBrowser() {
    TimerStepCount = 4;
    if (!storageReady()) {
        return;
    }
    screenOpeners.openMemorySelect();
    connectBothWays(MemorySelectWidget);
}

void MainWindow::goTo_Settings() {
    TimerStepCount = 4;
    // There is no storageReady() check on this path, so the settings can be reached without a card
    // or mounted flash.
    screenOpeners.openSettings();
    connectBothWays(mysetting);
}

void MainWindow::goTo_UserManual() {
    TimerStepCount = 4;
    HomeMarkPosition = systemStatusInfo.BottomBar == 1 ? 10 : 11;
    if (Ebook_Function::hooks.openEbook) {
        // The hook takes the folder with its closing slash and the file name apart:
        // "/docs/manual.pdf" would be passed as "/docs/" and "manual.pdf". When no hook is set,
        // nothing opens.
        const QFileInfo manual(QString::fromStdString(DeviceRoot::userManual()));
        Ebook_Function::hooks.openEbook(manual.path() + QLatin1Char('/'), manual.fileName(), this);
    }
}

namespace {
// Three home items share one shelf screen. The opener takes no argument that would tell them
// apart, so the status pushed here is what separates them: 6 for newspapers, 29 for finance and 30
// for life. returnPass closes all three in the same way.
void mainWindowOpenShelfOf(MainWindow *window, int status) {
    TimerStepCount = 4;
    HomeMarkPosition = HomeKeyPosition;
    pushScreenStatus(status);
    screenOpeners.openNewspaperShelf();
    QWidget *shelf =
        BOOKSTACK == 0 ? NewspaperShelfWidget : (BOOKSTACK == 1 ? NewspaperListWidget : nullptr);
    if (shelf != nullptr) {
        QObject::connect(shelf, SIGNAL(update_signal(int)), window, SLOT(update_slot(int)));
        QObject::connect(window, SIGNAL(update_signal(int)), shelf, SLOT(update_slot(int)));
    }
}
} // namespace

void MainWindow::goTo_NewspaperShelf() {
    TimerStepCount = 4;
    if (storageReady()) {
        mainWindowOpenShelfOf(this, 6);
    }
}

void MainWindow::goTo_MyLife() {
    TimerStepCount = 4;
    if (storageReady()) {
        mainWindowOpenShelfOf(this, 30);
    }
}

void MainWindow::goTo_FinanceEconomics() {
    TimerStepCount = 4;
    if (storageReady()) {
        mainWindowOpenShelfOf(this, 29);
    }
}

void MainWindow::goTo_TesmoorTown() {
    TimerStepCount = 4;
    if (!storageReady()) {
        return;
    }
    screenOpeners.openQuilloTown();
    connectBothWays(QuilloTownWidget);
}

namespace {
// Opens one of the four store screens, told apart by status 23, 24, 27 or 28. update_slot and
// returnPass list the same four numbers, so another store status has to be added there as well.
void mainWindowOpenStore(MainWindow *window, int status) {
    pushScreenStatus(status);
    TimerStepCount = 4;
    // wifiWidget holds one store screen at a time. An earlier one is deleted before the pointer is
    // overwritten; with none there, deleting null does nothing.
    delete window->wifiWidget;
    window->wifiWidget = ScreenOpeners::makeScreen(status);
    window->wifiWidget->setGeometry(0, 0, 600, 800);
    // A screen that has widgetShut is heard through that signal alone, and its code 1 makes
    // update_slot bring home's clock and counts up to date. The others are heard through
    // update_signal.
    if (window->wifiWidget->metaObject()->indexOfSignal("widgetShut(int)") >= 0) {
        QObject::connect(window->wifiWidget, SIGNAL(widgetShut(int)), window,
                         SLOT(update_slot(int)));
    } else {
        QObject::connect(window->wifiWidget, SIGNAL(update_signal(int)), window,
                         SLOT(update_slot(int)));
    }
    QObject::connect(window, SIGNAL(update_signal(int)), window->wifiWidget,
                     SLOT(update_slot(int)));
    window->wifiWidget->show();
    window->wifiWidget->activateWindow();
}
} // namespace

void MainWindow::goTo_NewspaperStore() {
    mainWindowOpenStore(this, 23);
}

void MainWindow::goTo_BookStore() {
    mainWindowOpenStore(this, 24);
}

void MainWindow::goTo_QuilloFinances() {
    mainWindowOpenStore(this, 27);
}

void MainWindow::goTo_QuilloLife() {
    mainWindowOpenStore(this, 28);
}

void MainWindow::ButtonP_hide_slot() {}

void MainWindow::updateforce() {
    stopMainTimer();
    update();
    startMainTimer();
}

// Return to home.

namespace {
// Pop, close, delete and empty; a missing screen only pops.
void mainWindowCloseScreen(QWidget *&pointer) {
    // The status goes first, so whatever close() sets off already sees the screen underneath as
    // the current one. The pointer comes by reference, so the caller's own variable is emptied and
    // a later pass cannot touch the deleted widget.
    popScreenStatus();
    if (pointer != nullptr) {
        pointer->close();
        delete pointer;
        pointer = nullptr;
    }
}
} // namespace

// Undoes one layer per call, a sub-menu, a page or a whole screen, and tells whether there was
// anything to undo; false means that home is reached. A new case has to pop the status or change a
// flag it tests, or the same pass repeats until the caller's limit.
bool MainWindow::returnPass() {
    const int status = SystemCurStatusFlag;
    switch (status) {
    case 0:
        return false;
    case 1:
    case 2:
    case 3:
    case 5:
    case 8:
    case 9:
    case 10:
    case 12: {
        QWidget *&screen = ScreenOpeners::screenPointerFor(status);
        if (screen != nullptr && setMenuFlag == 2) {
            // Its sub-menu first; the next pass closes the screen.
            setMenuFlag = 0;
            return true;
        }
        mainWindowCloseScreen(screen);
        return true;
    }
    case 6:
    case 29:
    case 30: {
        // A package page over the shelf goes first, deleted as it stands;
        // one its own back key closed already only goes.
        if (StoreTemplateWidget != nullptr) {
            StorePageWindow *page = StoreTemplateWidget;
            // The pointer is emptied before the delete, so code run by the page's destructor finds
            // no page there. A page still shown holds one entry on the stack and takes a pass of
            // its own; for one already closed, the shelf below is dealt with in this same pass.
            StoreTemplateWidget = nullptr;
            const bool shown = page->isShown();
            delete page;
            if (shown) {
                popScreenStatus();
                return true;
            }
        }
        QWidget *&shelf = ScreenOpeners::screenPointerFor(status);
        if (shelf != nullptr && setMenuFlag == 2) {
            setMenuFlag = 0;
            return true;
        }
        mainWindowCloseScreen(shelf);
        return true;
    }
    case 7:
        // With the card just gone, the player is stopped and deleted. Otherwise it is only hidden,
        // so the object stays and a song can play on, with the music icon on home to show it. The
        // pop has to come before MainWindowShow, because refreshTime sets the clock only at status
        // 0.
        if (SdCardnotPluginFlag == 1 && SdChangeFlag == 1) {
            stopMusicPlayer();
            mainWindowCloseScreen(MusicPlayerWidget);
        } else {
            popScreenStatus();
            if (MusicPlayerWidget != nullptr) {
                MusicPlayerWidget->hide();
            }
            MainWindowShow();
        }
        return true;
    case 15: {
        // The settings close their own menu, question and pages, one a
        // pass, the innermost first; the list itself is closed here.
        bool closedOne = false;
        // The method is looked up first because a settings screen may lack it. The call is direct,
        // since a queued call could not bring back the result. When nothing was closed, the flags
        // below decide.
        if (mysetting != nullptr &&
            mysetting->metaObject()->indexOfMethod("closeTopForHome()") >= 0 &&
            QMetaObject::invokeMethod(mysetting, "closeTopForHome", Qt::DirectConnection,
                                      Q_RETURN_ARG(bool, closedOne)) &&
            closedOne) {
            return true;
        }
        if (setMenuFlag == 1) {
            setMenuFlag = 0;
            return true;
        }
        // Page 6 goes back to 4, not to the list. If closeTopForHome closes nothing, page 6 with
        // its menu open takes four passes: the menu, 6 to 4, 4 to 0, and the list itself.
        if (CurSettingIndex == 6) {
            CurSettingIndex = 4;
            return true;
        }
        if (CurSettingIndex != 0) {
            CurSettingIndex = 0;
            return true;
        }
        popScreenStatus();
        if (mysetting != nullptr) {
            mysetting->close();
        }
        return true;
    }
    case 16:
        setMenuFlag = 0;
        mainWindowCloseScreen(BookSearchWidget);
        return true;
    case 20:
        if (EbookFunctionPtr != nullptr) {
            // closeBook may or may not take the reading status off the stack itself. The entry is
            // popped here only if both the status and the depth are unchanged, so it goes exactly
            // once: a depth of 2 that has become 1 is left alone, as a second pop would close the
            // screen below too.
            const int depth = SystemMenuStep;
            EbookFunctionPtr->closeBook();
            if (SystemCurStatusFlag == 20 && SystemMenuStep == depth) {
                popScreenStatus();
            }
        } else {
            popScreenStatus();
        }
        return true;
    case 22:
        if (InputMenuWidget != nullptr) {
            // The same care as for the book: closing the input menu may already have popped its
            // entry, so the depth before and after decides whether to pop here.
            const int depth = SystemMenuStep;
            InputMenuWidget->close();
            delete InputMenuWidget;
            InputMenuWidget = nullptr;
            setMenuFlag = 0;
            if (SystemMenuStep == depth && SystemCurStatusFlag == 22) {
                popScreenStatus();
            }
        } else {
            popScreenStatus();
        }
        return true;
    case 23:
    case 24:
    case 27:
    case 28:
        popScreenStatus();
        if (wifiWidget != nullptr) {
            // The radio does not stay on behind the home screen: it would
            // drain the battery and keep the device from sleeping.
            QMetaObject::invokeMethod(wifiWidget, "closeNetworkForHome", Qt::DirectConnection);
            // Closed only after the network has been asked to shut, since that method belongs to
            // the widget about to be deleted.
            wifiWidget->close();
            delete wifiWidget;
            wifiWidget = nullptr;
        }
        return true;
    default: {
        // Other statuses need no special steps. If no screen is recorded for the number, the entry
        // is still popped, so the loop moves on.
        QWidget *&screen = ScreenOpeners::screenPointerFor(status);
        mainWindowCloseScreen(screen);
        return true;
    }
    }
}

void MainWindow::returnToMainWindow() {
    // The limit keeps a status that refuses to go away from holding the device in this loop.
    // Whatever is left after it is cleared from the stack in one go.
    for (int pass = 0; pass < MainWindowReturnPassLimit; ++pass) {
        if (!returnPass()) {
            break;
        }
    }
    if (SystemCurStatusFlag != 0 || SystemMenuStep != 0) {
        // What is left on the stack belongs to no screen.
        clearScreenStatus();
    }
    // Read before MainWindowShow, which prints these numbers; files may have been added or opened
    // while the screens were up.
    fileOpenInfoHandle.readFileOpenInfoCounts(fileOpenInfoCategories);
    MainWindowShow();
    activateWindow();
}

// The polling timer.

void MainWindow::startMainTimer() {
    mainTimer->start();
}

void MainWindow::stopMainTimer() {
    mainTimer->stop();
}

// The order of the tests is the order of precedence. A pending power-off comes before everything
// else, so once the notice has had its time no other check can delay it. The timer stands still
// while a stage runs, so a slow stage is not overtaken by the next tick.
void MainWindow::TimerHandle() {
    stopMainTimer();
    if (PowerOffPending == 1) {
        powerOff();
        return;
    }
    if (FileInfoInitState == 0 || FileInfoInitState == 2) {
        startupTick();
        return;
    }
    if (HomeShownFlag == 0) {
        firstReadyTick();
        return;
    }
    ordinaryTick();
}

void MainWindow::startupTick() {
    // The loader is started by the first tick and then left alone; the flag stays 1 for as long as
    // loading lasts.
    if (LoadThreadStarted == 0) {
        LoadThreadStarted = 1;
        EbookFunctionPtr->startLoadingThread();
    }
    // The moving picture belongs to the first start-up. A reload after a card insertion, state 2,
    // goes through here without it, as a LOADING message stands on the screen then.
    if (FileInfoInitState == 0) {
        UiFreshMode = 1;
        UiFreshRect = {160, 716, 280, 24};
        const int frame = LoadingFrameIndex >= 0 && LoadingFrameIndex < 6 ? LoadingFrameIndex : 0;
        loadingLabel->setPixmap(QPixmap(QString::fromLatin1(loadingImages[frame])));
        loadingLabel->show();
        // Runs 0 to 5 and starts over. A board that begins with picture 3 shows 3, 4, 5, 0, 1 and
        // so on.
        LoadingFrameIndex = frame >= 5 ? 0 : frame + 1;
    }
    ++InitWaitCount;
    // This holds at the 73rd tick. At 2500 ms a tick that is about three minutes after the first
    // one (72 * 2.5 s = 180 s), before FrameClock scales the wait. Start-up then goes on without
    // the loader's result instead of waiting for ever.
    if (InitWaitCount > 72) {
        InitWaitCount = 0;
        // The loader may still be writing the info files: the fresh empty
        // index is written only when it is not.
        std::unique_lock<std::mutex> files(MyThread::infoFilesLock(), std::try_to_lock);
        // The loader opens the board's node only once it is through; the
        // keys, the card and the power key are read from the board from
        // here on all the same, or the reader could not use them at all.
        BoardControl::openNode();
        FileInfoInitState = 1;
        // If the lock was not obtained, the loader is at work on the files and they stay as they
        // are. The lock is given back before the message below, which waits for the user and would
        // otherwise keep the loader out all that time.
        if (files.owns_lock()) {
            fileOpenInfoHandle.writeDefaultFileOpenInfo(fileOpenInfoCategories);
            fileTimeInfoHandle.clearFileTimeInfo();
            files.unlock();
        }
        MessageDialog failed(nullptr, 20);
        failed.exec();
        UiFreshMode = 0;
    }
    startMainTimer();
}

void MainWindow::firstReadyTick() {
    // The loader has returned or is about to: wait for it, then its
    // toolkit steps (translator, engine) run here before home is drawn.
    EbookFunctionPtr->stopLoadingThread();
    HomeShownFlag = 1;
    UiFreshMode = 0;
    TimerNeedFresh = 0;
    if (sdDialogPending) {
        // A card was inserted: its LOADING message ends with the reload.
        sdDialogPending = false;
        if (sdMessageDialog != nullptr) {
            sdMessageDialog->close();
            delete sdMessageDialog;
            sdMessageDialog = nullptr;
        }
        SlotpressBusy = 0;
        SdCardnotPluginFlag = 0;
    }
    loadingLabel->hide();
    // Comes before MainWindowShow, which decides from SdCardnotPluginFlag whether the card icon is
    // drawn.
    CheckSdCard();
    MainWindowShow();
    QTimer::singleShot(FrameClock::scaled(500), this, &MainWindow::RemoveTrace_slot);
    UiFreshMode = 1;
    // Must be set before startMainTimer: nextInterval turns it into a single 100 ms wait and
    // clears it, so the first ordinary tick follows quickly and later ones keep their usual pace.
    TimerNeedFresh = 13;
    show();
    activateWindow();
    startMainTimer();
}

void MainWindow::ordinaryTick() {
    // Counted before the early returns below, so a tick spent on a reading step also brings the
    // device nearer to its first sleep.
    if (TimerStepCount <= 2) {
        ++TimerStepCount;
    }
    // Asked first, so the power key is noticed even while the reading engine keeps requesting
    // steps.
    if (powerKeyTick()) {
        return;
    }
    if (playing == 1) {
        // The player refreshes its own display.
    }
    // A requested step takes the whole tick. As long as 1, 2 or 5 stays in TimerNeedFresh, the
    // cable, battery, card and clock checks further down do not run, and nextInterval keeps the
    // ticks 50 or 400 ms apart.
    switch (TimerNeedFresh) {
    case 1:
        EbookFunctionPtr->countPagesAndSaveState();
        startMainTimer();
        return;
    case 2:
        EbookFunctionPtr->startDecoding();
        startMainTimer();
        return;
    case 5:
        EbookFunctionPtr->autoRefreshPages();
        startMainTimer();
        return;
    case 3:
        TimerNeedFresh = 0;
        startMainTimer();
        return;
    default:
        break;
    }
    // This is the tick a key press ordered. It uses up the request and leaves the checks to the
    // next one, which comes after the usual interval.
    if (UiNeedDelayFresh == 1) {
        UiNeedDelayFresh = 0;
        SlotpressBusy = 0;
        startMainTimer();
        return;
    }
    // Goes before the routine checks, as it may sleep or announce a power-off; after an
    // announcement, the redraw of the clock below must not follow.
    if (idleChecksTick()) {
        return;
    }
    CheckUsb();
    BatteryGauge::update(mainWindowBoard2416());
    BatteryLevel = BatteryGauge::level();
    CheckSdCard();
    refreshTime();
    SlotpressBusy = 0;
    startMainTimer();
}

bool MainWindow::powerKeyTick() {
    // The key reads 0 while it is down. With a cable connected it is ignored here, so the device
    // is not switched off by it.
    if (BoardControl::state(DeviceControl::PowerKey, 1) != 0 || usbConnectFlag != 0) {
        return false;
    }
    if (SystemCurStatusFlag == TextInputStatus) {
        if (InputMenuWidget != nullptr) {
            // An open text input or menu is put away first, so that powerOff starts from the
            // screen underneath. The check there for an open book compares the current status,
            // which would otherwise still be the input's.
            popScreenStatus();
            InputMenuWidget->close();
        }
        SlotpressBusy = 0;
    } else if (setMenuFlag == 1) {
        setMenuFlag = 0;
        SlotpressBusy = 0;
    }
    UiSkipFresh = 1;
    powerOff();
    return true;
}

bool MainWindow::idleChecksTick() {
    // Nothing here may run while a key is being handled, text is typed, a store is open, music
    // plays or thumbnails are made: a sleep or a power-off notice would break into that work. True
    // tells ordinaryTick to end its tick at once.
    const int status = SystemCurStatusFlag;
    if (SlotpressBusy != 0 || status == 22 || status == 23 || status == 24 || status == 27 ||
        status == 28 || playing != 0 || ThumbnailUpdateBusy != 0) {
        return false;
    }
    if (TimerStepCount > 2) {
        const int cable = BoardControl::state(DeviceControl::UsbPower, 0);
        // Sleep is considered only with the wireless module unloaded and no cable power. A key
        // noted in KeyDownFlag costs one round: the flag is cleared now, and sleep can come at a
        // later tick.
        if (!KernelModules::instance().isLoaded("wlan") && cable != 1) {
            if (KeyDownFlag == 0) {
                // A battery already read below its cut-off is not slept on:
                // the sleep lasts to the alarm, minutes or hours, and the
                // check below switches the device off in this tick.
                if (!BatteryGauge::lowPower()) {
                    sleepUntilAlarm();
                }
            } else {
                KeyDownFlag = 0;
            }
        } else {
            // An awake device gets no wake alarm to tell it that a download is due, so the clock
            // is compared directly.
            autodownloadset();
        }
    }
    // Types 1 and 2 ask for power-off and download. sleepUntilAlarm or autodownloadset may have
    // set the type just above, so the request is acted on in this same tick. It moves on to 3
    // before the download function is called, so one request starts one download.
    if (AutopoweroffType == 2) {
        AutopoweroffType = 3;
        AutoDowloadFunc();
    } else if (AutopoweroffType == 3) {
        BatteryGauge::update(mainWindowBoard2416());
        BatteryLevel = BatteryGauge::level();
    }
    const bool lowPower = BatteryGauge::lowPower();
    if ((AutopoweroffType == 1 && usbConnectFlag == 0) || lowPower) {
        UiFreshMode = 0;
        int kind = 10;
        if (lowPower) {
            // A cable may have been plugged in since the last check; with it the low battery is no
            // longer a reason to switch off, and the mark is cleared.
            CheckUsb();
            if (usbConnectFlag == 1) {
                BatteryGauge::clearLowPower();
                return true;
            }
            kind = 9;
        }
        // Shown without waiting, so the timer can go on; the dialog deletes itself when it closes.
        auto *notice = new MessageDialog(nullptr, kind);
        notice->setAttribute(Qt::WA_DeleteOnClose);
        notice->show();
        SlotpressBusy = 0;
        PowerOffPending = 1;
        // State 6 gives the user 10 seconds, before scaling, to read the notice. The tick after
        // that finds PowerOffPending set and calls powerOff().
        TimerNeedFresh = 6;
        startMainTimer();
        return true;
    }
    return false;
}

namespace {
// The download time is kept as milliseconds since midnight. For example, 9000000 gives hour 2
// (9000000 / 3600000) and minute 30 (150 minutes in all, modulo 60), that is 02:30; leftover
// seconds are cut off.
WakeAlarm::Settings mainWindowAlarmSettings() {
    WakeAlarm::Settings settings;
    settings.autoPowerOffMinutes = systemStatusInfo.AutoPowerOffTime;
    settings.autoDownload = systemStatusInfo.AutoDownload == 1;
    const int next = systemStatusInfo.NextAutoDownloadTime;
    settings.downloadHour = next / 3600000;
    settings.downloadMinute = (next / 60000) % 60;
    return settings;
}
} // namespace

void MainWindow::sleepUntilAlarm() {
    // A book being decoded keeps the device awake. No alarm is set in that case, and
    // AutopoweroffType keeps its value.
    if (BookDecodingFlag == 1) {
        return;
    }
    RealTimeClock &clock = RealTimeClock::instance();
    RtcTime now;
    clock.readTime(now);
    const WakeAlarm::Settings settings = mainWindowAlarmSettings();
    const RtcTime alarm = WakeAlarm::alarmFor(now, settings);
    clock.setAlarm(alarm);
    bool sleep = true;
    // A card change noted since the last round cancels this one sleep. The mark is cleared, so the
    // next round can sleep again.
    if (SdChangeFlag != 0) {
        SdChangeFlag = 0;
        sleep = false;
    } else {
        AutopoweroffType = 0;
        if (usbConnectFlag == 1) {
            sleep = false;
        }
    }
    if (sleep) {
        SdCardWatch::leaveCard();
        BoardControl::soundCodecOff();
        const int card = BoardControl::state(DeviceControl::SdDetect, 0);
        // Suspends only while the board and the flag agree about the card, by the same opposite
        // senses as in keyPressEvent. If they differ, a change is waiting to be handled, and
        // sleeping now would put it off until the alarm.
        if (card != SdCardnotPluginFlag) {
            BoardControl::setPviMode(1);
            KernelModules::instance().remove("s3c_udc_hs");
            FrameClock::sleep(200);
            // Execution goes on from here when the board wakes, so everything below already deals
            // with the time after the sleep.
            DevicePower::instance().suspend();
            // What woke the board (a card, a cable, the battery) is read
            // as the device looks at them, in this same tick.
            if (MainWindowBoardPoll) {
                MainWindowBoardPoll();
            }
        }
    }
    // Switched off on each way through, slept or not, so that an alarm set for this round does not
    // go off later while the device is in use.
    clock.disableAlarm();
    RtcTime woke;
    clock.readTime(woke);
    // Compares the planned alarm with the time now read to tell an alarm from another wake-up.
    // idleChecksTick acts on the result as soon as this returns.
    AutopoweroffType = WakeAlarm::classify(alarm, woke, settings, AutopoweroffType);
}

void MainWindow::autodownloadset() {
    // Needed only when automatic power-off is disabled (0 minutes) and automatic download is on.
    if (systemStatusInfo.AutoPowerOffTime != 0 || systemStatusInfo.AutoDownload != 1) {
        return;
    }
    RtcTime now;
    RealTimeClock::instance().readTime(now);
    const WakeAlarm::Settings settings = mainWindowAlarmSettings();
    // Only hour and minute are compared, so the match lasts a whole minute and ticks 5 seconds
    // apart cannot step over it.
    if (now.hour == settings.downloadHour && now.minute == settings.downloadMinute) {
        AutopoweroffType = 2;
    }
}

// Everything that may still write, the book, the media index and the background threads, has to
// finish before the card is unmounted; the last sync and the pause then come before the power is
// cut. The timer stays stopped, so no tick can start new work in between.
void MainWindow::powerOff() {
    DeviceCommands::instance().syncFileSystems();
    BoardControl::setPviMode(0);
    // The dialog below runs an event loop, in which keys could still arrive; the flag makes the
    // home screen drop them.
    SlotpressBusy = 1;
    stopMainTimer();
    UiFreshMode = 0;
    {
        // The inner block destroys the dialog before the slow work begins.
        CloseEbookDialog clearing;
        clearing.exec();
    }
    MediaIndex::rebuild();
    // Closed before the threads are finished, because closing hands the reading position to one of
    // them.
    if (SystemCurStatusFlag == ReadingWindowStatus) {
        EbookFunctionPtr->closeBook();
    }
    // A package closed just before registers it on the category databases'
    // thread, the book just closed keeps its place on the writer's: both
    // are written before the storage is flushed for the last time. A song
    // playing stops here too.
    BackgroundThreads::finishAll();
    FrameClock::sleep(100);
    DevicePower::instance().runPowerOffPrograms();
    // Comes after the power-off programs have run, so they still find the card in place.
    SdCardWatch::umountSdCard();
    DeviceCommands::instance().syncFileSystems();
    FrameClock::sleep(1000);
    DevicePower::instance().powerOff(static_cast<int>(::getpid()));
}
