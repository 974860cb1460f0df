#include "FileAudioSink.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include "DeviceControl.h"
#include "DeviceRoot.h"
#include "SimulatedBoard.h"

namespace {

// The state file "audio": 0 (or missing) writes go through, 1 they fail,
// 2 they wait.
enum FileAudioSinkWriteState {
    FileAudioSinkWritesWork = 0,
    FileAudioSinkWritesFail = 1,
    FileAudioSinkWritesStall = 2
};

class FileAudioSinkOutput : public AudioOutput {
public:
    FileAudioSinkOutput(std::FILE *file, bool paced) : file_(file), paced_(paced) {}
    ~FileAudioSinkOutput() override {
        std::fclose(file_);
        SimulatedBoard::log("audio", "close", "", 0);
    }

    int control(Request request, int &value) override {
        static const char *const names[] = {"fragment", "stereo", "format", "sync", "speed"};
        int result = 0;
        if (request == Speed) {
            if (value < 1) {
                result = -1;
            } else {
                rate_ = value;
                std::ofstream(FileAudioSink::rateFile(), std::ios::trunc) << value << '\n';
            }
        } else if (request == SetFormat && value != FormatS16LE) {
            result = -1;
        }
        SimulatedBoard::log("audio", names[request], std::to_string(value), result);
        return result;
    }

    std::size_t write(const void *data, std::size_t size) override {
        int state = SimulatedBoard::readState("audio", FileAudioSinkWritesWork);
        if (state == FileAudioSinkWritesStall) {
            SimulatedBoard::log("audio", "stall", std::to_string(size), 0);
            while ((state = SimulatedBoard::readState("audio", FileAudioSinkWritesWork)) ==
                   FileAudioSinkWritesStall) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        }
        if (state == FileAudioSinkWritesFail) {
            SimulatedBoard::log("audio", "write", std::to_string(size), 0);
            return 0;
        }
        const std::size_t done = std::fwrite(data, 1, size, file_);
        std::fflush(file_);
        written_ += static_cast<long long>(done);
        if (paced_) {
            pace();
        }
        return done;
    }

private:
    // Returns once all but the driver's buffer of what was written has
    // played at the rate set (16-bit stereo).
    void pace() {
        const long long ahead = written_ - FileAudioSink::DriverBufferBytes;
        if (ahead <= 0) {
            return;
        }
        const auto due = start_ + std::chrono::microseconds(ahead * 1000000LL / (rate_ * 4LL));
        std::this_thread::sleep_until(due);
    }

    std::FILE *file_;
    bool paced_;
    int rate_ = 44100;
    long long written_ = 0;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

} // namespace

std::string FileAudioSink::pcmFile() {
    return DeviceRoot::map("/dev/dsp/pcm");
}

std::string FileAudioSink::rateFile() {
    return DeviceRoot::map("/dev/dsp/rate");
}

std::unique_ptr<AudioOutput> FileAudioSink::open() {
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(pcmFile()).parent_path(), error);
    std::FILE *file = std::fopen(pcmFile().c_str(), "ab");
    SimulatedBoard::log("audio", "open", "", file ? 0 : -1);
    if (!file) {
        return nullptr;
    }
    return std::make_unique<FileAudioSinkOutput>(file, pacing_ == Paced);
}

bool FileAudioSink::setCodecPower(bool on, bool board2416) {
    if (!board2416) {
        DeviceControl::instance().send(DeviceControl::SoundCodecFirst, on ? 1 : 0);
    } else {
        SimulatedBoard::log("framebuffer", "codec", on ? "1" : "0", 0);
    }
    return SimulatedBoard::writeState("codec", on ? "1" : "0");
}
