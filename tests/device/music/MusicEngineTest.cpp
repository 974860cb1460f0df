#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "MusicTestRoot.h"

namespace {

class MusicEngineTest : public MusicTestRoot {
protected:
    // Plays one file through the unpaced file sink (the list's second entry
    // cannot be opened, which stops the playback after the first) and
    // answers the PCM written.
    std::string playOnce(const std::string &fixture) {
        std::filesystem::remove(FileAudioSink::pcmFile());
        setList({install(fixture), musicTestCard() + "/missing.mp3"});
        PlayControl.CurMp3Index = 0;
        EXPECT_TRUE(MusicPlayer::startPlayer());
        EXPECT_TRUE(waitForStop());
        EXPECT_TRUE(MusicPlayer::stopPlayer());
        return pcm();
    }
};

// Signal-to-noise ratio in dB of actual against expected.
double musicEngineTestSnr(const std::vector<int16_t> &expected,
                          const std::vector<int16_t> &actual) {
    double signal = 0;
    double noise = 0;
    for (std::size_t i = 0; i < expected.size() && i < actual.size(); ++i) {
        signal += double(expected[i]) * expected[i];
        noise += (double(actual[i]) - expected[i]) * (double(actual[i]) - expected[i]);
    }
    return noise == 0 ? 200.0 : 10.0 * std::log10(signal / noise);
}

} // namespace

// The sink receives what mpg123 decodes, scaled by the volume's gain, as
// 16-bit stereo at the file's rate: a mono file as two equal channels.
// Two decoders round differently: they agree to 60 dB (71 to 84 dB here).
TEST_F(MusicEngineTest, PcmIsThePeersScaledByTheGain) {
    if (!musicTestHasPeer("mpg123")) {
        GTEST_SKIP() << "mpg123 is not installed (scripts/setup installs it)";
    }
    struct Case {
        const char *file;
        bool mono;
        int maxVolume;
        int level; // -1: no volume set, no scaling
        int rate;
    };
    const Case cases[] = {
        {"cbr128-stereo.mp3", false, 9, 9, 44100},    {"cbr128-stereo.mp3", false, 9, 3, 44100},
        {"cbr128-stereo.mp3", false, 12, 13, 44100},  {"cbr128-stereo.mp3", false, 9, -1, 44100},
        {"cbr64-mono.mp3", true, 9, 5, 44100},        {"cbr32-mpeg2.mp3", false, 9, 9, 22050},
        {"cbr16-mpeg25-mono.mp3", true, 9, 9, 11025},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.file << " level " << c.level);
        musicScaleOn = 0;
        double gain = 1.0;
        if (c.level >= 0) {
            setVolumeGain(c.level, c.maxVolume);
            gain = musicVolumeGain(c.level, c.maxVolume) / 268435456.0;
        }
        const std::vector<int16_t> actual = musicTestSamples(playOnce(c.file));
        QStringList arguments{"-q", "-s", "--no-gapless"};
        if (c.mono) {
            arguments << "--stereo";
        }
        arguments << QString::fromStdString(musicTestFixture(c.file));
        std::vector<int16_t> expected =
            musicTestSamples(musicTestRunPeer("mpg123", arguments).toStdString());
        ASSERT_FALSE(expected.empty());
        for (int16_t &s : expected) {
            s = static_cast<int16_t>(std::lround(s * gain));
        }
        EXPECT_EQ(expected.size(), actual.size());
        EXPECT_GT(musicEngineTestSnr(expected, actual), 60.0);
        EXPECT_EQ(c.rate, std::stoi(musicTestReadFile(FileAudioSink::rateFile())));
        if (c.mono) {
            bool equal = true;
            for (std::size_t i = 0; i + 1 < actual.size(); i += 2) {
                equal = equal && actual[i] == actual[i + 1];
            }
            EXPECT_TRUE(equal);
        }
    }
}

TEST_F(MusicEngineTest, LevelZeroIsSilentAndFullScaleClips) {
    setVolumeGain(0, 9);
    const std::vector<int16_t> silent = musicTestSamples(playOnce("cbr128-stereo.mp3"));
    ASSERT_EQ(216576u / 2, silent.size());
    EXPECT_EQ(silent.size(), static_cast<std::size_t>(std::count(silent.begin(), silent.end(), 0)));

    // A square wave far beyond full scale: at the loudest level of the
    // 14-step table samples at or past full scale become +32767 and -32767
    // (a sample just above -1.0 still shifts down to -32768).
    setVolumeGain(13, 12);
    const std::vector<int16_t> loud = musicTestSamples(playOnce("loud.mp3"));
    ASSERT_FALSE(loud.empty());
    EXPECT_EQ(32767, *std::max_element(loud.begin(), loud.end()));
    const auto clippedHigh = std::count(loud.begin(), loud.end(), 32767);
    const auto clippedLow = std::count(loud.begin(), loud.end(), -32767);
    const auto edge = std::count(loud.begin(), loud.end(), -32768);
    EXPECT_GT(clippedHigh, 1000);
    EXPECT_GT(clippedLow, 1000);
    EXPECT_LT(edge, clippedLow / 100);
}

TEST_F(MusicEngineTest, VolumeGainTables) {
    struct Case {
        int maxVolume, level;
        double gain;
    };
    const Case cases[] = {{9, 0, 0.0},    {9, 3, 0.24},  {9, 9, 0.72},   {9, 10, 0.80},
                          {9, 40, 0.80},  {12, 2, 0.08}, {12, 12, 0.88}, {12, 13, 0.96},
                          {12, 99, 0.96}, {9, -3, 0.0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.maxVolume << "/" << c.level);
        EXPECT_EQ(static_cast<int32_t>(
                      static_cast<double>(static_cast<float>(c.gain)) * 268435456.0 + 0.5),
                  musicVolumeGain(c.level, c.maxVolume));
    }
    setVolumeGain(9, 9);
    EXPECT_EQ(1, musicScaleOn.load());
    for (const auto &g : musicGains) {
        EXPECT_EQ(musicVolumeGain(9, 9), g.load());
    }
}
