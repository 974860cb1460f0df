/*
 * Formats the simulated card and flash through the settings list or by calling StorageFormatter
 * directly, then checks the result from several sides. The FAT image is read back or examined with
 * the system's FAT tools, the mount table shows whether the storage came back, and the recorded
 * questions, messages and index rebuilds show what the user and the frame were told. The book file
 * lies in the mounted folder and the image is a separate file, so an untouched storage is checked
 * in both places. Targets are numbers: 0 is the card, 1 the flash, and 2 gives NothingToDo.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>

#include "DevicePaths.h"
#include "DeviceRoot.h"
#include "MountTable.h"
#include "SettingsTestSupport.h"
#include "SimulatedBoard.h"
#include "SimulatedStorageFormat.h"
#include "Storage.h"
#include "StorageFormat.h"
#include "StorageFormatter.h"

namespace {

// A file that cannot be opened reads as empty bytes.
QByteArray storageFormatSettingsTestRead(const QString &path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// Runs the program directly with an argument list, without a shell, and waits for it. The output
// is returned and the exit code goes to `status`, which each call overwrites.
QString storageFormatSettingsTestTool(const QString &program, const QStringList &arguments,
                                      int &status) {
    QProcess tool;
    tool.start(program, arguments);
    tool.waitForFinished();
    status = tool.exitCode();
    return QString::fromLocal8Bit(tool.readAllStandardOutput());
}

// A card in the slot, formatted once and mounted, holding a book.
class StorageFormatSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SimulatedBoard::apply("sd in"));
        card = QString::fromStdString(DeviceRoot::map("/sim/card"));
        QDir().mkpath(card);
        // The card is formatted before it is mounted, and both steps must succeed, or the tests
        // would start without a mounted card.
        ASSERT_EQ(StorageFormat::instance().formatVfat(device, "OLD"), 0);
        ASSERT_EQ(Storage::instance().mountVfat(device, DeviceRoot::sdCardMountPoint()), 0);
        QFile book(card + QStringLiteral("/book.txt"));
        ASSERT_TRUE(book.open(QIODevice::WriteOnly));
        image = QString::fromStdString(SimulatedStorageFormat::imagePath(device));
        // Snapshot of the freshly formatted image; tests that must not format compare against
        // these bytes.
        original = storageFormatSettingsTestRead(image);
        settingsFrameHooks().rebuildMediaIndex = [this] { ++rebuilds; };
        pushScreenStatus(15);
    }

    SettingsTestScope scope;
    // Initialised after `scope`, since members are set up in declaration order; the device root
    // therefore already exists when the path is built.
    const std::string device = DeviceRoot::deviceNodePath("mmcblk0p1");
    QString card;
    QString image;
    QByteArray original;
    int rebuilds = 0;
};

} // namespace

// Two ways out: key 11 leaves the menu before any question is asked, while key 13 picks the card
// and question 44 is then answered with 0.
TEST_F(StorageFormatSettingsTest, ReturnAtEitherStepLeavesTheCardAsItWas) {
    MySettings list;
    settingsTestKeysForMenu({11});
    menuTestPress(&list, 2);
    // Target 2 is the value for which StorageFormatter::format does nothing.
    EXPECT_EQ(FormatTargetIndex, 2);
    EXPECT_TRUE(scope.questions.isEmpty());
    EXPECT_EQ(UiFreshMode, 0);
    EXPECT_EQ(setMenuFlag, 0);
    EXPECT_EQ(list.openMenu(), nullptr);

    scope.questionAnswer = 0;
    settingsTestKeysForMenu({13});
    menuTestPress(&list, 2);
    EXPECT_EQ(scope.questions, QList<int>{44});
    EXPECT_EQ(storageFormatSettingsTestRead(image), original);
    EXPECT_TRUE(QFile::exists(card + QStringLiteral("/book.txt")));
    EXPECT_TRUE(scope.messages.isEmpty());
    EXPECT_EQ(rebuilds, 0);
}

// Only the mount is taken away; the image stays. The answer is set to 1, so a declined question
// cannot be the reason that nothing is formatted.
TEST_F(StorageFormatSettingsTest, NoCardGivesTheMessageOnly) {
    ASSERT_TRUE(Storage::instance().unmount(DeviceRoot::sdCardMountPoint()));
    MySettings list;
    scope.questionAnswer = 1;
    settingsTestKeysForMenu({13});
    menuTestPress(&list, 2);
    EXPECT_EQ(scope.messages, QStringList{QStringLiteral("46 SD card does not exist!!!")});
    EXPECT_EQ(storageFormatSettingsTestRead(image), original);
    EXPECT_EQ(rebuilds, 0);
}

// A FAT label holds 11 characters, so "Ann's $(reader)" is cut to "Ann's $(rea", with "$(" kept as
// plain text. The seven Cyrillic letters become seven underscores, one for each letter and not for
// each UTF-8 byte.
TEST_F(StorageFormatSettingsTest, ConfirmedFormatLabelsTheCardWithTheDeviceName) {
    struct Case {
        QString name;
        QString label;
    } cases[] = {
        {QStringLiteral("Ann's $(reader)"), QStringLiteral("Ann's $(rea")},
        {QString::fromUtf8("Читалка"), QStringLiteral("_______")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        systemStatusInfo.DeviceName = c.name;
        scope.messages.clear();
        rebuilds = 0;
        // The round before has formatted the card, so the book must be made again for its
        // disappearance to prove anything.
        QFile book(card + QStringLiteral("/book.txt"));
        ASSERT_TRUE(book.open(QIODevice::WriteOnly));
        book.close();
        MySettings list;
        scope.questionAnswer = 1;
        settingsTestKeysForMenu({13});
        menuTestPress(&list, 2);
        int status = -1;
        EXPECT_EQ(storageFormatSettingsTestTool(QStringLiteral("/sbin/fatlabel"), {image}, status),
                  c.label + QLatin1Char('\n'));
        // With -n the check changes nothing in the image. It overwrites the status from fatlabel,
        // so the 0 expected below is the checker's own result.
        storageFormatSettingsTestTool(QStringLiteral("/sbin/fsck.fat"),
                                      {QStringLiteral("-n"), image}, status);
        EXPECT_EQ(status, 0);
        EXPECT_FALSE(QFile::exists(card + QStringLiteral("/book.txt")));
        EXPECT_EQ(MountTable::deviceMountedOn(DeviceRoot::sdCardMountPoint()), device);
        // Exactly one message: a failure text after the waiting text would break the comparison.
        EXPECT_EQ(scope.messages,
                  QStringList{QStringLiteral("46 Formatting sd card diskette,please waiting...")});
        EXPECT_EQ(rebuilds, 1);
        EXPECT_EQ(setMenuFlag, 0);
    }
}

TEST_F(StorageFormatSettingsTest, AFailedStepEndsTheFormatRemountsAndKeepsTheIndex) {
    // The image cannot be formatted: the formatter fails.
    ASSERT_TRUE(QFile::remove(image));
    // A folder now stands where the image file was, so the formatter cannot write there. The file
    // has to be removed first, because mkpath fails on a path taken by a file.
    ASSERT_TRUE(QDir().mkpath(image));
    EXPECT_EQ(StorageFormatter::format(0, QStringLiteral("Quillo")), StorageFormatter::Failed);
    EXPECT_EQ(scope.messages.last(), QStringLiteral("46 Format failed!"));
    EXPECT_TRUE(QFile::exists(card + QStringLiteral("/book.txt")));
    // The card must be mounted again even though the format failed.
    EXPECT_EQ(MountTable::deviceMountedOn(DeviceRoot::sdCardMountPoint()), device);
    EXPECT_EQ(rebuilds, 0);
    EXPECT_EQ(StorageFormatter::format(2, QStringLiteral("Quillo")), StorageFormatter::NothingToDo);
}

// The cases depend on their order, because all rounds share one scope. The first UBI round loads
// the module without unloading one; the second finds it loaded and expects "modules rmmod" in
// front. The plain flash needs the format call alone.
TEST(StorageFormatFlashTest, TheFlashIsMadeAgainByTheBoardsMethod) {
    SettingsTestScope scope;
    const QString flash = QString::fromStdString(DeviceRoot::map("/sim/flash"));
    struct Case {
        bool ubi;
        std::string device;
        const char *calls; // the board calls in order, from the device log
    } cases[] = {
        {true, DevicePaths::flashBlockDevice2416Ubi(),
         "storage erase|modules insmod|storage ubimkvol|storage format"},
        {true, DevicePaths::flashBlockDevice2416Ubi(),
         "modules rmmod|storage erase|modules insmod|storage ubimkvol|storage format"},
        {false, DevicePaths::flashBlockDevice2416(), "storage format"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.ubi);
        settingsFrameHooks().flashUbi = c.ubi;
        QDir().mkpath(flash);
        ASSERT_EQ(Storage::instance().mountVfat(c.device, DeviceRoot::flashMountPoint()), 0);
        QFile book(flash + QStringLiteral("/book.txt"));
        ASSERT_TRUE(book.open(QIODevice::WriteOnly));
        book.close();
        // Starts an empty log, so the fixture's own calls from this round and the calls of earlier
        // rounds are not counted.
        QFile(QString::fromStdString(SimulatedBoard::deviceLog())).remove();
        EXPECT_EQ(StorageFormatter::format(1, QStringLiteral("Flash")),
                  StorageFormatter::Formatted);
        QFile log(QString::fromStdString(SimulatedBoard::deviceLog()));
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        QStringList calls;
        for (const QByteArray &line : log.readAll().split('\n')) {
            const QString text = QString::fromUtf8(line);
            for (const char *service : {"storage", "modules"}) {
                const QString tag =
                    QStringLiteral("\"service\":\"%1\"").arg(QLatin1String(service));
                if (text.contains(tag)) {
                    // The 8 is the length of the searched text, so `at` points to the first
                    // character of the name. From "call":"erase" the cut runs to the next quote
                    // and gives erase, stored as "storage erase".
                    const int at = text.indexOf(QStringLiteral("\"call\":\"")) + 8;
                    const QString call = text.mid(at, text.indexOf(QLatin1Char('"'), at) - at);
                    // Mount calls are left out of the sequence; the mount table check below covers
                    // their result.
                    if (call != QLatin1String("mount") && call != QLatin1String("umount") &&
                        call != QLatin1String("unmount")) {
                        calls << QLatin1String(service) + QLatin1Char(' ') + call;
                    }
                }
            }
        }
        EXPECT_EQ(calls.join(QLatin1Char('|')), QLatin1String(c.calls));
        EXPECT_FALSE(QFile::exists(flash + QStringLiteral("/book.txt")));
        EXPECT_EQ(MountTable::deviceMountedOn(DeviceRoot::flashMountPoint()), c.device);
        int status = -1;
        EXPECT_EQ(storageFormatSettingsTestTool(
                      QStringLiteral("/sbin/fatlabel"),
                      {QString::fromStdString(SimulatedStorageFormat::imagePath(c.device))},
                      status),
                  QStringLiteral("Flash\n"));
        // Frees the mount point for the next round, which mounts its own device there.
        ASSERT_TRUE(Storage::instance().unmount(DeviceRoot::flashMountPoint()));
    }
    settingsFrameHooks().flashUbi = true;
}
