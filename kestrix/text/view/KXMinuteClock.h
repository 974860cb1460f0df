#ifndef KXMINUTECLOCK_H
#define KXMINUTECLOCK_H

// The time of day to the minute, as the status strip shows it. The strip is
// drawn on every page turn, and reading the local time looks at the time
// zone each time: the minute is read once and kept until it is over, or
// until the system clock is set (then it is read anew at once).
class KXMinuteClock {
public:
    static void read(int &hour, int &minute);
};

#endif // KXMINUTECLOCK_H
