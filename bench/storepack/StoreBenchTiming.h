#ifndef STOREBENCHTIMING_H
#define STOREBENCHTIMING_H

#include <QElapsedTimer>

#include <algorithm>
#include <vector>

// The median time in milliseconds of several runs of the store benchmarks.
template <class F> double storeBenchMedianMs(int runs, F run) {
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

#endif // STOREBENCHTIMING_H
