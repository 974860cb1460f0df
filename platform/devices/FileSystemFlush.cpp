#include "FileSystemFlush.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "DeviceCommands.h"

namespace {

// The flusher's state. Requests are numbered; a flush serves every request
// numbered up to the count when it began.
class FileSystemFlusher {
public:
    FileSystemFlusher() {
        // The default commands are made before the flusher, so they are
        // still there while it ends its last flush at exit.
        DeviceCommands::instance();
        worker_ = std::thread([this] { run(); });
    }

    ~FileSystemFlusher() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        worker_.join();
    }

    long long request() {
        std::lock_guard<std::mutex> lock(mutex_);
        commands_ = &DeviceCommands::instance();
        ++requested_;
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

private:
    void run() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            wake_.wait(lock, [&] { return stopping_ || requested_ > served_; });
            if (requested_ == served_) {
                return; // stopping, nothing left to flush
            }
            const long long serving = requested_;
            DeviceCommands *commands = commands_;
            lock.unlock();
            commands->syncFileSystems();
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
    long long requested_ = 0;
    long long served_ = 0;
    long long flushes_ = 0;
    bool stopping_ = false;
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
