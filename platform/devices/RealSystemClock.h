#ifndef REALSYSTEMCLOCK_H
#define REALSYSTEMCLOCK_H

#include "SystemClock.h"

// The board's own clock: the system time, set with settimeofday(2) and
// copied to the hardware clock by "hwclock --systohc" (an argument vector,
// no shell).
class RealSystemClock : public SystemClock {
public:
    int64_t nowMsecsSinceEpoch() override;
    bool setLocalTime(int year, int month, int day, int hour, int minute, int second) override;
};

#endif // REALSYSTEMCLOCK_H
