/*
 * Owns one descriptor and carries controller requests over ioctl; opening again closes the earlier
 * descriptor first.
 */
#include "EinkFramebufferTransport.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

EinkFramebufferTransport::~EinkFramebufferTransport() {
    if (m_fd >= 0) {
        ::close(m_fd);
    }
}

bool EinkFramebufferTransport::open(const std::string &path) {
    if (m_fd >= 0) {
        ::close(m_fd);
    }
    m_fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    return m_fd >= 0;
}

// Repeats a call that a signal interrupted; another failure returns at once, with errno left for
// the caller.
int EinkFramebufferTransport::request(int fd, unsigned long request, void *argument) {
    int result;
    do {
        result = ::ioctl(fd, request, argument);
    } while (result < 0 && errno == EINTR);
    return result;
}
