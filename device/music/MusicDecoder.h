#ifndef MUSICDECODER_H
#define MUSICDECODER_H

#include <string>

// Plays one MP3 file to the audio sink: a decoding thread (libmad, the
// volume applied to the subband samples, 16-bit stereo PCM) and a writer
// thread hand 81920-byte halves over through two counting semaphores.
class MusicDecoder {
public:
    // How a file ended.
    enum Outcome {
        Ended,  // played out, stopped, or the device refused a write
        Failed, // the device, the file or the decoding failed: playback stops
    };
    static constexpr int HalfBytes = 81920;
    static constexpr int InputBytes = 40960;

    // Plays the file at the host path; the card check applies when the
    // device path lies on the SD card. Runs until the file ends or the
    // play state leaves playing and paused.
    static Outcome playFile(const std::string &devicePath, int sampleRate);

    // Test seam: makes the next n writer threads fail to start.
    static void failWriterStarts(int n);
};

#endif // MUSICDECODER_H
