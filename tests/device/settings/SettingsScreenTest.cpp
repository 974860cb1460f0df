#include <gtest/gtest.h>

#include <QLabel>
#include <QTranslator>

#include "LanguageSwitch.h"
#include "MainWindow.h"
#include "MyAbout.h"
#include "SettingsTestSupport.h"

namespace {

// The value lines of the settings file that differ from the original, as
// "key: old -> new".
QStringList settingsScreenTestChanges(const QString &before, const QString &after) {
    const QStringList a = before.split(QLatin1Char('\n'));
    const QStringList b = after.split(QLatin1Char('\n'));
    QStringList changes;
    if (a.size() != b.size()) {
        changes << QStringLiteral("line count %1 -> %2").arg(a.size()).arg(b.size());
        return changes;
    }
    for (int i = 0; i < a.size(); ++i) {
        if (a[i] != b[i]) {
            changes << (i > 0 ? a[i - 1] : QString()) + QStringLiteral(": ") + a[i] +
                           QStringLiteral(" -> ") + b[i];
        }
    }
    return changes;
}

} // namespace

TEST(SettingsScreenTest, TheItemListShowsTheRowsItsConfigurationAllows) {
    SettingsTestScope scope;
    settingsTestSetClock(QDateTime(QDate(2010, 9, 30), QTime(8, 30)));
    struct Case {
        int netMode;
        int clock;
        int autoDownload;
        const char *titles; // rows 1 to 10, "|" apart
        const char *arrows; // rows with an arrow
        const char *row7;
    } cases[] = {
        {0, 1, 0,
         "Device Settings|Auto Shutdown Settings|About Product|Restore Factory Settings|"
         "Format Diskette Settings|System Time||||",
         "123456", ""},
        {0, 0, 0,
         "Device Settings|Auto Shutdown Settings|About Product|Restore Factory Settings|"
         "Format Diskette Settings|||||",
         "12345", ""},
        {1, 0, 1,
         "Device Settings|Auto Shutdown Settings|About Product|Restore Factory Settings|"
         "Format Diskette Settings|System Time|Auto Download|Web Settings|"
         "Down Load Path Settings|System Update",
         "12345678910", "On 08:30"},
        {1, 0, 0,
         "Device Settings|Auto Shutdown Settings|About Product|Restore Factory Settings|"
         "Format Diskette Settings|System Time|Auto Download|Web Settings|"
         "Down Load Path Settings|System Update",
         "12345678910", "Off"},
        // The network's rows keep their labels beside the clock's row.
        {1, 1, 0,
         "Device Settings|Auto Shutdown Settings|About Product|Restore Factory Settings|"
         "Format Diskette Settings|System Time|Auto Download|Web Settings|"
         "Down Load Path Settings|System Update",
         "12345678910", "Off"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "NET_MODE " << c.netMode << " clock " << c.clock);
        systemStatusInfo.NET_MODE = c.netMode;
        systemStatusInfo.AutoDownload = uint8_t(c.autoDownload);
        ClockEnableFlag = uint8_t(c.clock);
        CurSettingIndex = 0;
        MySettings list;
        QStringList titles;
        QString arrows;
        for (int row = 1; row <= 10; ++row) {
            titles << list.titleText(row);
            if (list.arrowShown(row)) {
                arrows += QString::number(row);
            }
        }
        EXPECT_EQ(titles.join(QLatin1Char('|')), QLatin1String(c.titles));
        EXPECT_EQ(arrows, QLatin1String(c.arrows));
        EXPECT_EQ(list.valueText(7), QLatin1String(c.row7));
        EXPECT_EQ(list.valueText(4), QStringLiteral("setting will be lost."));
        if (c.netMode != 0 || c.clock != 0) {
            EXPECT_TRUE(list.valueText(6).startsWith(QStringLiteral("2010-09-30 08:3")));
        }
        // The power-off row is grey while automatic download is on.
        EXPECT_EQ(list.title(2)->palette().color(QPalette::Active, QPalette::WindowText),
                  c.autoDownload != 0 ? QColor(Qt::darkGray) : QColor(Qt::black));
    }
    ClockEnableFlag = 1;
}

TEST(SettingsScreenTest, KeysMoveBetweenTheListAndItsPages) {
    SettingsTestScope scope;
    systemStatusInfo.NET_MODE = 0;
    pushScreenStatus(15);
    MySettings list;
    struct Step {
        int key;
        int page; // CurSettingIndex afterwards
        bool opened;
    } steps[] = {{8, 0, false}, {7, 0, false},  {13, 0, false},
                 {3, 0, false}, {14, 0, false}, {5, 1, true}};
    for (const Step &s : steps) {
        SCOPED_TRACE(s.key);
        menuTestPress(&list, s.key);
        EXPECT_EQ(CurSettingIndex, s.page);
        EXPECT_EQ(list.subPage() != nullptr, s.opened);
        EXPECT_EQ(SlotpressBusy, 0);
        EXPECT_EQ(UiNeedDelayFresh, 1);
    }
    MySettings *device = list.subPage();
    EXPECT_EQ(device->titleText(1), QStringLiteral("Device Name"));
    EXPECT_EQ(device->valueText(1), QStringLiteral("Quillo"));
    EXPECT_EQ(device->titleText(2), QStringLiteral("Language"));
    menuTestPress(device, 10);
    EXPECT_EQ(UiFreshMode, 0);
    menuTestPress(device, 11);
    EXPECT_EQ(CurSettingIndex, 0);
    // The list rebuilt: its first titles are demi-bold now.
    EXPECT_EQ(list.title(1)->font().weight(), 63);
    // Key 9 opens the date page (the clock row works without a network).
    menuTestPress(&list, 9);
    EXPECT_EQ(CurSettingIndex, 3);
    menuTestPress(list.subPage(), 11);
    EXPECT_EQ(CurSettingIndex, 0);
    // The about page: status 21 over 15, key 11 back.
    menuTestPress(&list, 12);
    ASSERT_NE(list.about(), nullptr);
    EXPECT_EQ(SystemCurStatusFlag, 21);
    EXPECT_EQ(list.about()->nameLabel()->text(), QStringLiteral("Quillo"));
    menuTestPress(list.about(), 5);
    EXPECT_EQ(SystemCurStatusFlag, 21);
    menuTestPress(list.about(), 11);
    EXPECT_EQ(SystemCurStatusFlag, 15);
    EXPECT_EQ(SystemMenuStep, 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(list.about(), nullptr);
    // Automatic download on: key 4 opens no menu.
    systemStatusInfo.AutoDownload = 1;
    menuTestPress(&list, 4);
    EXPECT_EQ(list.openMenu(), nullptr);
    EXPECT_EQ(SlotpressBusy, 0);
    systemStatusInfo.AutoDownload = 0;
    // Closing the list stores the settings and pops the status.
    systemStatusInfo.flag_font = 4;
    menuTestPress(&list, 11);
    EXPECT_EQ(SystemMenuStep, 0);
    EXPECT_EQ(SavedFlagFont, 4);
    EXPECT_EQ(SavedFlagLang, systemStatusInfo.flag_lang);
}

TEST(SettingsScreenTest, TheFirmwareNoticeShowsWholeLinesAtItsPlace) {
    SettingsTestScope scope;
    systemStatusInfo.NET_MODE = 1;
    pushScreenStatus(15);
    MySettings list;
    menuTestPress(&list, 3); // row 10, the system update page
    EXPECT_EQ(CurSettingIndex, 5);
    ASSERT_NE(list.subPage(), nullptr);
    QLabel *notice = list.subPage()->notice();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->geometry(), QRect(20, 65, 580, 672));
    EXPECT_EQ(notice->font().pointSize(), 24);
    EXPECT_FALSE(notice->wordWrap());
    EXPECT_EQ(notice->alignment(), Qt::AlignLeft | Qt::AlignTop);
    const QStringList lines = notice->text().split(QLatin1Char('\n'));
    EXPECT_EQ(lines.size(), 2);
    for (const QString &line : lines) {
        EXPECT_LE(QFontMetrics(notice->font()).horizontalAdvance(line), notice->width())
            << line.toStdString();
    }
    menuTestPress(list.subPage(), 11);
    EXPECT_EQ(CurSettingIndex, 0);
}

TEST(SettingsScreenTest, SettingsReachTheFileAndOnlyTheirLines) {
    SettingsTestScope scope;
    // The file as a started device keeps it (its first start is behind it).
    systemStatusInfoHandle.ReadSystemStatusInfo();
    systemStatusInfoHandle.writeSystemInfo();
    const QString before = SettingsTestScope::settingsFile();
    pushScreenStatus(15);
    MySettings list;

    // Power-off after 20 minutes (kind 14, key 9).
    settingsTestKeysForMenu({9});
    menuTestPress(&list, 4);
    EXPECT_EQ(systemStatusInfo.AutoPowerOffTime, 20);
    EXPECT_EQ(setMenuFlag, 0);
    EXPECT_EQ(list.openMenu(), nullptr);

    // Device page: name and language.
    menuTestPress(&list, 5);
    MySettings *device = list.subPage();
    ASSERT_NE(device, nullptr);
    scope.menus.answers = QStringList{QStringLiteral("Ann's reader")};
    menuTestPress(device, 5);
    EXPECT_EQ(scope.menus.presets.last(), QStringLiteral("Quillo"));
    EXPECT_EQ(device->valueText(1), QStringLiteral("Ann's reader"));
    // Russian is the third language of the factory list (key 12).
    settingsTestKeysForMenu({12});
    menuTestPress(device, 4);
    EXPECT_EQ(systemStatusInfo.flag_lang, 10);
    EXPECT_EQ(device->titleText(1), QString::fromUtf8("Название устройства"));
    EXPECT_EQ(device->titleText(2), QString::fromUtf8("Язык"));
    EXPECT_EQ(device->valueText(2), QStringLiteral("Russian"));
    // The rebuilt page looks as a page built in Russian from the start.
    device->resize(600, 800);
    const QImage switched = device->grab().toImage();
    {
        CurSettingIndex = 1;
        MySettings fresh;
        fresh.resize(600, 800);
        fresh.update_slot(1);
        EXPECT_EQ(fresh.grab().toImage(), switched);
        CurSettingIndex = 1;
    }
    menuTestPress(device, 11);

    // Web settings need the network rows; the server address.
    systemStatusInfo.NET_MODE = 1;
    menuTestPress(&list, 7);
    ASSERT_EQ(CurSettingIndex, 7);
    scope.menus.answers = QStringList{QStringLiteral("10.0.0.7:8080")};
    menuTestPress(list.subPage(), 5);
    EXPECT_EQ(scope.menus.inputKinds.last(), 1);
    // The one base address the network menu opens the store at.
    EXPECT_EQ(ServerBaseUrl, QStringLiteral("http://10.0.0.7:8080/quillo/"));
    menuTestPress(list.subPage(), 11);
    systemStatusInfo.NET_MODE = 0;

    // Back to the factory language, so later tests read English.
    menuTestPress(&list, 11);
    EXPECT_EQ(SystemMenuStep, 0);
    EXPECT_EQ(settingsScreenTestChanges(before, SettingsTestScope::settingsFile()),
              QStringList({QStringLiteral("AutoPowerOffTime: 10 -> 20"),
                           QStringLiteral("flag_lang: 3 -> 10"),
                           QStringLiteral("DeviceName: Quillo -> Ann's reader"),
                           QStringLiteral("IPAddress1: 127.0.0.1 -> 10.0.0.7:8080")}));
    installLanguage(3);
}

TEST(SettingsScreenTest, DownloadStorageAndCancelledEntriesWriteOnlyWhatTheySay) {
    SettingsTestScope scope;
    systemStatusInfoHandle.ReadSystemStatusInfo();
    const QString before = SettingsTestScope::settingsFile();
    systemStatusInfo.NET_MODE = 1;
    ClockEnableFlag = 0;
    pushScreenStatus(15);
    MySettings list;
    // Return in the storage menu writes nothing.
    settingsTestKeysForMenu({11});
    menuTestPress(&list, 13);
    EXPECT_EQ(SettingsTestScope::settingsFile(), before);
    EXPECT_EQ(UiFreshMode, 0);
    // Internal memory: the one key written, the list shows it.
    settingsTestKeysForMenu({3});
    menuTestPress(&list, 13);
    EXPECT_EQ(settingsScreenTestChanges(before, SettingsTestScope::settingsFile()),
              QStringList{QStringLiteral("DownLoadPathID: 0 -> 1")});
    EXPECT_EQ(list.valueText(9), QStringLiteral("Flash"));
    // A cancelled server address changes nothing.
    menuTestPress(&list, 7);
    scope.menus.answers = QStringList{QString()};
    menuTestPress(list.subPage(), 5);
    EXPECT_EQ(systemStatusInfo.IPAddress1, QStringLiteral("127.0.0.1"));
    menuTestPress(list.subPage(), 11);
    // Automatic download switched twice ends with power-off after 10.
    systemStatusInfo.AutoPowerOffTime = 30;
    menuTestPress(&list, 8);
    menuTestPress(list.subPage(), 5);
    EXPECT_EQ(systemStatusInfo.AutoDownload, 1);
    EXPECT_EQ(systemStatusInfo.AutoPowerOffTime, 0);
    EXPECT_EQ(list.subPage()->valueText(1), QStringLiteral("On"));
    menuTestPress(list.subPage(), 5);
    EXPECT_EQ(systemStatusInfo.AutoDownload, 0);
    EXPECT_EQ(systemStatusInfo.AutoPowerOffTime, 10);
    ClockEnableFlag = 1;
}

TEST(SettingsScreenTest, ALanguageWithoutACatalogueBringsBackTheProgramsTexts) {
    SettingsTestScope scope;
    systemStatusInfoHandle.ReadSystemStatusInfo();
    pushScreenStatus(15);
    CurSettingIndex = 1;
    MySettings device;
    settingsTestKeysForMenu({12}); // Russian
    menuTestPress(&device, 4);
    EXPECT_EQ(device.titleText(2), QString::fromUtf8("Язык"));
    // Return in the language menu changes nothing.
    const QString file = SettingsTestScope::settingsFile();
    settingsTestKeysForMenu({11});
    menuTestPress(&device, 4);
    EXPECT_EQ(systemStatusInfo.flag_lang, 10);
    EXPECT_EQ(device.titleText(2), QString::fromUtf8("Язык"));
    EXPECT_EQ(SettingsTestScope::settingsFile(), file);
    EXPECT_EQ(setMenuFlag, 0);
    EXPECT_EQ(device.openMenu(), nullptr);
    // German (position 9) has no catalogue: the program's own texts.
    settingsTestKeysForMenu({13});
    menuTestPress(&device, 4);
    EXPECT_EQ(systemStatusInfo.flag_lang, 6);
    EXPECT_EQ(device.titleText(2), QStringLiteral("Language"));
    EXPECT_EQ(device.valueText(2), QStringLiteral("German"));
    EXPECT_FALSE(installLanguage(6));
    // Both English entries share one catalogue, which renames some rows.
    EXPECT_TRUE(installLanguage(4));
    CurSettingIndex = 0;
    MySettings list;
    EXPECT_EQ(list.titleText(4), QStringLiteral("Restore Default Settings"));
    EXPECT_EQ(list.valueText(4), QStringLiteral("User settings will be lost"));
    // The run's later tests read the program's own texts: a language without
    // a catalogue takes the English one out again.
    EXPECT_FALSE(installLanguage(6));
}
