/*
 * Keeps a mutex-guarded list of callbacks that end worker threads, and supplies the stop, wake and
 * join sequence such a callback can use.
 */
#include "BackgroundThreads.h"

#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace {

struct BackgroundThreadsList {
    std::mutex mutex;
    std::vector<std::function<void()>> finishes;
};

BackgroundThreadsList &backgroundThreadsList() {
    // Never destroyed: a thread's own static may register while the
    // program's statics are being destroyed.
    static BackgroundThreadsList *list = new BackgroundThreadsList;
    return *list;
}

} // namespace

void BackgroundThreads::add(std::function<void()> finish) {
    BackgroundThreadsList &list = backgroundThreadsList();
    std::lock_guard<std::mutex> lock(list.mutex);
    list.finishes.push_back(std::move(finish));
}

void BackgroundThreads::finishAll() {
    std::vector<std::function<void()>> finishes;
    {
        BackgroundThreadsList &list = backgroundThreadsList();
        std::lock_guard<std::mutex> lock(list.mutex);
        // Copied so that the callbacks run with the list unlocked, since one that called add would
        // otherwise deadlock; the entries stay registered for a later call.
        finishes = list.finishes;
    }
    for (auto it = finishes.rbegin(); it != finishes.rend(); ++it) {
        (*it)();
    }
}

void BackgroundThreads::finishWorker(std::mutex &mutex, bool &stopping, std::thread &worker,
                                     std::condition_variable &wake) {
    std::thread ending;
    {
        std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
        // Moved out so that the join runs without the mutex, which the worker may need to see
        // stopping; a worker never started is not joinable and is skipped.
        ending = std::move(worker);
    }
    wake.notify_all();
    if (ending.joinable()) {
        ending.join();
    }
    std::lock_guard<std::mutex> lock(mutex);
    stopping = false;
}
