/*
 * Plays an MP3 file while the caller of playFile waits. playFile sets up the output, opens the
 * file and starts two threads that share one MusicDecoderContext. The decode thread reads blocks,
 * decodes them frame by frame and fills one half of the PCM buffer while the writer sends the
 * other half to the device. The semaphores full and free pass the halves between them, and the
 * play state, read for each sample, pauses or stops the decoder. The decoder is joined before the
 * writer is told to stop, because its last steps wait for the writer.
 */
#include "MusicDecoder.h"

#include <fcntl.h>
#include <mad.h>
#include <pthread.h>
#include <semaphore.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "AudioSink.h"
#include "DeviceControl.h"
#include "DeviceRoot.h"
#include "MusicFrameHooks.h"
#include "PlayControl.h"

#include "KXRegularFile.h"

namespace {

// Writer starts still to be refused; playFile takes one off for each file whose decode thread has
// started.
std::atomic<int> musicDecoderWriterFailures{0};

// playFile turns DecodeFatal into Failed, while DecodeWriteFailed still counts as Ended.
enum MusicDecoderStatus { DecodeOk = 0, DecodeFatal = 1, DecodeWriteFailed = 2 };

// The state both threads share for one file. fill and fillHalf belong to the decoder and
// outputHalf to the writer; the semaphores order their use of pcm, so these need no lock. The
// pointers point into the object itself, so it must stay where it was built.
struct MusicDecoderContext {
    unsigned char pcm[2 * MusicDecoder::HalfBytes];
    unsigned char *fill = pcm;
    unsigned char *fillHalf = pcm;
    unsigned char *outputHalf = pcm;
    int fd = -1;
    long fileSize = 0;
    // File offset of the next read; pread takes it explicitly, so the descriptor's own offset is
    // not used.
    long position = 0;
    // Set once the last bytes and their guard are in the stream, so that the next refill reports
    // the end.
    bool consumed = false;
    bool onCard = false;
    std::atomic<int> status{DecodeOk};
    std::atomic<bool> writerStop{false};
    std::atomic<bool> abort{false}; // the writer could not start
    // Borrowed from playFile, which keeps it until both threads are joined. The writer uses it
    // first, the decoder only for the final partial half.
    AudioOutput *device = nullptr;
    sem_t full;
    sem_t free;
};

unsigned char *musicDecoderOtherHalf(MusicDecoderContext &c, unsigned char *half) {
    return half == c.pcm ? c.pcm + MusicDecoder::HalfBytes : c.pcm;
}

// Turns libmad's fixed point, 28 fraction bits, into a 16-bit sample by shifting right 13 bits:
// 0.5 is 0x08000000 and gives 16384. Full scale would give 32768, which does not fit in 16 bits,
// so values from 1.0 up are clipped first.
inline int musicDecoderScaleSample(mad_fixed_t x) {
    if (x >= MAD_F_ONE) {
        return 32767;
    }
    if (x <= -MAD_F_ONE) {
        return -32767;
    }
    return x >> (MAD_F_FRACBITS + 1 - 16);
}

// False while the card holding the file is out and the frame has not yet
// handled its removal.
bool musicDecoderCardPresent(const MusicDecoderContext &c) {
    if (!c.onCard) {
        return true;
    }
    if (DeviceControl::instance().state(DeviceControl::SdDetect, 1) != 0) {
        return true;
    }
    const MusicFrameHooks &hooks = musicFrameHooks();
    return hooks.cardRemovalHandled && hooks.cardRemovalHandled();
}

// Refills the input buffer from the file; false when the file is used up
// or cannot be read (status set).
bool musicDecoderRefill(MusicDecoderContext &c, mad_stream &stream, unsigned char *input) {
    if (c.consumed) {
        return false;
    }
    long kept = 0;
    // next_frame is null before the first decode. Later it marks the start of a frame cut off by
    // the end of the buffer; those bytes move to the front, with memmove because the ranges may
    // overlap, and the new bytes follow them.
    if (stream.next_frame) {
        kept = static_cast<long>(stream.bufend - stream.next_frame);
        std::memmove(input, stream.next_frame, static_cast<std::size_t>(kept));
    }
    const long room = MusicDecoder::InputBytes - kept;
    const long remaining = c.fileSize - c.position;
    // Reached with nothing left by an empty file, which thus ends at once without an error.
    if (remaining <= 0) {
        return false;
    }
    const long want = remaining > room ? room : remaining;
    long got = 0;
    while (got < want) {
        const ssize_t n = ::pread(c.fd, input + kept + got, static_cast<std::size_t>(want - got),
                                  c.position + got);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            std::fprintf(stderr, "music: read error %s\n", std::strerror(errno));
            c.status = DecodeFatal;
            return false;
        }
        if (n == 0) {
            break; // the file was cut while playing: what is there is the rest
        }
        got += n;
    }
    c.position += got;
    long handed = kept + got;
    // This is the file's last block, so zero bytes follow it: libmad needs MAD_BUFFER_GUARD bytes
    // beyond a frame to decode it. With 18580 bytes left and room for 40460, all are read and the
    // guard is added. The input buffer is allocated with that much extra space.
    if (remaining <= room || got < want) {
        std::memset(input + handed, 0, MAD_BUFFER_GUARD);
        handed += MAD_BUFFER_GUARD;
        c.consumed = true;
    }
    mad_stream_buffer(&stream, input, static_cast<unsigned long>(handed));
    // The decode loop refills while the error is MAD_ERROR_BUFLEN, so it is cleared once new bytes
    // are in.
    stream.error = MAD_ERROR_NONE;
    return true;
}

// Applies the volume before synthesis, one gain for each subband. The number of rows filled
// depends on the frame: 12 for Layer I, 18 for Layer III at the low sampling frequencies,
// otherwise 36.
void musicDecoderScaleSubbands(mad_frame &frame) {
    int rows = 36;
    if (frame.header.layer == MAD_LAYER_I) {
        rows = 12;
    } else if (frame.header.layer == MAD_LAYER_III && (frame.header.flags & MAD_FLAG_LSF_EXT)) {
        rows = 18;
    }
    const int channels = frame.header.mode == MAD_MODE_SINGLE_CHANNEL ? 1 : 2;
    int64_t gains[MusicSubbands];
    for (int b = 0; b < MusicSubbands; ++b) {
        // Copied once, so that all rows of a frame get the same gains even if they change
        // meanwhile.
        gains[b] = musicGains[b].load(std::memory_order_relaxed);
    }
    for (int ch = 0; ch < channels; ++ch) {
        for (int s = 0; s < rows; ++s) {
            mad_fixed_t *row = frame.sbsample[ch][s];
            for (int b = 0; b < MusicSubbands; ++b) {
                const int64_t product = static_cast<int64_t>(row[b]) * gains[b];
                // Gains have 28 fraction bits, so 1 << 28 leaves a sample as it is. Bit 27 rounds
                // to nearest: sample 3 with gain 1 << 27 is 1.5, where the shift gives 1 and the
                // added bit makes it 2.
                row[b] = static_cast<mad_fixed_t>((product >> 28) + ((product >> 27) & 1));
            }
        }
    }
}

// Posts the full half and takes the next; false when the writer failed or
// could not start.
bool musicDecoderHandOver(MusicDecoderContext &c) {
    // free starts at 1, so the first handover goes on at once into the second half. The next one
    // waits until the writer has finished the first half, which keeps the decoder from overwriting
    // sound not yet written.
    sem_post(&c.full);
    while (sem_wait(&c.free) != 0 && errno == EINTR) {
    }
    if (c.status == DecodeWriteFailed || c.abort) {
        return false;
    }
    c.fillHalf = musicDecoderOtherHalf(c, c.fillHalf);
    c.fill = c.fillHalf;
    return true;
}

// False when playback was stopped or the writer failed.
bool musicDecoderOutput(MusicDecoderContext &c, const mad_pcm &pcm) {
    const bool mono = pcm.channels == 1;
    for (unsigned i = 0; i < pcm.length; ++i) {
        int state;
        // A pause holds the decoder here in the middle of a frame, with the half filled so far
        // kept; abort also ends the wait.
        while ((state = PlayControl.playState.load()) == PlayPaused && !c.abort) {
            ::usleep(500);
        }
        if (state == PlayStopped || c.abort) {
            return false;
        }
        const int left = musicDecoderScaleSample(pcm.samples[0][i]);
        // A mono sample goes to both channels, since the device is set to stereo.
        const int right = mono ? left : musicDecoderScaleSample(pcm.samples[1][i]);
        // Low byte first, as FormatS16LE asks: -2 is stored as FE FF.
        c.fill[0] = static_cast<unsigned char>(left & 0xFF);
        c.fill[1] = static_cast<unsigned char>((left >> 8) & 0xFF);
        c.fill[2] = static_cast<unsigned char>(right & 0xFF);
        c.fill[3] = static_cast<unsigned char>((right >> 8) & 0xFF);
        c.fill += 4;
        // A half holds 20480 sample pairs of 4 bytes, so fill meets its end exactly. The handover
        // then points fill at the other half, and the loop goes on within the same frame.
        if (c.fill == c.fillHalf + MusicDecoder::HalfBytes && !musicDecoderHandOver(c)) {
            return false;
        }
    }
    return true;
}

// Runs until the file is used up, playback stops or an error occurs, then flushes what is left.
// Each way out of the loop leads through the same clean-up.
void *musicDecoderDecodeThread(void *argument) {
    MusicDecoderContext &c = *static_cast<MusicDecoderContext *>(argument);
    std::unique_ptr<unsigned char[]> input(
        new unsigned char[MusicDecoder::InputBytes + MAD_BUFFER_GUARD]);
    mad_stream stream;
    mad_frame frame;
    mad_synth synth;
    mad_stream_init(&stream);
    mad_frame_init(&frame);
    mad_synth_init(&synth);
    for (;;) {
        if (!musicDecoderCardPresent(c)) {
            std::fprintf(stderr, "SD plug out when playing the MP3 on it!!!!!\n");
            c.status = DecodeFatal;
            break;
        }
        // True on the first pass, when no buffer is set, and whenever libmad needs more bytes than
        // it has.
        if ((!stream.buffer || stream.error == MAD_ERROR_BUFLEN) &&
            !musicDecoderRefill(c, stream, input.get())) {
            break;
        }
        if (mad_frame_decode(&frame, &stream) != 0) {
            // A recoverable error costs only the damaged frame. MAD_ERROR_BUFLEN is not among
            // libmad's recoverable errors, so it is tested separately and leads back to the
            // refill.
            if (MAD_RECOVERABLE(stream.error) || stream.error == MAD_ERROR_BUFLEN) {
                continue;
            }
            c.status = DecodeFatal;
            break;
        }
        if (musicScaleOn.load(std::memory_order_relaxed) == 1) {
            musicDecoderScaleSubbands(frame);
        }
        mad_synth_frame(&synth, &frame);
        if (!musicDecoderOutput(c, synth.pcm)) {
            break;
        }
        const int state = PlayControl.playState.load();
        if (state != PlayPlaying && state != PlayPaused) {
            break;
        }
    }
    mad_synth_finish(&synth);
    mad_frame_finish(&frame);
    mad_stream_finish(&stream);
    if (c.status != DecodeWriteFailed && !c.abort) {
        // Every full half goes out before the partial one, and the writer is
        // idle before it is told to stop.
        while (sem_wait(&c.free) != 0 && errno == EINTR) {
        }
        // A half that was just handed over leaves fill at the start of the next, so size is 0 and
        // nothing is written. A stopped file also comes here and still has its partial half
        // played.
        const std::size_t size = static_cast<std::size_t>(c.fill - c.fillHalf);
        if (size > 0 && c.status != DecodeWriteFailed &&
            c.device->write(c.fillHalf, size) != size) {
            c.status = DecodeWriteFailed;
        }
    }
    return nullptr;
}

// Starts at the same half as the decoder and switches after each write, so both go through the
// halves in the same order and none needs to be named.
void *musicDecoderWriterThread(void *argument) {
    MusicDecoderContext &c = *static_cast<MusicDecoderContext *>(argument);
    for (;;) {
        while (sem_wait(&c.full) != 0 && errno == EINTR) {
        }
        // Checked after waking, because the post that ends the thread carries no half.
        if (c.writerStop) {
            return nullptr;
        }
        if (c.device->write(c.outputHalf, MusicDecoder::HalfBytes) !=
            static_cast<std::size_t>(MusicDecoder::HalfBytes)) {
            c.status = DecodeWriteFailed;
            // The decoder waits for this half: it must see the failure.
            sem_post(&c.free);
            return nullptr;
        }
        c.outputHalf = musicDecoderOtherHalf(c, c.outputHalf);
        sem_post(&c.free);
    }
}

// Each refused setting but Sync, whose result is not looked at, ends the set-up. value is set anew
// before each call.
bool musicDecoderSetUp(AudioOutput &device, int rate) {
    const std::string nodePath = DeviceRoot::deviceNodePath("dsp");
    const char *node = nodePath.c_str();
    int value = 0x0010000D;
    if (device.control(AudioOutput::SetFragment, value) < 0) {
        std::fprintf(stderr, "ERROR: %s device Unable to set freg to %d\n", node, value);
        return false;
    }
    value = 1;
    if (device.control(AudioOutput::Stereo, value) == -1) {
        std::perror("ioctl channel number");
        return false;
    }
    value = AudioOutput::FormatS16LE;
    if (device.control(AudioOutput::SetFormat, value) == -1) {
        std::perror("ioctl sample format");
        return false;
    }
    value = 0;
    device.control(AudioOutput::Sync, value);
    value = rate;
    if (device.control(AudioOutput::Speed, value) < 0) {
        std::fprintf(stderr, "ERROR: %s device Unable to set frequency to %d\n", node, value);
        return false;
    }
    return true;
}

} // namespace

void MusicDecoder::failWriterStarts(int n) {
    musicDecoderWriterFailures = n;
}

MusicDecoder::Outcome MusicDecoder::playFile(const std::string &devicePath, int sampleRate) {
    // A caller without a known rate may pass 0 or less and gets 44100.
    const int rate = sampleRate < 1 ? 44100 : sampleRate;
    std::unique_ptr<AudioOutput> device = AudioSink::instance().open();
    if (!device) {
        std::fprintf(stderr, "ERROR: Can't open output device '%s'\n",
                     DeviceRoot::deviceNodePath("dsp").c_str());
        return Failed;
    }
    // Done before the file is opened, so a refusal here leaves no descriptor to close.
    if (!musicDecoderSetUp(*device, rate)) {
        return Failed;
    }
    const int fd = KXRegularFile::openForReading(DeviceRoot::map(devicePath));
    if (fd < 0) {
        return Failed;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        ::close(fd);
        return Failed;
    }
    auto context = std::make_unique<MusicDecoderContext>();
    MusicDecoderContext &c = *context;
    c.fd = fd;
    c.fileSize = static_cast<long>(status.st_size);
    c.device = device.get();
    const std::string card = DeviceRoot::sdCardMountPoint();
    c.onCard = devicePath.compare(0, card.size(), card) == 0;
    // The decoder already holds the first half, so one is free and none is full.
    sem_init(&c.free, 0, 1);
    sem_init(&c.full, 0, 0);

    Outcome outcome = Ended;
    pthread_t decoder;
    pthread_t writer;
    if (pthread_create(&decoder, nullptr, musicDecoderDecodeThread, &c) != 0) {
        std::fprintf(stderr, "Error creating thread Error ");
        PlayControl.playState = PlayStopped;
    } else {
        bool writerStarted = false;
        if (musicDecoderWriterFailures > 0) {
            --musicDecoderWriterFailures;
        } else {
            writerStarted = pthread_create(&writer, nullptr, musicDecoderWriterThread, &c) == 0;
        }
        if (!writerStarted) {
            // The decoder is running: stop it before the file's resources go.
            std::fprintf(stderr, "Error creating thread Error ");
            PlayControl.playState = PlayStopped;
            // Set before the posts, so that a decoder woken from waiting for a half sees it and
            // gives up; no writer will ever free one.
            c.abort = true;
            sem_post(&c.free);
            sem_post(&c.free);
        }
        pthread_join(decoder, nullptr);
        if (writerStarted) {
            // The decoder is finished, so no half is pending. The flag must be set before the
            // post, or the writer would wake and write a half again. A writer that ended on a
            // failed write is simply joined.
            c.writerStop = true;
            sem_post(&c.full);
            pthread_join(writer, nullptr);
        }
        if (c.status == DecodeOk) {
            std::fprintf(stderr, "dsp file close!\n");
        } else {
            std::fprintf(stderr, "an error occurred during decoding\n");
            if (c.status == DecodeFatal) {
                std::fprintf(stderr, "an fatal error occurred , will exit thread\n");
                outcome = Failed;
            }
        }
    }
    // Both threads are joined by now, so nothing can still wait on the semaphores.
    sem_destroy(&c.full);
    sem_destroy(&c.free);
    ::close(fd);
    return outcome;
}
