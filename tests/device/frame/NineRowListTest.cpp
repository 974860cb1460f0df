#include "NineRowList.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QWidget>

#include <filesystem>
#include <vector>

#include "DeviceRoot.h"
#include "EinkGlobals.h"
#include "FileSystemFlush.h"
#include "MainTimer.h"
#include "RecordPaths.h"
#include "ScratchFolder.h"

namespace {

using Back = NineRowList::Back;

struct NineRowListTestTurn {
    int key;
    int page;
    int pages;
    Back back;
    bool turned;
    int after;
};

// A white panel with the bars painted on it.
QImage nineRowListTestPanel(bool bottomBar, int lineLeft) {
    QImage panel(600, 800, QImage::Format_RGB32);
    panel.fill(Qt::white);
    QPainter painter(&panel);
    NineRowList::paintBars(painter, bottomBar, lineLeft);
    return panel;
}

bool nineRowListTestBlack(const QImage &panel, int x, int y) {
    return panel.pixel(x, y) == qRgb(0, 0, 0);
}

} // namespace

TEST(NineRowListTest, PageKeysGoRoundAndTheBackKeyMayStayAlone) {
    const NineRowListTestTurn turns[] = {
        // key 14: on, and from the last page to the first
        {14, 1, 3, Back::Wraps, true, 2},
        {14, 3, 3, Back::Wraps, true, 1},
        {14, 1, 1, Back::Wraps, true, 1},
        {14, 1, 0, Back::Wraps, true, 1},
        {14, 3, 3, Back::StaysAlone, true, 1},
        {14, 1, 0, Back::StaysAlone, true, 1},
        // key 15: back, and from the first page to the last
        {15, 2, 3, Back::Wraps, true, 1},
        {15, 1, 3, Back::Wraps, true, 3},
        {15, 1, 1, Back::Wraps, true, 1},
        {15, 1, 0, Back::Wraps, true, 0},
        {15, 2, 3, Back::StaysAlone, true, 1},
        {15, 1, 3, Back::StaysAlone, true, 3},
        {15, 1, 1, Back::StaysAlone, true, 1},
        {15, 1, 0, Back::StaysAlone, true, 1},
        // any other key leaves the page
        {16, 2, 3, Back::Wraps, false, 2},
        {4, 2, 3, Back::StaysAlone, false, 2},
        {10, 1, 0, Back::Wraps, false, 1},
    };
    for (const NineRowListTestTurn &t : turns) {
        int page = t.page;
        EXPECT_EQ(NineRowList::turnPage(t.key, page, t.pages, t.back), t.turned)
            << "key " << t.key << " page " << t.page << "/" << t.pages;
        EXPECT_EQ(page, t.after) << "key " << t.key << " page " << t.page << "/" << t.pages
                                 << (t.back == Back::Wraps ? " wrapping" : " staying alone");
    }
}

TEST(NineRowListTest, APageOutsideTheListDrawsNothingAndAnEmptyListLosesItsRows) {
    struct {
        int page;
        int pages;
        bool drawn;
        std::vector<bool> clears; // the hideMarks of each clearRows call
    } const starts[] = {
        {1, 3, true, {false}}, {3, 3, true, {false}}, {4, 3, false, {}},  {0, 3, false, {}},
        {1, 0, false, {true}}, {0, 0, false, {true}}, {-1, 2, false, {}},
    };
    for (const auto &start : starts) {
        std::vector<bool> clears;
        const bool drawn = NineRowList::startPage(start.page, start.pages,
                                                  [&clears](bool hide) { clears.push_back(hide); });
        EXPECT_EQ(drawn, start.drawn) << "page " << start.page << "/" << start.pages;
        EXPECT_EQ(clears, start.clears) << "page " << start.page << "/" << start.pages;
    }
}

TEST(NineRowListTest, RowKeysEntriesAndPageCounts) {
    const int rows[][2] = {{4, 0},   {12, 1},  {6, 2},   {2, 3},  {9, 4},   {8, 5},
                           {7, 6},   {13, 7},  {3, 8},   {5, -1}, {10, -1}, {11, -1},
                           {14, -1}, {15, -1}, {16, -1}, {0, -1}, {1, -1}};
    for (const auto &r : rows) {
        EXPECT_EQ(NineRowList::rowOfKey(r[0]), r[1]) << "key " << r[0];
    }
    const int counts[][2] = {{-1, 0}, {0, 0}, {1, 1}, {9, 1}, {10, 2}, {18, 2}, {19, 3}, {81, 9}};
    for (const auto &c : counts) {
        EXPECT_EQ(NineRowList::pageCount(c[0]), c[1]) << c[0] << " entries";
    }
    EXPECT_EQ(NineRowList::firstEntry(1), 1);
    EXPECT_EQ(NineRowList::firstEntry(2), 10);
    EXPECT_EQ(NineRowList::firstEntry(5), 37);
}

TEST(NineRowListTest, BarsAndRowLinesAsTheDeviceAsks) {
    struct {
        bool bottomBar;
        int lineLeft;
    } const looks[] = {{false, 65}, {true, 20}, {true, -1}, {false, -1}};
    for (const auto &look : looks) {
        const QImage panel = nineRowListTestPanel(look.bottomBar, look.lineLeft);
        const QString what =
            QStringLiteral("bottom bar %1, lines from %2").arg(look.bottomBar).arg(look.lineLeft);
        EXPECT_TRUE(nineRowListTestBlack(panel, 0, 0)) << what.toStdString();
        EXPECT_TRUE(nineRowListTestBlack(panel, 599, 63)) << what.toStdString();
        EXPECT_FALSE(nineRowListTestBlack(panel, 300, 64)) << what.toStdString();
        EXPECT_EQ(nineRowListTestBlack(panel, 300, 760), look.bottomBar) << what.toStdString();
        EXPECT_EQ(nineRowListTestBlack(panel, 0, 799), look.bottomBar) << what.toStdString();
        EXPECT_FALSE(nineRowListTestBlack(panel, 300, 733)) << what.toStdString();
        for (int k = 0; k <= NineRowList::Rows; ++k) {
            const int y = 131 + 67 * k;
            if (k == NineRowList::Rows && look.bottomBar) {
                continue; // the last line lies in the bottom bar
            }
            EXPECT_EQ(nineRowListTestBlack(panel, 599, y), look.lineLeft >= 0)
                << what.toStdString() << " line " << k;
            EXPECT_FALSE(nineRowListTestBlack(panel, 599, y + 1)) << what.toStdString();
            if (look.lineLeft > 0) {
                EXPECT_TRUE(nineRowListTestBlack(panel, look.lineLeft, y)) << what.toStdString();
                EXPECT_FALSE(nineRowListTestBlack(panel, look.lineLeft - 1, y))
                    << what.toStdString();
            }
        }
    }
}

TEST(NineRowListTest, MarksFollowTheModeAndTheMarkingBarTakesTheRefreshPlace) {
    EXPECT_EQ(NineRowList::markPicture(false, false), QStringLiteral(":/image/button6.png"));
    EXPECT_EQ(NineRowList::markPicture(false, true), QStringLiteral(":/image/button6.png"));
    EXPECT_EQ(NineRowList::markPicture(true, false), QStringLiteral(":/image/unselete1.png"));
    EXPECT_EQ(NineRowList::markPicture(true, true), QStringLiteral(":/image/selete.png"));

    struct {
        bool marking;
        bool playing;
        bool musicHiddenBefore;
        bool musicHiddenAfter;
    } const cases[] = {
        {true, true, false, true}, {false, true, true, false}, {true, false, false, false},
        {true, false, true, true}, {false, false, true, true}, {false, false, false, false},
    };
    for (const auto &c : cases) {
        QWidget screen;
        auto *confirm = new QLabel(&screen);
        auto *done = new QLabel(&screen);
        auto *refresh = new QLabel(&screen);
        auto *music = new QLabel(&screen);
        confirm->setVisible(!c.marking);
        done->setVisible(!c.marking);
        refresh->setVisible(c.marking);
        music->setHidden(c.musicHiddenBefore);
        NineRowList::showMarkingBar({confirm, done, refresh, music}, c.marking, c.playing);
        EXPECT_EQ(confirm->isHidden(), !c.marking);
        EXPECT_EQ(done->isHidden(), !c.marking);
        EXPECT_EQ(refresh->isHidden(), c.marking);
        EXPECT_EQ(music->isHidden(), c.musicHiddenAfter)
            << "marking " << c.marking << " playing " << c.playing;
    }
}

TEST(NineRowListTest, AKeyHoldsTheTimerAndEndsAsTheScreenAsks) {
    struct {
        bool delayedFresh;
        bool releaseKey;
    } const endings[] = {{false, true}, {true, true}, {false, false}, {true, false}};
    for (const auto &ending : endings) {
        MainTimer timer;
        MainTimer::startMainTimer();
        SlotpressBusy = 0;
        UiNeedDelayFresh = 0;
        UiFreshMode = 0;
        NineRowList::beginKey();
        EXPECT_FALSE(timer.isActive());
        EXPECT_EQ(SlotpressBusy, 1);
        EXPECT_EQ(UiFreshMode, 2);
        NineRowList::endKey(ending.delayedFresh, ending.releaseKey);
        EXPECT_TRUE(timer.isActive());
        EXPECT_EQ(SlotpressBusy, ending.releaseKey ? 0 : 1);
        EXPECT_EQ(UiNeedDelayFresh, ending.delayedFresh ? 1 : 0);
        EXPECT_EQ(UiFreshMode, 2) << "the key's own refresh stays";
    }
    SlotpressBusy = 0;
    UiNeedDelayFresh = 0;
}

TEST(NineRowListTest, AMarkedFileJoinsTheFavouritesOnce) {
    const std::string saved = DeviceRoot::root();
    const std::string folder = ScratchFolder::make("nine-row-list-root");
    std::filesystem::remove_all(folder);
    DeviceRoot::setRoot(folder);
    std::filesystem::create_directories(DeviceRoot::dataEtc());
    QFile favourites(RecordPaths::favouritesFileInfo());
    ASSERT_TRUE(favourites.open(QIODevice::WriteOnly));
    // A favourite of its own location and marker: found, left as it is.
    favourites.write("/books\nkept.txt\n/elsewhere\nM\n");
    favourites.close();

    EXPECT_EQ(NineRowList::addToFavourites(QStringLiteral("/books"), QStringLiteral("kept.txt")),
              1);
    EXPECT_EQ(NineRowList::addToFavourites(QStringLiteral("/news"), QStringLiteral("new.epub")), 0);
    EXPECT_EQ(NineRowList::addToFavourites(QStringLiteral("/news"), QStringLiteral("new.epub")), 1)
        << "the new favourite comes first";
    ASSERT_TRUE(favourites.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromLatin1(favourites.readAll()),
              QStringLiteral("/news\nnew.epub\n/news\n\n"
                             "/books\nkept.txt\n/elsewhere\nM\n"));
    favourites.close();

    // The list's flush, asked for beside the caller, logs to this root.
    EXPECT_TRUE(FileSystemFlush::waitIdle(60000));
    DeviceRoot::setRoot(saved);
    std::filesystem::remove_all(folder);
}
