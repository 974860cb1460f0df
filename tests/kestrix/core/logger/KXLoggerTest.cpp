/*
 * Captures standard error to check which messages the one shared KXLogger writes. A named class
 * stays silent until it is registered and then prefixes its messages, while the default class,
 * whose name is empty, writes without registration or prefix.
 */
#include <gtest/gtest.h>

#include "KXLogger.h"

namespace {

// The action is a plain function pointer, so only lambdas without captures can be passed.
std::string stderrOf(void (*action)()) {
    testing::internal::CaptureStderr();
    action();
    return testing::internal::GetCapturedStderr();
}

TEST(KXLoggerTest, ClassesAreSilentUntilRegistered) {
    EXPECT_EQ(stderrOf([] { KXLogger::Instance().println("loggerTestA", "hidden"); }), "");
    // Registration changes the shared instance, so the check for silence has to come before it.
    KXLogger::Instance().registerClass("loggerTestA");
    EXPECT_EQ(stderrOf([] { KXLogger::Instance().println("loggerTestA", "shown"); }),
              "loggerTestA: shown\n");
    EXPECT_EQ(stderrOf([] { KXLogger::Instance().print("loggerTestA", "no end"); }),
              "loggerTestA: no end");
    // Registering one class enables no other.
    EXPECT_EQ(stderrOf([] { KXLogger::Instance().println("loggerTestB", "hidden"); }), "");
}

TEST(KXLoggerTest, DefaultClassAlwaysWritesTheMessageAlone) {
    EXPECT_EQ(KXLogger::DEFAULT_CLASS, "");
    EXPECT_EQ(stderrOf([] { KXLogger::Instance().print("", "plain"); }), "plain");
    EXPECT_EQ(stderrOf([] { KXLogger::Instance().println(KXLogger::DEFAULT_CLASS, "line"); }),
              "line\n");
}

TEST(KXLoggerTest, InstanceIsOneObject) {
    EXPECT_EQ(&KXLogger::Instance(), &KXLogger::Instance());
}

} // namespace
