#include "BoundedWork.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace {

std::atomic<int> boundedButtonDescriptor{-1};
std::atomic<bool (*)()> boundedPressWaiting{nullptr};
std::atomic<void (*)(std::vector<int> &)> boundedTakePresses{nullptr};

} // namespace

void BoundedWork::installButtons(int descriptor, bool (*pressWaiting)(),
                                 void (*takePresses)(std::vector<int> &)) {
    boundedButtonDescriptor.store(pressWaiting != nullptr ? descriptor : -1);
    boundedPressWaiting.store(descriptor >= 0 ? pressWaiting : nullptr);
    boundedTakePresses.store(descriptor >= 0 ? takePresses : nullptr);
}

int BoundedWork::buttonDescriptor() {
    return boundedButtonDescriptor.load();
}

bool BoundedWork::pressWaiting() {
    bool (*waiting)() = boundedPressWaiting.load();
    return waiting != nullptr && waiting();
}

std::vector<int> BoundedWork::takePresses() {
    std::vector<int> presses;
    void (*take)(std::vector<int> &) = boundedTakePresses.load();
    if (take != nullptr) {
        take(presses);
    }
    return presses;
}

BoundedWatch::BoundedWatch(int milliseconds, int *abort) : abort_(abort) {
    if (::pipe2(stop_, O_CLOEXEC) != 0) {
        stop_[0] = stop_[1] = -1;
    }
    thread_ = std::thread(&BoundedWatch::watch, this, milliseconds);
}

BoundedWatch::~BoundedWatch() {
    if (stop_[1] >= 0) {
        const char byte = 0;
        while (::write(stop_[1], &byte, 1) < 0 && errno == EINTR) {
        }
    }
    thread_.join();
    for (const int fd : stop_) {
        if (fd >= 0) {
            ::close(fd);
        }
    }
}

void BoundedWatch::watch(int milliseconds) {
    // Named, so that a look at the program's threads tells work being
    // watched from the rest (a drawing a key is to stop).
    pthread_setname_np(pthread_self(), "quillo-watch");
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
    // Without a pipe to be told the work ended, the watch looks every few
    // milliseconds.
    const int step = stop_[0] >= 0 ? -1 : 20;
    int buttons = BoundedWork::buttonDescriptor();
    if (buttons >= 0 && BoundedWork::pressWaiting()) {
        // A key that stopped work before this is still to be answered.
        pressed_.store(true);
        __atomic_store_n(abort_, 1, __ATOMIC_SEQ_CST);
        return;
    }
    for (;;) {
        // Rounded up: a part of a millisecond left is a millisecond still
        // to wait, or the watch would stop the work just before its time.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            timedOut_.store(true);
            __atomic_store_n(abort_, 1, __ATOMIC_SEQ_CST);
            return;
        }
        pollfd fds[2] = {{stop_[0], POLLIN, 0}, {buttons, POLLIN, 0}};
        int wait = static_cast<int>(left.count());
        if (step > 0 && wait > step) {
            wait = step;
        }
        const int ready = ::poll(fds, 2, wait);
        if (ready < 0 && errno != EINTR) {
            return;
        }
        if (ready <= 0) {
            continue;
        }
        if ((fds[0].revents & (POLLIN | POLLHUP)) != 0) {
            return;
        }
        if ((fds[1].revents & POLLIN) != 0 && BoundedWork::pressWaiting()) {
            pressed_.store(true);
            __atomic_store_n(abort_, 1, __ATOMIC_SEQ_CST);
            return;
        }
        if ((fds[1].revents & POLLIN) != 0) {
            // Releases only, taken and held for the handler: the descriptor
            // is quiet again until the next byte.
            continue;
        }
        if (fds[1].revents != 0) {
            // A descriptor in error would wake the watch at once forever:
            // the time alone bounds the work from here.
            buttons = -1;
        }
    }
}
