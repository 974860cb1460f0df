#include "AudioSink.h"

#include <atomic>

#include "FileAudioSink.h"

namespace {
std::atomic<AudioSink *> audioSinkInstalled{nullptr};
} // namespace

AudioSink::~AudioSink() = default;

AudioSink &AudioSink::instance() {
    static FileAudioSink simulated(FileAudioSink::Paced);
    AudioSink *installed = audioSinkInstalled.load();
    return installed ? *installed : simulated;
}

void AudioSink::setInstance(AudioSink *sink) {
    audioSinkInstalled.store(sink);
}
