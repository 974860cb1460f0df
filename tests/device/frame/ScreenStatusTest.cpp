#include "ScreenStatus.h"

#include <gtest/gtest.h>

#include <cstring>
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
    for (int i = 1; i <= ScreenStatusDepth; ++i) {
        EXPECT_TRUE(pushScreenStatus(i));
    }
    // A twelfth value has no slot: the push is refused and nothing moves.
    const ScreenStatusBlock full = ScreenStatusStack;
    EXPECT_FALSE(pushScreenStatus(ScreenStatusDepth + 1));
    EXPECT_FALSE(pushScreenStatusOnly());
    EXPECT_EQ(SystemMenuStep, ScreenStatusDepth);
    EXPECT_EQ(SystemCurStatusFlag, ScreenStatusDepth);
    EXPECT_EQ(0, std::memcmp(&full, &ScreenStatusStack, sizeof full));
    popScreenStatus();
    EXPECT_EQ(SystemMenuStep, ScreenStatusDepth - 1);
    EXPECT_EQ(SystemCurStatusFlag, ScreenStatusDepth - 1);
    // Popping past the bottom leaves home in front at depth 0.
    for (int i = 0; i < ScreenStatusDepth + 2; ++i) {
        popScreenStatus();
    }
    EXPECT_EQ(SystemMenuStep, 0);
    EXPECT_EQ(SystemCurStatusFlag, 0);
    clearScreenStatus();
}
