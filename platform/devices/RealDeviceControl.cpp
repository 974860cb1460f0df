#include "RealDeviceControl.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "DeviceRoot.h"

RealDeviceControl::~RealDeviceControl() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

bool RealDeviceControl::send(int request, int value) {
    const int fd =
        ::open(DeviceRoot::deviceNode("pvi_io").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool sent =
        ::ioctl(fd, static_cast<unsigned long>(request), static_cast<long>(value)) >= 0;
    ::close(fd);
    return sent;
}

bool RealDeviceControl::query(int request, int &value) {
    if (fd_ < 0) {
        return false;
    }
    int out = value;
    if (::ioctl(fd_, static_cast<unsigned long>(request), &out) < 0) {
        return false;
    }
    value = out;
    return true;
}

bool RealDeviceControl::openPersistent() {
    if (fd_ < 0) {
        fd_ = ::open(DeviceRoot::deviceNode("pvi_io").c_str(), O_RDWR | O_CLOEXEC);
    }
    return fd_ >= 0;
}
