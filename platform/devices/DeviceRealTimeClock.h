#ifndef DEVICEREALTIMECLOCK_H
#define DEVICEREALTIMECLOCK_H

#include "RealTimeClock.h"

// The device's /dev/rtc0 through the kernel's clock requests.
class DeviceRealTimeClock : public RealTimeClock {
public:
    bool readTime(RtcTime &time) override;
    bool setAlarm(const RtcTime &time) override;
    bool disableAlarm() override;
};

#endif // DEVICEREALTIMECLOCK_H
