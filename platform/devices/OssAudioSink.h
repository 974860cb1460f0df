#ifndef OSSAUDIOSINK_H
#define OSSAUDIOSINK_H

#include "AudioSink.h"

// The device's audio out: the OSS node /dev/dsp, the codec switched by the
// frame buffer's request 0x4549 (2416 board) or the control node's 106.
class OssAudioSink : public AudioSink {
public:
    static constexpr unsigned long FrameBufferCodecRequest = 0x4549;

    std::unique_ptr<AudioOutput> open() override;
    bool setCodecPower(bool on, bool board2416) override;
};

#endif // OSSAUDIOSINK_H
