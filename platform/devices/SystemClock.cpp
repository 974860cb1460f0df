/*
 * Converts local calendar fields to epoch seconds and keeps the one clock object the program
 * shares. The installed pointer and the change counter live at file level; installing a clock
 * raises the counter too, so a caller can tell that a kept time is stale by comparing counter
 * values.
 */
#include "SystemClock.h"

#include <ctime>

#include "SimulatedSystemClock.h"

namespace {
SystemClock *systemClockInstalled = nullptr;
unsigned systemClockChanges = 0;
} // namespace

SystemClock::~SystemClock() = default;

bool SystemClock::localToEpoch(int year, int month, int day, int hour, int minute, int second,
                               int64_t &seconds) {
    if (year < 1970 || month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 || hour > 23 ||
        minute < 0 || minute > 59 || second < 0 || second > 59) {
        return false;
    }
    std::tm fields{};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    // A negative value leaves it to mktime to work out whether daylight saving applies on that
    // date.
    fields.tm_isdst = -1;
    const std::time_t t = std::mktime(&fields);
    // mktime moves a day past the month's end into the next month.
    if (t == std::time_t(-1) || fields.tm_mday != day || fields.tm_mon != month - 1) {
        // 30 February 2023 comes back from mktime as 2 March, so it is refused here and seconds
        // stays unwritten.
        return false;
    }
    seconds = int64_t(t);
    return true;
}

SystemClock &SystemClock::instance() {
    // Built on the first call, even when another clock is already installed.
    static SimulatedSystemClock simulated;
    return systemClockInstalled ? *systemClockInstalled : simulated;
}

void SystemClock::setInstance(SystemClock *clock) {
    systemClockInstalled = clock;
    changed();
}

unsigned SystemClock::changes() {
    return systemClockChanges;
}

void SystemClock::changed() {
    ++systemClockChanges;
}
