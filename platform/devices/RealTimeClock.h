#ifndef REALTIMECLOCK_H
#define REALTIMECLOCK_H

// A time of the board's clock in the clock driver's fields: month 0 to 11,
// year counted from 1900.
struct RtcTime {
    int second = 0;
    int minute = 0;
    int hour = 0;
    int day = 1;   // day of month, 1 on
    int month = 0; // 0 to 11
    int year = 0;  // years since 1900

    bool operator==(const RtcTime &other) const {
        return second == other.second && minute == other.minute && hour == other.hour &&
               day == other.day && month == other.month && year == other.year;
    }
};

// The fields of a C time record (std::tm, the driver's rtc_time) as RtcTime.
template <typename TimeRecord> RtcTime rtcTimeFromRecord(const TimeRecord &record) {
    RtcTime time;
    time.second = record.tm_sec;
    time.minute = record.tm_min;
    time.hour = record.tm_hour;
    time.day = record.tm_mday;
    time.month = record.tm_mon;
    time.year = record.tm_year;
    return time;
}

// The board's real-time clock /dev/rtc0: its time and its one wake-up alarm.
class RealTimeClock {
public:
    virtual ~RealTimeClock();
    // The clock's time; false when it cannot be read.
    virtual bool readTime(RtcTime &time) = 0;
    // Sets the alarm and switches it on; false on failure.
    virtual bool setAlarm(const RtcTime &time) = 0;
    // Switches the alarm off.
    virtual bool disableAlarm() = 0;

    // The implementation in use: the simulated board until another is set.
    static RealTimeClock &instance();
    // Installs an implementation (not owned); null brings back the default.
    static void setInstance(RealTimeClock *clock);
};

#endif // REALTIMECLOCK_H
