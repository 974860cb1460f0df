/*
 * Measures short spans by the local wall clock, in whole seconds.
 */
#include "KXTimeOfDay.h"

#include <QTime>

int kxSecondsOfDay() {
    const QTime now = QTime::currentTime();
    return now.hour() * 3600 + now.minute() * 60 + now.second();
}

int kxSecondsSince(int start) {
    // From 86390 to 5: (5 - 86390 + 86400) % 86400 = 15.
    return (kxSecondsOfDay() - start + 86400) % 86400;
}
