#include "OssAudioSink.h"

#include <fcntl.h>
#include <linux/soundcard.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "DeviceControl.h"
#include "DeviceRoot.h"

namespace {

class OssAudioSinkOutput : public AudioOutput {
public:
    explicit OssAudioSinkOutput(int fd) : fd_(fd) {}
    ~OssAudioSinkOutput() override { ::close(fd_); }

    int control(Request request, int &value) override {
        unsigned long code = 0;
        switch (request) {
        case SetFragment:
            code = SNDCTL_DSP_SETFRAGMENT;
            break;
        case Stereo:
            code = SNDCTL_DSP_STEREO;
            break;
        case SetFormat:
            code = SNDCTL_DSP_SETFMT;
            break;
        case Sync:
            code = SNDCTL_DSP_SYNC;
            break;
        case Speed:
            code = SNDCTL_DSP_SPEED;
            break;
        }
        return ::ioctl(fd_, code, &value);
    }

    std::size_t write(const void *data, std::size_t size) override {
        const char *bytes = static_cast<const char *>(data);
        std::size_t done = 0;
        while (done < size) {
            const ssize_t got = ::write(fd_, bytes + done, size - done);
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got <= 0) {
                break;
            }
            done += static_cast<std::size_t>(got);
        }
        return done;
    }

private:
    int fd_;
};

} // namespace

std::unique_ptr<AudioOutput> OssAudioSink::open() {
    const int fd = ::open(DeviceRoot::deviceNode("dsp").c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        return nullptr;
    }
    return std::make_unique<OssAudioSinkOutput>(fd);
}

bool OssAudioSink::setCodecPower(bool on, bool board2416) {
    if (!board2416) {
        const bool sent =
            DeviceControl::instance().send(DeviceControl::SoundCodecFirst, on ? 1 : 0);
        std::printf("uda1345 is %s ! ", on ? "on" : "off");
        return sent;
    }
    const int fd = ::open(DeviceRoot::deviceNode("fb0").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool sent = ::ioctl(fd, FrameBufferCodecRequest, static_cast<long>(on ? 1 : 0)) >= 0;
    ::close(fd);
    return sent;
}
