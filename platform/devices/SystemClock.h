#ifndef SYSTEMCLOCK_H
#define SYSTEMCLOCK_H

#include <cstdint>

// The board's date and time as the program reads and sets them: every time
// read of the device screens goes through now(). Setting the time sets the
// system clock and copies it to the hardware clock. On the simulated board
// the clock is the host's plus an offset kept under the device root (the
// state file clock_offset, in seconds), so setting it never touches the
// host.
class SystemClock {
public:
    virtual ~SystemClock();

    // Milliseconds since the epoch.
    virtual int64_t nowMsecsSinceEpoch() = 0;
    // Sets the local date and time (month 1 to 12); false when the time is
    // not valid or the clock refused it.
    virtual bool setLocalTime(int year, int month, int day, int hour, int minute, int second) = 0;

    // The seconds since the epoch of a local date and time, or false.
    static bool localToEpoch(int year, int month, int day, int hour, int minute, int second,
                             int64_t &seconds);

    // The implementation in use: the simulated board until another is set.
    static SystemClock &instance();
    // Installs an implementation (not owned); null brings back the default.
    static void setInstance(SystemClock *clock);

    // Rises when another implementation is installed or the time is set:
    // a time kept from a read before it is out of date.
    static unsigned changes();

protected:
    static void changed();
};

#endif // SYSTEMCLOCK_H
