#ifndef BOARDPACE_H
#define BOARDPACE_H

// How many times slower the board runs the program's work than the
// machines its time limits were measured on. Work whose cost its input
// decides is bounded by the steps it takes (segments, pixels, elements),
// which are the same on every machine; a time limit is kept only as the
// last guard behind them, for work no step counts, and is multiplied by
// this pace so that it never stops on the board what the steps let
// through. Tests scale it up to keep the time guard out of the way.
class BoardPace {
public:
    // The board's own pace.
    static constexpr int Device = 5;
    static int factor();
    static void setFactor(int factor);
    // A guard of so many milliseconds of the measuring machine, at the
    // board's pace.
    static int milliseconds(int measured);
    static int seconds(int measured);
};

#endif // BOARDPACE_H
