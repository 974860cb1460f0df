#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QThread>

#include "../GuiTestSupport.h"
#include "KXEventPass.h"

namespace {

// Counts the events delivered to it, as a window counts keys.
class Delivered : public QObject {
public:
    bool event(QEvent *) override {
        ++count;
        return true;
    }
    int count = 0;
};

} // namespace

// Work that asks after every step gets a pass at once, none again until the
// interval has gone by, and one as soon as it has: a key waits at most the
// interval, and steps closer together cost no poll each.
TEST(KXEventPassTest, RunsAPassOnlyOnceTheIntervalHasGoneBy) {
    ensureGuiApplication();
    Delivered target;
    KXEventPass pass;
    // Started before the pass's own clock, so never behind it: a pass seen
    // in the loop must come with this clock past the interval (a machine
    // that stops the test for a while may let the interval go by).
    QElapsedTimer sinceFirst;
    sinceFirst.start();
    QCoreApplication::postEvent(&target, new QEvent(QEvent::User));
    pass.runIfDue();
    ASSERT_EQ(target.count, 1) << "the first step's pass delivers what waits";

    QCoreApplication::postEvent(&target, new QEvent(QEvent::User));
    int steps = 0;
    while (sinceFirst.elapsed() < KXEventPass::INTERVAL_MS - 2) {
        pass.runIfDue();
        ++steps;
        if (target.count != 1) {
            EXPECT_GE(sinceFirst.elapsed(), KXEventPass::INTERVAL_MS)
                << "a pass within the interval, at step " << steps;
            break;
        }
    }

    QThread::msleep(KXEventPass::INTERVAL_MS + 1);
    pass.runIfDue();
    EXPECT_EQ(target.count, 2) << "the step after the interval delivers what waits";

    // Each piece of work keeps its own interval: a new count starts with a pass.
    QCoreApplication::postEvent(&target, new QEvent(QEvent::User));
    KXEventPass another;
    another.runIfDue();
    EXPECT_EQ(target.count, 3);
}
