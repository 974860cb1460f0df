/*
 * Presses the settings list's reset row, answers its menu, and compares the data folder with the
 * factory folder through an external recursive diff. The fixture fills both folders with different
 * files and puts recorders behind the power, music and message hooks, so a test reads the outcome
 * from `order`, `exits` and the device log. The menu's key is queued before key 6 is pressed on
 * the list, because the list waits for the menu inside that press.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>

#include "DevicePaths.h"
#include "DevicePower.h"
#include "DeviceRoot.h"
#include "FactoryReset.h"
#include "SettingsTestSupport.h"
#include "SimulatedBoard.h"
#include "SimulatedDevicePower.h"

namespace {

// Creates the parent folders first, since QFile::open does not. A failed ASSERT leaves only this
// helper; SetUp carries on with its next line.
void factoryResetTestWrite(const QString &path, const QByteArray &text) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

QStringList factoryResetTestDiff(const QString &a, const QString &b) {
    QProcess diff;
    diff.start(QStringLiteral("diff"), {QStringLiteral("-r"), a, b});
    diff.waitForFinished();
    QStringList lines = QString::fromLocal8Bit(diff.readAllStandardOutput())
                            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (QString &line : lines) {
        // Fixed words replace the two roots, so expected lines do not depend on where the test
        // root lies.
        line.replace(a, QStringLiteral("DATA")).replace(b, QStringLiteral("FACTORY"));
    }
    // Plain string order: "Only in DATA/.Folivant: extra.db" comes before "Only in DATA:
    // .example", because '/' sorts before ':'.
    lines.sort();
    return lines;
}

class FactoryResetTest : public ::testing::Test {
protected:
    void SetUp() override {
        data = QString::fromStdString(DeviceRoot::map(DeviceRoot::dataFolder()));
        factory = QString::fromStdString(DevicePaths::factoryData());
        factoryResetTestWrite(factory + QStringLiteral("/etc/systeminfo"), "factory settings\n");
        factoryResetTestWrite(factory + QStringLiteral("/etc/bookmarksinfo"), "");
        factoryResetTestWrite(factory + QStringLiteral("/readme"), "welcome\n");
        // Inside the hidden folder, books.db is on both sides with different text, sub/state.db
        // only here and extra.db only in the data, so overwriting, adding and keeping can be told
        // apart.
        factoryResetTestWrite(factory + QStringLiteral("/.Folivant/books.db"), "fresh db");
        factoryResetTestWrite(factory + QStringLiteral("/.Folivant/sub/state.db"), "fresh");
        factoryResetTestWrite(data + QStringLiteral("/etc/systeminfo"), "user settings\n");
        factoryResetTestWrite(data + QStringLiteral("/etc/mine"), "user file");
        factoryResetTestWrite(data + QStringLiteral("/example"), "user");
        factoryResetTestWrite(data + QStringLiteral("/books/a/b.txt"), "user");
        factoryResetTestWrite(data + QStringLiteral("/.example"), "hidden user");
        factoryResetTestWrite(data + QStringLiteral("/.Folivant/books.db"), "used db");
        factoryResetTestWrite(data + QStringLiteral("/.Folivant/extra.db"), "extra");
        power.setTerminator([this](int code) { exits << code; });
        DevicePower::setInstance(&power);
        settingsFrameHooks().musicState = [this] { return playing; };
        settingsFrameHooks().stopMusic = [this] { order << QStringLiteral("stop music"); };
        // Replaces the hook that `scope` installed, so messages share one list with the music stop
        // and their order can be compared.
        menuDialogHooks().message = [this](int kind, const QString &) {
            order << QStringLiteral("message %1").arg(kind);
        };
        pushScreenStatus(15);
    }
    // `power` is destroyed after TearDown, so the global pointer to it has to be dropped here.
    void TearDown() override { DevicePower::setInstance(nullptr); }

    // Counts the quoted word in the device log; a log that cannot be opened gives 0.
    int reboots() const {
        QFile log(QString::fromStdString(SimulatedBoard::deviceLog()));
        log.open(QIODevice::ReadOnly);
        return QString::fromUtf8(log.readAll()).count(QStringLiteral("\"reboot\""));
    }

    SettingsTestScope scope;
    SimulatedDevicePower power;
    QString data;
    QString factory;
    QList<int> exits;
    QStringList order;
    int playing = 1;
};

} // namespace

TEST_F(FactoryResetTest, ReturnLeavesTheDataAndTheMusicAlone) {
    // The folders differ from the start, so the test expects an unchanged diff, not an empty one.
    const QStringList before = factoryResetTestDiff(data, factory);
    MySettings list;
    settingsTestKeysForMenu({3});
    menuTestPress(&list, 6);
    EXPECT_EQ(factoryResetTestDiff(data, factory), before);
    EXPECT_TRUE(order.isEmpty());
    EXPECT_TRUE(exits.isEmpty());
    EXPECT_EQ(setMenuFlag, 0);
    EXPECT_EQ(list.openMenu(), nullptr);
}

// An empty diff apart from the two hidden entries means etc/mine, example and books/ are gone, and
// books.db holds the factory text again.
TEST_F(FactoryResetTest, ConfirmedResetLeavesTheFactoryCopyAndRestartsOnce) {
    MySettings list;
    settingsTestKeysForMenu({11});
    menuTestPress(&list, 6);
    // Only the hidden entries the reset keeps differ from the factory copy.
    EXPECT_EQ(factoryResetTestDiff(data, factory),
              QStringList({QStringLiteral("Only in DATA/.Folivant: extra.db"),
                           QStringLiteral("Only in DATA: .example")}));
    EXPECT_EQ(order, QStringList({QStringLiteral("stop music"), QStringLiteral("message 11")}));
    EXPECT_EQ(exits, QList<int>{DevicePower::RebootExitCode});
    EXPECT_EQ(reboots(), 1);
}

// State 1, the fixture's default, gets the music stopped before the message; state 2 must leave
// only the message in `order`.
TEST_F(FactoryResetTest, PausedMusicPlaysOnAndOnlyARealDataFolderIsEmptied) {
    playing = 2;
    MySettings list;
    settingsTestKeysForMenu({11});
    menuTestPress(&list, 6);
    EXPECT_EQ(order, QStringList{QStringLiteral("message 11")});
    // Besides empty and blank paths, these include spellings that lead to the root: "/.." and "//"
    // both resolve to "/".
    for (const QString &refused : {QString(), QStringLiteral("  "), QStringLiteral("/"),
                                   QStringLiteral("/.."), QStringLiteral("//")}) {
        EXPECT_FALSE(FactoryReset::isSafeDataFolder(refused)) << refused.toStdString();
    }
    EXPECT_TRUE(FactoryReset::isSafeDataFolder(data));
    // A missing factory copy leaves the data folder untouched.
    EXPECT_FALSE(FactoryReset::restoreDataFolder(data, factory + QStringLiteral("-missing")));
    EXPECT_TRUE(QFile::exists(data + QStringLiteral("/.example")));
}
