/*
 * Reads the board's time from a state file or from the desktop clock, and keeps the alarm as text
 * in another state file. format and parse share one text form, so what one writes the other reads
 * back. Each read or alarm change is logged with 0 or -1.
 */
#include "SimulatedRealTimeClock.h"

#include <cstdio>
#include <ctime>
#include <fstream>

#include "SimulatedBoard.h"

std::string SimulatedRealTimeClock::format(const RtcTime &time) {
    char text[64];
    // Years are held from 1900 and months from 0: year 124, month 2, day 5 is written as
    // 2024-03-05.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", time.year + 1900,
                  time.month + 1, time.day, time.hour, time.minute, time.second);
    return text;
}

bool SimulatedRealTimeClock::parse(const std::string &text, RtcTime &time) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    char end = 0;
    // The last conversion catches trailing text: anything after the seconds makes the count 7, and
    // a short text makes it less than 6. time is untouched on failure.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &year, &month, &day, &hour, &minute,
                    &second, &end) != 6 ||
        year < 1900 || month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 ||
        second > 59 || hour < 0 || minute < 0 || second < 0) {
        return false;
    }
    time.year = year - 1900;
    time.month = month - 1;
    time.day = day;
    time.hour = hour;
    time.minute = minute;
    time.second = second;
    return true;
}

long long SimulatedRealTimeClock::secondsOf(const RtcTime &time) {
    std::tm parts{};
    parts.tm_year = time.year;
    parts.tm_mon = time.month;
    parts.tm_mday = time.day;
    parts.tm_hour = time.hour;
    parts.tm_min = time.minute;
    parts.tm_sec = time.second;
    // timegm takes the fields as UTC, so the host's time zone has no effect.
    return static_cast<long long>(::timegm(&parts));
}

long long SimulatedRealTimeClock::desktopNow() {
    return static_cast<long long>(std::time(nullptr)) + SimulatedBoard::readState("rtc_offset", 0);
}

bool SimulatedRealTimeClock::readTime(RtcTime &time) {
    std::ifstream in(SimulatedBoard::stateFile("rtc"));
    std::string line;
    bool read = false;
    // A malformed first line fails the read; only a missing or empty file falls back to the
    // desktop's time.
    if (std::getline(in, line)) {
        read = parse(line, time);
    } else {
        const std::time_t now = static_cast<std::time_t>(desktopNow());
        std::tm parts{};
        read = ::gmtime_r(&now, &parts) != nullptr;
        if (read) {
            time = rtcTimeFromRecord(parts);
        }
    }
    SimulatedBoard::log("rtc", "read", read ? "\"" + format(time) + "\"" : std::string(),
                        read ? 0 : -1);
    return read;
}

bool SimulatedRealTimeClock::setAlarm(const RtcTime &time) {
    const bool set = SimulatedBoard::writeState("rtc_alarm", format(time));
    SimulatedBoard::log("rtc", "alarm", "\"" + format(time) + "\"", set ? 0 : -1);
    return set;
}

bool SimulatedRealTimeClock::disableAlarm() {
    const bool off = SimulatedBoard::writeState("rtc_alarm", "");
    SimulatedBoard::log("rtc", "alarm-off", "", off ? 0 : -1);
    return off;
}
