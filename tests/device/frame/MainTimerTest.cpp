/*
 * Checks which interval the polling timer picks from the global flags, and how the static start
 * and stop calls reach the one live timer. The flags are process-wide, so the table sets all five
 * inputs in each row and the reset leaves the idle state for later tests. A timer is the instance
 * from its construction until its destruction, and outside that time the static calls do nothing.
 */
#include "MainTimer.h"

#include "EinkGlobals.h"

#include <gtest/gtest.h>

namespace {

// The ready and idle state: with these values a started timer gets the 5000 ms interval.
void mainTimerTestReset() {
    FileInfoInitState = 1;
    TimerNeedFresh = 0;
    usbConnectFlag = 0;
    HotPowerPluginFlag = 0;
    UiNeedDelayFresh = 0;
}

} // namespace

TEST(MainTimerTest, TheIntervalFollowsTheFirstRuleThatApplies) {
    // Rows set several inputs at once to show which rule wins: a need of 2 gives 50 ms and a need
    // of 6 gives 10000 although the cable is in. needFreshAfter shows that start() uses up a 13
    // once ready, but keeps it in state 2.
    struct Case {
        uint8_t initState;
        int32_t needFresh;
        int32_t usb;
        uint8_t chargeOnly;
        uint8_t delayFresh;
        int interval;
        int32_t needFreshAfter;
    } cases[] = {
        {0, 1, 1, 0, 1, 2500, 1}, // start-up wins over everything
        {2, 13, 0, 0, 0, 2500, 13}, {1, 1, 1, 0, 1, 400, 1},  {1, 5, 0, 0, 0, 400, 5},
        {1, 2, 1, 0, 0, 50, 2},     {1, 13, 0, 0, 1, 100, 0}, // the first tick after start-up, once
        {1, 6, 1, 0, 1, 10000, 6},  {1, 0, 1, 0, 0, 400, 0},  // mass-storage mode
        {1, 0, 1, 1, 0, 5000, 0},                             // charging only
        {1, 7, 0, 0, 1, 400, 7},                              // a delayed refresh; 7 acts as 0
        {1, 3, 0, 0, 0, 5000, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << int(c.initState) << " need " << c.needFresh);
        FileInfoInitState = c.initState;
        TimerNeedFresh = c.needFresh;
        usbConnectFlag = c.usb;
        HotPowerPluginFlag = c.chargeOnly;
        UiNeedDelayFresh = c.delayFresh;
        MainTimer timer;
        timer.start();
        EXPECT_TRUE(timer.isActive());
        EXPECT_EQ(timer.interval(), c.interval);
        EXPECT_EQ(TimerNeedFresh, c.needFreshAfter);
    }
    mainTimerTestReset();
}

TEST(MainTimerTest, ScreensStartAndStopTheOneTimerAndNothingWithoutIt) {
    mainTimerTestReset();
    MainTimer::startMainTimer(); // no main window yet: nothing happens
    MainTimer::stopMainTimer();
    {
        MainTimer timer;
        EXPECT_EQ(MainTimer::instance(), &timer);
        MainTimer::startMainTimer();
        EXPECT_TRUE(timer.isActive());
        EXPECT_EQ(timer.interval(), 5000);
        MainTimer::stopMainTimer();
        EXPECT_FALSE(timer.isActive());
    }
    // The timer left its scope, so the start below must not reach the destroyed object.
    EXPECT_EQ(MainTimer::instance(), nullptr);
    MainTimer::startMainTimer();
}
