/*
 * A second thread sleeps on a condition variable until an input is marked as running, then waits
 * for that input's deadline. The thread running the inputs brackets each one with start() and
 * stop(), and one mutex guards the name, deadline and flags they share. If the deadline passes
 * with the same input still running, the process aborts and names it.
 */
#ifndef STANDALONEFUZZWATCHDOG_H
#define STANDALONEFUZZWATCHDOG_H

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

// Ends the program when one input runs longer than the wall budget: a
// target that waits forever would otherwise only meet the test's timeout,
// which names no input.
class StandaloneFuzzWatchdog {
public:
    explicit StandaloneFuzzWatchdog(double seconds)
        : limit_(std::chrono::duration_cast<std::chrono::steady_clock::duration>(
              std::chrono::duration<double>(seconds))),
          thread_([this] { watch(); }) {}
    ~StandaloneFuzzWatchdog() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Set under the mutex, so watch() cannot miss it between testing done_ and going to
            // sleep.
            done_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }
    void start(const std::string &input) {
        std::lock_guard<std::mutex> lock(mutex_);
        input_ = input;
        deadline_ = std::chrono::steady_clock::now() + limit_;
        running_ = true;
        changed_.notify_all();
    }
    void stop() {
        std::lock_guard<std::mutex> lock(mutex_);
        running_ = false;
    }

private:
    void watch() {
        std::unique_lock<std::mutex> lock(mutex_);
        while (!done_) {
            if (!running_) {
                changed_.wait(lock);
                continue;
            }
            // The wait releases the mutex, so stop() and another start() may run meanwhile; a
            // changed deadline_ means the timeout belongs to an earlier input.
            const auto deadline = deadline_;
            if (changed_.wait_until(lock, deadline) == std::cv_status::timeout && running_ &&
                deadline_ == deadline) {
                std::fprintf(stderr, "over budget: %s still runs after %.0f s\n", input_.c_str(),
                             std::chrono::duration<double>(limit_).count());
                std::fflush(stderr);
                std::abort();
            }
        }
    }

    std::chrono::steady_clock::duration limit_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::string input_;
    std::chrono::steady_clock::time_point deadline_;
    bool running_ = false;
    bool done_ = false;
    // Declared last so that the mutex, condition and flags exist before watch() starts using them.
    std::thread thread_;
};

#endif // STANDALONEFUZZWATCHDOG_H
