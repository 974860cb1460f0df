#ifndef SIMULATEDBATTERY_H
#define SIMULATEDBATTERY_H

#include "Battery.h"

// The simulated board's battery: the state file /dev/pvi_io/battery, which
// "battery N" on the control FIFO sets; -1 while it is missing.
class SimulatedBattery : public Battery {
public:
    int readVoltage(bool board2416) override;
};

#endif // SIMULATEDBATTERY_H
