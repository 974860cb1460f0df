#include "KitTimer.h"

#include <QDateTime>

namespace {

kit::Timer *&kitHostTimerCell() {
    static kit::Timer *timer = nullptr;
    return timer;
}

// Milliseconds from the start of year 0 to the start of 1970.
constexpr int64_t KitTimerEpochShift = 62167219200000LL;

} // namespace

namespace kit {

void setHostTimer(Timer *timer) {
    kitHostTimerCell() = timer;
}

Timer *hostTimer() {
    return kitHostTimerCell();
}

int64_t currentTimeMillis() {
    return QDateTime::currentMSecsSinceEpoch() + KitTimerEpochShift;
}

} // namespace kit
