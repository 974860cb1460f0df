#ifndef KXTIMEOFDAY_H
#define KXTIMEOFDAY_H

// The device's timing lines count whole seconds of the day (hour x 3600 +
// minute x 60 + second).
int kxSecondsOfDay();
// Seconds since START, a value of kxSecondsOfDay(); a span over midnight is
// still a few seconds, never minus a day.
int kxSecondsSince(int start);

#endif // KXTIMEOFDAY_H
