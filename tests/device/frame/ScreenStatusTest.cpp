#include "ScreenStatus.h"

#include <gtest/gtest.h>

#include <vector>

TEST(ScreenStatusTest, PushesAndPopsRestoreEachScreenBelow) {
    clearScreenStatus();
    const std::vector<int32_t> screens = {1, 5, 19, 22};
    for (size_t i = 0; i < screens.size(); ++i) {
        pushScreenStatus(screens[i]);
        EXPECT_EQ(SystemCurStatusFlag, screens[i]);
        EXPECT_EQ(SystemMenuStep, int32_t(i + 1));
    }
    EXPECT_EQ(SystemUpStatusFlag[0], 0);
    EXPECT_EQ(SystemUpStatusFlag[3], 19);
    for (size_t i = screens.size(); i > 0; --i) {
        popScreenStatus();
        EXPECT_EQ(SystemCurStatusFlag, i >= 2 ? screens[i - 2] : 0);
    }
    EXPECT_EQ(SystemMenuStep, 0);
}

TEST(ScreenStatusTest, APopClearsTheSlotAboveAndKeepsTheSavedValue) {
    clearScreenStatus();
    pushScreenStatus(2);
    pushScreenStatus(3);
    popScreenStatus(); // home, bookmarks in front
    EXPECT_EQ(SystemCurStatusFlag, 2);
    EXPECT_EQ(SystemUpStatusFlag[1], 2) << "stays until the next pop from above";
    popScreenStatus();
    EXPECT_EQ(SystemCurStatusFlag, 0);
    EXPECT_EQ(SystemUpStatusFlag[1], 0);
    EXPECT_EQ(SystemMenuStep, 0);
}

TEST(ScreenStatusTest, APushThatLeavesTheValueToTheScreenKeepsTheOldOneCurrent) {
    clearScreenStatus();
    pushScreenStatus(15);
    pushScreenStatusOnly();
    EXPECT_EQ(SystemCurStatusFlag, 15);
    EXPECT_EQ(SystemMenuStep, 2);
    EXPECT_EQ(SystemUpStatusFlag[1], 15);
}

TEST(ScreenStatusTest, TheEdgesOfTheBlockAreNeverPassed) {
    clearScreenStatus();
    popScreenStatus();
    EXPECT_EQ(SystemMenuStep, 0);
    EXPECT_EQ(SystemCurStatusFlag, 0);
    for (int i = 1; i <= ScreenStatusDepth + 3; ++i) {
        pushScreenStatus(i);
    }
    EXPECT_EQ(SystemMenuStep, ScreenStatusDepth);
    EXPECT_EQ(SystemCurStatusFlag, ScreenStatusDepth + 3);
    popScreenStatus();
    EXPECT_EQ(SystemMenuStep, ScreenStatusDepth - 1);
    EXPECT_EQ(SystemCurStatusFlag, SystemUpStatusFlag[ScreenStatusDepth - 1]);
    clearScreenStatus();
}
