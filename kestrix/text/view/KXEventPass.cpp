/*
 * Lets waiting events in at intervals; the timer restarts after the pass, so time spent in event
 * handlers does not count.
 */
#include "KXEventPass.h"

#include <QCoreApplication>
#include <QEventLoop>

void KXEventPass::runIfDue() {
    if (mySincePass.isValid() && mySincePass.elapsed() < INTERVAL_MS) {
        return;
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    mySincePass.restart();
}
