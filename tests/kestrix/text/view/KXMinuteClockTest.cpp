#include <gtest/gtest.h>

#include <QTime>

#include "KXMinuteClock.h"

// Read again and again, as on every page turn, the kept minute is the one
// the local time shows.
TEST(KXMinuteClockTest, ReadsTheMinuteOfTheLocalTime) {
    for (int i = 0; i < 1000; ++i) {
        const QTime before = QTime::currentTime();
        int hour = -1;
        int minute = -1;
        KXMinuteClock::read(hour, minute);
        const QTime after = QTime::currentTime();
        const int read = hour * 60 + minute;
        ASSERT_TRUE(read == before.hour() * 60 + before.minute() ||
                    read == after.hour() * 60 + after.minute())
            << hour << ":" << minute << " between " << before.toString().toStdString() << " and "
            << after.toString().toStdString();
    }
}
