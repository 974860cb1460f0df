#include "RealBattery.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "DeviceRoot.h"

int RealBattery::readVoltage(bool board2416) {
    if (board2416) {
        const int fd =
            ::open(DeviceRoot::deviceNode("s3c2416_battery").c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            return -1;
        }
        int voltage = -1;
        if (::ioctl(fd, 0x80044000UL, &voltage) < 0) {
            voltage = -1;
        }
        ::close(fd);
        return voltage;
    }
    const int fd = ::open(DeviceRoot::deviceNode("adc").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return -1;
    }
    const int voltage = ::ioctl(fd, 0UL, 0L);
    ::close(fd);
    return voltage;
}
