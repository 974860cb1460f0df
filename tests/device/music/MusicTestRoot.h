#ifndef MUSICTESTROOT_H
#define MUSICTESTROOT_H

// Shared by the music tests: a device root of their own with the fixtures
// on the card, the unpaced file sink, the engine's globals at rest, and the
// peers run argv-style.

#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include <QFile>
#include <QTextStream>

#include "AudioSink.h"
#include "DeviceRoot.h"
#include "FileAudioSink.h"
#include "FileOpenInfoCategory.h"
#include "FileSystemFlush.h"
#include "MusicDecoder.h"
#include "MusicFrameHooks.h"
#include "MusicList.h"
#include "MusicPlayer.h"
#include "PlayControl.h"
#include "RecordPaths.h"
#include "SimulatedBoard.h"
#include "SystemStatusInfo.h"

// The music folders of the card and the flash, as the device names them.
inline std::string musicTestCard() {
    return DeviceRoot::sdCardMountPoint() + "/Music";
}
inline std::string musicTestFlash() {
    return DeviceRoot::flashMountPoint() + "/Music";
}

inline std::string musicTestFixture(const std::string &name) {
    return std::string(QUILLO_TEST_DATA) + "/music/" + name;
}

inline std::string musicTestReadFile(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The standard output of a peer; empty when it cannot run.
inline QByteArray musicTestRunPeer(const QString &program, const QStringList &arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000)) {
        return QByteArray();
    }
    return process.readAllStandardOutput();
}

inline bool musicTestHasPeer(const QString &program) {
    return !QStandardPaths::findExecutable(program).isEmpty();
}

// 16-bit little-endian samples of a PCM byte string.
inline std::vector<int16_t> musicTestSamples(const std::string &bytes) {
    std::vector<int16_t> samples(bytes.size() / 2);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = static_cast<int16_t>(static_cast<uint8_t>(bytes[2 * i]) |
                                          (static_cast<uint8_t>(bytes[2 * i + 1]) << 8));
    }
    return samples;
}

class MusicTestRoot : public testing::Test {
protected:
    void SetUp() override {
        savedRoot_ = DeviceRoot::root();
        // The process id keeps runs of two builds at the same time apart.
        folder_ = testing::TempDir() + "music-" + std::to_string(::getpid()) + "-" +
                  testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(folder_);
        DeviceRoot::setRoot(folder_);
        std::filesystem::create_directories(DeviceRoot::map(musicTestCard()));
        std::filesystem::create_directories(DeviceRoot::map(musicTestFlash()));
        std::filesystem::create_directories(DeviceRoot::dataEtc());
        SimulatedBoard::apply("sd in");
        AudioSink::setInstance(&sink_);
        savedSettings_ = systemStatusInfo;
        savedMusicCount_ = fileOpenInfoCategories[2].count;
        systemStatusInfo.Arm2416Flag = 1;
        systemStatusInfo.MAXVOLUME = 9;
        systemStatusInfo.VolumeControl = 9;
        systemStatusInfo.Playmode = 0;
        musicFrameHooks() = MusicFrameHooks();
        musicFrameHooks().setPlaying(0);
        MusicPlayer::setRandomSeed(0);
        MusicDecoder::failWriterStarts(0);
        resetEngine();
    }

    void TearDown() override {
        MusicPlayer::stopPlayer();
        musicListFree(&MusicList);
        AudioSink::setInstance(nullptr);
        systemStatusInfo = savedSettings_;
        fileOpenInfoCategories[2].count = savedMusicCount_;
        musicFrameHooks() = MusicFrameHooks();
        MusicPlayer::setRandomSeed(0);
        // The records a song changed ask for the storage's flush, which
        // logs to the board of this root.
        FileSystemFlush::waitIdle(60000);
        DeviceRoot::setRoot(savedRoot_);
        std::filesystem::remove_all(folder_);
    }

    static void resetEngine() {
        PlayControl.volumeLevel = 0;
        PlayControl.playMode = 0;
        PlayControl.playState = 0;
        PlayControl.CurMp3Index = 0;
        musicindex = -1;
        nowPlayingIndex = -1;
        lastPlayIndex = 0;
        musicScaleOn = 0;
        musicSdIoError = 0;
        musicListFree(&MusicList);
    }

    // Copies a fixture onto the card (or the flash) and answers its device path.
    std::string install(const std::string &fixture, const std::string &as = std::string(),
                        const std::string &in = std::string()) {
        const std::string folder = in.empty() ? musicTestCard() : in;
        const std::string path = folder + "/" + (as.empty() ? fixture : as);
        std::filesystem::copy_file(musicTestFixture(fixture), DeviceRoot::map(path),
                                   std::filesystem::copy_options::overwrite_existing);
        return path;
    }

    // A fixture repeated n times: a longer track of the same frames.
    std::string installRepeated(const std::string &fixture, int n, const std::string &as) {
        const std::string bytes = musicTestReadFile(musicTestFixture(fixture));
        const std::string path = musicTestCard() + "/" + as;
        std::ofstream out(DeviceRoot::map(path), std::ios::binary);
        for (int i = 0; i < n; ++i) {
            out << bytes;
        }
        return path;
    }

    static void setList(const std::vector<std::string> &paths) {
        musicListFree(&MusicList);
        for (const std::string &p : paths) {
            musicListAppend(&MusicList, p.c_str());
        }
    }

    // Waits until the player thread has set the play state to stopped.
    static bool waitForStop(int milliseconds = 10000) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        while (PlayControl.playState.load() != 0) {
            if (std::chrono::steady_clock::now() > end) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // Sends a line through the simulated board's control FIFO.
    static void control(const std::string &line) {
        SimulatedBoard board;
        ASSERT_TRUE(board.openControl());
        std::ofstream fifo(SimulatedBoard::controlFifo());
        fifo << line << '\n';
        fifo.close();
        board.pollControl();
    }

    // A media index whose Music: section lists the device paths, with the
    // category table's count to match. The index holds a name's bytes as
    // the file system gives them (UTF-8 text for a name in UTF-8).
    static void writeMusicIndex(const std::vector<std::string> &tracks) {
        std::filesystem::create_directories(DeviceRoot::dataEtc());
        std::ofstream out(RecordPaths::fileOpenInfo().toStdString(), std::ios::binary);
        ASSERT_TRUE(out);
        out << "VQ Book Store:\nEndVQ Book Store:\n\nBooks:\nEndBooks:\n\nMusic:\n";
        for (const std::string &t : tracks) {
            const std::size_t slash = t.rfind('/');
            out << t.substr(0, slash) << '\n' << t.substr(slash + 1) << "\n0\n\n";
        }
        out << "EndMusic:\n\nPictures:\nEndPictures:\n\n";
        fileOpenInfoCategories[2].count = static_cast<int>(tracks.size());
    }

    static std::string pcm() { return musicTestReadFile(FileAudioSink::pcmFile()); }

    FileAudioSink sink_{FileAudioSink::Unpaced};
    SystemStatusInfo savedSettings_;
    int savedMusicCount_ = 0;
    std::string savedRoot_;
    std::string folder_;
};

#endif // MUSICTESTROOT_H
