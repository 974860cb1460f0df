// An MP3 file from anywhere, played through: the decoding thread (libmad,
// the volume on the subband samples, 16-bit PCM) and the writer thread
// hand their halves over until the file ends, into a sink that keeps
// nothing.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "../support/FuzzTempFolder.h"
#include "AudioOutput.h"
#include "AudioSink.h"
#include "DeviceRoot.h"
#include "MusicDecoder.h"
#include "PlayControl.h"

namespace {

class MusicFuzzOutput : public AudioOutput {
public:
    int control(Request, int &) override { return 0; }
    std::size_t write(const void *, std::size_t size) override { return size; }
};

class MusicFuzzSink : public AudioSink {
public:
    std::unique_ptr<AudioOutput> open() override { return std::make_unique<MusicFuzzOutput>(); }
    bool setCodecPower(bool, bool) override { return true; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    static std::string file;
    if (file.empty()) {
        DeviceRoot::setRoot(fuzzTempFolder());
        static MusicFuzzSink sink;
        AudioSink::setInstance(&sink);
        file = DeviceRoot::map("/track.mp3");
    }
    std::FILE *out = std::fopen(file.c_str(), "wb");
    if (out == nullptr || std::fwrite(data, 1, size, out) != size || std::fclose(out) != 0) {
        abort();
    }
    PlayControl.playState = PlayPlaying;
    // The first byte picks the rate the sink is set to.
    MusicDecoder::playFile("/track.mp3", size > 0 ? 8000 + data[0] * 200 : 44100);
    return 0;
}
