#ifndef PLAYCONTROL_H
#define PLAYCONTROL_H

#include <atomic>
#include <cstdint>

// The playback state shared by the GUI thread, the player thread and each
// file's decoding and writer threads. Atomic, so that a stop or a pause is
// always seen and a track change reaches the screens.
struct PlayControlRecord {
    std::atomic<int> volumeLevel{0}; // 0 to MAXVOLUME; 0 while muted
    std::atomic<int> playMode{0};    // 0 Loop, 1 Random, 2 Repeat Once
    std::atomic<int> playState{0};   // 0 stopped, 1 playing, 2 paused
    std::atomic<int> CurMp3Index{0}; // the track to play next or playing
};

enum PlayState { PlayStopped = 0, PlayPlaying = 1, PlayPaused = 2 };
enum PlayModeValue { PlayModeLoop = 0, PlayModeRandom = 1, PlayModeRepeatOnce = 2 };

extern PlayControlRecord PlayControl;

// The player screen's selected track (-1 before any).
extern std::atomic<int> musicindex;
// The track the player thread started; -1 once stopped.
extern std::atomic<int> nowPlayingIndex;
// The last track dealt with: a difference from nowPlayingIndex tells the
// screens that the track changed.
extern std::atomic<int> lastPlayIndex;

// One gain a subband (28 fractional bits); all hold the volume's gain.
constexpr int MusicSubbands = 32;
extern std::atomic<int32_t> musicGains[MusicSubbands];
// Subband scaling runs once a volume was set.
extern std::atomic<int> musicScaleOn;
// Set when playback stops on a failed file; the frame's card check reads it.
extern std::atomic<uint8_t> musicSdIoError;

// The gain of a volume level by the device's largest level (a 14-step
// table when it is 12, an 11-step one otherwise; a level past the table's
// end takes its last entry), in libmad's fixed point.
int32_t musicVolumeGain(int level, int maxVolume);
// Stores the level's gain in every subband and switches scaling on.
void setVolumeGain(int level, int maxVolume);

#endif // PLAYCONTROL_H
