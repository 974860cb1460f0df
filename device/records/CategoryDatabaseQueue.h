#ifndef CATEGORYDATABASEQUEUE_H
#define CATEGORYDATABASEQUEUE_H

#include <functional>

// The category databases' writes of a store package's opening and closing
// (making a missing database, starting its log, the registration), run in
// order on a thread of their own. Beside a busy writer the making flushes
// for seconds; the GUI thread hands the work over and answers the next key.
// A look-up on the GUI thread meanwhile reads the database as it stands.
class CategoryDatabaseQueue {
public:
    // Runs the work after everything handed over before it, and returns at
    // once.
    static void post(std::function<void()> work);
    // Waits up to timeoutMs for every work handed over so far to end; true
    // when none is left.
    static bool waitIdle(int timeoutMs);
};

#endif // CATEGORYDATABASEQUEUE_H
