#ifndef SQLITELOGWORKER_H
#define SQLITELOGWORKER_H

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

struct sqlite3;
class SQLiteConnection;

// Keeps the flushes of a connection's write-ahead logs (logWrites) off the
// thread that commits through it. SQLite flushes a log's header when a log
// begins (the first commit after the log is made, or after it was folded
// whole into its file), and folds the log into its file, with a flush of
// each, every so many pages: beside a busy writer of the storage each of
// those flushes takes a second or more. A thread of its own, with its own
// connection to the same files, does both: it begins each log that holds
// nothing yet as the worker is made, and folds a log that has grown past
// FoldPages (then begins it again) once the owner's commits have paused,
// so that the owner's commits only append. What a commit guarantees stays
// as it was: it is in the log, and it is on the storage with the next
// flush of the storage (the device asks for one after a book's opening
// and closing).
class SQLiteLogWorker {
public:
    // A log this long is folded into its file.
    static constexpr int FoldPages = 1000;
    // The owner's commits come in bursts (a book's closing writes a few):
    // a fold waits for a pause this long.
    static constexpr int QuietMilliseconds = 1000;
    // How long a commit of the owner waits for the worker's own (which
    // holds the files through a flush of the storage): a commit that gave
    // up would lose what it stored.
    static constexpr int OwnerWaitMilliseconds = 10000;

    // owner: the committing connection, opened on mainPath; attached: the
    // databases it attached, as (name, path). The owner's own automatic
    // folding ends here, and its commits wait for the worker's.
    SQLiteLogWorker(SQLiteConnection &owner, const std::string &mainPath,
                    const std::vector<std::pair<std::string, std::string>> &attached);
    // Ends the work in hand and closes the worker's connection; the owner
    // folds its logs itself again.
    ~SQLiteLogWorker();

    SQLiteLogWorker(const SQLiteLogWorker &) = delete;
    SQLiteLogWorker &operator=(const SQLiteLogWorker &) = delete;

    // Waits up to timeoutMs until nothing is left to do; true when nothing is.
    bool waitIdle(int timeoutMs);

private:
    static int onCommit(void *worker, sqlite3 *handle, const char *database, int pages);
    void run();
    bool openOwn();
    // Folds the database's log when it holds pages, and begins it afresh
    // when nothing in it is left to fold.
    void foldAndBegin(const std::string &database);

    SQLiteConnection &myOwner;
    const std::string myMainPath;
    const std::vector<std::pair<std::string, std::string>> myAttached;
    sqlite3 *myHandle = nullptr;

    std::mutex myMutex;
    std::condition_variable myWake;
    std::condition_variable myIdle;
    bool myPending = true;
    bool myWorking = false;
    bool myStopping = false;
    std::chrono::steady_clock::time_point myLastCommit;
    std::thread myThread;
};

#endif // SQLITELOGWORKER_H
