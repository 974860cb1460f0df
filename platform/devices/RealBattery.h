#ifndef REALBATTERY_H
#define REALBATTERY_H

#include "Battery.h"

// The device's battery nodes, read by their drivers' requests.
class RealBattery : public Battery {
public:
    int readVoltage(bool board2416) override;
};

#endif // REALBATTERY_H
