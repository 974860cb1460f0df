#ifndef AUDIOOUTPUT_H
#define AUDIOOUTPUT_H

#include <cstddef>

// One opening of the audio device, for one track: the OSS set-up requests
// and the PCM writes. Closed when destroyed.
class AudioOutput {
public:
    // The OSS requests the player sends, by their values on the device.
    enum Request {
        SetFragment, // SNDCTL_DSP_SETFRAGMENT: 0xMMMMSSSS, M fragments of 2^S bytes
        Stereo,      // SNDCTL_DSP_STEREO: 1 stereo, 0 mono
        SetFormat,   // SNDCTL_DSP_SETFMT: 16 is signed 16-bit little-endian
        Sync,        // SNDCTL_DSP_SYNC
        Speed,       // SNDCTL_DSP_SPEED: samples a second
    };
    static constexpr int FormatS16LE = 16;

    virtual ~AudioOutput();
    // Sends a request; value carries the argument in and the driver's answer
    // out. Answers the request's result: negative on failure.
    virtual int control(Request request, int &value) = 0;
    // Writes PCM bytes; answers how many were taken (fewer on failure).
    virtual std::size_t write(const void *data, std::size_t size) = 0;
};

#endif // AUDIOOUTPUT_H
