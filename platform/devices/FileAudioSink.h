#ifndef FILEAUDIOSINK_H
#define FILEAUDIOSINK_H

#include <string>

#include "AudioSink.h"

// The simulated board's audio out. Every opening appends its PCM to
// /dev/dsp/pcm below the device root and keeps the last rate set in
// /dev/dsp/rate; the codec's power is the state file /dev/pvi_io/codec
// ("1" on, "0" off). The control FIFO's "audio fail" makes every write
// fail, "audio stall" holds every write until "audio ok".
//
// A paced sink takes PCM no faster than it would play, behind the 128 KiB
// the device's driver holds (16 fragments of 8192 bytes), as a scripted
// run needs; an unpaced sink takes it at once, as tests need.
class FileAudioSink : public AudioSink {
public:
    enum Pacing { Unpaced, Paced };
    explicit FileAudioSink(Pacing pacing) : pacing_(pacing) {}

    std::unique_ptr<AudioOutput> open() override;
    bool setCodecPower(bool on, bool board2416) override;

    // Host paths of the PCM and rate files.
    static std::string pcmFile();
    static std::string rateFile();
    // Bytes the driver holds before a paced write waits.
    static constexpr long DriverBufferBytes = 16 * 8192;

private:
    Pacing pacing_;
};

#endif // FILEAUDIOSINK_H
