/*
 * Runs the download screen against a fake wifi and a fake downloader, so that each test decides
 * when an item ends and with what state. The shelf switches the caller's autoDownload setting off
 * when it is built; the tests follow how a finished run, a failed start or an early exit treats
 * that setting, the next download time, the wifi and the screen status stack. The status stack and
 * AutoDownloadBusy are globals, so each test resets them before it builds a shelf.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>

#include <string>
#include <vector>

#include "AutoDownloadServices.h"
#include "AutoDownloadShelf.h"
#include "ScreenStatus.h"

namespace {

class AutoDownloadShelfTestWifi : public AutoDownloadWifi {
public:
    // Set to false before slotStartDownload() to play a missing network.
    bool works = true;
    int connects = 0;
    int offs = 0;
    bool connectWifi() override {
        ++connects;
        return works;
    }
    void powerOff() override { ++offs; }
};

// Items finish when the test says so, with the state it gives.
class AutoDownloadShelfTestDownloader : public AutoDownloader {
public:
    std::vector<std::string> names;
    std::vector<int> started;
    int fetches = 0;
    int fetchDownloadList() override {
        ++fetches;
        return static_cast<int>(names.size());
    }
    QString itemName(int item) const override {
        return QString::fromStdString(names.at(static_cast<std::size_t>(item)));
    }
    // Stays the same even after finish(), so the states the rows show later can only come from the
    // signal.
    int itemState(int) const override { return NotDownloaded; }
    void startDownloadItem(int item) override { started.push_back(item); }
    // Stands in for the end of a real transfer. No event loop runs in these tests, so the shelf
    // has to react within this call.
    void finish(int item, int state) { emit signalDownloadFinish(item, state); }
};

// The context points into this object and its lambdas capture this, so a run must stay in place
// and outlive its shelf. Declaring the run first ensures that for a shelf on the stack.
struct AutoDownloadShelfTestRun {
    uint8_t autoDownload = 1;
    int nextTimes = 0;
    int slept = 0;
    AutoDownloadShelfTestWifi wifi;
    AutoDownloadShelfTestDownloader downloader;
    AutoDownloadShelf::Context context() {
        AutoDownloadShelf::Context c;
        c.autoDownload = &autoDownload;
        c.deviceName = QStringLiteral("Quillo");
        c.selectNextDownloadTime = [this] { ++nextTimes; };
        // Adds up the requested time instead of waiting, so a pause costs the test nothing.
        c.sleep = [this](int ms) { slept += ms; };
        return c;
    }
};

// sendEvent delivers before it returns, so the effect of the key can be checked on the next line;
// the event stays owned here.
void autoDownloadShelfTestKey(AutoDownloadShelf &shelf, int key) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(&shelf, &event);
}

} // namespace

TEST(AutoDownloadShelf, DownloadsEveryItemInOrderAndShowsTheFirstEight) {
    clearScreenStatus();
    AutoDownloadBusy = 0;
    AutoDownloadShelfTestRun run;
    for (int i = 0; i < 10; ++i) {
        run.downloader.names.push_back("paper " + std::to_string(i));
    }
    AutoDownloadShelf shelf(run.context(), run.wifi, run.downloader);
    EXPECT_EQ(0, run.autoDownload) << "no second run while this one lasts";
    EXPECT_EQ(AutoDownloadShelf::Status, SystemCurStatusFlag);
    EXPECT_EQ(0, run.downloader.fetches) << "nothing before the start";

    shelf.slotStartDownload();
    EXPECT_EQ(1, run.wifi.connects);
    EXPECT_EQ(10, shelf.itemCount());
    EXPECT_EQ("paper 7", shelf.rowName(7).toStdString());
    // Ten items are counted but only rows 0 to 7 have a name; row 8 is past the visible part and
    // gives an empty string.
    EXPECT_EQ("", shelf.rowName(8).toStdString());
    // Items go one at a time: the first is under way while the second has not begun.
    EXPECT_EQ("downloading", shelf.rowState(0).toStdString());
    EXPECT_EQ("undownload", shelf.rowState(1).toStdString());
    EXPECT_EQ(1, AutoDownloadBusy);

    shelf.show();
    autoDownloadShelfTestKey(shelf, 11);
    EXPECT_FALSE(shelf.isHidden()) << "the back key waits for the run";
    EXPECT_EQ(0, run.wifi.offs);

    // State 2 ends as "downloaded" and 3 as "failed". The failures at items 1 and 8 show that a
    // failed item does not stop the ones after it.
    const int states[] = {2, 3, 2, 2, 2, 2, 2, 2, 3, 2};
    for (int i = 0; i < 10; ++i) {
        // Each finish makes the shelf start the following item, which is how started grows from 0
        // to 9; the tenth finish ends the run.
        run.downloader.finish(i, states[i]);
    }
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}), run.downloader.started);
    EXPECT_EQ("downloaded", shelf.rowState(0).toStdString());
    EXPECT_EQ("failed", shelf.rowState(1).toStdString());
    EXPECT_EQ(":/image/downfail.png", shelf.rowPicture(1).toStdString());
    EXPECT_EQ(":/image/downok.png", shelf.rowPicture(2).toStdString());
    // The end of the run clears the busy flag, gives the setting back, chooses one next time,
    // switches the wifi off once and takes the shelf's status off the stack.
    EXPECT_EQ(0, AutoDownloadBusy);
    EXPECT_EQ(1, run.autoDownload);
    EXPECT_EQ(1, run.nextTimes);
    EXPECT_EQ(1, run.wifi.offs);
    EXPECT_EQ(3000, run.slept);
    EXPECT_EQ(0, SystemCurStatusFlag);
}

TEST(AutoDownloadShelf, NoStorageOrNoNetworkLeavesTheDownloadOffWithNoNextTime) {
    struct Case {
        const char *what;
        bool cardMissing;
        int path;
        bool wifiWorks;
        const char *notice;
        int connects;
        int offsBeforeKey;
        int offsAfterKey;
    };
    // With the card missing the start stops before the wifi, so the back key has nothing to switch
    // off. With no network the failed connection is followed by one power-off and the back key
    // adds another, hence 1 and then 2.
    const Case cases[] = {
        {"card missing, path on the card", true, 0, true, ":/image/memnotenough.jpg", 0, 0, 0},
        {"no network", false, 0, false, ":/image/networkbad.jpg", 1, 1, 2},
    };
    for (const Case &c : cases) {
        clearScreenStatus();
        AutoDownloadBusy = 0;
        AutoDownloadShelfTestRun run;
        run.wifi.works = c.wifiWorks;
        AutoDownloadShelf::Context context = run.context();
        context.cardMissing = c.cardMissing;
        context.downloadPathId = c.path;
        AutoDownloadShelf shelf(context, run.wifi, run.downloader);
        shelf.show();
        shelf.slotStartDownload();
        EXPECT_EQ(c.notice, shelf.noticePicture().toStdString()) << c.what;
        EXPECT_EQ(c.connects, run.wifi.connects) << c.what;
        EXPECT_EQ(c.offsBeforeKey, run.wifi.offs) << c.what;
        // Neither failure gets as far as asking for the list.
        EXPECT_EQ(0, run.downloader.fetches) << c.what;
        EXPECT_EQ(0, run.autoDownload) << c.what << ": switched off until the reader sets it";
        EXPECT_EQ(0, run.nextTimes) << c.what << ": no next time is chosen";
        EXPECT_EQ(0, SystemCurStatusFlag) << c.what;
        autoDownloadShelfTestKey(shelf, 11);
        EXPECT_TRUE(shelf.isHidden()) << c.what;
        EXPECT_EQ(c.offsAfterKey, run.wifi.offs) << c.what << ": off when a connection was tried";
    }
}

TEST(AutoDownloadShelf, EmptyListEndsNormally) {
    clearScreenStatus();
    AutoDownloadBusy = 0;
    AutoDownloadShelfTestRun run;
    AutoDownloadShelf shelf(run.context(), run.wifi, run.downloader);
    // With no names the fetch returns 0 and no finish signal will ever come, so the run has to end
    // inside this call.
    shelf.slotStartDownload();
    EXPECT_EQ(0, AutoDownloadBusy);
    EXPECT_EQ(1, run.autoDownload);
    EXPECT_EQ(1, run.nextTimes);
    EXPECT_TRUE(run.downloader.started.empty());
}

TEST(AutoDownloadShelf, AScreenLeftBeforeItsRunTakesItsStatusAndGivesTheSettingBack) {
    struct Case {
        const char *what;
        bool back;         // back pressed; else the screen is deleted
        bool stackCleared; // home's return emptied the stack and a screen opened
        int depthAfter;
        int statusAfter;
    };
    const Case cases[] = {
        {"back while it waits", true, false, 1, 7},
        {"deleted while it waits", false, false, 1, 7},
        {"deleted after home's return", false, true, 1, 3},
    };
    for (const Case &c : cases) {
        clearScreenStatus();
        // Status 7 plays the screen below. The shelf puts its own on top, and leaving must bring 7
        // back with a depth of 1.
        pushScreenStatus(7);
        AutoDownloadBusy = 0;
        AutoDownloadShelfTestRun run;
        auto *shelf = new AutoDownloadShelf(run.context(), run.wifi, run.downloader);
        EXPECT_EQ(AutoDownloadShelf::Status, SystemCurStatusFlag) << c.what;
        EXPECT_EQ(0, run.autoDownload) << c.what << ": off while the screen waits";
        if (c.stackCleared) {
            clearScreenStatus();
            // The shelf's entry is already gone and 3 belongs to another screen. A destructor that
            // simply popped the top would take that one away.
            pushScreenStatus(3);
        }
        if (c.back) {
            shelf->show();
            autoDownloadShelfTestKey(*shelf, 11);
            EXPECT_TRUE(shelf->isHidden()) << c.what;
            EXPECT_EQ(c.statusAfter, SystemCurStatusFlag) << c.what << ": at once";
        }
        // After the back key this is the second way out of the same shelf. The depth of 1 and the
        // single next time below show that the clean-up is not done twice.
        delete shelf;
        EXPECT_EQ(c.depthAfter, SystemMenuStep) << c.what;
        EXPECT_EQ(c.statusAfter, SystemCurStatusFlag) << c.what;
        EXPECT_EQ(1, run.autoDownload) << c.what << ": the reader's setting";
        EXPECT_EQ(1, run.nextTimes) << c.what << ": the skipped time is not due again";
        EXPECT_EQ(0, run.wifi.connects) << c.what;
        EXPECT_EQ(0, run.wifi.offs) << c.what;
        EXPECT_EQ(0, run.downloader.fetches) << c.what;
    }
    clearScreenStatus();
}
