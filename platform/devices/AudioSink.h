#ifndef AUDIOSINK_H
#define AUDIOSINK_H

#include <memory>

#include "AudioOutput.h"

// The board's audio out: the OSS device /dev/dsp and the power of its codec.
// The program installs one implementation at start-up: the device's own, or
// the simulated board's file sink on a desktop and in tests.
class AudioSink {
public:
    virtual ~AudioSink();

    // Opens the device for writing; null when it cannot be opened.
    virtual std::unique_ptr<AudioOutput> open() = 0;
    // Switches the codec on or off: through the frame buffer's request on
    // the 2416 board, through the control node's request on the older one.
    virtual bool setCodecPower(bool on, bool board2416) = 0;

    // The implementation in use: a paced file sink until another is set.
    static AudioSink &instance();
    // Installs an implementation (not owned); null brings back the default.
    static void setInstance(AudioSink *sink);
};

#endif // AUDIOSINK_H
