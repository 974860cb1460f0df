#include "DeviceCommands.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "FileSystemFlush.h"
#include "SimulatedNetworkCommands.h"

DeviceCommands::~DeviceCommands() = default;

namespace {

// Longer than any flush the simulated board takes (a minute at most).
constexpr int DeviceCommandsFlushWaitMs = 120000;

DeviceCommands *&deviceCommandsCell() {
    static DeviceCommands *commands = nullptr;
    return commands;
}

bool deviceCommandsWriteAll(int fd, const char *data, size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

} // namespace

DeviceCommands &DeviceCommands::instance() {
    static SimulatedNetworkCommands simulated;
    DeviceCommands *set = deviceCommandsCell();
    return set != nullptr ? *set : simulated;
}

void DeviceCommands::setInstance(DeviceCommands *commands) {
    // A flush asked for runs on the commands in use when it was asked: they
    // stay until it has ended.
    FileSystemFlush::waitIdle(DeviceCommandsFlushWaitMs);
    deviceCommandsCell() = commands;
}

bool DeviceCommands::copyAtomically(const std::string &source, const std::string &target) {
    const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        return false;
    }
    struct stat info {};
    const mode_t mode = ::fstat(in, &info) == 0 ? (info.st_mode & 0777) : 0644;
    const std::string temporary = target + ".part";
    const int out = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (out < 0) {
        ::close(in);
        return false;
    }
    bool ok = true;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(in, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            ok = got == 0;
            break;
        }
        if (!deviceCommandsWriteAll(out, buffer, static_cast<size_t>(got))) {
            ok = false;
            break;
        }
    }
    ::close(in);
    ok = ::fsync(out) == 0 && ok;
    ok = ::close(out) == 0 && ok;
    if (ok && std::rename(temporary.c_str(), target.c_str()) == 0) {
        return true;
    }
    std::remove(temporary.c_str());
    return false;
}
