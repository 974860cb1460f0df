#ifndef DEVICEPOWER_H
#define DEVICEPOWER_H

#include <functional>

// The board's power services: suspending until a key or the clock's alarm,
// the power-off programs and tool, and the reboot.
class DevicePower {
public:
    enum WakeReason { WokeByKey = 0, WokeByAlarm = 1, WokeOther = 2 };
    // Exit codes with which the simulated board ends the program.
    static constexpr int PowerOffExitCode = 90;
    static constexpr int RebootExitCode = 91;

    virtual ~DevicePower();
    // Suspends the board; returns when it wakes.
    virtual WakeReason suspend() = 0;
    // Runs the device's power-off programs (/data/poweroff1, then
    // /data/poweroff2 twice, 100 ms apart).
    virtual void runPowerOffPrograms() = 0;
    // Switches the device off for the process; does not return when it works.
    virtual void powerOff(int processId) = 0;
    // Restarts the device; does not return when it works.
    virtual void reboot() = 0;

    // The implementation in use: the simulated board until another is set.
    static DevicePower &instance();
    // Installs an implementation (not owned); null brings back the default.
    static void setInstance(DevicePower *power);
};

#endif // DEVICEPOWER_H
