#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include "../records/RecordsTestRoot.h"
#include "CoverDatabaseCheck.h"
#include "DeviceRoot.h"
#include "FrameStorageEvents.h"
#include "SystemStatusInfo.h"

namespace {

// What the sqlite3 command answers to the integrity check of a database.
QString coverCheckTestIntegrity(const QString &path) {
    QProcess sqlite;
    sqlite.start(QStringLiteral("sqlite3"),
                 {path, QStringLiteral("PRAGMA integrity_check; SELECT count(*) FROM BookCover;")});
    sqlite.waitForFinished(-1);
    return QString::fromUtf8(sqlite.readAllStandardOutput()).trimmed();
}

// The factory folder as the system image brings it: the four empty cover
// databases of the records' data, and one more database.
void coverCheckTestMasters() {
    const QString data =
        QStringLiteral(QUILLO_SOURCE_DIR "/data") + QStringLiteral("/records/covers/");
    for (const QString &name : CoverDatabaseCheck::databaseNames()) {
        ASSERT_TRUE(
            QFile::copy(data + name, RecordsTestRoot::factoryCovers(QLatin1Char('/') + name)));
    }
    ASSERT_TRUE(QFile::copy(data + QStringLiteral("bookcover.db"),
                            RecordsTestRoot::factoryCovers(QStringLiteral("/extra.db"))));
    RecordsTestRoot::write(RecordsTestRoot::factoryCovers(QStringLiteral("/readme.txt")), "x");
}

} // namespace

TEST(CoverDatabaseCheckTest, aMissingFolderGetsEveryFactoryDatabase) {
    RecordsTestRoot root;
    coverCheckTestMasters();
    CoverDatabaseCheck::check(true, 1);
    for (const QString &storage : {RecordsTestRoot::card(), RecordsTestRoot::flash()}) {
        const QString folder = storage + QStringLiteral("/quillocover/");
        EXPECT_EQ((QStringList{QStringLiteral("bookcover.db"), QStringLiteral("extra.db"),
                               QStringLiteral("financecover.db"), QStringLiteral("lifecover.db"),
                               QStringLiteral("newspapercover.db")}),
                  QDir(folder).entryList(QDir::Files, QDir::Name));
        for (const QString &name : QDir(folder).entryList(QDir::Files)) {
            EXPECT_EQ(QStringLiteral("ok\n0"), coverCheckTestIntegrity(folder + name))
                << name.toStdString();
        }
    }
}

TEST(CoverDatabaseCheckTest, aMissingDatabaseAloneIsCopied) {
    RecordsTestRoot root;
    coverCheckTestMasters();
    const QString folder = RecordsTestRoot::card(QStringLiteral("/quillocover/"));
    // Three present (one damaged, one a folder): they stay as they are.
    RecordsTestRoot::write(folder + QStringLiteral("bookcover.db"), "not a database");
    QDir().mkpath(folder + QStringLiteral("newspapercover.db"));
    RecordsTestRoot::write(folder + QStringLiteral("financecover.db"), "mine");
    EXPECT_EQ(1, CoverDatabaseCheck::checkStorage(
                     QString::fromStdString(DeviceRoot::sdCardMountPoint())));
    EXPECT_EQ(QByteArray("not a database"),
              RecordsTestRoot::read(folder + QStringLiteral("bookcover.db")));
    EXPECT_EQ(QByteArray("mine"),
              RecordsTestRoot::read(folder + QStringLiteral("financecover.db")));
    EXPECT_TRUE(QFileInfo(folder + QStringLiteral("newspapercover.db")).isDir());
    EXPECT_EQ(QStringLiteral("ok\n0"),
              coverCheckTestIntegrity(folder + QStringLiteral("lifecover.db")));
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("extra.db")));
    // Everything there: nothing more.
    EXPECT_EQ(0, CoverDatabaseCheck::checkStorage(
                     QString::fromStdString(DeviceRoot::sdCardMountPoint())));
}

TEST(CoverDatabaseCheckTest, noCardAndNoFlashTouchNothing) {
    RecordsTestRoot root;
    coverCheckTestMasters();
    struct Case {
        bool card;
        int flashEnable;
        bool cardFolder;
        bool flashFolder;
    };
    for (const Case &c : {Case{false, 0, false, false}, Case{false, 2, false, false},
                          Case{false, 1, false, true}, Case{true, 0, true, false}}) {
        QDir(RecordsTestRoot::card(QStringLiteral("/quillocover"))).removeRecursively();
        QDir(RecordsTestRoot::flash(QStringLiteral("/quillocover"))).removeRecursively();
        CoverDatabaseCheck::check(c.card, c.flashEnable);
        EXPECT_EQ(c.cardFolder,
                  QFileInfo::exists(RecordsTestRoot::card(QStringLiteral("/quillocover"))))
            << c.card << c.flashEnable;
        EXPECT_EQ(c.flashFolder,
                  QFileInfo::exists(RecordsTestRoot::flash(QStringLiteral("/quillocover"))))
            << c.card << c.flashEnable;
    }
    // The shelves' own call reads the frame's card state and the setting.
    QDir(RecordsTestRoot::card(QStringLiteral("/quillocover"))).removeRecursively();
    QDir(RecordsTestRoot::flash(QStringLiteral("/quillocover"))).removeRecursively();
    SdCardnotPluginFlag = 1;
    systemStatusInfo.FLASH_ENABLE = 0;
    ensureCoverDatabases();
    EXPECT_FALSE(QFileInfo::exists(RecordsTestRoot::card(QStringLiteral("/quillocover"))));
    SdCardnotPluginFlag = 0;
    ensureCoverDatabases();
    EXPECT_TRUE(QFileInfo::exists(RecordsTestRoot::card(QStringLiteral("/quillocover"))));
}
