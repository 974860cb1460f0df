/*
 * Follows the three automatic download times through the settings pages. The times are
 * milliseconds since midnight in the shared systemStatusInfo, and the clock is replaced by a fixed
 * one so that the choice of the next download can be repeated. Leaving the automatic page sorts
 * the three slots and picks the next time; until then, edits made on the page of a single time
 * stay in their own slot.
 */
#include <gtest/gtest.h>

#include <QTime>

#include "SettingsTestSupport.h"

namespace {

// Gives -1 for a text that is not a time, so "bad" becomes -1 and "06:00" becomes 21600000.
int downloadTimesTestMs(const char *hhmm) {
    const QTime time = QTime::fromString(QLatin1String(hhmm), QStringLiteral("HH:mm"));
    return time.isValid() ? time.msecsSinceStartOfDay() : -1;
}

// The reverse of the helper above: a negative value becomes an empty text, so an invalid slot
// still takes a place in a joined list.
QString downloadTimesTestShown(int ms) {
    return ms < 0 ? QString()
                  : QTime::fromMSecsSinceStartOfDay(ms).toString(QStringLiteral("HH:mm"));
}

} // namespace

TEST(DownloadTimesTest, LeavingThePageOrdersTheTimesAndChoosesTheNext) {
    SettingsTestScope scope;
    struct Case {
        const char *times[3];
        const char *now; // HH:mm:ss.zzz
        const char *sorted;
        // The first time not earlier than the clock, or the earliest one of the next day. At
        // 12:00:00.000 that is still 12:00, at 12:00:30 it is 22:00, and one millisecond past
        // 22:00 it wraps to 06:00. The invalid -1 sorts first, which explains the leading space,
        // and is not picked.
        const char *next;
    } cases[] = {
        {{"22:00", "06:00", "12:00"}, "13:00:00.000", "06:00 12:00 22:00", "22:00"},
        {{"06:00", "12:00", "22:00"}, "23:00:00.000", "06:00 12:00 22:00", "06:00"},
        {{"06:00", "12:00", "22:00"}, "05:59:00.000", "06:00 12:00 22:00", "06:00"},
        {{"06:00", "12:00", "22:00"}, "12:00:00.000", "06:00 12:00 22:00", "12:00"},
        {{"06:00", "12:00", "22:00"}, "12:00:30.000", "06:00 12:00 22:00", "22:00"},
        {{"12:00", "22:00", "06:00"}, "22:00:00.001", "06:00 12:00 22:00", "06:00"},
        {{"22:00", "12:00", "06:00"}, "00:00:00.000", "06:00 12:00 22:00", "06:00"},
        {{"bad", "12:00", "06:00"}, "07:00:00.000", " 06:00 12:00", "12:00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.times[0] << " " << c.times[1] << " " << c.times[2] << " at " << c.now);
        const int now = QTime::fromString(QLatin1String(c.now), QStringLiteral("HH:mm:ss.zzz"))
                            .msecsSinceStartOfDay();
        // The lambda keeps its own copy of the time, so it stays valid after this pass of the loop
        // has ended.
        SystemStatusInfoHandle::setClock([now] { return now; });
        systemStatusInfo.AutoDownloadTime = downloadTimesTestMs(c.times[0]);
        systemStatusInfo.AutoDownloadTime_1 = downloadTimesTestMs(c.times[1]);
        systemStatusInfo.AutoDownloadTime_2 = downloadTimesTestMs(c.times[2]);
        // Selects the automatic download page and must come before the page is built.
        CurSettingIndex = 4;
        MySettings page;
        // Key 11 leaves the page, and this press does both the sorting and the choice of the next
        // time.
        menuTestPress(&page, 11);
        EXPECT_EQ(CurSettingIndex, 0);
        EXPECT_EQ(QStringList({downloadTimesTestShown(systemStatusInfo.AutoDownloadTime),
                               downloadTimesTestShown(systemStatusInfo.AutoDownloadTime_1),
                               downloadTimesTestShown(systemStatusInfo.AutoDownloadTime_2)})
                      .join(QLatin1Char(' ')),
                  QLatin1String(c.sorted));
        EXPECT_EQ(downloadTimesTestShown(systemStatusInfo.NextAutoDownloadTime),
                  QLatin1String(c.next));
    }
}

TEST(DownloadTimesTest, TheTimePageEditsTheChosenTimeUntilThePageIsLeft) {
    SettingsTestScope scope;
    // The clock stands at midnight, so the result does not depend on when the test runs.
    SystemStatusInfoHandle::setClock([] { return 0; });
    systemStatusInfo.NET_MODE = 1;
    systemStatusInfo.AutoDownloadTime = downloadTimesTestMs("06:00");
    systemStatusInfo.AutoDownloadTime_1 = downloadTimesTestMs("12:00");
    systemStatusInfo.AutoDownloadTime_2 = downloadTimesTestMs("22:00");
    CurSettingIndex = 4;
    MySettings automatic;
    // Key 12: the second time on its own page.
    menuTestPress(&automatic, 12);
    ASSERT_NE(automatic.subPage(), nullptr);
    EXPECT_EQ(CurSettingIndex, 6);
    EXPECT_EQ(CurDownloadTimeIndex, 2);
    MySettings *times = automatic.subPage();
    EXPECT_EQ(times->valueText(1), QStringLiteral("12"));
    EXPECT_EQ(times->valueText(2), QStringLiteral("00"));
    struct Edit {
        int key;
        const char *typed;
        bool refused;
    } edits[] = {{5, "7", true},   {5, "24", true},  {4, "60", true},
                 {5, "23", false}, {4, "59", false}, {4, "00", false}};
    // Key 5 edits the hour and key 4 the minute, each needing two digits within range. The edits
    // build on each other: 12:00 becomes 23:00, then 23:59, then 23:00 again, and the refused ones
    // change nothing.
    for (const Edit &e : edits) {
        SCOPED_TRACE(e.typed);
        scope.questions.clear();
        scope.menus.answers = QStringList{QLatin1String(e.typed)};
        menuTestPress(times, e.key);
        EXPECT_EQ(scope.questions, e.refused ? QList<int>{45} : QList<int>());
    }
    // The accepted edits have reached the second slot already, before either page is left.
    EXPECT_EQ(downloadTimesTestShown(systemStatusInfo.AutoDownloadTime_1), QStringLiteral("23:00"));
    // Back on the automatic page the edited slot shows, unsorted.
    menuTestPress(times, 11);
    EXPECT_EQ(CurSettingIndex, 4);
    // Values 3 and 4 show the second and third slots. 23:00 standing before 22:00 proves that
    // returning from the time page does not sort.
    EXPECT_EQ(automatic.valueText(3), QStringLiteral("23:00"));
    EXPECT_EQ(automatic.valueText(4), QStringLiteral("22:00"));
    // Leaving it sorts them.
    menuTestPress(&automatic, 11);
    EXPECT_EQ(CurSettingIndex, 0);
    // Leaving set the index to 0, so it is chosen again for a new page, which reads the sorted
    // slots.
    CurSettingIndex = 4;
    MySettings again;
    EXPECT_EQ(again.valueText(3), QStringLiteral("22:00"));
    EXPECT_EQ(again.valueText(4), QStringLiteral("23:00"));
    // Nothing reached the file yet.
    EXPECT_FALSE(SettingsTestScope::settingsFile().contains(QStringLiteral("23:00")));
}
