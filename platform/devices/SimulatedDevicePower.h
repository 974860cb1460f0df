#ifndef SIMULATEDDEVICEPOWER_H
#define SIMULATEDDEVICEPOWER_H

#include <functional>

#include "DevicePower.h"

// The simulated board's power: a suspend that waits for a byte on the
// button FIFO or the clock's alarm, as the board sleeps until one of them.
// A scripted clock jumps to the alarm when no key is waiting; the desktop's
// clock is waited on until the alarm, shortened by the run's time scale
// (QUILLO_TIME_SCALE device seconds a second), and the clock then reads the
// alarm's time. Power-off and reboot end the program with their own exit
// codes.
class SimulatedDevicePower : public DevicePower {
public:
    SimulatedDevicePower();
    WakeReason suspend() override;
    void runPowerOffPrograms() override;
    void powerOff(int processId) override;
    void reboot() override;

    // What ends the program (tests record instead); default std::exit.
    void setTerminator(std::function<void(int code)> terminator);
    // The longest wait for a key when the clock is the desktop's, in ms:
    // without an alarm the wait itself, with one a nap that ends the sleep
    // before it and leaves the clock alone (as the state file sleep_nap
    // does for scripted runs).
    void setKeyWait(int milliseconds);
    // Device seconds a second; read from QUILLO_TIME_SCALE at first.
    void setTimeScale(double scale);

private:
    std::function<void(int)> terminator_;
    int keyWait_ = 2000;
    bool keyWaitBounds_ = false;
    double timeScale_ = 1.0;
};

#endif // SIMULATEDDEVICEPOWER_H
