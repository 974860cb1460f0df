#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "BoundedWork.h"

namespace {

using BoundedWorkClock = std::chrono::steady_clock;

long long boundedWorkTestMs(BoundedWorkClock::time_point since) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(BoundedWorkClock::now() - since)
        .count();
}

int boundedWorkAbort(const int *abort) {
    return __atomic_load_n(abort, __ATOMIC_SEQ_CST);
}

} // namespace

// Without buttons (the tests' program installs none) only the time stops
// the work: the flag is raised once the time has passed, never before, and
// work that ends in time is let go at once, its flag untouched.
TEST(BoundedWorkTest, WatchStopsWorkOnlyPastItsTime) {
    ASSERT_EQ(BoundedWork::buttonDescriptor(), -1);
    EXPECT_FALSE(BoundedWork::pressWaiting());

    int abort = 0;
    auto started = BoundedWorkClock::now();
    {
        BoundedWatch watch(300, &abort);
        while (boundedWorkAbort(&abort) == 0 && boundedWorkTestMs(started) < 5000) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        const long long stopped = boundedWorkTestMs(started);
        EXPECT_EQ(boundedWorkAbort(&abort), 1);
        EXPECT_GE(stopped, 300);
        EXPECT_LT(stopped, 1500);
        EXPECT_TRUE(watch.timedOut());
        EXPECT_FALSE(watch.pressed());
    }

    abort = 0;
    started = BoundedWorkClock::now();
    {
        BoundedWatch watch(10000, &abort);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_FALSE(watch.timedOut());
    }
    // Ended with the work, not with its time.
    EXPECT_LT(boundedWorkTestMs(started), 1500);
    EXPECT_EQ(abort, 0);
}
