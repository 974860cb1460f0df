#ifndef KITTIMER_H
#define KITTIMER_H

#include <cstdint>

namespace kit {

// The host's timer, through which the kit schedules timed work.
class Timer {
public:
    virtual void release() = 0;
    virtual void arm(int milliseconds) = 0;
    virtual void cancel() = 0;

protected:
    virtual ~Timer() = default;
};

void setHostTimer(Timer *timer);
Timer *hostTimer();

// Milliseconds since the start of year 0.
int64_t currentTimeMillis();

} // namespace kit

#endif // KITTIMER_H
