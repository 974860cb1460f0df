#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>

#include "EinkGlobals.h"
#include "FavouriteFileInfoHandle.h"
#include "MainTimer.h"
#include "MusicPlaylistRowLabel.h"
#include "MusicPlaylistShowlist.h"
#include "MusicTestRoot.h"
#include "MyMusicPlayer.h"
#include "PlayMusic.h"
#include "RussianCatalogue.h"
#include "ScreenStatus.h"

namespace {

class MusicPlaylistShowlistTest : public MusicTestRoot {
protected:
    void SetUp() override {
        MusicTestRoot::SetUp();
        clearScreenStatus();
        playMusicCreated = 0;
    }
    void TearDown() override {
        MusicPlayer::stopPlayer();
        delete MusicPlayerPtr;
        MusicPlayerPtr = nullptr;
        delete MusicPlaylistWidget;
        MusicPlaylistWidget = nullptr;
        playMusicCreated = 0;
        clearScreenStatus();
        MusicTestRoot::TearDown();
    }

    // n entries named track-K.mp3 in the folder (files need not exist for
    // the list).
    MusicPlaylistShowlist *openWith(int n, std::string folder = std::string()) {
        if (folder.empty()) {
            folder = musicTestCard();
        }
        std::vector<std::string> tracks;
        for (int i = 0; i < n; ++i) {
            tracks.push_back(folder + "/track-" + std::to_string(i) + ".mp3");
        }
        writeMusicIndex(tracks);
        openMusicPlaylist();
        return MusicPlaylistWidget;
    }

    // Takes PCM no faster than it plays: the player thread, looping through
    // the list, moves on from a track (and records the one it left) only as
    // a device would, not between two keys of a test.
    FileAudioSink pacedSink_{FileAudioSink::Paced};

    static void key(QWidget *w, int code) {
        QKeyEvent event(QEvent::KeyPress, code, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &event);
    }
    static QString mark(MusicPlaylistShowlist *list, int row) {
        return list->marks[row]->property("picture").toString();
    }
    static QString name(MusicPlaylistShowlist *list, int row) {
        return list->rows[row]->nameLine->text();
    }
    static int namePoints(MusicPlaylistShowlist *list, int row) {
        return list->rows[row]->nameLine->font().pointSize();
    }
};

} // namespace

// Paging: the page label, the rows of the last page, wrapping keys.
TEST_F(MusicPlaylistShowlistTest, PagesOfNine) {
    struct Case {
        int entries;
        std::vector<int> keys;
        int page;
        const char *label;
        int rowsShown;
    };
    const Case cases[] = {
        {0, {}, 1, "No File!", 0},   {0, {14, 15}, 0, "No File!", 0}, {9, {14}, 1, "1/1", 9},
        {9, {15}, 1, "1/1", 9},      {10, {14}, 2, "2/2", 1},         {25, {15}, 3, "3/3", 7},
        {25, {15, 14}, 1, "1/3", 9}, {25, {14, 14, 14}, 1, "1/3", 9},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.entries << " entries");
        MusicPlaylistShowlist *list = openWith(c.entries);
        EXPECT_EQ(12, SystemCurStatusFlag);
        for (int k : c.keys) {
            key(list, k);
        }
        EXPECT_EQ(c.page, list->filepageindex);
        EXPECT_EQ(c.label, list->pageLabel->text().toStdString());
        for (int r = 0; r < 9; ++r) {
            EXPECT_EQ(r < c.rowsShown, list->marks[r]->isVisibleTo(list)) << "row " << r;
            EXPECT_EQ(r < c.rowsShown, !name(list, r).isEmpty()) << "row " << r;
        }
        if (c.rowsShown > 0) {
            const int first = (c.page - 1) * 9;
            EXPECT_EQ(QStringLiteral("track-%1.mp3").arg(first), name(list, 0));
        }
        // A row key past the last entry opens nothing but asks for a refresh.
        UiNeedDelayFresh = 0;
        key(list, 3);
        EXPECT_EQ(1, UiNeedDelayFresh);
        EXPECT_EQ(c.rowsShown == 9, MusicPlayerPtr != nullptr);
        delete MusicPlayerPtr;
        MusicPlayerPtr = nullptr;
        playMusicCreated = 0;
        clearScreenStatus();
    }
}

TEST_F(MusicPlaylistShowlistTest, FolderLines) {
    struct Case {
        std::string folder;
        const char *shown;
    };
    const std::string card = DeviceRoot::sdCardMountPoint();
    const std::string flash = DeviceRoot::flashMountPoint();
    const Case cases[] = {{card, "/sd/"},
                          {card + "/Music/Rock", "/sd/Music/Rock"},
                          {flash, "/flash/"},
                          {flash + "/Songs", "/flash/Songs"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.folder);
        MusicPlaylistShowlist *list = openWith(1, c.folder);
        EXPECT_EQ(c.shown, list->rows[0]->folderLine->text().toStdString());
    }
}

// The play mark sits on the row of the track playing, on its page only,
// and follows MusicChange; 65520 clears it.
TEST_F(MusicPlaylistShowlistTest, PlayMarkFollowsThePlayer) {
    nowPlayingIndex = 12;
    MusicPlaylistShowlist *list = openWith(20);
    for (int r = 0; r < 9; ++r) {
        EXPECT_EQ(":/image/button6.png", mark(list, r).toStdString());
    }
    key(list, 14);
    EXPECT_EQ(":/image/play.png", mark(list, 3).toStdString());
    // The mark shows, whole, in its 22 x 22 cell.
    const QPixmap playMark = list->marks[3]->pixmap(Qt::ReturnByValue);
    EXPECT_FALSE(playMark.isNull());
    EXPECT_EQ(list->marks[3]->size(), playMark.size());
    EXPECT_EQ(24, namePoints(list, 3));
    EXPECT_EQ(18, namePoints(list, 2));

    nowPlayingIndex = 13;
    list->slotUpdatePlayStatus(13);
    EXPECT_EQ(":/image/button6.png", mark(list, 3).toStdString());
    EXPECT_EQ(":/image/play.png", mark(list, 4).toStdString());
    EXPECT_EQ(18, namePoints(list, 3));

    list->slotUpdatePlayStatus(MyMusicPlayer::NoTrack);
    for (int r = 0; r < 9; ++r) {
        EXPECT_EQ(":/image/button6.png", mark(list, r).toStdString());
    }
}

// A row hands its entry to the player: the first opens the player screen;
// another entry stops what plays; the same entry plays on.
TEST_F(MusicPlaylistShowlistTest, RowOpensThePlayer) {
    AudioSink::setInstance(nullptr);
    AudioSink::setInstance(&pacedSink_);
    const std::string a = installRepeated("cbr128-stereo.mp3", 3, "a.mp3");
    const std::string b = installRepeated("cbr128-stereo.mp3", 3, "b.mp3");
    writeMusicIndex({a, b});
    openMusicPlaylist();
    MusicPlaylistShowlist *list = MusicPlaylistWidget;
    key(list, 12); // row 1
    ASSERT_NE(nullptr, MusicPlayerPtr);
    EXPECT_EQ(1, musicindex.load());
    EXPECT_EQ(7, SystemCurStatusFlag);
    EXPECT_EQ("b.mp3", MusicPlayerPtr->titleTextLabel->text());
    MyMusicPlayer *player = MusicPlayerPtr;

    // The player's MusicChange reaches the list.
    player->CPause(); // plays b
    lastPlayIndex = 1;
    nowPlayingIndex = 1;
    player->ShowMusicInfo(1);
    EXPECT_EQ(":/image/play.png", mark(list, 1).toStdString());

    key(player, 11); // hide the player, music goes on
    EXPECT_EQ(12, SystemCurStatusFlag);
    key(list, 12); // the same entry: nothing stops
    EXPECT_EQ(1, musicFrameHooks().playingState());
    EXPECT_EQ(MusicPlayerPtr, player);
    key(player, 11);
    key(list, 4); // another entry: the player stops first
    EXPECT_EQ(0, musicFrameHooks().playingState());
    EXPECT_EQ(0, PlayControl.playState.load());
    EXPECT_EQ(0, player->playMusic->curIndex());
    EXPECT_EQ("a.mp3", player->titleTextLabel->text());

    // The media index grew while the same track plays: the player stops
    // before its list is rebuilt under the playing thread.
    key(player, 13);
    ASSERT_EQ(1, musicFrameHooks().playingState());
    key(player, 11);
    lastPlayIndex = 0;
    const std::string c = install("cbr64-mono.mp3", "c.mp3");
    writeMusicIndex({a, b, c});
    openMusicPlaylist();
    list = MusicPlaylistWidget;
    key(list, 4);
    EXPECT_EQ(0, PlayControl.playState.load());
    EXPECT_EQ(3u, MusicList.count);
    EXPECT_EQ(3, player->musicPathList.size());
    EXPECT_EQ("1/3", player->trackCountLabel->text());
}

// Selection for the favourites: marks toggle, survive paging, and confirm
// adds each marked file once, leaving those already there.
TEST_F(MusicPlaylistShowlistTest, SelectionAddsFavourites) {
    MusicPlaylistShowlist *list = openWith(12);
    FileInfoRecord existing;
    existing.fileDir = QString::fromStdString(musicTestCard());
    existing.fileName = "track-10.mp3";
    existing.location = existing.fileDir;
    favouriteFileInfoHandle.addFavouriteFile(existing);

    musicPlaylistSelectForFavourite();
    EXPECT_EQ(7, list->selectMode);
    EXPECT_TRUE(list->confirmText->isVisibleTo(list));
    EXPECT_FALSE(list->refreshIcon->isVisibleTo(list));
    EXPECT_EQ(":/image/unselete1.png", mark(list, 0).toStdString());
    key(list, 4);  // mark entry 0
    key(list, 12); // mark entry 1
    key(list, 12); // and unmark it
    EXPECT_EQ(":/image/selete.png", mark(list, 0).toStdString());
    EXPECT_EQ(":/image/unselete1.png", mark(list, 1).toStdString());
    key(list, 14);
    key(list, 12); // entry 10, already a favourite
    key(list, 15);
    EXPECT_EQ(":/image/selete.png", mark(list, 0).toStdString());
    EXPECT_EQ(2, list->selectedCount);
    EXPECT_EQ(nullptr, MusicPlayerPtr);
    // A track change leaves the selection marks alone.
    nowPlayingIndex = 1;
    list->slotUpdatePlayStatus(1);
    EXPECT_EQ(":/image/unselete1.png", mark(list, 1).toStdString());

    key(list, 10);
    EXPECT_EQ(0, list->selectMode);
    EXPECT_EQ(1, list->filepageindex);
    EXPECT_FALSE(list->confirmText->isVisibleTo(list));
    int count = 0;
    favouriteFileInfoHandle.countFavouriteFiles(count);
    EXPECT_EQ(2, count);
    FileInfoRecord added;
    added.fileDir = QString::fromStdString(musicTestCard());
    added.fileName = "track-0.mp3";
    EXPECT_NE(0, favouriteFileInfoHandle.findFavouriteFile(added));
}

// Back: a playlist opened from the home screen asks the main window to
// refresh; key 16 does nothing.
TEST_F(MusicPlaylistShowlistTest, BackAndUnusedKeys) {
    SystemCurStatusFlag = 0;
    MusicPlaylistShowlist *list = openWith(3);
    int signalled = -1;
    QObject::connect(list, &MusicPlaylistShowlist::update_signal, [&](int v) { signalled = v; });
    key(list, 16);
    EXPECT_EQ(1, list->filepageindex);
    EXPECT_EQ(nullptr, MusicPlayerPtr);
    EXPECT_EQ(-1, signalled);
    musicFrameHooks().setReturnStatus(0);
    key(list, 11);
    EXPECT_EQ(1, signalled);
    EXPECT_EQ(0, SystemCurStatusFlag);
    EXPECT_EQ(255, musicFrameHooks().returnStatus());
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(list, MusicPlaylistWidget);
    EXPECT_EQ(0, SlotpressBusy);
}

// The stacked layout names a file without its extension, with the picture
// of its type; the poll follows the engine's current track.
TEST_F(MusicPlaylistShowlistTest, StackedLayoutAndPoll) {
    systemStatusInfo.BOOKSTACK = 1;
    writeMusicIndex({musicTestCard() + "/Live.At.Home.MP3", musicTestCard() + "/b.mp3"});
    openMusicPlaylist();
    MusicPlaylistShowlist *list = MusicPlaylistWidget;
    EXPECT_EQ("Live.At.Home", name(list, 0).toStdString());
    EXPECT_EQ(":/image/mp3.png", list->rowIcons[0]->property("picture").toString().toStdString());
    EXPECT_EQ(80, list->rows[0]->x());
    EXPECT_FALSE(list->rowIcons[2]->isVisibleTo(list));

    key(list, 4); // opens the player on entry 0
    ASSERT_NE(nullptr, MusicPlayerPtr);
    nowPlayingIndex = 1;
    PlayControl.CurMp3Index = 1;
    list->timer_Slot();
    EXPECT_EQ(1, list->m_iPlayIndex);
    EXPECT_EQ(":/image/play.png", mark(list, 1).toStdString());
    EXPECT_EQ(":/image/button6.png", mark(list, 0).toStdString());
}

// The screen's own texts with the Russian catalogue.
TEST_F(MusicPlaylistShowlistTest, RussianTexts) {
    const RussianCatalogue russian;
    ASSERT_TRUE(russian.loaded());
    MusicPlaylistShowlist *list = openWith(0);
    EXPECT_EQ(QString::fromUtf8("Плейлисты"), list->titleLabel->text());
    EXPECT_EQ(QString::fromUtf8("Файл отсутствует!"), list->pageLabel->text());
    EXPECT_EQ(QString::fromUtf8("Меню"), list->menuText->text());
    EXPECT_EQ(QString::fromUtf8("Да"), list->confirmText->text());
}
