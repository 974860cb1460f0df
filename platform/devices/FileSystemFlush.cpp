#include "FileSystemFlush.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "BackgroundThreads.h"
#include "DeviceCommands.h"
#include "DeviceRoot.h"

namespace {

// The flusher's state. Requests are numbered; a flush serves every request
// numbered up to the count when it began. Its thread starts with the first
// request and ends when the program finishes its threads.
class FileSystemFlusher {
public:
    FileSystemFlusher() {
        // The default commands are made before the flusher, so they are
        // still there while it ends its last flush at exit.
        DeviceCommands::instance();
        BackgroundThreads::add([this] { finish(); });
    }

    ~FileSystemFlusher() { finish(); }

    long long request() {
        std::lock_guard<std::mutex> lock(mutex_);
        commands_ = &DeviceCommands::instance();
        // The flush is the board's of the root it was asked in, also when
        // a test has put another in place before it runs.
        root_ = DeviceRoot::root();
        ++requested_;
        if (!running_) {
            if (worker_.joinable()) {
                worker_.join(); // it has left its loop: nothing of it is left to wait for
            }
            running_ = true;
            worker_ = std::thread([this] { run(); });
        }
        wake_.notify_all();
        return requested_;
    }

    void waitFor(long long ticket) {
        std::unique_lock<std::mutex> lock(mutex_);
        done_.wait(lock, [&] { return served_ >= ticket; });
    }

    bool waitIdle(int timeoutMs) {
        std::unique_lock<std::mutex> lock(mutex_);
        return done_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                              [&] { return served_ >= requested_; });
    }

    long long flushes() {
        std::lock_guard<std::mutex> lock(mutex_);
        return flushes_;
    }

    // Ends the flushes asked for, then the thread.
    void finish() { BackgroundThreads::finishWorker(mutex_, stopping_, worker_, wake_); }

private:
    void run() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            wake_.wait(lock, [&] { return stopping_ || requested_ > served_; });
            if (requested_ == served_) {
                running_ = false;
                return; // stopping, nothing left to flush
            }
            const long long serving = requested_;
            DeviceCommands *commands = commands_;
            const std::string root = root_;
            lock.unlock();
            {
                const DeviceRoot::ThreadRoot in(root);
                commands->syncFileSystems();
            }
            lock.lock();
            served_ = serving;
            ++flushes_;
            done_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    DeviceCommands *commands_ = nullptr;
    std::string root_;
    long long requested_ = 0;
    long long served_ = 0;
    long long flushes_ = 0;
    bool stopping_ = false;
    bool running_ = false;
    std::thread worker_;
};

std::atomic<bool> &fileSystemFlusherMade() {
    static std::atomic<bool> made{false};
    return made;
}

FileSystemFlusher &fileSystemFlusher() {
    static FileSystemFlusher flusher;
    fileSystemFlusherMade() = true;
    return flusher;
}

} // namespace

void FileSystemFlush::request() {
    fileSystemFlusher().request();
}

void FileSystemFlush::flushAndWait() {
    FileSystemFlusher &flusher = fileSystemFlusher();
    flusher.waitFor(flusher.request());
}

bool FileSystemFlush::waitIdle(int timeoutMs) {
    // A program that never asked for a flush has no flusher to wait on.
    return !fileSystemFlusherMade() || fileSystemFlusher().waitIdle(timeoutMs);
}

long long FileSystemFlush::flushesDone() {
    return fileSystemFlusher().flushes();
}
