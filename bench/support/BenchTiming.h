#ifndef BENCHTIMING_H
#define BENCHTIMING_H

#include <QElapsedTimer>

#include <algorithm>
#include <sys/resource.h>
#include <time.h>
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

// The same in the processor time of the calling thread, for work that a
// busy machine would otherwise stretch.
template <class F> double benchMedianCpuMs(int runs, F run) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        struct timespec start;
        struct timespec end;
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &start);
        run();
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &end);
        times.push_back(double(end.tv_sec - start.tv_sec) * 1e3 +
                        double(end.tv_nsec - start.tv_nsec) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The processor time of the calling thread that `run` takes, in
// milliseconds.
template <class F> double benchCpuMs(F run) {
    struct timespec start;
    struct timespec end;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &start);
    run();
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &end);
    return double(end.tv_sec - start.tv_sec) * 1e3 + double(end.tv_nsec - start.tv_nsec) / 1e6;
}

// Work timed against its floor in one run: after one warm-up of each, the
// two are taken in turn, `runs` times each, the floor first in every other
// round so that neither always finds the caches the other left, each by
// the processor time of the calling thread. The medians of each side's
// times and of the round-by-round ratios; a busy machine, or a cache the
// first one warms for the second, moves the ratio far less than it moves
// two medians taken one block after the other.
struct BenchPairedTimes {
    double oursMs = 0;
    double floorMs = 0;
    double ratio = 0;
};

template <class A, class B> BenchPairedTimes benchPairedCpu(int runs, A ours, B floor) {
    ours();
    floor();
    std::vector<double> oursTimes;
    std::vector<double> floorTimes;
    std::vector<double> ratios;
    for (int i = 0; i < runs; ++i) {
        double a = 0;
        double b = 0;
        if (i % 2 == 0) {
            a = benchCpuMs(ours);
            b = benchCpuMs(floor);
        } else {
            b = benchCpuMs(floor);
            a = benchCpuMs(ours);
        }
        oursTimes.push_back(a);
        floorTimes.push_back(b);
        ratios.push_back(b > 0 ? a / b : 0);
    }
    auto median = [](std::vector<double> &values) {
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    };
    return {median(oursTimes), median(floorTimes), median(ratios)};
}

// The processor time (user and system) that the commands run by `run`
// took, in milliseconds: the median of `runs`. The children's time is
// counted once they have ended, and the shell's with its commands'.
template <class F> double benchMedianChildrenCpuMs(int runs, F run) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        struct rusage before;
        struct rusage after;
        getrusage(RUSAGE_CHILDREN, &before);
        run();
        getrusage(RUSAGE_CHILDREN, &after);
        auto ms = [](const struct timeval &t) {
            return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3;
        };
        times.push_back(ms(after.ru_utime) - ms(before.ru_utime) + ms(after.ru_stime) -
                        ms(before.ru_stime));
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

#endif // BENCHTIMING_H
