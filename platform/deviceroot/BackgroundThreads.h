#ifndef BACKGROUNDTHREADS_H
#define BACKGROUNDTHREADS_H

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

// The program's threads of its own that take work handed over and return
// at once (the file-system flush, the category databases' queue, the
// reading place's writer). What was handed over must reach the storage
// before the program ends, and a thread must not go on after what it reads
// (the device root, a database, another such thread) is gone: before the
// program ends (power off, restart, a signal) it finishes them all, in
// order.
class BackgroundThreads {
public:
    // Registers how one thread finishes: it does what it was handed, ends
    // and is joined (work handed over later starts it again). A thread that
    // hands work to another is made after it, so that the last registered
    // finishes first: the queue ends before the flush it asks for.
    static void add(std::function<void()> finish);
    // Finishes every registered thread, the last registered first; safe to
    // call more than once.
    static void finishAll();
    // How such a thread finishes: stopping raised under the mutex, the
    // worker woken, joined, and stopping lowered again so that the next
    // work starts it anew. The worker does what it holds before it ends.
    static void finishWorker(std::mutex &mutex, bool &stopping, std::thread &worker,
                             std::condition_variable &wake);
};

#endif // BACKGROUNDTHREADS_H
