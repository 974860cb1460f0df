#ifndef FILESYSTEMFLUSH_H
#define FILESYSTEMFLUSH_H

// The whole-machine flush of the file systems (DeviceCommands'
// syncFileSystems), run on a thread of its own. A flush waits on every
// writer of the storage: beside a busy one it takes seconds, and a key
// pressed meanwhile must still be answered. Requests that come while a
// flush runs are served together by one more flush after it. Whatever must
// be on the storage before the caller goes on (power off, the storage
// handed to a computer, an install) waits for its flush.
class FileSystemFlush {
public:
    // Asks for a flush of everything written so far and returns at once.
    static void request();
    // Flushes everything written so far and returns once it is on the
    // storage (a flush that was already running when it was called does
    // not count: it may have passed the caller's writes).
    static void flushAndWait();
    // Waits up to timeoutMs for every flush asked for so far to end; true
    // when none is left.
    static bool waitIdle(int timeoutMs);
    // How many flushes have ended since the program started.
    static long long flushesDone();
};

#endif // FILESYSTEMFLUSH_H
