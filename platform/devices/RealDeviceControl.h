#ifndef REALDEVICECONTROL_H
#define REALDEVICECONTROL_H

#include "DeviceControl.h"

// The device's /dev/pvi_io: switch requests open the node read-only and
// non-blocking for the one request; state requests use the descriptor that
// openPersistent opened once read-write (and fail before it).
class RealDeviceControl : public DeviceControl {
public:
    ~RealDeviceControl() override;
    bool send(int request, int value) override;
    bool query(int request, int &value) override;
    // Opens the node read-write for the state requests; false when it cannot.
    bool openPersistent();

private:
    int fd_ = -1;
};

#endif // REALDEVICECONTROL_H
