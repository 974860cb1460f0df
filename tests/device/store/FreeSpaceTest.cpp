#include "FreeSpace.h"

#include "DeviceRoot.h"
#include "DfFreeSpace.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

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
        EXPECT_TRUE(agreesWithDf(folder, [storage] { return getFreeSpaceKB(storage); })) << storage;
    }
    DeviceRoot::setRoot(previous);
}
