/*
 * Types values into the rows of the date page and checks the rows, the question shown and the
 * clock afterwards. Each table row sets the clock first, builds a new page from it, presses one
 * row's key with a scripted answer and compares the page before and after. The second test calls
 * DateTimeRules directly for leap years, for fitting a day to its month and for the patterns that
 * accept a typed day.
 */
#include <gtest/gtest.h>

#include "DateTimeRules.h"
#include "SettingsTestSupport.h"

namespace {

// One edit: the starting time, the key pressed, the text typed and the five rows expected
// afterwards.
struct DateTimeSettingsTestRow {
    const char *now; // the board's clock, "yyyy-MM-dd HH:mm:ss"
    int key;         // the row's key on the date page
    const char *typed;
    // The five rows afterwards, "Year Month Day Hour Minute"; the clock is
    // set to them with seconds 00 (empty: refused, nothing changes).
    const char *rows;
};

// An accepted text is shown as it was typed, so "7" and "07" give different rows. The month may
// have one digit, but hour, minute and day need two. A change of month or year lowers a day that
// no longer exists, such as 31 March to 30 April, while a typed day that does not exist is
// refused.
const DateTimeSettingsTestRow dateTimeSettingsTestRows[] = {
    {"2026-03-31 10:20:30", 4, "4", "2026 4 30 10 20"},
    {"2026-03-31 10:20:30", 4, "07", "2026 07 31 10 20"},
    {"2026-03-31 10:20:30", 4, "7", "2026 7 31 10 20"},
    {"2026-03-31 10:20:30", 4, "0", ""},
    {"2026-03-31 10:20:30", 4, "00", ""},
    {"2026-03-31 10:20:30", 4, "13", ""},
    {"2026-03-31 10:20:30", 4, "", ""},
    {"2028-01-31 08:00:00", 4, "2", "2028 2 29 08 00"},
    {"2027-01-31 08:00:00", 4, "2", "2027 2 28 08 00"},
    {"2028-02-29 09:15:00", 5, "2027", "2027 02 28 09 15"},
    {"2028-02-29 09:15:00", 5, "2032", "2032 02 29 09 15"},
    {"2000-02-29 09:15:00", 5, "1900", "1900 02 28 09 15"},
    {"2026-04-10 12:00:00", 12, "31", ""},
    {"2026-04-10 12:00:00", 12, "30", "2026 04 30 12 00"},
    {"2027-02-10 12:00:00", 12, "29", ""},
    {"2028-02-10 12:00:00", 12, "29", "2028 02 29 12 00"},
    {"2026-06-15 16:59:00", 2, "05", "2026 06 15 16 05"},
    {"2026-06-15 16:59:00", 6, "7", ""},
    {"2026-06-15 16:59:00", 6, "23", "2026 06 15 23 59"},
    {"2026-06-15 16:59:00", 6, "24", ""},
    {"2026-06-15 16:59:00", 2, "60", ""},
    {"2026-06-15 16:59:00", 2, "5", ""},
    {"2026-06-15 16:59:00", 5, "20a6", ""},
};

} // namespace

TEST(DateTimeSettingsTest, EditorsCheckTheirPatternsFitTheDayAndSetTheClock) {
    SettingsTestScope scope;
    // Selects the date page and has to be set before a MySettings is built.
    CurSettingIndex = 3;
    for (const DateTimeSettingsTestRow &row : dateTimeSettingsTestRows) {
        SCOPED_TRACE(testing::Message()
                     << row.now << " key " << row.key << " typed \"" << row.typed << "\"");
        const QDateTime start =
            QDateTime::fromString(QLatin1String(row.now), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        // The clock is set before the page is built, so that the page's rows start from this time.
        settingsTestSetClock(start);
        MySettings page;
        const QString before = QStringList{page.valueText(1), page.valueText(2), page.valueText(3),
                                           page.valueText(4), page.valueText(5)}
                                   .join(QLatin1Char(' '));
        // The scope serves all table rows, so the questions of the previous one are dropped first.
        scope.questions.clear();
        scope.menus.answers = QStringList{QString::fromUtf8(row.typed)};
        menuTestPress(&page, row.key);
        const QString after = QStringList{page.valueText(1), page.valueText(2), page.valueText(3),
                                          page.valueText(4), page.valueText(5)}
                                  .join(QLatin1Char(' '));
        const QDateTime clock = settingsNow();
        // An empty expectation means refusal: the rows stay, question 45 is shown and the clock
        // runs on from its start. Two seconds are allowed because the clock keeps moving during
        // the test.
        if (*row.rows == '\0') {
            EXPECT_EQ(after, before);
            EXPECT_EQ(scope.questions, QList<int>{45});
            EXPECT_LE(qAbs(clock.secsTo(start)), 2);
        } else {
            EXPECT_EQ(after, QLatin1String(row.rows));
            EXPECT_TRUE(scope.questions.isEmpty());
            // The expected time is built from the rows with seconds 0. The first row starts at
            // 10:20:30, so a clock that kept its seconds would be about 30 off and fail the limit
            // of 2.
            const QStringList f = after.split(QLatin1Char(' '));
            const QDateTime expected(QDate(f[0].toInt(), f[1].toInt(), f[2].toInt()),
                                     QTime(f[3].toInt(), f[4].toInt(), 0));
            // The row typed as 1900 lies before the start of Unix time, so only the page is
            // checked there and not the clock.
            if (f[0].toInt() >= 1970) {
                EXPECT_LE(qAbs(clock.secsTo(expected)), 2) << clock.toString().toStdString();
            }
        }
        EXPECT_EQ(setMenuFlag, 0);
        EXPECT_EQ(scope.menus.inputKinds.last(), 1);
    }
}

TEST(DateTimeSettingsTest, LeapYearsAndDayPatterns) {
    // Up to 1582 every fourth year is a leap year, so 1500 and 1300 count. After that a century
    // must divide by 400: 2000 is one, 1900 and 2100 are not.
    const int leap[][2] = {{2028, 1}, {2027, 0}, {2000, 1}, {1900, 0}, {2100, 0}, {1600, 1},
                           {1582, 0}, {1580, 1}, {1500, 1}, {1300, 1}, {1581, 0}, {4, 1}};
    for (const auto &l : leap) {
        EXPECT_EQ(DateTimeRules::isLeapYear(l[0]), l[1] == 1) << l[0];
    }
    struct Fit {
        const char *day;
        int month;
        int year;
        // A day past the end of the month becomes its last day, and an earlier one such as 15
        // stays. February of 1500 keeps 29, while that of 1700 falls to 28.
        const char *fitted;
    } fits[] = {{"31", 4, 2026, "30"}, {"31", 2, 2028, "29"},  {"31", 2, 2027, "28"},
                {"29", 2, 1500, "29"}, {"29", 2, 1700, "28"},  {"30", 2, 1580, "29"},
                {"15", 2, 2027, "15"}, {"31", 12, 2026, "31"}, {"31", 9, 1400, "30"}};
    for (const Fit &f : fits) {
        EXPECT_EQ(DateTimeRules::fitDay(QLatin1String(f.day), f.month, f.year),
                  QLatin1String(f.fitted))
            << f.day << " " << f.month << "/" << f.year;
    }
    struct Day {
        int month;
        int year;
        const char *text;
        // The pattern covers both the form and the length of the month: "01" passes, "1" lacks a
        // digit, "00" is no day, and "29" passes in February only in a leap year.
        bool ok;
    } days[] = {{1, 2026, "31", true},  {4, 2026, "31", false}, {4, 2026, "30", true},
                {2, 2028, "29", true},  {2, 2027, "29", false}, {2, 2027, "28", true},
                {2, 1500, "29", true},  {2, 1700, "29", false}, {1, 2026, "1", false},
                {1, 2026, "00", false}, {1, 2026, "01", true}};
    for (const Day &d : days) {
        EXPECT_EQ(DateTimeRules::matches(DateTimeRules::dayPattern(d.month, d.year),
                                         QLatin1String(d.text)),
                  d.ok)
            << d.month << "/" << d.year << " " << d.text;
    }
}
