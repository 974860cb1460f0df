/*
 * Runs the track loop on one thread that the GUI-side calls start, pause and join. Both sides talk
 * through PlayControl: playState tells the loop to go on or end, and CurMp3Index names the track,
 * which the loop moves on after each one. musicPlayerRunning means created and not yet joined, so
 * it stays true after the thread returns by itself. The loop reads MusicList without a lock, so
 * the list must not change until stopPlayer has joined the thread.
 */
#include "MusicPlayer.h"

#include <pthread.h>
#include <sched.h>

#include <cstdio>
#include <ctime>
#include <random>
#include <vector>

#include "AudioSink.h"
#include "BackgroundThreads.h"
#include "DeviceRoot.h"
#include "Mp3Info.h"
#include "MusicDecoder.h"
#include "MusicFrameHooks.h"
#include "MusicList.h"
#include "PlayControl.h"
#include "SystemStatusInfo.h"

namespace {

pthread_t musicPlayerThread;
bool musicPlayerRunning = false;
unsigned musicPlayerSeed = 0;

bool musicPlayerBoard2416() {
    return systemStatusInfo.Arm2416Flag != 0;
}

// Chooses the track after current by the play mode; any mode but Random
// and Repeat Once plays as Loop.
int musicPlayerNext(int current, uint32_t count, std::minstd_rand &random) {
    const int mode = PlayControl.playMode.load();
    if (mode == PlayModeRepeatOnce) {
        // Returns before lastPlayIndex is written, so that index keeps its earlier value in this
        // mode.
        return nowPlayingIndex.load();
    }
    lastPlayIndex = current;
    if (mode == PlayModeRandom) {
        // The draw may pick the same track again: 17 with 5 tracks gives 2. count must not be 0
        // here or below; the thread returns early for an empty list.
        return static_cast<int>(static_cast<uint32_t>(random()) % count);
    }
    // With 5 tracks, 3 leads to 4 and 4 wraps to 0.
    return static_cast<uint32_t>(current) >= count - 1 ? 0 : current + 1;
}

void *musicPlayerThreadMain(void *) {
    const bool board2416 = musicPlayerBoard2416();
    if (!board2416 && musicFrameHooks().soundCodecOn) {
        musicFrameHooks().soundCodecOn();
    }
    std::minstd_rand random(musicPlayerSeed ? musicPlayerSeed
                                            : static_cast<unsigned>(std::time(nullptr)));
    sched_param priority{};
    priority.sched_priority = sched_get_priority_max(SCHED_FIFO);
    if (priority.sched_priority != -1) {
        // Refused on a desktop: the default scheduling stays.
        pthread_setschedparam(pthread_self(), SCHED_FIFO, &priority);
    }
    const uint32_t count = MusicList.count;
    // The cast turns a negative index into a huge one, so a single comparison rejects both ends.
    if (count == 0 || static_cast<uint32_t>(PlayControl.CurMp3Index.load()) >= count ||
        PlayControl.playState.load() != PlayPlaying) {
        return nullptr;
    }
    // Tracks skipped since a track last played: once every one of them was
    // (for Repeat Once, its one track), nothing in the list can play.
    std::vector<char> skipped(count, 0);
    uint32_t skippedCount = 0;
    for (;;) {
        const int current = PlayControl.CurMp3Index.load();
        nowPlayingIndex = current;
        const char *path =
            static_cast<uint32_t>(current) < count ? MusicList.info[current] : nullptr;
        if (!path) {
            std::fprintf(stderr, "current mp3 file name is null!!!\n");
            PlayControl.playState = PlayStopped;
            break;
        }
        Mp3Info info{};
        // Zero ends playback, a negative result skips this track and a positive one plays it. The
        // mapped path is a temporary that lives until the call returns.
        const int result = getMp3Info(DeviceRoot::map(path).c_str(), info);
        if (result == 0) {
            std::fprintf(stderr, "get mp3 info error!!!\n");
            PlayControl.playState = PlayStopped;
            break;
        }
        if (result < 0) {
            std::fprintf(stderr, "get mp3 info error!!!\n");
            // Random mode can meet the same bad track twice, so each is counted once. With 3
            // tracks, skipping 0, 2 and 0 again leaves the count at 2 and the loop goes on to look
            // for track 1.
            if (!skipped[static_cast<uint32_t>(current)]) {
                skipped[static_cast<uint32_t>(current)] = 1;
                ++skippedCount;
            }
            // Repeat Once would choose this same track again and never leave the loop.
            if (skippedCount >= count || PlayControl.playMode.load() == PlayModeRepeatOnce) {
                std::fprintf(stderr, "music: no track of the list can be played\n");
                PlayControl.playState = PlayStopped;
                break;
            }
        } else {
            if (MusicDecoder::playFile(path, info.sampleRate) == MusicDecoder::Failed) {
                std::fprintf(stderr, "mp3 decode occur an error!!\n");
                musicSdIoError = 1;
                PlayControl.playState = PlayStopped;
                break;
            }
            std::fill(skipped.begin(), skipped.end(), 0);
            skippedCount = 0;
        }
        // If the state is no longer playing, the index stays on this track. The second test
        // catches a change made while the next track was chosen.
        if (PlayControl.playState.load() == PlayPlaying) {
            PlayControl.CurMp3Index = musicPlayerNext(current, count, random);
        }
        if (PlayControl.playState.load() != PlayPlaying) {
            break;
        }
    }
    return nullptr;
}

} // namespace

void MusicPlayer::setRandomSeed(unsigned seed) {
    musicPlayerSeed = seed;
}

bool MusicPlayer::threadExists() {
    return musicPlayerRunning;
}

bool MusicPlayer::startPlayer() {
    // The song stops before the program ends: the player's thread reads the
    // playlist and the audio out, which end with the program.
    static const bool finishedAtTheEnd = [] {
        // Registered on the first start only, so later starts do not add it again.
        BackgroundThreads::add([] {
            if (musicPlayerRunning) {
                MusicPlayer::stopPlayer();
            }
        });
        return true;
    }();
    (void)finishedAtTheEnd;
    if (musicPlayerRunning) {
        // One player thread at most: a thread that ended on its own (or
        // still runs) is collected first.
        stopPlayer();
    }
    AudioSink::instance().setCodecPower(true, musicPlayerBoard2416());
    // Set before the thread exists, because the thread returns at once unless it finds this state.
    // It also has to follow stopPlayer, which sets PlayStopped.
    PlayControl.playState = PlayPlaying;
    if (pthread_create(&musicPlayerThread, nullptr, musicPlayerThreadMain, nullptr) != 0) {
        std::fprintf(stderr, "Error creating thread Error  \n");
        PlayControl.playState = PlayStopped;
        return false;
    }
    musicPlayerRunning = true;
    return true;
}

bool MusicPlayer::stopPlayer() {
    // Must come before the join: the loop takes track after track while the state is playing, so
    // joining first could wait without end.
    PlayControl.playState = PlayStopped;
    if (musicPlayerRunning) {
        const int error = pthread_join(musicPlayerThread, nullptr);
        // Cleared even when the join failed, so the same thread is not joined twice.
        musicPlayerRunning = false;
        if (error != 0) {
            std::fprintf(stderr, "Error waiting for to join. Error %i.\n", error);
            return false;
        }
    }
    if (musicPlayerBoard2416()) {
        AudioSink::instance().setCodecPower(false, true);
    }
    return true;
}

// Changes only the codec power and the state; no thread is started or joined here.
bool MusicPlayer::togglePlayerPause() {
    const bool board2416 = musicPlayerBoard2416();
    const int state = PlayControl.playState.load();
    if (state == PlayPlaying) {
        AudioSink::instance().setCodecPower(false, board2416);
        PlayControl.playState = PlayPaused;
    } else if (state == PlayStopped || state == PlayPaused) {
        // Resuming powers the codec on again on both boards.
        AudioSink::instance().setCodecPower(true, board2416);
        PlayControl.playState = PlayPlaying;
    }
    return true;
}
