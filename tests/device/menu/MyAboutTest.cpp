/*
 * Opens the about page over a settings screen, once without and once with the bottom bar, and
 * follows the screen status stack as the page opens, ignores keys and closes.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>

#include "EinkGlobals.h"
#include "MainTimer.h"
#include "MenuGlobals.h"
#include "MenuTestSupport.h"
#include "MyAbout.h"
#include "ScreenStatus.h"
#include "SystemStatusInfo.h"

TEST(MyAboutTest, OpensOverTheSettingsAndClosesWithTheBackKeyOnly) {
    MenuTestScope scope;
    const SystemStatusInfo saved = systemStatusInfo;
    clearScreenStatus();
    // With 15 alone on the stack, the page's 21 must land at step 2, and closing must uncover 15
    // at step 1. The second round relies on the first leaving the stack this way.
    pushScreenStatus(15);
    for (int bar : {0, 1}) {
        SCOPED_TRACE(bar);
        systemStatusInfo.BottomBar = bar;
        systemStatusInfo.flag_lang = 10;
        systemStatusInfo.flag_font = 1;
        systemStatusInfo.DeviceName = QStringLiteral("A reader with a very long name indeed");
        MyAbout about;
        EXPECT_EQ(SystemCurStatusFlag, 21);
        EXPECT_EQ(SystemMenuStep, 2);
        EXPECT_EQ(SavedFlagLang, 10);
        EXPECT_EQ(SavedFlagFont, 1);
        EXPECT_EQ(about.nameLabel()->geometry(), QRect(68, 15, 300, 44));
        EXPECT_EQ(about.pictureLabel()->geometry(), QRect(50, 96, 500, 540));
        // The version picture the build staged on the system partition.
        EXPECT_EQ(about.pictureLabel()->pixmap(Qt::ReturnByValue).size(), QSize(500, 540));
        about.resize(600, 800);
        const QImage shown = about.grab().toImage();
        EXPECT_EQ(qGray(shown.pixel(300, 30)), 0);
        // Row 760 is black only when the bottom bar is on, while the point at row 30 is black in
        // both rounds.
        EXPECT_EQ(qGray(shown.pixel(300, 760)), bar == 1 ? 0 : 255);
        about.show();
        for (int key : {5, 10, 3, 17}) {
            menuTestPress(&about, key);
            EXPECT_TRUE(about.isVisible());
            EXPECT_EQ(UiFreshMode, 2);
            EXPECT_EQ(UiNeedDelayFresh, 1);
            EXPECT_EQ(SlotpressBusy, 0);
        }
        menuTestPress(&about, 11);
        EXPECT_FALSE(about.isVisible());
        EXPECT_EQ(SystemCurStatusFlag, 15);
        EXPECT_EQ(SystemMenuStep, 1);
        // The slot that held 21 must be cleared as well, not just stepped back from.
        EXPECT_EQ(SystemUpStatusFlag[2], 0);
    }
    systemStatusInfo = saved;
    clearScreenStatus();
}
