#ifndef BATTERYGAUGE_H
#define BATTERYGAUGE_H

// The battery level (0 to 5) that the screens draw as battery icon, and the
// low-battery flag that makes the polling timer power off. Both boards have
// their own voltage table; the level is not read while a USB cable supplies
// power.
class BatteryGauge {
public:
    // The level of a reading on the 2416 board (always 0 to 5).
    static int level2416(int voltage);
    // The level of a reading on the other board; -1 at or below its
    // power-off limit, where the level is left as it was.
    static int levelOther(int voltage);
    // True when the reading is below the board's power-off limit.
    static bool belowPowerOff(bool board2416, int voltage);

    // Reads the USB power state and the battery through the board services
    // and updates level and flag; true when the level changed.
    static bool update(bool board2416);

    static int level();
    static int lastVoltage();
    static bool lowPower();
    // Clears the low-battery flag (a cable took over the power).
    static void clearLowPower();
    // Back to the start values (level 0, flag clear), for a new run.
    static void reset();
};

#endif // BATTERYGAUGE_H
