#ifndef REALDEVICEPOWER_H
#define REALDEVICEPOWER_H

#include "DevicePower.h"

// The device's power programs of its system image, run with their
// arguments (never through a shell), and the kernel's reboot.
class RealDevicePower : public DevicePower {
public:
    WakeReason suspend() override;
    void runPowerOffPrograms() override;
    void powerOff(int processId) override;
    void reboot() override;
};

#endif // REALDEVICEPOWER_H
