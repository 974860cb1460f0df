#ifndef BENCHTIMING_H
#define BENCHTIMING_H

#include <QElapsedTimer>

#include <algorithm>
#include <vector>

// The median of `runs` timings of `run`, in milliseconds.
template <class F> double benchMedianMs(int runs, F run) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        run();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

#endif // BENCHTIMING_H
