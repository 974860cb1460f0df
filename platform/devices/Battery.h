#ifndef BATTERY_H
#define BATTERY_H

// The board's battery node: /dev/s3c2416_battery on the 2416 board,
// /dev/adc on the other, read in the node's raw units.
class Battery {
public:
    virtual ~Battery();
    // The raw reading; -1 when the node cannot be read.
    virtual int readVoltage(bool board2416) = 0;

    // The implementation in use: the simulated board until another is set.
    static Battery &instance();
    // Installs an implementation (not owned); null brings back the default.
    static void setInstance(Battery *battery);
};

#endif // BATTERY_H
