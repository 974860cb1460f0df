#include "DeviceRealTimeClock.h"

#include <fcntl.h>
#include <linux/rtc.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "DeviceRoot.h"

namespace {

int deviceRealTimeClockOpen() {
    return ::open(DeviceRoot::deviceNode("rtc0").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
}

} // namespace

bool DeviceRealTimeClock::readTime(RtcTime &time) {
    const int fd = deviceRealTimeClockOpen();
    if (fd < 0) {
        return false;
    }
    struct rtc_time now {};
    const bool read = ::ioctl(fd, RTC_RD_TIME, &now) >= 0;
    ::close(fd);
    if (read) {
        time = rtcTimeFromRecord(now);
    }
    return read;
}

bool DeviceRealTimeClock::setAlarm(const RtcTime &time) {
    const int fd = deviceRealTimeClockOpen();
    if (fd < 0) {
        return false;
    }
    struct rtc_time alarm {};
    alarm.tm_sec = time.second;
    alarm.tm_min = time.minute;
    alarm.tm_hour = time.hour;
    alarm.tm_mday = time.day;
    alarm.tm_mon = time.month;
    alarm.tm_year = time.year;
    const bool set = ::ioctl(fd, RTC_ALM_SET, &alarm) >= 0 && ::ioctl(fd, RTC_AIE_ON, 0) >= 0;
    ::close(fd);
    return set;
}

bool DeviceRealTimeClock::disableAlarm() {
    const int fd = deviceRealTimeClockOpen();
    if (fd < 0) {
        return false;
    }
    const bool off = ::ioctl(fd, RTC_AIE_OFF, 0) >= 0;
    ::close(fd);
    return off;
}
