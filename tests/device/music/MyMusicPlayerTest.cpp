#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTextStream>

#include <set>
#include <thread>

#include "EinkGlobals.h"
#include "FileOpenInfoCategory.h"
#include "MainTimer.h"
#include "MusicTestRoot.h"
#include "MyMusicPlayer.h"
#include "PlayMusic.h"
#include "RecordPaths.h"
#include "ScreenStatus.h"

namespace {

// A device that takes PCM as slowly as a person likes: every write waits
// while the playback runs and returns at once when it is stopped, so a
// track stays playing for the whole test and a stop is quick.
class MyMusicPlayerHeldSink : public AudioSink {
public:
    std::unique_ptr<AudioOutput> open() override;
    bool setCodecPower(bool on, bool) override {
        codec = on ? 1 : 0;
        return true;
    }
    std::atomic<int> codec{-1};
};

class MyMusicPlayerHeldOutput : public AudioOutput {
public:
    int control(Request, int &) override { return 0; }
    std::size_t write(const void *, std::size_t size) override {
        while (PlayControl.playState.load() != 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return size;
    }
};

std::unique_ptr<AudioOutput> MyMusicPlayerHeldSink::open() {
    return std::make_unique<MyMusicPlayerHeldOutput>();
}

// The values MusicChange carried since the last clear.
class MyMusicPlayerChanges {
public:
    explicit MyMusicPlayerChanges(MyMusicPlayer *player) {
        QObject::connect(player, &MyMusicPlayer::MusicChange,
                         [this](int index) { seen.push_back(index); });
    }
    std::vector<int> seen;
};

class MyMusicPlayerTest : public MusicTestRoot {
protected:
    void SetUp() override {
        MusicTestRoot::SetUp();
        AudioSink::setInstance(&held_);
        savedCount_ = fileOpenInfoCategories[2].count;
        clearScreenStatus();
        playMusicCreated = 0;
        musicMuteFlag = 0;
    }
    void TearDown() override {
        MusicPlayer::stopPlayer();
        delete MusicPlayerPtr;
        MusicPlayerPtr = nullptr;
        playMusicCreated = 0;
        fileOpenInfoCategories[2].count = savedCount_;
        clearScreenStatus();
        MusicTestRoot::TearDown();
    }

    // A media index whose Music: section lists the tracks, and the player
    // screen opened on it.
    MyMusicPlayer *openOn(const std::vector<std::string> &tracks) {
        writeMusicIndex(tracks);
        openMusicPlayer();
        return MusicPlayerPtr;
    }

    static int playing() { return musicFrameHooks().playingState(); }
    static QString buttonText(QPushButton *b) { return b->text(); }
    static QString picture(QObject *o) { return o->property("picture").toString(); }

    static void key(QWidget *w, int code) {
        QKeyEvent event(QEvent::KeyPress, code, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &event);
    }

    MyMusicPlayerHeldSink held_;
    int savedCount_ = 0;
};

} // namespace

// The screen as it opens: list loaded from the media index, track shown,
// status 7, buttons by play mode and state.
TEST_F(MyMusicPlayerTest, OpensOnTheSelectedTrack) {
    const std::string a = install("tag-v23.mp3", "harbour.mp3");
    const std::string b = install("cbr128-stereo.mp3", "plain.mp3");
    systemStatusInfo.VolumeControl = 4;
    systemStatusInfo.Playmode = 7; // outside 0..2: Loop
    musicindex = 1;
    SystemCurStatusFlag = 12;
    MyMusicPlayer *player = openOn({a, b});
    ASSERT_NE(nullptr, player);
    EXPECT_EQ(7, SystemCurStatusFlag);
    EXPECT_EQ(12, SystemUpStatusFlag[0]);
    EXPECT_EQ(2u, MusicList.count);
    EXPECT_EQ(QStringList({QString::fromStdString(a), QString::fromStdString(b)}),
              player->musicPathList);
    EXPECT_EQ("2/2", player->trackCountLabel->text());
    EXPECT_EQ("4", player->volumeTextLabel->text());
    EXPECT_EQ("plain.mp3", player->titleTextLabel->text());
    EXPECT_EQ("UTF8", player->artistTextLabel->text());
    EXPECT_EQ("Loop", buttonText(player->playerButtons[3]));
    EXPECT_EQ(":/image/loop.png", picture(player->playerButtons[3]));
    EXPECT_EQ("Play", buttonText(player->playerButtons[4]));
    EXPECT_EQ(":/image/musicplayer.png", picture(player->playerButtons[4]));

    // The track shown is marked as opened in the media index.
    player->ShowMusicInfo(0);
    EXPECT_EQ("Anna Berg", player->artistTextLabel->text());
    EXPECT_EQ("Coastline", player->albumTextLabel->text());
    const QString index =
        QString::fromStdString(musicTestReadFile(RecordPaths::fileOpenInfo().toStdString()));
    EXPECT_TRUE(index.contains("harbour.mp3\n1\n")) << index.toStdString();
}

// An empty Music: section: 0/0, empty lines, nothing plays.
TEST_F(MyMusicPlayerTest, EmptyList) {
    MyMusicPlayer *player = openOn({});
    ASSERT_NE(nullptr, player);
    EXPECT_EQ("0/0", player->trackCountLabel->text());
    EXPECT_TRUE(player->titleTextLabel->text().isEmpty());
    EXPECT_TRUE(player->artistTextLabel->text().isEmpty());
    key(player, 13);
    EXPECT_EQ(0, PlayControl.playState.load());
    key(player, 14);
    EXPECT_EQ(0, musicindex.load());
}

// The transport slots' state table: `playing`, the engine's state, the
// MusicChange values and the play button.
TEST_F(MyMusicPlayerTest, TransportStateTable) {
    const std::string a = installRepeated("cbr128-stereo.mp3", 2, "a.mp3");
    const std::string b = installRepeated("cbr128-stereo.mp3", 2, "b.mp3");
    const std::string c = installRepeated("cbr128-stereo.mp3", 2, "c.mp3");
    musicindex = 0;
    MyMusicPlayer *player = openOn({a, b, c});
    ASSERT_NE(nullptr, player);
    MyMusicPlayerChanges changes(player);
    lastPlayIndex = -5; // nothing dealt with yet

    struct Step {
        const char *name;
        void (MyMusicPlayer::*slot)();
        int playingAfter;
        int engineStateAfter;
        int indexAfter;
        std::vector<int> changes;
        const char *button;
    };
    const Step steps[] = {
        {"pause starts a stopped player", &MyMusicPlayer::CPause, 1, 1, 0, {}, "Pause"},
        {"pause pauses", &MyMusicPlayer::CPause, 2, 2, 0, {}, "Play"},
        {"pause resumes", &MyMusicPlayer::CPause, 1, 1, 0, {}, "Pause"},
        {"next plays the next track", &MyMusicPlayer::CNext, 1, 1, 1, {1}, "Pause"},
        {"previous wraps back", &MyMusicPlayer::CPrevious, 1, 1, 0, {0}, "Pause"},
        {"previous wraps to the last", &MyMusicPlayer::CPrevious, 1, 1, 2, {2}, "Pause"},
        {"stop", &MyMusicPlayer::CStop, 0, 0, 2, {MyMusicPlayer::NoTrack}, "Play"},
        {"stop again says nothing", &MyMusicPlayer::CStop, 0, 0, 2, {}, "Play"},
        {"next on a stopped player moves only", &MyMusicPlayer::CNext, 0, 0, 0, {0}, "Play"},
        {"play starts the selected track", &MyMusicPlayer::CPlay, 1, 1, 0, {}, "Play"},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.name);
        changes.seen.clear();
        SlotpressBusy = 1;
        (player->*s.slot)();
        EXPECT_EQ(s.playingAfter, playing());
        EXPECT_EQ(s.engineStateAfter, PlayControl.playState.load());
        EXPECT_EQ(s.indexAfter, musicindex.load());
        EXPECT_EQ(s.indexAfter, player->playMusic->curIndex());
        EXPECT_EQ(s.changes, changes.seen);
        EXPECT_EQ(s.button, buttonText(player->playerButtons[4]).toStdString());
        EXPECT_EQ(0, SlotpressBusy);
        EXPECT_EQ(s.engineStateAfter != 0,
                  MusicPlayer::threadExists() && PlayControl.playState != 0);
    }
    // Play on the track dealt with last acts as play/pause.
    lastPlayIndex = musicindex.load();
    player->CPlay();
    EXPECT_EQ(2, playing());
    EXPECT_EQ(2, PlayControl.playState.load());
}

// Volume keys store the level at once, mute keeps it, the mode cycles in
// memory only; single-track lists ignore next and previous.
TEST_F(MyMusicPlayerTest, VolumeMuteAndMode) {
    const std::string a = install("cbr128-stereo.mp3", "a.mp3");
    systemStatusInfo.VolumeControl = 8;
    systemStatusInfo.MAXVOLUME = 9;
    systemStatusInfo.Playmode = 0;
    MyMusicPlayer *player = openOn({a});
    ASSERT_NE(nullptr, player);
    const std::string settings = RecordPaths::systemInfo().toStdString();
    std::ofstream(settings) << "Playmode\n0\nVolumeControl\n8\nEqualiser\n2\n";
    struct Step {
        int key;
        int volumeControl;
        int volumeLevel;
        const char *stored; // "VolumeControl" in the settings file, "" when unwritten
        const char *icon;
    };
    const Step steps[] = {
        {2, 9, 9, "9", ":/image/volume.png"},
        {2, 9, 9, "9", ":/image/volume.png"}, // at the top the same level is written again
        {9, 8, 8, "8", ":/image/volume.png"},
        {8, 8, 0, "8", ":/image/volumemute.png"}, // muted: level 0, setting kept
        {2, 8, 0, "8", ":/image/volumemute.png"}, // volume keys do nothing while muted
        {8, 8, 8, "8", ":/image/volume.png"},
        {9, 7, 7, "7", ":/image/volume.png"},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(testing::Message() << "key " << s.key << " to " << s.volumeControl);
        key(player, s.key);
        EXPECT_EQ(s.volumeControl, systemStatusInfo.VolumeControl);
        EXPECT_EQ(s.volumeLevel, PlayControl.volumeLevel.load());
        EXPECT_EQ(musicVolumeGain(s.volumeLevel, 9), musicGains[0].load());
        EXPECT_EQ(QString::number(s.volumeControl), player->volumeTextLabel->text());
        EXPECT_NE(std::string::npos, musicTestReadFile(settings).find(
                                         std::string("VolumeControl\n") + s.stored + "\n"));
        EXPECT_EQ(s.icon, picture(player->volumeIconLabel));
        EXPECT_EQ(0, SlotpressBusy);
    }
    const std::string before = musicTestReadFile(settings);
    const char *modes[] = {"Random", "Repeat Once", "Loop", "Random"};
    for (int i = 0; i < 4; ++i) {
        key(player, 7);
        EXPECT_EQ((i + 1) % 3, systemStatusInfo.Playmode);
        EXPECT_EQ((i + 1) % 3, PlayControl.playMode.load());
        EXPECT_EQ(modes[i], buttonText(player->playerButtons[3]).toStdString());
    }
    EXPECT_EQ(before, musicTestReadFile(settings));
    // One track: next and previous change nothing.
    key(player, 14);
    key(player, 15);
    EXPECT_EQ(0, musicindex.load());
    EXPECT_EQ(0, playing());
}

// Every picture the screen shows loads, in every state it shows it: the
// cover and the track-line icons at the size of their places (the labels
// scale what they get, so another size would come out distorted), the
// keys' pictures within their 150 x 67 keys, beside their captions.
TEST_F(MyMusicPlayerTest, EveryPictureFitsItsPlace) {
    const std::string a = installRepeated("cbr128-stereo.mp3", 2, "a.mp3");
    systemStatusInfo.Playmode = 0;
    musicindex = 0;
    MyMusicPlayer *player = openOn({a});
    ASSERT_NE(nullptr, player);
    auto fitsLabel = [](QLabel *label) {
        SCOPED_TRACE(picture(label).toStdString());
        const QPixmap shown = label->pixmap(Qt::ReturnByValue);
        EXPECT_FALSE(shown.isNull());
        EXPECT_EQ(label->size(), shown.size());
    };
    std::set<std::string> keyPictures;
    auto collectKeys = [&] {
        for (QPushButton *button : player->playerButtons) {
            keyPictures.insert(picture(button).toStdString());
        }
    };
    fitsLabel(player->coverLabel);
    fitsLabel(player->artistIconLabel);
    fitsLabel(player->albumIconLabel);
    fitsLabel(player->titleIconLabel);
    fitsLabel(player->volumeIconLabel);
    collectKeys();
    key(player, 8); // muted: the speaker struck through
    fitsLabel(player->volumeIconLabel);
    key(player, 8);
    for (int mode = 0; mode < 3; ++mode) {
        key(player, 7);
        collectKeys();
    }
    SlotpressBusy = 1;
    player->CPause(); // playing: the pause picture
    collectKeys();
    player->CStop();
    const std::set<std::string> expected = {":/image/volumeup.png", ":/image/volumedown.png",
                                            ":/image/mute.png",     ":/image/loop.png",
                                            ":/image/random.png",   ":/image/repeatonce.png",
                                            ":/image/paly.png",     ":/image/musicplayer.png",
                                            ":/image/stop.png",     ":/image/return.png"};
    EXPECT_EQ(expected, keyPictures);
    for (const std::string &path : keyPictures) {
        SCOPED_TRACE(path);
        const QPixmap shown(QString::fromStdString(path));
        EXPECT_FALSE(shown.isNull());
        // The picture stands at the key's right end and leaves the caption
        // at least 100 of its 150 pixels.
        EXPECT_LE(shown.height(), 67);
        EXPECT_LE(shown.width(), 42);
    }
}

// Closing: while playing the screen hides and the music goes on; while
// paused the playback stops; either way MusicChange ends with the track.
TEST_F(MyMusicPlayerTest, ClosingByPlayState) {
    const std::string a = installRepeated("cbr128-stereo.mp3", 2, "a.mp3");
    const std::string b = installRepeated("cbr128-stereo.mp3", 2, "b.mp3");
    struct Case {
        const char *name;
        int keys; // 0 stopped, 1 playing, 2 paused
        std::vector<int> changes;
        int engineState;
        int createdAfter;
    };
    const Case cases[] = {
        {"playing", 1, {1}, 1, 1},
        {"paused", 2, {MyMusicPlayer::NoTrack, MyMusicPlayer::NoTrack, 1}, 0, 0},
        {"stopped", 0, {1}, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MusicPlayer::stopPlayer();
        delete MusicPlayerPtr;
        MusicPlayerPtr = nullptr;
        playMusicCreated = 0;
        musicFrameHooks().setPlaying(0);
        clearScreenStatus();
        SystemCurStatusFlag = 12;
        musicindex = 1;
        MyMusicPlayer *player = openOn({a, b});
        for (int i = 0; i < c.keys; ++i) {
            key(player, 13);
        }
        MyMusicPlayerChanges changes(player);
        key(player, 11);
        EXPECT_EQ(c.changes, changes.seen);
        EXPECT_EQ(c.engineState, PlayControl.playState.load());
        EXPECT_EQ(c.createdAfter, playMusicCreated);
        EXPECT_FALSE(player->isVisible());
        EXPECT_EQ(12, SystemCurStatusFlag);
        EXPECT_EQ(MusicPlayerPtr, player);
    }
}

// Following the playback while hidden: a track change made by the player
// thread reaches the screen, the media index and MusicChange at the next tick.
TEST_F(MyMusicPlayerTest, UpdateIntFollowsTheEngine) {
    const std::string a = install("cbr128-stereo.mp3", "a.mp3");
    const std::string b = install("cbr64-mono.mp3", "b.mp3");
    musicindex = 0;
    MyMusicPlayer *player = openOn({a, b});
    MyMusicPlayerChanges changes(player);
    lastPlayIndex = 0;
    nowPlayingIndex = 0;
    player->updateInt();
    EXPECT_TRUE(changes.seen.empty());
    player->hide();
    player->playMusic->setCurIndex(1);
    nowPlayingIndex = 1;
    player->updateInt();
    EXPECT_EQ(std::vector<int>{1}, changes.seen);
    EXPECT_EQ(1, musicindex.load());
    EXPECT_EQ(1, lastPlayIndex.load());
    EXPECT_EQ("b.mp3", player->titleTextLabel->text());
    EXPECT_EQ("2/2", player->trackCountLabel->text());
    const QString index =
        QString::fromStdString(musicTestReadFile(RecordPaths::fileOpenInfo().toStdString()));
    EXPECT_TRUE(index.contains("b.mp3\n1\n"));
}

// Opening a file from a file list: another track stops, the same one plays on.
TEST_F(MyMusicPlayerTest, SetMusicNameChoosesTheTrack) {
    const std::string a = installRepeated("cbr128-stereo.mp3", 2, "a.mp3");
    const std::string b = installRepeated("cbr128-stereo.mp3", 2, "b.mp3");
    musicindex = 0;
    MyMusicPlayer *player = openOn({a, b});
    key(player, 13); // plays track 0
    ASSERT_EQ(1, playing());
    lastPlayIndex = 0;
    const int depth = SystemMenuStep;
    SetMusicName(QString::fromStdString(musicTestCard()), "a.mp3");
    EXPECT_EQ(1, playing());
    EXPECT_EQ(depth + 1, SystemMenuStep);
    SetMusicName(QString::fromStdString(musicTestCard()), "b.mp3");
    EXPECT_EQ(0, playing());
    EXPECT_EQ(0, PlayControl.playState.load());
    EXPECT_EQ(1, musicindex.load());
    EXPECT_EQ(1, player->playMusic->curIndex());
    SetMusicName(QString::fromStdString(musicTestCard()), "unknown.mp3");
    EXPECT_EQ(1, musicindex.load());
    EXPECT_EQ(MusicPlayerPtr, player);
}

// Keys that name no button change nothing; the stop key says "no track"
// once more than the stop itself; a refresh request redraws the battery
// only while the player is in front and no delayed refresh is pending.
TEST_F(MyMusicPlayerTest, OtherKeysAndRefreshRequests) {
    const std::string a = installRepeated("cbr128-stereo.mp3", 2, "a.mp3");
    MyMusicPlayer *player = openOn({a});
    MyMusicPlayerChanges changes(player);
    for (int code : {4, 5, 6, 12, 16, 17}) {
        SlotpressBusy = 1;
        key(player, code);
        EXPECT_EQ(0, SlotpressBusy);
    }
    EXPECT_TRUE(changes.seen.empty());
    EXPECT_EQ(0, playing());
    key(player, 3);
    EXPECT_EQ(std::vector<int>{MyMusicPlayer::NoTrack}, changes.seen);
    key(player, 13);
    changes.seen.clear();
    key(player, 3);
    EXPECT_EQ(std::vector<int>({MyMusicPlayer::NoTrack, MyMusicPlayer::NoTrack}), changes.seen);

    struct Case {
        int status;
        int delayed;
        int usb;
        const char *battery;
    };
    const Case cases[] = {
        {7, 0, 1, ":/image/battery6.png"},
        {7, 0, 0, ":/image/battery5.png"},
        {12, 0, 1, ":/image/battery5.png"}, // another screen in front: unchanged
        {7, 1, 1, ":/image/battery5.png"},  // a delayed refresh pending: unchanged
    };
    const int savedUsb = usbConnectFlag;
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.status << "/" << c.delayed << "/" << c.usb);
        SystemCurStatusFlag = c.status;
        UiNeedDelayFresh = static_cast<uint8_t>(c.delayed);
        usbConnectFlag = c.usb;
        player->update_slot(0);
        EXPECT_EQ(c.battery, picture(player->batteryLabel).toStdString());
    }
    usbConnectFlag = savedUsb;
    UiNeedDelayFresh = 0;
}

// Frames that state ISO-8859-1 show their bytes as those letters; a tag
// without a title shows the file's name (here UTF-8) on the title line.
TEST_F(MyMusicPlayerTest, Latin1TagsShowTheirLetters) {
    const std::string audio = musicTestReadFile(musicTestFixture("cbr32-mpeg2.mp3"));
    auto frame = [](const std::string &id, const std::string &text) {
        const std::string body = std::string(1, '\0') + text;
        return id + std::string("\0\0\0", 3) + static_cast<char>(body.size()) +
               std::string(2, '\0') + body;
    };
    const std::string frames =
        frame("TPE1", "Zo\xEB \xC5ngstr\xF6m") + frame("TALB", "Caf\xE9 No\xEBl");
    const std::string tag =
        std::string("ID3\x03\x00\x00\x00\x00\x00", 9) + static_cast<char>(frames.size()) + frames;
    const std::string path = musicTestCard() + "/\xE6\xAD\x8C.mp3"; // 歌.mp3 in UTF-8 bytes
    std::ofstream(DeviceRoot::map(path), std::ios::binary) << tag << audio;
    MyMusicPlayer *player = openOn({path});
    ASSERT_NE(nullptr, player);
    EXPECT_EQ(QString::fromUtf8("Zoë Ångström"), player->artistTextLabel->text());
    EXPECT_EQ(QString::fromUtf8("Café Noël"), player->albumTextLabel->text());
    EXPECT_EQ(QString::fromUtf8("歌.mp3"), player->titleTextLabel->text());
}

// UTF-16 frames, little- and big-endian, with and without a byte-order
// mark, show their texts (a title and CJK letters beyond one byte), and the
// title line shows the tag's title.
TEST_F(MyMusicPlayerTest, Utf16TagsShowTheirTexts) {
    const std::string audio = musicTestReadFile(musicTestFixture("cbr32-mpeg2.mp3"));
    auto frame = [](const std::string &id, char encoding, const std::string &text) {
        const std::string body = std::string(1, encoding) + text + std::string(2, '\0');
        return id + std::string("\0\0\0", 3) + static_cast<char>(body.size()) +
               std::string(2, '\0') + body;
    };
    const std::string frames =
        frame("TIT2", 1, std::string("\xFF\xFET\0e\0s\0t\0 \0t\0o\0n\0e\0", 20)) +
        frame("TPE1", 1, std::string("\xFE\xFF\x4F\x60\x59\x7D", 6)) +
        frame("TALB", 2, std::string("\x97\xF3\x4E\x50", 4));
    const std::string tag =
        std::string("ID3\x03\x00\x00\x00\x00\x00", 9) + static_cast<char>(frames.size()) + frames;
    const std::string path = musicTestCard() + "/tone.mp3";
    std::ofstream(DeviceRoot::map(path), std::ios::binary) << tag << audio;
    MyMusicPlayer *player = openOn({path});
    ASSERT_NE(nullptr, player);
    EXPECT_EQ(QString::fromUtf8("Test tone"), player->titleTextLabel->text());
    EXPECT_EQ(QString::fromUtf8("你好"), player->artistTextLabel->text());
    EXPECT_EQ(QString::fromUtf8("音乐"), player->albumTextLabel->text());
}
