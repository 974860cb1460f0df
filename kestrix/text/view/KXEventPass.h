#ifndef KXEVENTPASS_H
#define KXEVENTPASS_H

#include <QElapsedTimer>

// Long work on the GUI thread (reading a book, counting its pages) lets the
// window's keys and timers in as it goes. A pass over the event loop polls
// every source of the window, which costs about as much as reading a few
// kilobytes or a hundredth of a page's layout: the work asks after every
// step, and a pass runs only when a few milliseconds of work went by since
// the last one, far sooner than a reader can tell.
class KXEventPass {
public:
    static constexpr qint64 INTERVAL_MS = 5;

    // Runs a pass when none ran in this object's last INTERVAL_MS.
    void runIfDue();

private:
    QElapsedTimer mySincePass;
};

#endif // KXEVENTPASS_H
