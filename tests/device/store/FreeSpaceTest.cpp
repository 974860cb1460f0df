#include "FreeSpace.h"

#include "DeviceRoot.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// The "Avail" column of df -k for a folder.
qint64 freeSpaceTestDf(const QString &folder) {
    QProcess df;
    df.start(QStringLiteral("df"),
             {QStringLiteral("-k"), QStringLiteral("--output=avail"), folder});
    if (!df.waitForFinished(10000) || df.exitCode() != 0) {
        return -2;
    }
    const QList<QByteArray> lines = df.readAllStandardOutput().trimmed().split('\n');
    return lines.size() == 2 ? lines.at(1).trimmed().toLongLong() : -2;
}

} // namespace

TEST(FreeSpaceTest, AgreesWithDfForTheCardAndTheFlash) {
    QTemporaryDir root;
    const std::string previous = DeviceRoot::root();
    DeviceRoot::setRoot(root.path().toStdString());
    // Before the storages exist nothing can be read.
    EXPECT_EQ(getFreeSpaceKB(FreeSpaceSdCard), -1);
    EXPECT_EQ(getFreeSpaceKB(FreeSpaceFlash), -1);
    EXPECT_EQ(getFreeSpaceKB(2), -1);
    EXPECT_EQ(getFreeSpaceKB(-1), -1);
    for (const int storage : {int(FreeSpaceSdCard), int(FreeSpaceFlash)}) {
        const QString folder = QString::fromStdString(
            storage == FreeSpaceSdCard ? DeviceRoot::sdCard() : DeviceRoot::flash());
        ASSERT_TRUE(QDir().mkpath(folder));
        // Others write to the same disk meanwhile: the call's answer lies
        // within what df says just before and just after it, on one of a
        // few tries.
        bool agreed = false;
        for (int attempt = 0; attempt < 5 && !agreed; ++attempt) {
            const qint64 before = freeSpaceTestDf(folder);
            const qint64 ours = getFreeSpaceKB(storage);
            const qint64 after = freeSpaceTestDf(folder);
            ASSERT_GE(before, 0);
            agreed = ours >= qMin(before, after) - 1 && ours <= qMax(before, after) + 1;
        }
        EXPECT_TRUE(agreed) << storage;
    }
    DeviceRoot::setRoot(previous);
}
