/*
 * Checks the audio sink that writes sound to files below the device root instead of playing it.
 * Each test gets its own root folder, so the PCM, rate and state files start out absent. Outputs
 * are opened from a sink, set up through control() and written to, and the files are then
 * compared; events applied to the simulated board make writes fail and work again. A paced sink is
 * measured against the clock.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "AudioSink.h"
#include "DeviceRoot.h"
#include "FileAudioSink.h"
#include "SimulatedBoard.h"

namespace {

// A missing file reads as an empty string, the same as an empty one.
std::string fileAudioSinkTestRead(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class FileAudioSinkTest : public testing::Test {
protected:
    void SetUp() override {
        saved_ = DeviceRoot::root();
        folder_ = testing::TempDir() + "file-audio-sink-" +
                  testing::UnitTest::GetInstance()->current_test_info()->name();
        // Clears what an interrupted earlier run may have left, since openings append to the PCM
        // file and old bytes would spoil the comparison.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        DeviceRoot::setRoot(folder_);
    }
    void TearDown() override {
        // The root is put back before the folder goes, so it does not name a removed folder.
        DeviceRoot::setRoot(saved_);
        std::filesystem::remove_all(folder_);
    }
    std::string saved_;
    std::string folder_;
};

} // namespace

// Openings append their PCM and keep the last rate; the control FIFO's
// "audio fail" refuses writes until "audio ok"; the format must be 16-bit.
TEST_F(FileAudioSinkTest, AppendsPcmAndFailsOnRequest) {
    FileAudioSink sink(FileAudioSink::Unpaced);
    struct Step {
        const char *event; // applied before the opening, or null
        int rate;
        const char *bytes;
        // A refused write reports 0 bytes rather than a negative error.
        std::size_t written;
        const char *pcmAfter;
    };
    const Step steps[] = {
        {nullptr, 44100, "abcd", 4, "abcd"},
        {"audio fail", 22050, "efgh", 0, "abcd"},
        {"audio ok", 8000, "ijkl", 4, "abcdijkl"},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.rate);
        if (s.event) {
            EXPECT_TRUE(SimulatedBoard::apply(s.event));
        }
        std::unique_ptr<AudioOutput> out = sink.open();
        ASSERT_NE(nullptr, out);
        int value = s.rate;
        EXPECT_EQ(0, out->control(AudioOutput::Speed, value));
        value = AudioOutput::FormatS16LE;
        EXPECT_EQ(0, out->control(AudioOutput::SetFormat, value));
        EXPECT_EQ(s.written, out->write(s.bytes, 4));
        // Closes the opening before its files are read, and before the next step opens the sink
        // again.
        out.reset();
        EXPECT_EQ(s.pcmAfter, fileAudioSinkTestRead(FileAudioSink::pcmFile()));
        // The rate is replaced, not appended, and is kept even when the write was refused: the
        // second step leaves 22050 here while the PCM is still "abcd".
        EXPECT_EQ(std::to_string(s.rate) + "\n", fileAudioSinkTestRead(FileAudioSink::rateFile()));
    }
    std::unique_ptr<AudioOutput> out = sink.open();
    int format = 8;
    EXPECT_EQ(-1, out->control(AudioOutput::SetFormat, format));
    // A rate of 0 has to be refused; no playing time can be worked out from it.
    int rate = 0;
    EXPECT_EQ(-1, out->control(AudioOutput::Speed, rate));
    EXPECT_FALSE(SimulatedBoard::apply("audio loud"));
}

// A paced sink takes the driver's buffer at once and then no faster than
// the PCM plays.
TEST_F(FileAudioSinkTest, PacedWritesTakeTheirPlayingTime) {
    FileAudioSink sink(FileAudioSink::Paced);
    // Started before the opening, so the first bound below covers the opening and the first write
    // together.
    const auto start = std::chrono::steady_clock::now();
    std::unique_ptr<AudioOutput> out = sink.open();
    int rate = 8000; // 32000 bytes a second
    out->control(AudioOutput::Speed, rate);
    const std::string buffer(FileAudioSink::DriverBufferBytes, '\0');
    out->write(buffer.data(), buffer.size());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
    const std::string more(3200, '\0'); // 0.1 s
    // The first write has filled the driver's buffer, so these bytes have to wait for room: 3200
    // bytes at 32000 a second take 100 ms.
    out->write(more.data(), more.size());
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
}

// The codec's state file follows the switch on both boards.
TEST_F(FileAudioSinkTest, CodecPower) {
    FileAudioSink sink(FileAudioSink::Unpaced);
    for (const bool board2416 : {true, false}) {
        EXPECT_TRUE(sink.setCodecPower(true, board2416));
        // The fallback of -1 differs from both switch positions, so a state file that was not
        // written fails the check.
        EXPECT_EQ(1, SimulatedBoard::readState("codec", -1));
        EXPECT_TRUE(sink.setCodecPower(false, board2416));
        EXPECT_EQ(0, SimulatedBoard::readState("codec", -1));
    }
    AudioSink::setInstance(&sink);
    EXPECT_EQ(&sink, &AudioSink::instance());
    // Takes the local sink out of the shared place before it is destroyed; otherwise instance()
    // would go on referring to it.
    AudioSink::setInstance(nullptr);
    EXPECT_NE(&sink, &AudioSink::instance());
}
