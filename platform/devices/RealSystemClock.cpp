#include "RealSystemClock.h"

#include <sys/time.h>

#include <chrono>

#include "DeviceCommands.h"
#include "DeviceRoot.h"

int64_t RealSystemClock::nowMsecsSinceEpoch() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

bool RealSystemClock::setLocalTime(int year, int month, int day, int hour, int minute, int second) {
    int64_t target = 0;
    if (!localToEpoch(year, month, day, hour, minute, second, target)) {
        return false;
    }
    timeval value{};
    value.tv_sec = time_t(target);
    if (::settimeofday(&value, nullptr) != 0) {
        return false;
    }
    changed();
    DeviceCommands::instance().run(DeviceRoot::map("/sbin/hwclock"), {"--systohc"});
    return true;
}
