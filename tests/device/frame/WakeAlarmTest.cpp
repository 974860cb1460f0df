#include <gtest/gtest.h>

#include "SimulatedRealTimeClock.h"
#include "WakeAlarm.h"

namespace {

RtcTime wakeAlarmTestTime(const char *text) {
    RtcTime time;
    EXPECT_TRUE(SimulatedRealTimeClock::parse(text, time)) << text;
    return time;
}

} // namespace

TEST(WakeAlarm, AlarmTimesCarryIntoHoursDaysMonthsAndYears) {
    struct Case {
        const char *now;
        int powerOffMinutes;
        bool download;
        const char *alarm;
    };
    const Case cases[] = {
        // Automatic power-off across a day into February's leap day or March.
        {"2024-02-28 23:45:17", 30, false, "2024-02-29 00:15:00"},
        {"2023-02-28 23:45:17", 30, false, "2023-03-01 00:15:00"},
        {"2000-02-28 23:45:00", 30, false, "2000-02-29 00:15:00"},
        // An hour or more carries every whole hour, not just one.
        {"2024-05-10 09:20:00", 120, false, "2024-05-10 11:20:00"},
        {"2024-05-10 09:20:00", 60, false, "2024-05-10 10:20:00"},
        {"2024-05-10 22:50:00", 3000, false, "2024-05-13 00:50:00"},
        // Ten hours ten minutes ahead, carried even when the minutes do not.
        {"2024-05-10 15:20:00", 0, false, "2024-05-11 01:30:00"},
        {"2024-12-31 23:55:00", 0, false, "2025-01-01 10:05:00"},
        {"2024-04-30 14:00:00", 0, false, "2024-05-01 00:10:00"},
        // The download time of day, power-off taking precedence.
        {"2024-05-10 22:00:00", 0, true, "2024-05-10 06:30:00"},
        {"2024-05-10 22:00:00", 15, true, "2024-05-10 22:15:00"},
    };
    WakeAlarm::Settings settings;
    settings.downloadHour = 6;
    settings.downloadMinute = 30;
    for (const Case &c : cases) {
        settings.autoPowerOffMinutes = c.powerOffMinutes;
        settings.autoDownload = c.download;
        EXPECT_EQ(c.alarm, SimulatedRealTimeClock::format(
                               WakeAlarm::alarmFor(wakeAlarmTestTime(c.now), settings)))
            << c.now << " + " << c.powerOffMinutes;
    }
}

TEST(WakeAlarm, WakeUpsAreClassifiedBySetting) {
    const RtcTime alarm = wakeAlarmTestTime("2024-02-29 00:15:00");
    const RtcTime atAlarm = wakeAlarmTestTime("2024-02-29 00:15:42");
    const RtcTime nextYear = wakeAlarmTestTime("2025-02-29 00:15:00");
    const RtcTime early = wakeAlarmTestTime("2024-02-29 00:14:59");
    WakeAlarm::Settings powerOff;
    powerOff.autoPowerOffMinutes = 30;
    WakeAlarm::Settings download;
    download.autoDownload = true;
    const WakeAlarm::Settings plain;
    EXPECT_EQ(WakeAlarm::WokeForPowerOff, WakeAlarm::classify(alarm, atAlarm, powerOff, 3));
    EXPECT_EQ(WakeAlarm::WokeOther, WakeAlarm::classify(alarm, early, powerOff, 3));
    EXPECT_EQ(WakeAlarm::WokeOther, WakeAlarm::classify(alarm, nextYear, powerOff, 3));
    // The download alarm matches hour and minute only; a key leaves the kind.
    EXPECT_EQ(WakeAlarm::WokeForDownload, WakeAlarm::classify(alarm, nextYear, download, 0));
    EXPECT_EQ(3, WakeAlarm::classify(alarm, early, download, 3));
    EXPECT_EQ(WakeAlarm::WokeFromPlainSleep, WakeAlarm::classify(alarm, early, plain, 0));
}
