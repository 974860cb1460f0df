#ifndef FRAMECLOCK_H
#define FRAMECLOCK_H

#include <QDateTime>

#include <functional>

// The device application's one clock: the time of day the home screen
// shows, and the waits and timer intervals of the frame. A scripted run sets
// a time scale (QUILLO_TIME_SCALE, e.g. 10: ten device seconds a second):
// intervals and waits shrink by it and the time of day runs faster by it.
// Tests install their own time and wait instead.
class FrameClock {
public:
    // The local time of day and date.
    static QDateTime now();
    // Milliseconds of device time as wall-clock milliseconds (at least 1 for
    // a positive duration).
    static int scaled(int milliseconds);
    // Waits the device milliseconds.
    static void sleep(int milliseconds);

    static double timeScale();
    static void setTimeScale(double scale);
    // Null brings back the scaled local time.
    static void setSource(std::function<QDateTime()> source);
    // Null brings back the real wait.
    static void setSleeper(std::function<void(int milliseconds)> sleeper);
};

#endif // FRAMECLOCK_H
