#ifndef BOUNDEDWORK_H
#define BOUNDEDWORK_H

#include <atomic>
#include <thread>
#include <vector>

// Work done on the GUI thread whose cost its input decides (a picture drawn,
// a page rendered) must not keep a reader's key waiting: while it runs, a
// button pressed stops it, and so does its time running out. The buttons'
// handler installs what tells a press apart; without buttons (kxtool, the
// tests) only the time stops work.
class BoundedWork {
public:
    // descriptor: readable while a button byte waits. pressWaiting: takes
    // the bytes that wait (the handler hands them on when the event loop
    // runs next, in their order) and tells whether a press is among those
    // taken and not handed on yet; safe to call from any thread while the
    // GUI thread works. takePresses: takes them as well, and adds the codes
    // of the presses among the bytes it took to the list.
    static void installButtons(int descriptor, bool (*pressWaiting)(),
                               void (*takePresses)(std::vector<int> &) = nullptr);
    // -1 without buttons.
    static int buttonDescriptor();
    // Whether a press waits to be answered: on the device, or taken by
    // work it stopped and not handed on yet (work started before the event
    // loop runs again stops for it at once).
    static bool pressWaiting();
    // Work that cannot stop for a key (a book read up to the page it opens
    // at) takes the bytes that wait, to be handed on in their order when the
    // event loop runs next, and answers each press it took: their codes, in
    // their order; none without buttons.
    static std::vector<int> takePresses();
};

// Watches one piece of in-process work from a thread of its own: sets
// *abort to 1 when the milliseconds have passed or a button is pressed.
// The work reads *abort as it goes (MuPDF's cookie). Destroyed, it stops
// watching before it returns.
class BoundedWatch {
public:
    BoundedWatch(int milliseconds, int *abort);
    ~BoundedWatch();
    BoundedWatch(const BoundedWatch &) = delete;
    BoundedWatch &operator=(const BoundedWatch &) = delete;

    // Why *abort was set; both false while the work may go on.
    bool timedOut() const { return timedOut_.load(); }
    bool pressed() const { return pressed_.load(); }

private:
    void watch(int milliseconds);

    int *abort_;
    int stop_[2] = {-1, -1};
    std::atomic<bool> timedOut_{false};
    std::atomic<bool> pressed_{false};
    std::thread thread_;
};

#endif // BOUNDEDWORK_H
