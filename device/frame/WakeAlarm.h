#ifndef WAKEALARM_H
#define WAKEALARM_H

#include "RealTimeClock.h"

// The wake-up alarm of an idle device and what a wake-up was: the automatic
// power-off time when it is set, else the next automatic-download time when
// the download is on, else 10 hours 10 minutes ahead.
class WakeAlarm {
public:
    // What woke the device (the timer's AutopoweroffType).
    enum WakeKind {
        WokeOther = 0,       // a key, or nothing to do
        WokeForPowerOff = 1, // the automatic power-off time has come
        WokeForDownload = 2, // the automatic-download time has come
        WokeFromPlainSleep = 3,
    };

    struct Settings {
        int autoPowerOffMinutes = 0; // 0: off
        bool autoDownload = false;
        int downloadHour = 8;
        int downloadMinute = 30;
    };

    // The alarm for a clock reading, with seconds 0. Minutes past 59 carry
    // whole hours, hours past 23 whole days, and days past the month's end
    // (February has 29 days when the year is divisible by 4) run into the
    // next months and years.
    static RtcTime alarmFor(const RtcTime &now, const Settings &settings);
    // Puts minutes, hours and days back into their ranges, carrying upwards.
    static RtcTime normalised(RtcTime time);
    static int daysInMonth(int month, int year);

    // What the clock time after a wake-up says; previous is the kind before
    // the sleep (kept when a download alarm did not ring).
    static int classify(const RtcTime &alarm, const RtcTime &woke, const Settings &settings,
                        int previous);
};

#endif // WAKEALARM_H
