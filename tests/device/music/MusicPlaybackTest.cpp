#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "MusicTestRoot.h"

namespace {

// Records the rate of every opening and lets the test stop the playback
// after a number of tracks; its writes always succeed at once.
class MusicPlaybackRecordingSink : public AudioSink {
public:
    std::unique_ptr<AudioOutput> open() override;
    bool setCodecPower(bool, bool) override { return true; }

    std::vector<int> rates() {
        std::lock_guard<std::mutex> lock(mutex_);
        return rates_;
    }
    // Waits until n tracks were opened; false after ten seconds.
    bool waitForTracks(std::size_t n) {
        std::unique_lock<std::mutex> lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(10),
                                 [&] { return rates_.size() >= n; });
    }
    void record(int rate) {
        std::lock_guard<std::mutex> lock(mutex_);
        rates_.push_back(rate);
        changed_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<int> rates_;
};

class MusicPlaybackRecordingOutput : public AudioOutput {
public:
    explicit MusicPlaybackRecordingOutput(MusicPlaybackRecordingSink &sink) : sink_(sink) {}
    int control(Request request, int &value) override {
        if (request == Speed) {
            sink_.record(value);
        }
        return 0;
    }
    std::size_t write(const void *, std::size_t size) override { return size; }

private:
    MusicPlaybackRecordingSink &sink_;
};

std::unique_ptr<AudioOutput> MusicPlaybackRecordingSink::open() {
    return std::make_unique<MusicPlaybackRecordingOutput>(*this);
}

class MusicPlaybackTest : public MusicTestRoot {
protected:
    // The three short tracks, told apart by their rates.
    std::vector<std::string> threeTracks() {
        return {install("seq44100.mp3"), install("seq48000.mp3"), install("seq32000.mp3")};
    }
    // Counts the device log's lines of one audio call.
    static int logged(const std::string &call) {
        const std::string log = musicTestReadFile(SimulatedBoard::deviceLog());
        const std::string needle = "\"service\":\"audio\",\"call\":\"" + call + "\"";
        int n = 0;
        for (std::size_t at = log.find(needle); at != std::string::npos;
             at = log.find(needle, at + 1)) {
            ++n;
        }
        return n;
    }
    static bool waitForLog(const std::string &call, int count) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (logged(call) < count) {
            if (std::chrono::steady_clock::now() > end) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
};

} // namespace

// The order of play by the play mode: Loop wraps, Random draws from its
// seeded generator, Repeat Once repeats, an unknown mode plays as Loop, and
// a track without a length is skipped.
TEST_F(MusicPlaybackTest, PlayModeSequences) {
    MusicPlaybackRecordingSink recording;
    AudioSink::setInstance(&recording);
    const std::vector<std::string> tracks = threeTracks();
    const std::string bad = install("no-sync.mp3");

    std::minstd_rand random(7);
    std::vector<int> randomOrder{48000};
    const int rateOf[] = {44100, 48000, 32000};
    for (int i = 0; i < 5; ++i) {
        randomOrder.push_back(rateOf[static_cast<uint32_t>(random()) % 3]);
    }

    struct Case {
        const char *name;
        std::vector<std::string> list;
        int mode;
        int start;
        std::vector<int> rates;
    };
    const Case cases[] = {
        {"loop", tracks, 0, 1, {48000, 32000, 44100, 48000, 32000, 44100}},
        {"random", tracks, 1, 1, randomOrder},
        {"repeat once", tracks, 2, 2, {32000, 32000, 32000, 32000}},
        {"unknown mode", tracks, 5, 2, {32000, 44100, 48000, 32000}},
        {"loop skips", {tracks[0], bad, tracks[2]}, 0, 0, {44100, 32000, 44100, 32000}},
        {"random skips", {bad, tracks[1], bad}, 1, 0, {48000, 48000, 48000}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        AudioSink::setInstance(nullptr);
        MusicPlaybackRecordingSink sink;
        AudioSink::setInstance(&sink);
        MusicPlayer::setRandomSeed(7);
        setList(c.list);
        PlayControl.playMode = c.mode;
        PlayControl.CurMp3Index = c.start;
        ASSERT_TRUE(MusicPlayer::startPlayer());
        ASSERT_TRUE(sink.waitForTracks(c.rates.size()));
        EXPECT_TRUE(MusicPlayer::stopPlayer());
        std::vector<int> rates = sink.rates();
        rates.resize(c.rates.size());
        EXPECT_EQ(c.rates, rates);
        EXPECT_EQ(0, PlayControl.playState.load());
        AudioSink::setInstance(&sink_);
    }
}

// A list where nothing can play stops by itself instead of spinning; an
// empty list or an index past it ends the player at once.
TEST_F(MusicPlaybackTest, ListsThatCannotPlayStop) {
    const std::string noSync = install("no-sync.mp3");
    const std::string freeFormat = install("free-format.mp3");
    const std::string good = install("seq44100.mp3");
    struct Case {
        const char *name;
        std::vector<std::string> list;
        int mode;
        int start;
        int stateAfter; // the thread's last word
    };
    const Case cases[] = {
        {"loop, all skipped", {noSync, freeFormat}, 0, 0, 0},
        {"random, all skipped", {noSync, freeFormat, noSync}, 1, 2, 0},
        {"repeat once, skipped", {good, noSync}, 2, 1, 0},
        {"one track, skipped", {noSync}, 0, 0, 0},
        {"missing file", {musicTestCard() + "/gone.mp3", good}, 0, 0, 0},
        {"empty list", {}, 0, 0, 1},
        {"index past the list", {good}, 0, 3, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(FileAudioSink::pcmFile());
        setList(c.list);
        PlayControl.playMode = c.mode;
        PlayControl.CurMp3Index = c.start;
        ASSERT_TRUE(MusicPlayer::startPlayer());
        if (c.stateAfter == 0) {
            EXPECT_TRUE(waitForStop());
        } else {
            // The thread ends without a word: playing stays set until a stop.
            EXPECT_EQ(1, PlayControl.playState.load());
        }
        EXPECT_TRUE(MusicPlayer::stopPlayer());
        EXPECT_TRUE(pcm().empty());
        EXPECT_EQ(0, musicSdIoError.load());
    }
}

// A player thread that ended on its own is collected by the next start,
// so one thread at most exists and the next stop joins the new one.
TEST_F(MusicPlaybackTest, StartAfterThePlayerEndedByItself) {
    setList({install("no-sync.mp3")});
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(MusicPlayer::startPlayer());
        EXPECT_TRUE(waitForStop());
        EXPECT_TRUE(MusicPlayer::threadExists());
    }
    EXPECT_TRUE(MusicPlayer::stopPlayer());
    EXPECT_FALSE(MusicPlayer::threadExists());
}

// A refused write ends the file (the next track plays) instead of leaving
// the decoder waiting for a writer that is gone.
TEST_F(MusicPlaybackTest, FailingWritesEndEachTrack) {
    const std::string longTrack = installRepeated("cbr128-stereo.mp3", 3, "long.mp3");
    setList({longTrack, install("seq44100.mp3"), musicTestCard() + "/gone.mp3"});
    control("audio fail");
    PlayControl.CurMp3Index = 0;
    ASSERT_TRUE(MusicPlayer::startPlayer());
    EXPECT_TRUE(waitForStop());
    EXPECT_TRUE(MusicPlayer::stopPlayer());
    EXPECT_EQ(2, logged("open"));
    EXPECT_EQ(2, logged("write"));
    EXPECT_TRUE(pcm().empty());
    EXPECT_EQ(0, musicSdIoError.load());
}

// Writes held by the device, then a change made meanwhile through the
// control FIFO: the track ends as the case says, and a stop always returns.
TEST_F(MusicPlaybackTest, ChangesWhilePlaying) {
    // 16 s of 128 kbit/s: more than the decoder's input buffer holds.
    const std::string full = musicTestReadFile(musicTestFixture("cbr128-stereo.mp3"));
    const std::size_t fullPcm = 13 * 216576;
    struct Case {
        const char *name;
        std::string folder;
        int playing;  // list index played
        int selected; // musicindex
        const char *event;
        bool stopsPlayback;
        uint8_t sdIoError;
    };
    const Case cases[] = {
        {"file cut", musicTestCard(), 0, 0, "cut", true, 0},
        {"card removed", musicTestCard(), 0, 0, "sd out", true, 1},
        // The check follows the file played, not the selected entry.
        {"card removed, flash file", musicTestFlash(), 1, 0, "sd out", false, 0},
        {"stop while held", musicTestCard(), 0, 0, "stop", true, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(FileAudioSink::pcmFile());
        std::filesystem::remove(SimulatedBoard::deviceLog());
        control("sd in");
        const std::string track = c.folder + "/long.mp3";
        {
            std::ofstream out(DeviceRoot::map(track), std::ios::binary);
            for (int i = 0; i < 13; ++i) {
                out << full;
            }
        }
        setList({musicTestCard() + "/selected.mp3", track, musicTestCard() + "/gone.mp3"});
        if (c.playing == 0) {
            setList({track, musicTestCard() + "/gone.mp3"});
        }
        musicindex = c.selected;
        musicSdIoError = 0;
        PlayControl.CurMp3Index = c.playing;
        control("audio stall");
        ASSERT_TRUE(MusicPlayer::startPlayer());
        ASSERT_TRUE(waitForLog("stall", 1));
        std::atomic<bool> stopped{false};
        std::thread stopper;
        if (std::string(c.event) == "cut") {
            std::filesystem::resize_file(DeviceRoot::map(track), 30000);
        } else if (std::string(c.event) == "stop") {
            stopper = std::thread([&] {
                MusicPlayer::stopPlayer();
                stopped = true;
            });
            // The stop is asked for before the device takes writes again:
            // on a busy machine the thread may not have run yet, and the
            // track would play out.
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (PlayControl.playState.load() != PlayStopped &&
                   std::chrono::steady_clock::now() < end) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        } else {
            control(c.event);
        }
        control("audio ok");
        if (stopper.joinable()) {
            stopper.join();
            EXPECT_TRUE(stopped.load());
        }
        if (c.stopsPlayback) {
            EXPECT_TRUE(waitForStop());
            EXPECT_LT(pcm().size(), fullPcm);
            EXPECT_GE(pcm().size(), static_cast<std::size_t>(MusicDecoder::HalfBytes));
        } else {
            ASSERT_TRUE(waitForStop(20000)); // played out; the next entry is missing
            EXPECT_EQ(fullPcm, pcm().size());
        }
        EXPECT_TRUE(MusicPlayer::stopPlayer());
        EXPECT_EQ(c.sdIoError, musicSdIoError.load());
    }
}

// A writer thread that cannot start stops the decoder and the playback.
TEST_F(MusicPlaybackTest, WriterThatCannotStart) {
    setList({install("cbr128-stereo.mp3"), install("seq44100.mp3")});
    MusicDecoder::failWriterStarts(1);
    ASSERT_TRUE(MusicPlayer::startPlayer());
    EXPECT_TRUE(waitForStop());
    EXPECT_TRUE(MusicPlayer::stopPlayer());
    EXPECT_TRUE(pcm().empty());
    EXPECT_EQ(1, logged("open"));
}

// The codec's power through start, pause, resume and stop on both boards:
// the 2416 board switches it through the frame buffer, the older one
// through the control node (and leaves it on at a stop); resuming powers
// it on again on both.
TEST_F(MusicPlaybackTest, CodecPowerByBoard) {
    const std::string track = installRepeated("cbr128-stereo.mp3", 4, "long.mp3");
    struct Step {
        const char *name;
        bool (*call)();
        int codec2416;
        int codecOlder;
    };
    const Step steps[] = {
        {"start", &MusicPlayer::startPlayer, 1, 1},
        {"pause", &MusicPlayer::togglePlayerPause, 0, 0},
        {"resume", &MusicPlayer::togglePlayerPause, 1, 1},
        {"stop", &MusicPlayer::stopPlayer, 0, 1},
    };
    for (const int board : {1, 0}) {
        SCOPED_TRACE(board ? "2416 board" : "older board");
        systemStatusInfo.Arm2416Flag = board;
        std::filesystem::remove(SimulatedBoard::deviceLog());
        SimulatedBoard::writeState("codec", "-1");
        setList({track});
        PlayControl.CurMp3Index = 0;
        for (const Step &s : steps) {
            SCOPED_TRACE(s.name);
            EXPECT_TRUE(s.call());
            EXPECT_EQ(board ? s.codec2416 : s.codecOlder, SimulatedBoard::readState("codec", -1));
        }
        const std::string log = musicTestReadFile(SimulatedBoard::deviceLog());
        EXPECT_EQ(board == 0,
                  log.find("\"service\":\"control\",\"call\":\"send\",\"args\":[106,1]") !=
                      std::string::npos);
        EXPECT_EQ(board == 1, log.find("\"service\":\"framebuffer\"") != std::string::npos);
    }
}
