/*
 * Checks how the device settings are read from and written to a text file of three-line records:
 * key, value, empty separator. Most tests write raw records below a temporary root, read them into
 * a SystemStatusInfo, write that back and compare the file line by line, which shows both how
 * values are converted and which lines a write may touch. Others cover the single-key read and
 * write, password protection, file permissions, interrupted writes and oversized values. The clock
 * is shared by the whole process, so the fixture sets it before each of its tests and clears it
 * afterwards.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "RecordPaths.h"
#include "RecordsTestRoot.h"
#include "SystemStatusInfoHandle.h"

namespace {

const QString settingsTestFactory = QStringLiteral(QUILLO_SOURCE_DIR) + QStringLiteral("/data") +
                                    QStringLiteral("/records/factory/etc/");

// Times of day are milliseconds since midnight: 10:00 gives 36000000, and 12:00 plus 1 ms gives
// 43200001.
int settingsTestMs(int hours, int minutes, int ms = 0) {
    return hours * 3600000 + minutes * 60000 + ms;
}

// A settings file of key/value records, each with an empty separator.
QStringList settingsTestRecords(const QStringList &pairs) {
    QStringList lines;
    // The list must hold keys and values in turn; the bound i + 1 drops a last key that has no
    // value.
    for (int i = 0; i + 1 < pairs.size(); i += 2) {
        lines << pairs.at(i) << pairs.at(i + 1) << QString();
    }
    return lines;
}

class SystemStatusInfoHandleTest : public testing::Test {
protected:
    void SetUp() override {
        SystemStatusInfoHandle::setClock([] { return settingsTestMs(10, 0); });
    }
    // The clock is static and would outlive the test. One test installs a clock that refers to its
    // own local table, so it must be cleared before the next test runs.
    void TearDown() override { SystemStatusInfoHandle::setClock(nullptr); }

    QString settings() const { return root.etc("/systeminfo"); }
    void writeSettings(const QStringList &pairs) {
        RecordsTestRoot::writeLines(settings(), settingsTestRecords(pairs));
    }

    RecordsTestRoot root;
    SystemStatusInfoHandle handle;
};

} // namespace

TEST_F(SystemStatusInfoHandleTest, FactoryFilesReadAsTheDefaults) {
    for (const char *name : {"systeminfo", "defaultsysinfo"}) {
        // QFile::copy refuses to overwrite, so a file already there has to go first.
        QFile::remove(root.etc("/") + QLatin1String(name));
        ASSERT_TRUE(QFile::copy(settingsTestFactory + QLatin1String(name),
                                root.etc("/") + QLatin1String(name)));
    }
    // A default-constructed object is the reference: the factory files must spell out the same
    // values as the initialisers in the code, and a change to one side needs the same change to
    // the other.
    const SystemStatusInfo defaults;
    // The first pass reads systeminfo, the second defaultsysinfo.
    for (bool factoryCopy : {false, true}) {
        SystemStatusInfo info;
        // Make every field differ first, so that a key missing from the
        // factory file shows.
        info.VolumeControl = 7;
        info.DeviceName = QStringLiteral("x");
        info.AutoDownloadTime_2 = -1;
        info.Arm2416Flag = 5;
        info.OptionList[9] = 0;
        info.StoreServerHost = QStringLiteral("x");
        if (factoryCopy) {
            handle.readDefaultSystemInfo(info);
        } else {
            handle.ReadSystemStatusInfo(info);
        }
        EXPECT_EQ(defaults.VolumeControl, info.VolumeControl);
        EXPECT_EQ(defaults.DeviceName, info.DeviceName);
        EXPECT_EQ(defaults.AutoDownloadTime_2, info.AutoDownloadTime_2);
        EXPECT_EQ(defaults.Arm2416Flag, info.Arm2416Flag);
        EXPECT_EQ(defaults.OptionList, info.OptionList);
        EXPECT_EQ(defaults.LANG_LIST, info.LANG_LIST);
        EXPECT_EQ(defaults.IPAddress1, info.IPAddress1);
        EXPECT_EQ(defaults.WifiEssid, info.WifiEssid);
        EXPECT_EQ(defaults.MAXVOLUME, info.MAXVOLUME);
        EXPECT_EQ(defaults.LANGUAGE_COUNT, info.LANGUAGE_COUNT);
        EXPECT_EQ(defaults.StoreServerHost, info.StoreServerHost);
        // The language list beyond ten comes from systeminfo alone.
        EXPECT_EQ(factoryCopy ? 0 : 255, info.LanguageTable[0]);
    }
    QString marker;
    EXPECT_EQ(1, handle.readSystemInfoValue(QStringLiteral("SYSTEMINIT"), marker));
    EXPECT_EQ(QStringLiteral("1"), marker); // a fresh device asks for its first start
}

TEST_F(SystemStatusInfoHandleTest, ValueFormsReadAndWriteBack) {
    // One value line as it stands in the file, and the line expected after a read and a write;
    // maxVolume goes into the same file as MAXVOLUME.
    struct Case {
        const char *key;
        const char *line;
        const char *written; // the value line after writeSystemInfo
        int maxVolume;
    };
    // The numbers are cut to a byte: 300 - 256 = 44 and -1 becomes 255, while text that is no
    // number becomes 0. With MAXVOLUME 12 the resulting 44 stands; with MAXVOLUME 9 the volume is
    // held to 9, as is a plain 12. ISPValue 7 becomes 2 and DownLoadPathID 2 becomes 1. The blanks
    // around a device name are kept.
    const Case cases[] = {
        {"VolumeControl", "300", "44", 12}, // only the low eight bits
        {"VolumeControl", "300", "9", 9},   // then the volume limit
        {"VolumeControl", "11", "11", 12},
        {"VolumeControl", "12", "9", 9},
        {"Equaliser", "-1", "255", 9},
        {"Equaliser", "abc", "0", 9},
        {"AutoDownload", "", "1", 9}, // only "0" switches it off
        {"AutoDownload", "0", "0", 9},
        {"ISPValue", "7", "2", 9},
        {"ISPValue", "1", "1", 9},
        {"DownLoadPathID", "2", "1", 9},
        {"IPIndex", "1", "1", 9},
        {"AutoPowerOffTime", "x", "0", 9},
        {"AutoDownloadTime", "25:00", "", 9}, // unset, and sorted first
        {"DeviceName", " My reader ", " My reader ", 9},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.line);
        writeSettings({QStringLiteral("MAXVOLUME"), QString::number(c.maxVolume),
                       QLatin1String(c.key), QLatin1String(c.line)});
        SystemStatusInfo info;
        handle.ReadSystemStatusInfo(info);
        // The conversion happens on the way through the object, so the written line shows what the
        // read made of the value.
        handle.writeSystemInfo(info);
        QString value;
        EXPECT_EQ(1, handle.readSystemInfoValue(QLatin1String(c.key), value));
        EXPECT_EQ(QLatin1String(c.written), value);
    }
    SystemStatusInfo info;
    // This value is written back as 1 in the table above, and the path derived from it is the
    // flash folder.
    writeSettings({QStringLiteral("DownLoadPathID"), QStringLiteral("2")});
    handle.ReadSystemStatusInfo(info);
    EXPECT_EQ(root.flash(), info.DownloadPath);
}

TEST_F(SystemStatusInfoHandleTest, KeysAreWholeLinesAtRecordStarts) {
    // "VolumeControl " with a blank is another key; a record without its
    // separator hides the keys after it from the readers.
    RecordsTestRoot::writeLines(settings(),
                                {"VolumeControl ", "5", "", "Playmode", "4", "", "DeviceName", "A",
                                 "Equaliser", "6", "", "DeviceName", "B", ""});
    // Records are taken in steps of three lines. After DeviceName and A, Equaliser falls on the
    // separator's place, the next record starts at "6", and the second DeviceName falls on a
    // separator's place too. So the name stays A, and VolumeControl and Equaliser keep the
    // defaults 3 and 2.
    SystemStatusInfo info;
    handle.ReadSystemStatusInfo(info);
    EXPECT_EQ(3, info.VolumeControl);
    EXPECT_EQ(4, info.Playmode);
    EXPECT_EQ(QStringLiteral("A"), info.DeviceName);
    EXPECT_EQ(2, info.Equaliser);
    QString value;
    EXPECT_EQ(1, handle.readSystemInfoValue(QStringLiteral("DeviceName"), value));
    EXPECT_EQ(QStringLiteral("A"), value);

    // A key twice: the whole read keeps the last, the single read the
    // first, both writers replace both.
    writeSettings({"DeviceName", "first", "DeviceName", "second"});
    handle.ReadSystemStatusInfo(info);
    EXPECT_EQ(QStringLiteral("second"), info.DeviceName);
    EXPECT_EQ(1, handle.readSystemInfoValue(QStringLiteral("DeviceName"), value));
    EXPECT_EQ(QStringLiteral("first"), value);
    // With two records of one key, replacing only one would make the whole read and the single
    // read disagree, so both must change.
    handle.writeSystemInfoValue(QStringLiteral("DeviceName"), QStringLiteral("third"));
    EXPECT_EQ(settingsTestRecords({"DeviceName", "third", "DeviceName", "third"}),
              RecordsTestRoot::readLines(settings()));

    // Unknown keys and the profile stay; a key the file lacks is not added.
    writeSettings({"Mystery", "1", "BOOKSTACK", "0", "Playmode", "1"});
    handle.ReadSystemStatusInfo(info);
    // Three fields change but only Playmode reaches the file: BOOKSTACK keeps its stored 0, and
    // Equaliser has no record to replace.
    info.BOOKSTACK = 1;
    info.Playmode = 2;
    info.Equaliser = 9;
    handle.writeSystemInfo(info);
    EXPECT_EQ(settingsTestRecords({"Mystery", "1", "BOOKSTACK", "0", "Playmode", "2"}),
              RecordsTestRoot::readLines(settings()));
    handle.writeSystemInfoValue(QStringLiteral("Absent"), QStringLiteral("1"));
    EXPECT_EQ(settingsTestRecords({"Mystery", "1", "BOOKSTACK", "0", "Playmode", "2"}),
              RecordsTestRoot::readLines(settings()));
}

TEST_F(SystemStatusInfoHandleTest, DownloadTimesSortAndChooseTheNext) {
    writeSettings({"AutoDownloadTime", "18:00", "AutoDownloadTime_1", "07:00", "AutoDownloadTime_2",
                   "12:00"});
    SystemStatusInfo info;
    handle.ReadSystemStatusInfo(info);
    // The write puts the three times in ascending order across the three keys, so 18:00, 07:00,
    // 12:00 is stored as 07:00, 12:00, 18:00.
    handle.writeSystemInfo(info);
    EXPECT_EQ(settingsTestRecords({"AutoDownloadTime", "07:00", "AutoDownloadTime_1", "12:00",
                                   "AutoDownloadTime_2", "18:00"}),
              RecordsTestRoot::readLines(settings()));
    struct Case {
        int now;
        int next;
    };
    // The next time is the first one not before now. At 12:00 sharp that is 12:00 itself, one
    // millisecond later it is 18:00, and at 19:00, past the last, the choice wraps round to 07:00.
    const Case cases[] = {
        {settingsTestMs(6, 0), settingsTestMs(7, 0)},
        {settingsTestMs(7, 0), settingsTestMs(7, 0)},
        {settingsTestMs(12, 0), settingsTestMs(12, 0)},
        {settingsTestMs(12, 0, 1), settingsTestMs(18, 0)},
        {settingsTestMs(19, 0), settingsTestMs(7, 0)},
    };
    for (const Case &c : cases) {
        SystemStatusInfoHandle::setClock([&c] { return c.now; });
        // The call returns the clock's reading and leaves its choice in NextAutoDownloadTime.
        EXPECT_EQ(c.now, handle.selectNextAutoDownloadTime(info));
        EXPECT_EQ(c.next, info.NextAutoDownloadTime) << c.now;
    }
    // -1 marks an unset time. With all three unset the next time must become -1 too, replacing the
    // 07:00 left by the last case.
    info.AutoDownloadTime = info.AutoDownloadTime_1 = info.AutoDownloadTime_2 = -1;
    handle.selectNextAutoDownloadTime(info);
    EXPECT_EQ(-1, info.NextAutoDownloadTime);
}

TEST_F(SystemStatusInfoHandleTest, ProfileFlagsAndLanguageTable) {
    // Flags from the profile become 0 or 1: 5 reads as 1, and "abc" as 0.
    QStringList pairs{"HasForwardPage", "5",  "UserManualWithZoom", "abc",
                      "MAXVOLUME",      "12", "StoreServerHost",    "books.example.org"};
    for (int i = 1; i <= 10; ++i) {
        // The number is padded to two digits, giving LANG_LIST_01 to LANG_LIST_10.
        pairs << QStringLiteral("LANG_LIST_%1").arg(i, 2, 10, QLatin1Char('0'))
              << QString::number(i);
    }
    pairs << "LANG_LIST_MORE"
          << "12,,13";
    writeSettings(pairs);
    SystemStatusInfo info;
    handle.ReadSystemStatusInfo(info);
    EXPECT_EQ(1, info.HasForwardPage);
    EXPECT_EQ(0, info.UserManualWithZoom);
    EXPECT_EQ(12, info.MAXVOLUME);
    EXPECT_EQ(QStringLiteral("books.example.org"), info.StoreServerHost);
    // The table starts with 255, then holds the ten numbered languages at 1 to 10 and the entries
    // of LANG_LIST_MORE from 11 on. "12,,13" gives 12, 0, 13: the empty entry keeps its place as 0
    // instead of being skipped.
    const uint8_t expected[] = {255, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 0, 13, 0};
    for (size_t i = 0; i < sizeof expected; ++i) {
        EXPECT_EQ(expected[i], info.LanguageTable[i]) << i;
    }
    // Without "LANG_LIST_MORE" the table stays all zero.
    writeSettings({"LANGUAGE_COUNT", "12"});
    // A new object, since the one above already holds a filled table. Index 11 is where the first
    // further language would stand.
    SystemStatusInfo fresh;
    handle.ReadSystemStatusInfo(fresh);
    EXPECT_EQ(0, fresh.LanguageTable[0]);
    EXPECT_EQ(0, fresh.LanguageTable[11]);
}

TEST_F(SystemStatusInfoHandleTest, PasswordsAreStoredProtectedInAnOwnerOnlyFile) {
    // The file starts with passwords in clear, so the read has to protect them itself; the empty
    // one must stay empty.
    writeSettings({"devicepassword", "1234", "Accountpassword", "", "WifiPassword", "wifikey"});
    // Opened to the group and to others on purpose, so that the check after the write shows the
    // mode being narrowed.
    QFile::setPermissions(settings(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther |
                                          QFile::ReadGroup);
    SystemStatusInfo info;
    handle.ReadSystemStatusInfo(info);
    EXPECT_TRUE(info.devicepassword.startsWith(QLatin1String("$argon2id$")));
    EXPECT_TRUE(
        SystemStatusInfoHandle::passwordMatches(info.devicepassword, QStringLiteral("1234")));
    EXPECT_FALSE(
        SystemStatusInfoHandle::passwordMatches(info.devicepassword, QStringLiteral("12345")));
    EXPECT_TRUE(info.Accountpassword.isEmpty());
    handle.writeSystemInfo(info);
    const QByteArray text = RecordsTestRoot::read(settings());
    // Searched with its line feeds, as a whole line: the digits 1234 could turn up by chance
    // inside the protected text.
    EXPECT_FALSE(text.contains("\n1234\n"));
    // The file holds exactly the string that the read produced, so the write does not protect it a
    // second time.
    EXPECT_TRUE(text.contains(info.devicepassword.toLatin1()));
    EXPECT_TRUE(text.contains("\nwifikey\n")); // the network tools need the key as it is
    // The mask keeps only the owner, group and other bits, because Qt also reports the rights of
    // the current user as separate flags.
    EXPECT_EQ(QFile::ReadOwner | QFile::WriteOwner,
              QFile::permissions(settings()) &
                  (QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup |
                   QFile::ReadOther | QFile::WriteOther));
    // A protected value is read as it stands; salts differ.
    SystemStatusInfo again;
    // Protecting the value again would draw a new salt and give another string, so equality shows
    // that a protected value is recognised and left alone.
    handle.ReadSystemStatusInfo(again);
    EXPECT_EQ(info.devicepassword, again.devicepassword);
    EXPECT_NE(SystemStatusInfoHandle::protectPassword(QStringLiteral("1234")),
              SystemStatusInfoHandle::protectPassword(QStringLiteral("1234")));
    // An empty password is not hashed, so isEmpty still tells whether one is set.
    EXPECT_TRUE(SystemStatusInfoHandle::protectPassword(QString()).isEmpty());
}

TEST_F(SystemStatusInfoHandleTest, MissingAndUnreadableFiles) {
    SystemStatusInfo info;
    info.Playmode = 4;
    handle.ReadSystemStatusInfo(info); // no file: nothing changes
    EXPECT_EQ(4, info.Playmode);
    // A failed single read returns 0 and leaves the caller's string as it was, so a preset value
    // can serve as the fallback.
    QString value = QStringLiteral("kept");
    EXPECT_EQ(0, handle.readSystemInfoValue(QStringLiteral("Playmode"), value));
    EXPECT_EQ(QStringLiteral("kept"), value);
    handle.writeSystemInfo(info); // a missing file is made empty, owner-only
    EXPECT_EQ(QByteArray(), RecordsTestRoot::read(settings()));
    EXPECT_FALSE(QFile::permissions(settings()) & QFile::ReadOther);

    // Root reads files whatever their mode, so the unreadable file can only be staged for an
    // ordinary user.
    if (geteuid() != 0) {
        writeSettings({"Playmode", "1"});
        QFile::setPermissions(settings(), QFile::WriteOwner);
        // The new file is built from the old contents. When those cannot be read, the write must
        // change nothing, or the other settings would be lost.
        handle.writeSystemInfoValue(QStringLiteral("Playmode"), QStringLiteral("2"));
        // Reading is allowed again before the comparison; otherwise the test's own read would give
        // "<missing>".
        QFile::setPermissions(settings(), QFile::ReadOwner | QFile::WriteOwner);
        EXPECT_EQ(settingsTestRecords({"Playmode", "1"}), RecordsTestRoot::readLines(settings()));
    }
}

TEST_F(SystemStatusInfoHandleTest, KilledWritesLeaveTheOldFileOrTheNew) {
    QStringList pairs;
    // Two hundred further records make the file longer, so each write has more to do and a kill
    // has more chance to land within one.
    for (int i = 0; i < 200; ++i) {
        pairs << QStringLiteral("Key%1").arg(i) << QStringLiteral("value");
    }
    pairs << "DeviceName"
          << "old";
    writeSettings(pairs);
    const QByteArray oldText = RecordsTestRoot::read(settings());
    QByteArray newText = oldText;
    // Only the value line of DeviceName differs between the two accepted texts, so a torn, empty
    // or mixed file equals neither.
    newText.replace("DeviceName\nold\n", "DeviceName\nnew-name\n");
    for (int round = 0; round < 20; ++round) {
        // The delays run from 1000 to 14300 microseconds in steps of 700, to catch the writer at
        // different moments. The file is not reset between rounds: each starts from what the last
        // kill left, which is one of the two texts.
        killDeviceNameWriterAfter(static_cast<useconds_t>(1000 + round * 700),
                                  QStringLiteral("new-name"), QStringLiteral("old"));
        const QByteArray now = RecordsTestRoot::read(settings());
        ASSERT_TRUE(now == oldText || now == newText) << round << ": " << now.size() << " bytes";
    }
}

TEST_F(SystemStatusInfoHandleTest, ValuesWithLineBreaksReadBackAsTypedAndSetNoOtherKey) {
    // Network names that once set the store's address or switched the
    // device password off: a text value is one line of the file, and what
    // would break it is stored escaped.
    const QString escape(QChar(0x1b));
    // Stored raw, the first value would end its own record after "E" and its empty line, and
    // "IPAddress1" would then start a record of its own. The others cover carriage returns, a NUL,
    // a value that itself begins with the escape character, backslashes with and without a line
    // break, and the empty string.
    const QString values[] = {
        QStringLiteral("E\n\nIPAddress1\n1.2.3.4\nX"),
        QStringLiteral("E\n\nSetPasswordFlag\n0\nX"),
        QStringLiteral("a\r\nb\r"),
        QStringLiteral("nul") + QChar(0) + QStringLiteral("x"),
        escape + QStringLiteral("begins like an escaped value\\n"),
        QStringLiteral("back\\slash\nand \\n"),
        QStringLiteral("plain \\n, stored as it stands"),
        QString(),
    };
    QFile::remove(settings());
    ASSERT_TRUE(QFile::copy(settingsTestFactory + QStringLiteral("systeminfo"), settings()));
    // QFile::copy takes over the permissions of its source, which need not let the owner write.
    QFile::setPermissions(settings(), QFile::ReadOwner | QFile::WriteOwner);
    SystemStatusInfo info;
    handle.ReadSystemStatusInfo(info);
    // Set to 1 so that a smuggled "SetPasswordFlag 0" record would show in the checks below.
    info.SetPasswordFlag = 1;
    handle.writeSystemInfo(info);
    // Taken after a first write, so that whatever a write does to the factory text is already
    // included and later differences come from the name alone.
    const QStringList before = RecordsTestRoot::readLines(settings());
    for (const QString &value : values) {
        SCOPED_TRACE(value.toStdString());
        info.WifiEssid = value;
        handle.writeSystemInfo(info);
        const QStringList after = RecordsTestRoot::readLines(settings());
        // One line changed at most: the name's own value line.
        ASSERT_EQ(before.size(), after.size());
        for (int i = 0; i < before.size(); ++i) {
            // The line after the key WifiEssid is its value, the one line allowed to change. The
            // test for i == 0 keeps at(i - 1) within the list.
            if (i == 0 || before.at(i - 1) != QLatin1String("WifiEssid")) {
                EXPECT_EQ(before.at(i), after.at(i)) << "line " << i + 1;
            }
        }
        SystemStatusInfo again;
        handle.ReadSystemStatusInfo(again);
        EXPECT_EQ(value, again.WifiEssid);
        EXPECT_EQ(info.IPAddress1, again.IPAddress1);
        EXPECT_EQ(1, again.SetPasswordFlag);
        QString read;
        // The single-key read must undo the escaping just as the whole read does.
        EXPECT_EQ(1, handle.readSystemInfoValue(QStringLiteral("WifiEssid"), read));
        EXPECT_EQ(value, read);
    }
    // The single-key write stores its value the same way.
    handle.writeSystemInfoValue(QStringLiteral("IPAddress1"),
                                QStringLiteral("host\nSetPasswordFlag\n0"));
    SystemStatusInfo last;
    handle.ReadSystemStatusInfo(last);
    EXPECT_EQ(QStringLiteral("host\nSetPasswordFlag\n0"), last.IPAddress1);
    EXPECT_EQ(1, last.SetPasswordFlag);
    // The line breaks in the new value added no lines to the file.
    EXPECT_EQ(before.size(), RecordsTestRoot::readLines(settings()).size());

    // A file written before keeps its values as they stand, backslashes
    // and all.
    writeSettings({"WifiEssid", "old\\nname", "DeviceName", "a\\b"});
    SystemStatusInfo old;
    // These values do not begin with the escape character, so the backslash and "n" stay two
    // characters instead of turning into a line feed.
    handle.ReadSystemStatusInfo(old);
    EXPECT_EQ(QStringLiteral("old\\nname"), old.WifiEssid);
    EXPECT_EQ(QStringLiteral("a\\b"), old.DeviceName);
}

// Works on the root staged in the build folder instead of a temporary one, so it uses no fixture
// and puts the former root back at the end.
TEST(StagedSettings, OnlyTheirOwnerMayReadThem) {
    // The settings files hold the Wi-Fi key in clear from the first start
    // on, and a factory reset copies them with their mode.
    const std::string saved = DeviceRoot::root();
    DeviceRoot::setRoot(QUILLO_BINARY_DIR "/root");
    const QString factory = QString::fromStdString(DevicePaths::factoryData());
    for (const QString &staged : {RecordPaths::systemInfo(), RecordPaths::defaultSystemInfo(),
                                  factory + QStringLiteral("/etc/systeminfo"),
                                  factory + QStringLiteral("/etc/defaultsysinfo")}) {
        // Checked first because a missing file has no permission bits at all and would pass the
        // comparison below.
        ASSERT_TRUE(QFileInfo::exists(staged)) << staged.toStdString();
        EXPECT_EQ(QFile::permissions(staged) &
                      (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
                  QFile::Permissions())
            << staged.toStdString();
    }
    DeviceRoot::setRoot(saved);
}

// A settings file holding a 50 MB device name: the name is kept cut at a
// whole character to what any line of an info file may hold, the settings
// around it read as they stand, and reading holds no copy of the rest.
TEST_F(SystemStatusInfoHandleTest, AHugeValueIsCutAndTheOthersRead) {
    // The literal is split because "\xA9a" would be read as one longer hexadecimal escape. The
    // pair is three bytes long, two for the "é" and one for the "a".
    const QByteArray pair("\xC3\xA9"
                          "a"); // "éa": a cut may fall inside the "é"
    {
        QFile file(settings());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Playmode\n1\n\nDeviceName\n");
        // One piece is 349525 pairs, 1048575 bytes. Writing it fifty times keeps the test's own
        // memory small: ru_maxrss is a peak that never falls, and building the whole name here
        // would raise it beforehand and hide a copy made by the read.
        const QByteArray piece = pair.repeated((1 << 20) / pair.size());
        for (int i = 0; i < 50; ++i) {
            file.write(piece);
        }
        file.write("\n\nVolumeControl\n5\n\n");
    }
    struct rusage before {};
    ::getrusage(RUSAGE_SELF, &before);
    SystemStatusInfo info;
    handle.ReadSystemStatusInfo(info);
    struct rusage after {};
    ::getrusage(RUSAGE_SELF, &after);
    // Linux gives ru_maxrss in kilobytes, so the bound is 32 MB, less than the name takes even
    // once.
    EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 32 * 1024) << "KB more at the peak";
    // 4095 / 3 = 1365 pairs, which fill 4095 bytes and 2730 characters exactly; one byte more
    // would be the first half of an "é".
    const QString kept = QString::fromUtf8(pair.repeated(4095 / pair.size()));
    // Compared apart from their sizes, so that a failure prints no name of
    // 50 MB.
    EXPECT_EQ(kept.size(), info.DeviceName.size());
    EXPECT_TRUE(kept == info.DeviceName);
    EXPECT_EQ(1, info.Playmode);
    EXPECT_EQ(5, info.VolumeControl);
    QString value;
    // The single-key read has to get past the long line as well and still find the next record
    // where it starts.
    EXPECT_EQ(1, handle.readSystemInfoValue(QStringLiteral("VolumeControl"), value));
    EXPECT_EQ(QStringLiteral("5"), value);
    // Written back, the file holds the name as it was read.
    info.VolumeControl = 6;
    handle.writeSystemInfo(info);
    // The three records now come to 4137 bytes, 4095 of them the name.
    EXPECT_LT(QFileInfo(settings()).size(), 8192);
    EXPECT_TRUE(settingsTestRecords({"Playmode", "1", "DeviceName", kept, "VolumeControl", "6"}) ==
                RecordsTestRoot::readLines(settings()));
}
