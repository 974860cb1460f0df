#ifndef SIMULATEDREALTIMECLOCK_H
#define SIMULATEDREALTIMECLOCK_H

#include <string>

#include "RealTimeClock.h"

// The simulated board's clock: the state file /dev/pvi_io/rtc
// ("YYYY-MM-DD HH:MM:SS") when present, else the desktop's UTC time moved on
// by the seconds of /dev/pvi_io/rtc_offset (what a sleep to the alarm
// skipped, see SimulatedDevicePower); the alarm goes to
// /dev/pvi_io/rtc_alarm (empty while off).
class SimulatedRealTimeClock : public RealTimeClock {
public:
    bool readTime(RtcTime &time) override;
    bool setAlarm(const RtcTime &time) override;
    bool disableAlarm() override;

    // The state file's text of a time, and back (false on a malformed text).
    static std::string format(const RtcTime &time);
    static bool parse(const std::string &text, RtcTime &time);
    // Seconds since 1970 of a clock time (UTC), and the desktop clock's
    // time as this clock reads it.
    static long long secondsOf(const RtcTime &time);
    static long long desktopNow();
};

#endif // SIMULATEDREALTIMECLOCK_H
