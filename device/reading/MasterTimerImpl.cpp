/*
 * Turns the kit's relative delays into one absolute deadline; rearming replaces it.
 */
#include "MasterTimerImpl.h"

emh::MasterTimerImpl KitMasterTimer;

namespace emh {

// The global instance has static storage, so nothing is freed.
void MasterTimerImpl::release() {}

void MasterTimerImpl::arm(int milliseconds) {
    deadline_ = kit::currentTimeMillis() + milliseconds;
}

void MasterTimerImpl::cancel() {
    deadline_ = 0;
}

} // namespace emh
