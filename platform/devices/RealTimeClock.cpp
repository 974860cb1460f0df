#include "RealTimeClock.h"

#include "SimulatedRealTimeClock.h"

namespace {
RealTimeClock *realTimeClockInstalled = nullptr;
} // namespace

RealTimeClock::~RealTimeClock() = default;

RealTimeClock &RealTimeClock::instance() {
    static SimulatedRealTimeClock simulated;
    return realTimeClockInstalled ? *realTimeClockInstalled : simulated;
}

void RealTimeClock::setInstance(RealTimeClock *clock) {
    realTimeClockInstalled = clock;
}
