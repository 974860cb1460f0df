#ifndef PLANTEDFIFO_H
#define PLANTEDFIFO_H

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

// A named pipe planted where a file is looked for, watched: once the
// deadline passes with the test still running, the watch opens the pipe
// from both ends, which lets whatever waits on it (an open for reading or
// for writing) go on. The test then sees that its code waited, instead of
// hanging until the test runner's own limit.
class PlantedFifo {
public:
    explicit PlantedFifo(const std::string &path, int seconds = 4)
        : myPath(path), myPlanted(::mkfifo(path.c_str(), 0600) == 0) {
        if (myPlanted) {
            myWatch = std::thread([this, seconds] { watch(seconds); });
        }
    }
    ~PlantedFifo() { stop(); }
    PlantedFifo(const PlantedFifo &) = delete;
    PlantedFifo &operator=(const PlantedFifo &) = delete;

    bool planted() const { return myPlanted; }

    // Ends the watch; whether it had to open the pipe for a waiter.
    bool waitedOn() {
        stop();
        return myOpened;
    }

private:
    void watch(int seconds) {
        std::unique_lock<std::mutex> lock(myMutex);
        if (!myStop.wait_for(lock, std::chrono::seconds(seconds), [this] { return myStopped; })) {
            myFd = ::open(myPath.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
            myOpened = myFd >= 0;
        }
    }
    void stop() {
        {
            std::lock_guard<std::mutex> lock(myMutex);
            myStopped = true;
        }
        myStop.notify_all();
        if (myWatch.joinable()) {
            myWatch.join();
        }
        if (myFd >= 0) {
            ::close(myFd);
            myFd = -1;
        }
    }

    std::string myPath;
    bool myPlanted;
    bool myOpened = false;
    bool myStopped = false;
    int myFd = -1;
    std::mutex myMutex;
    std::condition_variable myStop;
    std::thread myWatch;
};

#endif // PLANTEDFIFO_H
