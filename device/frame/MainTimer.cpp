/*
 * Picks the delay of each polling tick from shared flags read at the moment of starting; a flag
 * changed later counts only at the next start. After a tick nothing more comes until a handler
 * starts the timer again. The static calls reach the object constructed last.
 */
#include "MainTimer.h"

#include "EinkGlobals.h"
#include "FrameClock.h"

int32_t SlotpressBusy = 0;
std::atomic<uint8_t> FileInfoInitState{0};
int32_t usbConnectFlag = 0;
uint8_t HotPowerPluginFlag = 0;

namespace {
MainTimer *mainTimerInstance = nullptr;
}

MainTimer::MainTimer(QObject *parent) : QObject(parent) {
    // Each tick stops the timer and starts it again with the interval of the
    // moment: a chain of single shots.
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &MainTimer::tick);
    mainTimerInstance = this;
}

MainTimer::~MainTimer() {
    // A newer timer may have taken the pointer already; then it must stay.
    if (mainTimerInstance == this) {
        mainTimerInstance = nullptr;
    }
}

MainTimer *MainTimer::instance() {
    return mainTimerInstance;
}

int MainTimer::nextInterval() {
    // The first match wins, so loading keeps 2500 ms whatever TimerNeedFresh holds.
    if (FileInfoInitState == 0 || FileInfoInitState == 2) {
        return 2500;
    }
    if (TimerNeedFresh == 1 || TimerNeedFresh == 5) {
        return 400;
    }
    if (TimerNeedFresh == 2) {
        return 50;
    }
    if (TimerNeedFresh == 13) {
        // State 13 is cleared as it is read, so it gives one 100 ms wait, and a call made merely
        // to ask the interval uses it up.
        TimerNeedFresh = 0;
        return 100;
    }
    if (TimerNeedFresh == 6) {
        return 10000;
    }
    if ((usbConnectFlag == 1 && HotPowerPluginFlag == 0) || UiNeedDelayFresh == 1) {
        return 400;
    }
    return 5000;
}

void MainTimer::start() {
    m_timer.start(FrameClock::scaled(nextInterval()));
}

void MainTimer::startWith(int milliseconds) {
    m_timer.start(FrameClock::scaled(milliseconds));
}

void MainTimer::stop() {
    m_timer.stop();
}

bool MainTimer::isActive() const {
    return m_timer.isActive();
}

int MainTimer::interval() const {
    return m_timer.interval();
}

void MainTimer::startMainTimer() {
    if (mainTimerInstance != nullptr) {
        mainTimerInstance->start();
    }
}

void MainTimer::stopMainTimer() {
    if (mainTimerInstance != nullptr) {
        mainTimerInstance->stop();
    }
}
