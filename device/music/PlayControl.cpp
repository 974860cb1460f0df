#include "PlayControl.h"

PlayControlRecord PlayControl;
std::atomic<int> musicindex{-1};
std::atomic<int> nowPlayingIndex{-1};
std::atomic<int> lastPlayIndex{0};
std::atomic<int32_t> musicGains[MusicSubbands];
std::atomic<int> musicScaleOn{0};
std::atomic<uint8_t> musicSdIoError{0};

namespace {
const float playControlGains11[] = {0.00f, 0.08f, 0.16f, 0.24f, 0.32f, 0.40f,
                                    0.48f, 0.56f, 0.64f, 0.72f, 0.80f};
const float playControlGains14[] = {0.00f, 0.04f, 0.08f, 0.16f, 0.24f, 0.32f, 0.40f,
                                    0.48f, 0.56f, 0.64f, 0.72f, 0.80f, 0.88f, 0.96f};
} // namespace

int32_t musicVolumeGain(int level, int maxVolume) {
    const float *table = maxVolume == 12 ? playControlGains14 : playControlGains11;
    const int size = maxVolume == 12 ? 14 : 11;
    const int index = level < 0 ? 0 : (level >= size ? size - 1 : level);
    return static_cast<int32_t>(static_cast<double>(table[index]) * 268435456.0 + 0.5);
}

void setVolumeGain(int level, int maxVolume) {
    const int32_t gain = musicVolumeGain(level, maxVolume);
    for (std::atomic<int32_t> &g : musicGains) {
        g.store(gain);
    }
    musicScaleOn.store(1);
}
