#ifndef SIMULATEDDEVICEPOWER_H
#define SIMULATEDDEVICEPOWER_H

#include <functional>

#include "DevicePower.h"

// The simulated board's power: a suspend that waits for a byte on the
// button FIFO or the clock's alarm (the simulated clock jumps to the alarm
// when a key does not come first); power-off and reboot end the program
// with their own exit codes.
class SimulatedDevicePower : public DevicePower {
public:
    SimulatedDevicePower();
    WakeReason suspend() override;
    void runPowerOffPrograms() override;
    void powerOff(int processId) override;
    void reboot() override;

    // What ends the program (tests record instead); default std::exit.
    void setTerminator(std::function<void(int code)> terminator);
    // The longest wait for a key when the clock is the desktop's, in ms.
    void setKeyWait(int milliseconds);

private:
    std::function<void(int)> terminator_;
    int keyWait_ = 2000;
};

#endif // SIMULATEDDEVICEPOWER_H
