#include "KXMinuteClock.h"

#include <chrono>
#include <mutex>

#include <QTime>

namespace {

struct KXMinuteClockState {
    std::mutex lock;
    bool valid = false;
    int hour = 0;
    int minute = 0;
    // When the kept minute is over, by the clock that is never set.
    std::chrono::steady_clock::time_point until;
    // The system clock less the steady one when the minute was read: it
    // moves only when the system clock is set.
    std::chrono::nanoseconds lead{0};
};

} // namespace

void KXMinuteClock::read(int &hour, int &minute) {
    using namespace std::chrono;
    static KXMinuteClockState state;
    std::lock_guard<std::mutex> guard(state.lock);
    const steady_clock::time_point steady = steady_clock::now();
    const nanoseconds lead = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()) -
                             duration_cast<nanoseconds>(steady.time_since_epoch());
    const nanoseconds moved = lead > state.lead ? lead - state.lead : state.lead - lead;
    if (!state.valid || steady >= state.until || moved > seconds(1)) {
        const QTime now = QTime::currentTime();
        state.hour = now.hour();
        state.minute = now.minute();
        state.until = steady + milliseconds(60000 - now.second() * 1000 - now.msec());
        state.lead = lead;
        state.valid = true;
    }
    hour = state.hour;
    minute = state.minute;
}
