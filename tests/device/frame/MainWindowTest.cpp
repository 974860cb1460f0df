// The main window on the simulated board: start-up, home keys, the polling
// timer's sleep and power-off, and the return to home, with a device root
// of its own and the frame clock a hundred times faster.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QPixmap>
#include <QTimer>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "BatteryGauge.h"
#include "BoardControl.h"
#include "DeviceControl.h"
#include "DeviceFont.h"
#include "DeviceLogCalls.h"
#include "DevicePower.h"
#include "DeviceRoot.h"
#include "Ebook_Function.h"
#include "EinkGlobals.h"
#include "FileLabel.h"
#include "FileOpenInfoCategory.h"
#include "FrameClock.h"
#include "FrameTestModal.h"
#include "MainTimer.h"
#include "MainWindow.h"
#include "MyThread.h"
#include "ScratchFolder.h"
#include "ScreenOpeners.h"
#include "ScreenStatus.h"
#include "SdCardWatch.h"
#include "SimulatedBoard.h"
#include "SimulatedDevicePower.h"
#include "StandInScreen.h"
#include "Storage.h"
#include "SystemStatusInfo.h"
#include "UsbStorageMode.h"

namespace {

namespace mainWindowTestFs = std::filesystem;

// A device root of its own, the simulated board with a power-off that
// records instead of ending the test, and a fast frame clock.
class MainWindowTestRoot : public ::testing::Test {
protected:
    // Builds the device before any window exists: the private root first, because the paths below
    // are taken from it, then the board's readings, the recording power-off and the fast clock,
    // and last the globals that an earlier test may have changed.
    void SetUp() override {
        saved_ = DeviceRoot::root();
        folder_ =
            ScratchFolder::make(std::string("main-window-") +
                                testing::UnitTest::GetInstance()->current_test_info()->name());
        std::error_code error;
        mainWindowTestFs::remove_all(folder_, error);
        DeviceRoot::setRoot(folder_);
        mainWindowTestFs::create_directories(DeviceRoot::dataEtc());
        mainWindowTestFs::create_directories(folder_ + "/var/log");
        // 780 is a reading that starts no power-off, while the 727 used further down does. For the
        // power key, 1 is released and 0 is pressed.
        SimulatedBoard::writeState("battery", "780");
        SimulatedBoard::writeState("power_key", "1");
        SimulatedBoard::apply("sd in");
        // The exit code is just noted, so a power-off returns to the test, which can then look at
        // the log.
        power_.setTerminator([this](int code) { exitCodes.push_back(code); });
        DevicePower::setInstance(&power_);
        FrameClock::setTimeScale(100.0);
        BatteryGauge::reset();
        BoardControl::reset();
        systemStatusInfo = SystemStatusInfo();
        clearScreenStatus();
        PowerOffPending = 0;
        TimerNeedFresh = 0;
        SlotpressBusy = 0;
        UiNeedDelayFresh = 0;
        KeyDownFlag = 0;
        AutopoweroffType = 0;
        SdChangeFlag = 0;
        setMenuFlag = 0;
        CurSettingIndex = 0;
        usbConnectFlag = 0;
        HotPowerPluginFlag = 0;
        UsbAdapterFlag = 0;
        UsbStorageExported = 0;
        FlashCheckFailed = 0;
        SdCardnotPluginFlag = 0;
        SdUmountDeferred = 0;
        SdInsertErrorShown = 0;
        Sd_Data_Io_Error = 0;
        BatteryImageSet = batteryImages;
    }

    // Goes from the users to what they use: the window first, then the screens, then power, clock
    // and board, and the device root last, so that nothing is destroyed after the things it may
    // still reach.
    void TearDown() override {
        window_.reset();
        // The list holds the addresses of the global pointers, so each one is both deleted and set
        // to null. Deleting a null pointer does nothing, so screens a test did not open need no
        // check.
        for (QWidget **screen :
             {&BookShelfWidget, &BookMarksWidget, &BookMarkDescriptionWidget, &FavouriteFileWidget,
              &RecentFileWidget, &PlaylistStandInWidget, &MusicPlayerWidget, &PhotoExplorerWidget,
              &PhotoViewWidget, &MemorySelectWidget, &mysetting, &NewspaperShelfWidget,
              &QuilloTownWidget}) {
            delete *screen;
            *screen = nullptr;
        }
        delete EbookFunctionPtr;
        EbookFunctionPtr = nullptr;
        MainWindowPtr = nullptr;
        clearScreenStatus();
        FileInfoInitState = 0;
        // power_ is a member of the fixture and dies with it, so the global pointer must let go of
        // it first.
        DevicePower::setInstance(nullptr);
        FrameClock::setTimeScale(1.0);
        BoardControl::reset();
        BatteryGauge::reset();
        DeviceRoot::setRoot(saved_);
        std::error_code error;
        mainWindowTestFs::remove_all(folder_, error);
    }

    // A main window whose start-up has completed and whose home is shown.
    MainWindow &readyWindow() {
        // The start-up is driven by hand: the timer is stopped and its ticks are called directly,
        // so no tick comes at an unexpected moment. The new window is built before reset() deletes
        // an old one, so a test that calls this in a loop drops its window first.
        window_.reset(new MainWindow);
        MainWindowPtr = window_.get();
        window_->mainTimer->stop();
        window_->TimerHandle(); // starts the loader
        // Waits at most 500 times 10 ms for the loader thread. No event loop runs here, so no
        // queued timer or key event is handled in between.
        for (int k = 0; k < 500 && FileInfoInitState != 1; ++k) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // A fatal assertion cannot be used in a function that returns a value, so a failed
        // start-up is reported here and the function goes on.
        EXPECT_EQ(1, int(FileInfoInitState));
        window_->TimerHandle(); // the first ready tick
        window_->mainTimer->stop();
        return *window_;
    }

    // Takes the device's small key numbers, not Qt key codes. sendEvent delivers at once, so the
    // handler has finished when this returns and the caller can check the result directly.
    static void press(QWidget *target, int key) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &event);
    }

    // The device log's lines of a service, "call args".
    std::vector<std::string> logged(const std::string &service) const {
        return deviceLogCalls(SimulatedBoard::deviceLog(), service);
    }

    // Answers the modal dialog that the next nested loop shows.
    static void answerNextModal() { frameTestAnswerNextModal(); }

    std::unique_ptr<MainWindow> window_;
    // Filled by the terminator set in SetUp, one entry for each power-off.
    std::vector<int> exitCodes;

private:
    std::string saved_;
    std::string folder_;
    SimulatedDevicePower power_;
};

} // namespace

TEST_F(MainWindowTestRoot, StartUpAnimatesDropsKeysThenShowsHomeWithTheIndexCounts) {
    const std::string card = DeviceRoot::sdCardMountPoint();
    // Lists two books that are not on the card. The "0 / 0" checked at the end shows that home
    // gets its counts from the loader's rebuild and not from this old index.
    std::ofstream(DeviceRoot::dataEtc() + "/fileopeninfo")
        << "VQ Book Store:\nEndVQ Book Store:\n\nBooks:\n"
        << card << "\na.txt\n0\n\n"
        << card
        << "\nb.txt\n1\n\nEndBooks:\n\nMusic:\nEndMusic:\n\nPictures:\nEndPictures:\n\n"
           "Booksmarks:\nEndBooksmarks:\n\n";
    window_.reset(new MainWindow);
    MainWindowPtr = window_.get();
    MainWindow &window = *window_;
    EXPECT_TRUE(window.mainTimer->isActive());
    EXPECT_EQ(FrameClock::scaled(2), window.mainTimer->interval())
        << "the first tick comes at once";
    window.mainTimer->stop();

    // Hold the loader at its info files so the start-up is seen in progress.
    std::unique_lock<std::mutex> files(MyThread::infoFilesLock());
    window.TimerHandle();
    EXPECT_EQ(1, int(LoadThreadStarted));
    EXPECT_EQ(1, UiFreshMode);
    // The partial update covers just a strip near the bottom of the screen: x from 160 to 439 and
    // y from 716 to 739.
    EXPECT_EQ(160, UiFreshRect.x);
    EXPECT_EQ(716, UiFreshRect.y);
    EXPECT_EQ(280, UiFreshRect.w);
    EXPECT_EQ(24, UiFreshRect.h);
    EXPECT_FALSE(window.loadingLabel->pixmap(Qt::ReturnByValue).isNull());
    EXPECT_EQ(FrameClock::scaled(2500), window.mainTimer->interval());
    // Once home is ready this key opens the book shelf, so an untouched status and a null shelf
    // show that it was dropped.
    press(&window, 5);
    EXPECT_EQ(0, SystemCurStatusFlag) << "keys during start-up are dropped";
    EXPECT_EQ(nullptr, BookShelfWidget);
    EXPECT_TRUE(window.itemLabels[0]->captionLabel->text().isEmpty());
    // Must come before the wait below, as the loader cannot finish while the test holds its files.
    files.unlock();

    for (int k = 0; k < 500 && FileInfoInitState != 1; ++k) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_EQ(1, int(FileInfoInitState));
    window.TimerHandle();
    EXPECT_EQ(1, int(HomeShownFlag));
    EXPECT_FALSE(window.loadingLabel->isVisible());
    EXPECT_EQ(0, TimerNeedFresh) << "13 was consumed by the 100 ms restart";
    EXPECT_EQ(FrameClock::scaled(100), window.mainTimer->interval());
    window.mainTimer->stop();
    const QString rows[] = {"Books",  "Music",         "Photos",   "Bookmarks",   "Favorites",
                            "Recent", "File Explorer", "Settings", "User Manual", "MyLife"};
    for (int i = 0; i < HomeRowCount; ++i) {
        EXPECT_EQ(rows[i], window.itemLabels[i]->captionLabel->text());
        // isVisibleTo asks whether the label would show along with the window, so the check does
        // not depend on the window itself being on screen.
        EXPECT_TRUE(window.itemIconLabels[i]->isVisibleTo(&window));
    }
    // The stand-in index has empty sections: the rebuild's counts.
    EXPECT_EQ(QStringLiteral("0 / 0"), window.itemLabels[0]->detailLabel->text());
    EXPECT_EQ(QStringLiteral("0"), window.itemLabels[4]->detailLabel->text());
    EXPECT_FALSE(window.batteryLabel->pixmap(Qt::ReturnByValue).isNull());
    EXPECT_TRUE(window.sdIconLabel->isVisibleTo(&window));
}

TEST_F(MainWindowTestRoot, HomeKeysOpenTheirItemsAndBackReturnsHome) {
    MainWindow &window = readyWindow();
    // One home key with the status number, the screen pointer and, where it applies, the home mark
    // that opening its item must leave behind.
    struct Case {
        int key;
        int status;
        QWidget **screen;
        int markPosition; // -1: not written
    };
    const Case cases[] = {
        {5, 1, &BookShelfWidget, 1},        {4, 12, &PlaylistStandInWidget, -1},
        {12, 8, &PhotoExplorerWidget, -1},  {6, 2, &BookMarksWidget, -1},
        {2, 10, &FavouriteFileWidget, -1},  {9, 9, &RecentFileWidget, -1},
        {8, 4, &MemorySelectWidget, -1},    {7, 15, &mysetting, -1},
        {3, 30, &NewspaperShelfWidget, 10},
    };
    for (const Case &c : cases) {
        // Reset for each key, so that a mark of 1 or 10 must come from this very key press.
        HomeMarkPosition = -1;
        press(&window, c.key);
        EXPECT_EQ(c.status, SystemCurStatusFlag) << c.key;
        EXPECT_EQ(1, SystemMenuStep) << c.key;
        ASSERT_NE(nullptr, *c.screen) << c.key;
        EXPECT_TRUE((*c.screen)->isVisible()) << c.key;
        EXPECT_EQ(QRect(0, 0, 600, 800), (*c.screen)->geometry()) << c.key;
        if (c.markPosition >= 0) {
            EXPECT_EQ(c.markPosition, HomeMarkPosition) << c.key;
        }
        EXPECT_EQ(4, TimerStepCount);
        EXPECT_EQ(0, SlotpressBusy);
        // This delayed refresh is what shortens the restarted timer to 400 ms, checked next.
        EXPECT_EQ(1, int(UiNeedDelayFresh));
        EXPECT_EQ(FrameClock::scaled(400), window.mainTimer->interval());
        // Back goes to the open screen, not to the main window. The screen is hidden but not
        // deleted, which is why it can still be asked for its visibility.
        press(*c.screen, 11);
        EXPECT_EQ(0, SystemCurStatusFlag) << c.key;
        EXPECT_EQ(0, SystemMenuStep) << c.key;
        EXPECT_FALSE((*c.screen)->isVisible()) << c.key;
        EXPECT_EQ(0, UiFreshMode) << c.key;
    }
    // Key 10 repaints home; 11 and the paging keys only note the position.
    press(&window, 10);
    EXPECT_EQ(0, HomeKeyPosition);
    for (int key : {11, 14, 15, 16, 17}) {
        press(&window, key);
        EXPECT_EQ(0, SystemCurStatusFlag) << key;
    }
    EXPECT_EQ(11, HomeKeyPosition);

    // A position given an item above 14 opens nothing.
    homeKeymap[HomeRowCount - 1] = 15;
    press(&window, 5);
    homeKeymap[HomeRowCount - 1] = 1;
    EXPECT_EQ(0, SystemCurStatusFlag);

    // A card change the timer has not seen yet drops the key.
    SimulatedBoard::apply("sd out");
    // A value that starts no action of its own; the 0 afterwards shows that the dropped key
    // cleared it.
    TimerNeedFresh = 7;
    press(&window, 5);
    EXPECT_EQ(0, SystemCurStatusFlag);
    EXPECT_EQ(0, TimerNeedFresh);

    // Without a card and without the flash for books: the no-card message
    // and nothing opened; the flash setting opens the shelf anyway.
    // The removal closes everything and unmounts behind its bar (at once,
    // as every removal after a run's first does).
    SdUmountDeferred = 1;
    // Armed before the call, because a modal dialog runs its own event loop and the call does not
    // return until it is closed. The answering timer fires inside that loop.
    answerNextModal();
    window.CheckSdCard();
    // The unmount is deferred and needs a running event loop. SlotpressBusy going back to 0 marks
    // its end; the count limits the wait if it never comes.
    for (int k = 0; k < 1000 && SlotpressBusy != 0; ++k) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_EQ(0, SlotpressBusy) << "the deferred unmount ran";
    EXPECT_EQ(1, int(SdCardnotPluginFlag));
    answerNextModal();
    press(&window, 5);
    EXPECT_EQ(0, SystemCurStatusFlag);
    EXPECT_EQ(nullptr, window.sdMessageDialog);
    systemStatusInfo.FLASH_ENABLE = 1;
    press(&window, 5);
    EXPECT_EQ(1, SystemCurStatusFlag);
}

TEST_F(MainWindowTestRoot, ReturnToHomeClosesEveryScreenAndAlwaysEnds) {
    MainWindow &window = readyWindow();
    // Compared after the return: an equal count shows that the bookmark, description and
    // favourites screens were deleted and not just hidden.
    const int before = StandInScreen::instanceCount();

    // Bookmarks, a bookmark, favourites over them, a sub-menu open.
    screenOpeners.openBookMarks();
    screenOpeners.openBookMarkDescription(
        1, QString::fromStdString(DeviceRoot::sdCardMountPoint()) + QStringLiteral("/a.txt"));
    screenOpeners.openFavouriteFile();
    setMenuFlag = 2;
    EXPECT_EQ(3, SystemMenuStep);
    window.returnToMainWindow();
    EXPECT_EQ(0, SystemCurStatusFlag);
    EXPECT_EQ(0, SystemMenuStep);
    EXPECT_EQ(0, setMenuFlag);
    // These slots hold the statuses below the current one, so they must be empty as well as the
    // depth being 0.
    for (int slot = 0; slot < 3; ++slot) {
        EXPECT_EQ(0, SystemUpStatusFlag[slot]) << slot;
    }
    EXPECT_EQ(nullptr, BookMarksWidget);
    EXPECT_EQ(nullptr, FavouriteFileWidget);
    EXPECT_EQ(before, StandInScreen::instanceCount());
    EXPECT_EQ(0, UiFreshMode) << "home is redrawn in full";

    // Settings deep in its pages: the pages close first, then the screen.
    screenOpeners.openSettings();
    CurSettingIndex = 6;
    setMenuFlag = 1;
    window.returnToMainWindow();
    EXPECT_EQ(0, SystemCurStatusFlag);
    EXPECT_EQ(0, CurSettingIndex);
    EXPECT_EQ(0, setMenuFlag);
    EXPECT_FALSE(mysetting->isVisible()) << "the settings screen stays alive, closed";

    // Music in the background: hidden and kept while the card is in,
    // stopped and deleted when the card went out. The player here is a
    // stand-in: that the song itself stops is heard in the audio out of
    // the scripted run music-stop-card.
    for (bool cardOut : {false, true}) {
        screenOpeners.openMusicPlayer();
        playing = 1;
        SdCardnotPluginFlag = cardOut ? 1 : 0;
        SdChangeFlag = cardOut ? 1 : 0;
        window.returnToMainWindow();
        EXPECT_EQ(0, SystemCurStatusFlag);
        EXPECT_EQ(cardOut, MusicPlayerWidget == nullptr) << cardOut;
        EXPECT_EQ(cardOut ? 0 : 1, playing) << cardOut;
        playing = 0;
    }
    SdCardnotPluginFlag = 0;
    SdChangeFlag = 0;

    // A stack of values no screen owns, or values out of every table: each
    // pass pops one, so the loop ends at home.
    const std::vector<std::vector<int32_t>> stacks = {{11, 13, 14, 17, 25},
                                                      {-4, 99, 31, 20, 22},
                                                      {1, 2, 3, 5, 6, 8, 9, 10, 12, 16, 18},
                                                      {23, 24, 27, 28, 29, 30, 21, 19, 26, 7, 4}};
    for (const auto &values : stacks) {
        // Pushes statuses without opening the screens that belong to them, so the way home cannot
        // count on a screen being there to close.
        for (int32_t value : values) {
            pushScreenStatus(value);
        }
        window.returnToMainWindow();
        EXPECT_EQ(0, SystemCurStatusFlag);
        EXPECT_EQ(0, SystemMenuStep);
    }
    // A corrupted depth is no trap either.
    SystemMenuStep = 40;
    SystemCurStatusFlag = 3;
    window.returnToMainWindow();
    EXPECT_EQ(0, SystemCurStatusFlag);
    EXPECT_EQ(0, SystemMenuStep);
}

TEST_F(MainWindowTestRoot, OpenersKeepTheStackAndReplaceTheirScreen) {
    readyWindow();
    // Favourites, a book from them, favourites again: the old favourites
    // leave the way back.
    // The old screen is watched going, not compared by address: the
    // allocator may hand its block to the new one.
    screenOpeners.openFavouriteFile();
    bool firstDestroyed = false;
    ASSERT_NE(nullptr, FavouriteFileWidget);
    QObject::connect(FavouriteFileWidget, &QObject::destroyed,
                     [&firstDestroyed] { firstDestroyed = true; });
    // Takes the place of a book opened from favourites; no reader is created for it.
    pushScreenStatus(ReadingWindowStatus);
    screenOpeners.openFavouriteFile();
    EXPECT_TRUE(firstDestroyed) << "the old favourites screen is replaced";
    EXPECT_NE(nullptr, FavouriteFileWidget);
    // Traced: favourites put 0 into slot 0 and the book puts 10 into slot 1. Opening favourites
    // again first takes the old 10 out, which leaves the book at depth 1, and then pushes 10 over
    // it. So the depth is 2 and the slots hold 0 and 20.
    EXPECT_EQ(10, SystemCurStatusFlag);
    EXPECT_EQ(2, SystemMenuStep);
    EXPECT_EQ(0, SystemUpStatusFlag[0]);
    EXPECT_EQ(20, SystemUpStatusFlag[1]);
    popScreenStatus();
    EXPECT_EQ(20, SystemCurStatusFlag);
    clearScreenStatus();

    // Favourites opened from themselves: same depth, one object.
    screenOpeners.openFavouriteFile();
    const int depth = SystemMenuStep;
    const int screens = StandInScreen::instanceCount();
    screenOpeners.openFavouriteFile();
    EXPECT_EQ(depth, SystemMenuStep);
    EXPECT_EQ(screens, StandInScreen::instanceCount());
    clearScreenStatus();

    // The shelves by BOOKSTACK: 2 pushes, sets 1 and shows nothing.
    BOOKSTACK = 2;
    // The shelf is deleted first, so the null pointer checked below means that the opener created
    // none.
    delete BookShelfWidget;
    BookShelfWidget = nullptr;
    screenOpeners.openBookShelf();
    BOOKSTACK = 0;
    EXPECT_EQ(1, SystemCurStatusFlag);
    EXPECT_EQ(1, SystemMenuStep);
    EXPECT_EQ(nullptr, BookShelfWidget);
    clearScreenStatus();

    // Pictures up to 2492 x 1844 open; one pixel more is refused.
    const QString folder = QString::fromStdString(ScratchFolder::make("main-window-pictures"));
    struct Picture {
        int width;
        int height;
        bool opens;
    };
    for (const Picture &p :
         {Picture{2492, 1844, true}, Picture{2493, 10, false}, Picture{10, 1845, false}}) {
        const QString path = folder + QStringLiteral("/main-window-picture.png");
        // One bit per pixel keeps even the largest picture small; it is the width and height that
        // matter here.
        QImage(p.width, p.height, QImage::Format_Mono).save(path);
        // Armed for each picture, since a refused one shows a message. Where no dialog comes, the
        // poll ends by itself after 3 seconds or with the test.
        answerNextModal();
        EXPECT_EQ(p.opens, screenOpeners.openPhotoView(path, 0)) << p.width << "x" << p.height;
        EXPECT_EQ(p.opens ? 1 : 0, SystemMenuStep);
        EXPECT_EQ(p.opens ? 18 : 0, SystemCurStatusFlag);
        EXPECT_EQ(p.opens, PhotoViewWidget != nullptr);
        const std::vector<std::string> modes = logged("control");
        // At least two mode changes must be logged, one for the check and one to go back. The
        // assertion is fatal because back() must not be called on an empty list.
        ASSERT_GE(modes.size(), 2u);
        EXPECT_EQ("send 128,1", modes.back()) << "the mode is set back after the check";
        clearScreenStatus();
        delete PhotoViewWidget;
        PhotoViewWidget = nullptr;
        QFile::remove(path);
    }
}

TEST_F(MainWindowTestRoot, IdleSleepSetsTheAlarmAndClassifiesTheWakeUp) {
    MainWindow &window = readyWindow();
    struct Case {
        const char *what;
        const char *clock;
        int autoPowerOff;
        bool autoDownload;
        bool keyWaiting;
        const char *alarm;
        int wakeKind;
    };
    // A power-off time in minutes is added to the clock and the seconds are dropped: 23:45:10 plus
    // 30 minutes is 00:15:00, on 29 February in 2024 but on 1 March in 2023. With 0 minutes the
    // alarm goes to a fixed time: from 15:20 to 01:30 the next day, or with the download from
    // 05:00 to 08:30 the same day.
    const Case cases[] = {
        {"leap year", "2024-02-28 23:45:10", 30, false, false, "2024-02-29 00:15:00", 1},
        {"common year", "2023-02-28 23:45:10", 30, false, false, "2023-03-01 00:15:00", 1},
        {"two hours", "2024-05-10 09:20:00", 120, false, false, "2024-05-10 11:20:00", 1},
        {"plain sleep", "2024-05-10 15:20:00", 0, false, false, "2024-05-11 01:30:00", 3},
        {"download", "2024-05-10 05:00:00", 0, true, false, "2024-05-10 08:30:00", 2},
        {"woken by a key", "2024-05-10 09:20:00", 30, false, true, "2024-05-10 09:50:00", 0},
    };
    const std::string cardFolder = DeviceRoot::sdCard() + "/books";
    mainWindowTestFs::create_directories(cardFolder);
    // The working directory belongs to the whole process, so it is remembered here and put back
    // after the loop.
    const mainWindowTestFs::path here = mainWindowTestFs::current_path();
    for (const Case &c : cases) {
        systemStatusInfo.AutoPowerOffTime = c.autoPowerOff;
        systemStatusInfo.AutoDownload = c.autoDownload ? 1 : 0;
        SimulatedBoard::writeState("rtc", c.clock);
        // Nothing of ours may hold the card while the device sleeps.
        mainWindowTestFs::current_path(cardFolder);
        const std::string buttons = DeviceRoot::deviceNode("buttons");
        // Removes the key of an earlier row; just the row that is woken by a key gets a waiting
        // byte in the node, and its wake kind is 0.
        mainWindowTestFs::remove(buttons);
        if (c.keyWaiting) {
            std::ofstream(buttons) << '\x05';
        }
        AutopoweroffType = 0;
        window.sleepUntilAlarm();
        const std::vector<std::string> clock = logged("rtc");
        // The lines are counted from the end because the log grows from row to row. The last three
        // are the alarm being set, the alarm being switched off, and one more clock call. With
        // fewer than three the index below would wrap around.
        ASSERT_GE(clock.size(), 3u) << c.what;
        EXPECT_EQ(std::string("alarm \"") + c.alarm + "\"", clock[clock.size() - 3]) << c.what;
        EXPECT_EQ("alarm-off ", clock[clock.size() - 2]) << c.what;
        EXPECT_EQ(c.wakeKind, AutopoweroffType) << c.what;
        EXPECT_EQ(std::string("suspend "), logged("power").back()) << c.what;
        // The process stood in the card's books folder before the sleep. A working directory there
        // would keep the card busy, so the sleep must have moved it away.
        EXPECT_EQ(std::string::npos,
                  mainWindowTestFs::current_path().string().find(DeviceRoot::sdCard()))
            << c.what;
    }
    mainWindowTestFs::current_path(here);
    mainWindowTestFs::remove(DeviceRoot::deviceNode("buttons"));

    // A pending card change, or a cable in hand: the alarm comes and goes
    // without a suspend.
    const size_t suspends = logged("power").size();
    SdChangeFlag = 1;
    window.sleepUntilAlarm();
    // The pending change is used up by the skipped sleep, so the cable alone must hold back the
    // next one.
    EXPECT_EQ(0, int(SdChangeFlag));
    usbConnectFlag = 1;
    window.sleepUntilAlarm();
    usbConnectFlag = 0;
    SimulatedBoard::apply("sd out"); // the timer has not seen it yet
    window.sleepUntilAlarm();
    EXPECT_EQ(suspends, logged("power").size());
}

TEST_F(MainWindowTestRoot, AnIdleTickSleepsOnlyWithoutAKeySinceTheLastOne) {
    MainWindow &window = readyWindow();
    SimulatedBoard::writeState("rtc", "2024-05-10 09:20:00");
    systemStatusInfo.AutoPowerOffTime = 0;
    TimerStepCount = 3;
    UiNeedDelayFresh = 0;
    // With the same settings the second tick below does suspend, so this flag is what holds back
    // the first.
    KeyDownFlag = 1;
    const size_t before = logged("power").size();
    window.TimerHandle();
    // The tick uses the flag up, so one key press puts the sleep off by one tick.
    EXPECT_EQ(0, int(KeyDownFlag));
    EXPECT_EQ(before, logged("power").size()) << "a key came: no sleep";
    window.TimerHandle();
    EXPECT_EQ(before + 1, logged("power").size());
    EXPECT_EQ(FrameClock::scaled(5000), window.mainTimer->interval());
    // Music, the text input or a store in front: no sleep.
    for (int status : {22, 23, 24, 27, 28}) {
        // Written directly instead of pushed, so there is nothing to pop and the status is set
        // back by hand after the loop. The suspends are counted once at the end, where a single
        // extra one would show.
        SystemCurStatusFlag = status;
        window.TimerHandle();
    }
    SystemCurStatusFlag = 0;
    playing = 1;
    window.TimerHandle();
    playing = 0;
    EXPECT_EQ(before + 1, logged("power").size());
    window.mainTimer->stop();
}

TEST_F(MainWindowTestRoot, LowBatteryAndThePowerKeyPowerOffInOrder) {
    struct Case {
        const char *what;
        const char *battery;
        const char *powerKey;
        bool notice; // the 10 s notice comes first
    };
    const Case cases[] = {
        {"low battery", "727", "1", true},
        {"power key", "780", "0", false},
    };
    for (const Case &c : cases) {
        MainWindow &window = readyWindow();
        // Drops the calls of the start-up, so the log holds the power-off alone and its entries
        // can be counted exactly.
        mainWindowTestFs::remove(SimulatedBoard::deviceLog());
        exitCodes.clear();
        SimulatedBoard::writeState("battery", c.battery);
        SimulatedBoard::writeState("power_key", c.powerKey);
        UiNeedDelayFresh = 0;
        TimerStepCount = 0;
        // With the power key pressed, this tick already powers off. With a low battery it just
        // takes the reading at its end; the second tick shows the notice and waits 10 seconds, and
        // the third powers off.
        window.TimerHandle();
        if (c.notice) {
            EXPECT_TRUE(BatteryGauge::lowPower()) << "read at the end of the tick";
            EXPECT_EQ(0, int(PowerOffPending)) << c.what;
            window.TimerHandle();
            EXPECT_TRUE(exitCodes.empty()) << c.what;
            EXPECT_EQ(1, int(PowerOffPending)) << c.what;
            EXPECT_EQ(6, TimerNeedFresh) << c.what;
            EXPECT_EQ(FrameClock::scaled(10000), window.mainTimer->interval()) << c.what;
            UiNeedDelayFresh = 1; // keys do not stop it
            window.TimerHandle();
        }
        // The whole list is compared, so a second power-off would fail the row too.
        EXPECT_EQ(std::vector<int>{DevicePower::PowerOffExitCode}, exitCodes) << c.what;
        EXPECT_FALSE(window.mainTimer->isActive()) << c.what;
        const std::vector<std::string> power = logged("power");
        ASSERT_EQ(2u, power.size()) << c.what;
        // The first 17 characters are the call's name; its arguments are not compared.
        EXPECT_EQ("poweroff-programs", power[0].substr(0, 17)) << c.what;
        EXPECT_EQ("poweroff", power[1].substr(0, 8)) << c.what;
        std::ifstream log(SimulatedBoard::deviceLog());
        std::stringstream text;
        text << log.rdbuf();
        const std::string all = text.str();
        // The positions in the log's text give the order: display mode, programs, card unmount,
        // power-off. A call that is missing gives npos, the largest position, so a missing mode
        // change or unmount fails the comparison that follows it. The other two calls are already
        // known from the list above.
        const auto mode = all.find("\"send\",\"args\":[128,0]");
        const auto programs = all.find("poweroff-programs");
        const auto umount =
            all.find("\"umount\",\"args\":[\"" + DeviceRoot::sdCardMountPoint() + "\"]");
        const auto off = all.find("\"call\":\"poweroff\"");
        EXPECT_LT(mode, programs) << c.what;
        EXPECT_LT(programs, umount) << c.what;
        EXPECT_LT(umount, off) << c.what;
        // The window goes before the globals are reset and before the next row starts one, so two
        // main windows never exist at once.
        window_.reset();
        PowerOffPending = 0;
        TimerNeedFresh = 0;
        BatteryGauge::reset();
        BoardControl::reset(); // the next window boots afresh
        SimulatedBoard::writeState("battery", "780");
        SimulatedBoard::writeState("power_key", "1");
    }
}

TEST_F(MainWindowTestRoot, AGiveUpDuringStartUpNeverWritesWhileTheLoaderDoes) {
    for (bool loaderWriting : {true, false}) {
        window_.reset(new MainWindow);
        MainWindowPtr = window_.get();
        window_->mainTimer->stop();
        const std::string index = DeviceRoot::dataEtc() + "/fileopeninfo";
        std::ofstream(index) << "the loader's";
        LoadThreadStarted = 1; // a loader that never ends
        // High enough for the next tick to give up waiting and go on without the loader.
        InitWaitCount = 72;
        // Starts without holding the mutex. The first pass locks it, as a loader in the middle of
        // writing would, and the index must keep its text. In the second pass it is free and the
        // tick writes a new index, whose first line is "VQ Book Store:".
        std::unique_lock<std::mutex> files(MyThread::infoFilesLock(), std::defer_lock);
        if (loaderWriting) {
            files.lock();
        }
        answerNextModal();
        window_->TimerHandle();
        EXPECT_EQ(1, int(FileInfoInitState)) << loaderWriting;
        EXPECT_EQ(0, InitWaitCount);
        std::ifstream read(index);
        std::string first;
        std::getline(read, first);
        EXPECT_EQ(loaderWriting ? "the loader's" : "VQ Book Store:", first) << loaderWriting;
        // The board is read from now on: the card is in (so home keys are
        // not taken for a card change) and the power key is seen pressed.
        EXPECT_EQ(1, BoardControl::state(DeviceControl::SdDetect, 0)) << loaderWriting;
        SimulatedBoard::writeState("power_key", "0");
        EXPECT_EQ(0, BoardControl::state(DeviceControl::PowerKey, 1)) << loaderWriting;
        SimulatedBoard::writeState("power_key", "1");
        // Unlocking a lock that is not held throws, and in the second pass it never was.
        if (files.owns_lock()) {
            files.unlock();
        }
        window_.reset();
        BoardControl::reset();
    }
}

TEST_F(MainWindowTestRoot, TheLoaderLeavesToolkitStepsToTheGuiThreadInOrder) {
    const QThread *gui = QThread::currentThread();
    std::vector<int> order;
    bool onGui = true;
    // Refers to this test's locals, so the hook is removed again right after the start-up. onGui
    // stays false once a single call came from another thread.
    Ebook_Function::hooks.initReadingEngine = [&] {
        order.push_back(1);
        onGui = onGui && QThread::currentThread() == gui;
    };
    // Code 9 has no catalogue of its own, as the check further down shows, so the home rows keep
    // their English texts.
    systemStatusInfo.flag_lang = 9;
    std::strcpy(SerialNumber, "");
    // The value 1 after SYSTEMINIT marks a first start. The start-up must rewrite it to 0, which
    // is read back below from the file's second line.
    std::ofstream(DeviceRoot::dataEtc() + "/systeminfo") << "SYSTEMINIT\n1\n\n";
    // Starts with a text, so that the empty string found later shows that the sink was really
    // called.
    QString serial = QStringLiteral("unset");
    MyThread::serialNumberSink = [&serial](const QString &text) { serial = text; };
    readyWindow();
    MyThread::serialNumberSink = nullptr;
    Ebook_Function::hooks.initReadingEngine = nullptr;
    EXPECT_EQ(std::vector<int>{1}, order);
    EXPECT_TRUE(onGui);
    EXPECT_EQ(QString(), serial) << "an empty serial number";
    EXPECT_EQ(QStringLiteral("Books"), window_->itemLabels[0]->captionLabel->text());
    QString value;
    std::ifstream info(DeviceRoot::dataEtc() + "/systeminfo");
    std::string key, stored;
    std::getline(info, key);
    std::getline(info, stored);
    EXPECT_EQ("0", stored) << "the first start is done";
    EXPECT_EQ(":/translations/quillo_ru.qm", MyThread::catalogueFor(10).toStdString());
    // A code without a language gives the bare prefix, with neither a language nor ".qm", where 5
    // and 10 give complete file names.
    EXPECT_EQ(":/translations/quillo_", MyThread::catalogueFor(9).toStdString());
    EXPECT_EQ(":/translations/quillo_", MyThread::catalogueFor(31).toStdString());
    EXPECT_EQ(":/translations/quillo_fr.qm", MyThread::catalogueFor(5).toStdString());
}

TEST_F(MainWindowTestRoot, HomeUpdatesAskForTheCheapestRefreshThatCoversThem) {
    // Before start-up completes only the music icon follows.
    window_.reset(new MainWindow);
    MainWindowPtr = window_.get();
    window_->mainTimer->stop();
    playing = 1;
    pushScreenStatus(2);
    // A marker that no refresh request in this test uses: still being 7 after the update means
    // that none was made.
    UiFreshMode = 7;
    window_->update_slot(1);
    EXPECT_TRUE(window_->musicIconLabel->isVisibleTo(window_.get()));
    EXPECT_EQ(7, UiFreshMode);
    // The pushed status is kept; emptying the stack is left to updates after start-up.
    EXPECT_EQ(1, SystemMenuStep);
    window_->refreshTime();
    EXPECT_TRUE(window_->clockLabel->text().isEmpty());
    playing = 0;
    clearScreenStatus();
    // Deleted before readyWindow builds the next one, as reset() there would otherwise have both
    // alive for a moment.
    window_.reset();

    MainWindow &window = readyWindow();
    // A store in front: the battery picture only.
    pushScreenStatus(24);
    // Emptied first, so a picture found afterwards was drawn by this update.
    window.batteryLabel->clear();
    window.update_slot(0);
    EXPECT_EQ(24, SystemCurStatusFlag);
    EXPECT_FALSE(window.batteryLabel->pixmap(Qt::ReturnByValue).isNull());
    clearScreenStatus();
    // Home in front: the battery rectangle alone, the stack emptied.
    SystemUpStatusFlag[3] = 9;
    window.update_slot(0);
    EXPECT_EQ(1, UiFreshMode);
    // The battery picture covers x from 10 to 53 and y from 767 to 784, and nothing outside it is
    // refreshed.
    EXPECT_EQ(10, UiFreshRect.x);
    EXPECT_EQ(767, UiFreshRect.y);
    EXPECT_EQ(44, UiFreshRect.w);
    EXPECT_EQ(18, UiFreshRect.h);
    EXPECT_EQ(0, SystemUpStatusFlag[3]);
    // Code 1: fonts, counts and home again, in full.
    DefaultFontFamily = QStringLiteral("Arial");
    window.update_slot(1);
    EXPECT_EQ(0, UiFreshMode);
    EXPECT_EQ(QStringLiteral("Arial"), window.itemLabels[3]->captionLabel->font().family());
    EXPECT_EQ(QStringLiteral("Arial"), window.titleLabel->font().family());
    // The font name is global, so the value the other tests expect is put back.
    DefaultFontFamily = QStringLiteral("msyh");
    // The clock: a partial update of the whole panel, "HH:mm".
    FrameClock::setSource([] { return QDateTime(QDate(2024, 5, 10), QTime(7, 5)); });
    window.refreshTime();
    FrameClock::setSource(nullptr);
    EXPECT_EQ(2, UiFreshMode);
    EXPECT_EQ(QStringLiteral("07:05"), window.clockLabel->text());

    // The bands and the row lines; the bottom band only with BottomBar.
    for (int bottomBar : {0, 1}) {
        systemStatusInfo.BottomBar = bottomBar;
        // grab() paints the window into an image, so the bands can be read pixel by pixel without
        // a screen: black at y 5, 131 and 734, white at 140, and at 790 black or white by the
        // setting.
        const QImage grab = window.grab().toImage();
        EXPECT_EQ(0, qGray(grab.pixel(300, 5)));
        EXPECT_EQ(0, qGray(grab.pixel(300, 131)));
        EXPECT_EQ(0, qGray(grab.pixel(599, 734)));
        EXPECT_EQ(255, qGray(grab.pixel(300, 140)));
        EXPECT_EQ(bottomBar == 1 ? 0 : 255, qGray(grab.pixel(300, 790))) << bottomBar;
    }
}

TEST_F(MainWindowTestRoot, TheLoaderIndexesTheCardKeepsOpenedMarkersAndHomeCountsThem) {
    // The card's own folder, not its mount point. The files are put on the medium first and are
    // reached through the mount point after the mount below.
    const std::string card = DeviceRoot::map("/sim/card");
    mainWindowTestFs::create_directories(card + "/books");
    mainWindowTestFs::create_directories(card + "/songs");
    for (const char *name : {"/books/a.txt", "/books/b.txt", "/books/c.epub", "/songs/d.mp3"}) {
        std::ofstream(card + name) << name;
    }
    std::ofstream(card + "/books/notes.xyz") << "not indexed";
    // 0 means mounted. Without the mount the loader would find no books, so the test stops here if
    // it fails.
    ASSERT_EQ(0, Storage::instance().mountVfat(DeviceRoot::deviceNodePath("mmcblk0p1"),
                                               DeviceRoot::sdCardMountPoint()));
    const std::string books = DeviceRoot::sdCardMountPoint() + "/books";
    // The old index marks two books as opened: b.txt, which is on the card, and gone.txt, which is
    // not. The rebuild must carry over the first mark and drop the second entry.
    std::ofstream(DeviceRoot::dataEtc() + "/fileopeninfo")
        << "VQ Book Store:\nEndVQ Book Store:\n\nBooks:\n"
        << books << "\nb.txt\n1\n\n"
        << books
        << "\ngone.txt\n1\n\nEndBooks:\n\nMusic:\nEndMusic:\n\nPictures:\nEndPictures:\n\n"
           "Booksmarks:\nEndBooksmarks:\n\n";
    MainWindow &window = readyWindow();
    // New over total: a.txt, b.txt and c.epub make 3, and with b.txt already opened 2 are new. The
    // song has no mark, so music shows 1 of 1.
    EXPECT_EQ(QStringLiteral("2 / 3"), window.itemLabels[0]->detailLabel->text())
        << "three books, b.txt opened before";
    EXPECT_EQ(QStringLiteral("1 / 1"), window.itemLabels[1]->detailLabel->text());
    EXPECT_EQ(3, fileOpenInfoCategories[1].count);
    EXPECT_EQ(2, fileOpenInfoCategories[1].newCount);
    std::ifstream index(DeviceRoot::dataEtc() + "/fileopeninfo");
    std::stringstream text;
    text << index.rdbuf();
    EXPECT_NE(std::string::npos, text.str().find(books + "\nb.txt\n1\n"));
    EXPECT_EQ(std::string::npos, text.str().find("gone.txt"));
    EXPECT_EQ(std::string::npos, text.str().find("notes.xyz"));
}

TEST_F(MainWindowTestRoot, TheOpenBooksBookmarksOpenTheirDetailOrSayThereAreNone) {
    readyWindow();
    const std::string card = DeviceRoot::sdCardMountPoint();
    // Each section is named after the book without its extension, so novel.txt is looked up under
    // "novel:". The section for "empty" has no entries.
    std::ofstream(DeviceRoot::dataEtc() + "/bookmarksinfo")
        << "novel:\n"
        << card << "\nnovel.3.bmk\n0\n\nEndnovel:\nempty:\nEndempty:\n";
    // Any value other than 0, so the check below shows that the opener resets the mode.
    BookMarksListMode = 2;
    EXPECT_TRUE(screenOpeners.showBookmarksOfOpenBook(QString::fromStdString(card) +
                                                      QStringLiteral("/novel.txt")));
    EXPECT_EQ(0, BookMarksListMode);
    EXPECT_EQ(3, SystemCurStatusFlag);
    EXPECT_NE(nullptr, BookMarkDescriptionWidget);
    clearScreenStatus();
    // A section without entries and a book without a section are answered alike: a message, a
    // false result, and no status pushed.
    for (const char *book : {"/empty.txt", "/unknown.txt"}) {
        // The screen of the earlier call is deleted, so the null pointer below means that no new
        // one was made.
        delete BookMarkDescriptionWidget;
        BookMarkDescriptionWidget = nullptr;
        answerNextModal();
        EXPECT_FALSE(screenOpeners.showBookmarksOfOpenBook(QString::fromStdString(card) +
                                                           QString::fromLatin1(book)));
        EXPECT_EQ(0, SystemCurStatusFlag) << book;
        EXPECT_EQ(nullptr, BookMarkDescriptionWidget) << book;
    }

    // The re-show after the playlist: the list screen back in front.
    screenOpeners.openRecentFile();
    // Hidden by hand, as another screen in front would leave it; the refresh must show this same
    // screen again.
    RecentFileWidget->hide();
    screenOpeners.refreshRecentFile();
    EXPECT_TRUE(RecentFileWidget->isVisible());
    screenOpeners.refreshPhotoExplorer(); // none open: nothing
    EXPECT_EQ(nullptr, PhotoExplorerWidget);
}

TEST_F(MainWindowTestRoot, TheUserManualItemOpensTheSystemFoldersManual) {
    MainWindow &window = readyWindow();
    QString opened;
    // Folder and file name are joined just as they arrive, so the comparison also requires the
    // separator between them to be part of one of the two.
    Ebook_Function::hooks.openEbook = [&opened](const QString &folder, const QString &fileName,
                                                QWidget *) { opened = folder + fileName; };
    window.goTo_UserManual();
    // The hook writes into a local string, so it is removed before that string goes away.
    Ebook_Function::hooks.openEbook = nullptr;
    EXPECT_EQ(DeviceRoot::userManual(), opened.toStdString());
}
