#include "ModemPort.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

ModemPort::~ModemPort() {
    close();
}

bool ModemPort::open(const std::string &path) {
    close();
    fd_ = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd_ < 0)
        return false;
    struct termios settings;
    if (::tcgetattr(fd_, &settings) == 0) {
        settings.c_lflag &= ~ECHO;
        ::cfsetispeed(&settings, B921600);
        ::cfsetospeed(&settings, B921600);
        ::tcsetattr(fd_, TCSANOW, &settings);
    }
    return true;
}

void ModemPort::close() {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

ModemPort::Wait ModemPort::waitReadable(int milliseconds) {
    struct pollfd entry = {fd_, POLLIN, 0};
    for (;;) {
        const int ready = ::poll(&entry, 1, milliseconds < 0 ? 0 : milliseconds);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready < 0)
            return Wait::Failed;
        // A hang-up with nothing left to read counts as readable: the read
        // then reports the end.
        return ready == 0 ? Wait::TimedOut : Wait::Readable;
    }
}

bool ModemPort::readByte(char &byte) {
    for (;;) {
        const ssize_t got = ::read(fd_, &byte, 1);
        if (got < 0 && errno == EINTR)
            continue;
        return got == 1;
    }
}

bool ModemPort::writeByte(char byte) {
    for (;;) {
        const ssize_t put = ::write(fd_, &byte, 1);
        if (put < 0 && errno == EINTR)
            continue;
        return put == 1;
    }
}
