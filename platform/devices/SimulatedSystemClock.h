#ifndef SIMULATEDSYSTEMCLOCK_H
#define SIMULATEDSYSTEMCLOCK_H

#include "SystemClock.h"

// The simulated board's clock: the host's time plus the offset in the state
// file clock_offset (seconds; missing means 0). Setting the time writes the
// offset and logs the call.
class SimulatedSystemClock : public SystemClock {
public:
    int64_t nowMsecsSinceEpoch() override;
    bool setLocalTime(int year, int month, int day, int hour, int minute, int second) override;
};

#endif // SIMULATEDSYSTEMCLOCK_H
