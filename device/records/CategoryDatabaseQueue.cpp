#include "CategoryDatabaseQueue.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

#include "FileSystemFlush.h"

namespace {

class CategoryDatabaseWorker {
public:
    CategoryDatabaseWorker() {
        // The work asks for flushes: the flusher is made first, so that it
        // is still there while the last work ends at exit.
        FileSystemFlush::flushesDone();
        worker_ = std::thread([this] { run(); });
    }

    ~CategoryDatabaseWorker() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        worker_.join();
    }

    void post(std::function<void()> work) {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(std::move(work));
        wake_.notify_all();
    }

    bool waitIdle(int timeoutMs) {
        std::unique_lock<std::mutex> lock(mutex_);
        return done_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                              [&] { return queue_.empty() && !busy_; });
    }

private:
    void run() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) {
                return; // stopping, nothing left to write
            }
            std::function<void()> work = std::move(queue_.front());
            queue_.pop_front();
            busy_ = true;
            lock.unlock();
            work();
            lock.lock();
            busy_ = false;
            done_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::deque<std::function<void()>> queue_;
    bool busy_ = false;
    bool stopping_ = false;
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
