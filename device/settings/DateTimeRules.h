#ifndef DATETIMERULES_H
#define DATETIMERULES_H

#include <QString>

// The typed fields of the date and time pages: their patterns (matched
// whole, case-sensitive) and the calendar they are fitted to.
class DateTimeRules {
public:
    // Leap years: after 1581 the Gregorian rule, up to 1581 every fourth.
    static bool isLeapYear(int year);
    static int monthLength(int month, int year);

    static QString yearPattern();
    static QString monthPattern();
    // Two-digit days of the month in the year.
    static QString dayPattern(int month, int year);
    static QString hourPattern();
    static QString minutePattern();
    static bool matches(const QString &pattern, const QString &text);

    // The day ("dd") moved to the month's last day when the month is shorter.
    static QString fitDay(const QString &day, int month, int year);
};

#endif // DATETIMERULES_H
