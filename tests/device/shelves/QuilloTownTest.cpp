#include <gtest/gtest.h>

#include <QLabel>

#include <memory>

#include "FileLabel.h"
#include "MainTimer.h"
#include "MainWindow.h"
#include "QuilloTown.h"
#include "ShelfLook.h"
#include "ShelvesTestSupport.h"

TEST(QuilloTownTest, keyTable) {
    ShelvesTestScope scope;
    pushScreenStatusOnly();
    QuilloTown town;
    EXPECT_EQ(26, SystemCurStatusFlag);
    EXPECT_EQ(26, SystemUpStatusFlag[1]);
    EXPECT_EQ(QStringLiteral("Bookstore"), town.storeRows[0]->captionLabel->text());
    EXPECT_EQ(QStringLiteral("Quillo Life"), town.storeRows[3]->captionLabel->text());
    struct Case {
        int key;
        const char *call;
        int delayed;
    };
    for (const Case &c :
         {Case{4, "store book", 1}, Case{12, "store newspaper", 1}, Case{6, "store finance", 1},
          Case{2, "store life", 1}, Case{3, "", 1}, Case{5, "", 1}, Case{13, "", 1},
          Case{15, "", 1}, Case{16, "", 0}, Case{17, "", 0}, Case{1, "", 0}}) {
        scope.calls().clear();
        UiNeedDelayFresh = 0;
        SlotpressBusy = 1;
        ShelvesTestScope::press(&town, c.key);
        EXPECT_EQ(QString::fromLatin1(c.call), scope.calls().join(QLatin1Char(','))) << c.key;
        EXPECT_EQ(c.delayed, UiNeedDelayFresh) << c.key;
        EXPECT_EQ(0, SlotpressBusy);
        EXPECT_EQ(26, SystemCurStatusFlag);
    }
    UiFreshMode = 2;
    ShelvesTestScope::press(&town, 10);
    EXPECT_EQ(0, UiFreshMode);
    ShelvesTestScope::press(&town, 11);
    EXPECT_EQ(0, SystemCurStatusFlag);
    EXPECT_EQ(0, SystemMenuStep);
    EXPECT_EQ(0, SystemUpStatusFlag[1]);
}

TEST(QuilloTownTest, statusRefresh) {
    ShelvesTestScope scope;
    pushScreenStatusOnly();
    QuilloTown town;
    usbConnectFlag = 1;
    struct Case {
        int status;
        uint8_t delayed;
        int playingNow;
        bool refreshed;
        bool musicShown;
    };
    for (const Case &c : {Case{26, 0, 1, true, true}, Case{26, 0, 0, true, false},
                          Case{1, 0, 1, false, false}, Case{26, 1, 1, false, false}}) {
        town.musicMarkLabel->hide();
        town.batteryLabel->clear();
        SystemCurStatusFlag = c.status;
        UiNeedDelayFresh = c.delayed;
        playing = c.playingNow;
        UiFreshMode = 0;
        town.update_slot(0);
        EXPECT_EQ(c.refreshed ? 2 : 0, UiFreshMode) << c.status;
        EXPECT_EQ(c.refreshed, !town.batteryLabel->pixmap(Qt::ReturnByValue).isNull()) << c.status;
        EXPECT_EQ(c.musicShown, !town.musicMarkLabel->isHidden()) << c.status;
    }
    usbConnectFlag = 0;
    playing = 0;
}
