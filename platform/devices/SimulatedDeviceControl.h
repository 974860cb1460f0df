#ifndef SIMULATEDDEVICECONTROL_H
#define SIMULATEDDEVICECONTROL_H

#include "DeviceControl.h"

// The control node of the simulated board: state requests read the board's
// state files (a missing file reads as an empty slot, no cable and a power
// key at rest), switch requests are logged and succeed.
class SimulatedDeviceControl : public DeviceControl {
public:
    bool send(int request, int value) override;
    bool query(int request, int &value) override;
};

#endif // SIMULATEDDEVICECONTROL_H
