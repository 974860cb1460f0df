#include "CategoryDatabaseQueue.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include "BackgroundThreads.h"
#include "DeviceRoot.h"
#include "FileSystemFlush.h"

namespace {

// Its thread starts with the first work and ends when the program
// finishes its threads.
class CategoryDatabaseWorker {
public:
    CategoryDatabaseWorker() {
        // The work asks for flushes: the flusher is made (and registered)
        // first, so that the program finishes this queue before it, and it
        // is still there while the last work ends.
        FileSystemFlush::flushesDone();
        BackgroundThreads::add([this] { finish(); });
    }

    ~CategoryDatabaseWorker() { finish(); }

    void post(std::function<void()> work) {
        std::lock_guard<std::mutex> lock(mutex_);
        // The work is done in the root it was handed over in.
        queue_.push_back({DeviceRoot::root(), std::move(work)});
        if (!running_) {
            if (worker_.joinable()) {
                worker_.join(); // it has left its loop: nothing of it is left to wait for
            }
            running_ = true;
            worker_ = std::thread([this] { run(); });
        }
        wake_.notify_all();
    }

    bool waitIdle(int timeoutMs) {
        std::unique_lock<std::mutex> lock(mutex_);
        return done_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                              [&] { return queue_.empty() && !busy_; });
    }

    // Does the work handed over, then ends the thread.
    void finish() { BackgroundThreads::finishWorker(mutex_, stopping_, worker_, wake_); }

private:
    struct Work {
        std::string root;
        std::function<void()> run;
    };

    void run() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) {
                running_ = false;
                return; // stopping, nothing left to write
            }
            Work work = std::move(queue_.front());
            queue_.pop_front();
            busy_ = true;
            lock.unlock();
            {
                const DeviceRoot::ThreadRoot in(work.root);
                work.run();
            }
            lock.lock();
            busy_ = false;
            done_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::deque<Work> queue_;
    bool busy_ = false;
    bool stopping_ = false;
    bool running_ = false;
    std::thread worker_;
};

std::atomic<bool> &categoryDatabaseWorkerMade() {
    static std::atomic<bool> made{false};
    return made;
}

CategoryDatabaseWorker &categoryDatabaseWorker() {
    static CategoryDatabaseWorker worker;
    categoryDatabaseWorkerMade() = true;
    return worker;
}

} // namespace

void CategoryDatabaseQueue::post(std::function<void()> work) {
    categoryDatabaseWorker().post(std::move(work));
}

bool CategoryDatabaseQueue::waitIdle(int timeoutMs) {
    // Nothing was ever handed over: no worker to wait on.
    return !categoryDatabaseWorkerMade() || categoryDatabaseWorker().waitIdle(timeoutMs);
}
