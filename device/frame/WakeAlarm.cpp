/*
 * Computes the time at which the device should wake and afterwards works out why it woke. alarmFor
 * derives the alarm from the settings and has normalised carry overflowing fields; classify
 * compares that alarm with the wake time. Both test the settings in the same order, so they need
 * the same settings.
 */
#include "WakeAlarm.h"

int WakeAlarm::daysInMonth(int month, int year) {
    switch (month) {
    case 1:
        // Months count from 0, so 1 is February.
        return year % 4 == 0 ? 29 : 28;
    case 3:
    case 5:
    case 8:
    case 10:
        return 30;
    default:
        return 31;
    }
}

RtcTime WakeAlarm::normalised(RtcTime time) {
    // Carries run from minutes upwards, each feeding the next: 31 December 23:55 plus 10 h 10 min
    // becomes 34:05, then day 32 at 10:05, then 1 January.
    if (time.minute > 59) {
        time.hour += time.minute / 60;
        time.minute %= 60;
    }
    if (time.hour > 23) {
        time.day += time.hour / 24;
        time.hour %= 24;
    }
    if (time.month < 0 || time.month > 11) {
        time.month = 0;
    }
    while (time.day > daysInMonth(time.month, time.year)) {
        time.day -= daysInMonth(time.month, time.year);
        if (++time.month > 11) {
            time.month = 0;
            ++time.year;
        }
    }
    return time;
}

RtcTime WakeAlarm::alarmFor(const RtcTime &now, const Settings &settings) {
    RtcTime alarm = now;
    if (settings.autoPowerOffMinutes > 0) {
        alarm.minute += settings.autoPowerOffMinutes;
    } else if (settings.autoDownload) {
        alarm.hour = settings.downloadHour;
        alarm.minute = settings.downloadMinute;
    } else {
        alarm.hour += 10;
        alarm.minute += 10;
    }
    alarm.second = 0;
    return normalised(alarm);
}

int WakeAlarm::classify(const RtcTime &alarm, const RtcTime &woke, const Settings &settings,
                        int previous) {
    if (settings.autoPowerOffMinutes > 0) {
        return alarm.year == woke.year && alarm.month == woke.month && alarm.day == woke.day &&
                       alarm.hour == woke.hour && alarm.minute == woke.minute
                   ? WokeForPowerOff
                   : WokeOther;
    }
    if (settings.autoDownload) {
        // The date is ignored here, and a mismatch hands back the previous answer.
        return alarm.hour == woke.hour && alarm.minute == woke.minute ? WokeForDownload : previous;
    }
    return WokeFromPlainSleep;
}
