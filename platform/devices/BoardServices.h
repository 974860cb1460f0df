#ifndef BOARDSERVICES_H
#define BOARDSERVICES_H

// Chooses the board services at start-up: the device's own (control node,
// battery, clock, storage, modules, power, commands) on a device build, the
// simulated board everywhere else.
class BoardServices {
public:
    // Installs the device's services for the rest of the run.
    static void useDevice();
    // Brings back the simulated board (the default).
    static void useSimulated();
};

#endif // BOARDSERVICES_H
