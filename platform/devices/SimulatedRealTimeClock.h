#ifndef SIMULATEDREALTIMECLOCK_H
#define SIMULATEDREALTIMECLOCK_H

#include <string>

#include "RealTimeClock.h"

// The simulated board's clock: the state file /dev/pvi_io/rtc
// ("YYYY-MM-DD HH:MM:SS") when present, else the desktop's UTC time; the
// alarm goes to /dev/pvi_io/rtc_alarm (empty while off).
class SimulatedRealTimeClock : public RealTimeClock {
public:
    bool readTime(RtcTime &time) override;
    bool setAlarm(const RtcTime &time) override;
    bool disableAlarm() override;

    // The state file's text of a time, and back (false on a malformed text).
    static std::string format(const RtcTime &time);
    static bool parse(const std::string &text, RtcTime &time);
};

#endif // SIMULATEDREALTIMECLOCK_H
