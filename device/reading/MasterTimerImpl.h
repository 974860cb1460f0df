#ifndef MASTERTIMERIMPL_H
#define MASTERTIMERIMPL_H

#include <cstdint>

#include "KitTimer.h"

namespace emh {

// The one host timer handed to the kit: it keeps the deadline the kit
// arms (milliseconds since the start of year 0, 0 for none).
class MasterTimerImpl : public kit::Timer {
public:
    void release() override;
    void arm(int milliseconds) override;
    void cancel() override;
    int64_t deadline() const { return deadline_; }

private:
    int64_t deadline_ = 0;
};

} // namespace emh

// The process's host timer.
extern emh::MasterTimerImpl KitMasterTimer;

#endif // MASTERTIMERIMPL_H
