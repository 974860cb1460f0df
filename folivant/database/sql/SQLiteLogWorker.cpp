/*
 * Folds an owner connection's write-ahead logs on a background thread. The owner's commits call
 * onCommit, which notes the time and marks work pending once a log is long enough; run() waits for
 * a pause, then calls foldAndBegin for the main database and each attached one over the worker's
 * own connection. The flags and the commit time are shared under myMutex, while myHandle is used
 * by the thread alone.
 */
#include "SQLiteLogWorker.h"

#include <sqlite3.h>

#include "SQLiteConnection.h"

SQLiteLogWorker::SQLiteLogWorker(SQLiteConnection &owner, const std::string &mainPath,
                                 const std::vector<std::pair<std::string, std::string>> &attached)
    : myOwner(owner), myMainPath(mainPath), myAttached(attached) {
    if (myOwner.handle() != nullptr) {
        // In place of the automatic folding, which would flush on the
        // owner's thread.
        sqlite3_wal_hook(myOwner.handle(), &SQLiteLogWorker::onCommit, this);
        sqlite3_busy_timeout(myOwner.handle(), OwnerWaitMilliseconds);
    }
    // Started last, since run() uses the other members at once.
    myThread = std::thread([this] { run(); });
}

// The owner's handle must still be open here. A fold in progress is finished, but one still
// pending is dropped.
SQLiteLogWorker::~SQLiteLogWorker() {
    {
        std::lock_guard<std::mutex> lock(myMutex);
        myStopping = true;
    }
    myWake.notify_all();
    myThread.join();
    if (myOwner.handle() != nullptr) {
        // SQLite keeps one log hook per connection, and this call replaces onCommit, which would
        // otherwise be left with a pointer to a destroyed worker.
        sqlite3_wal_autocheckpoint(myOwner.handle(), FoldPages);
        sqlite3_busy_timeout(myOwner.handle(), SQLiteConnection::BusyWaitMilliseconds);
    }
}

// The quiet period counts as pending. True says that no work is left or the worker is stopping,
// not that a fold succeeded.
bool SQLiteLogWorker::waitIdle(int timeoutMs) {
    std::unique_lock<std::mutex> lock(myMutex);
    return myIdle.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                           [&] { return myStopping || (!myPending && !myWorking); });
}

// Runs on the committing thread, so it only sets fields. A log of 999 pages just moves the commit
// time; one of 1000 also asks for a fold.
int SQLiteLogWorker::onCommit(void *worker, sqlite3 *, const char *, int pages) {
    SQLiteLogWorker &self = *static_cast<SQLiteLogWorker *>(worker);
    {
        std::lock_guard<std::mutex> lock(self.myMutex);
        self.myLastCommit = std::chrono::steady_clock::now();
        if (pages >= FoldPages) {
            self.myPending = true;
        }
    }
    self.myWake.notify_all();
    return SQLITE_OK;
}

bool SQLiteLogWorker::openOwn() {
    if (sqlite3_open_v2(myMainPath.c_str(), &myHandle, SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK) {
        // A failed open can still hand out a handle, which has to be closed.
        sqlite3_close(myHandle);
        myHandle = nullptr;
        return false;
    }
    // The owner's commits go first: the worker's own waits as long as
    // needed, and folds itself only here.
    sqlite3_busy_timeout(myHandle, OwnerWaitMilliseconds);
    sqlite3_wal_autocheckpoint(myHandle, 0);
    for (const auto &[name, path] : myAttached) {
        sqlite3_stmt *attach = nullptr;
        const bool attached =
            sqlite3_prepare_v2(myHandle, "ATTACH ?1 AS ?2", -1, &attach, nullptr) == SQLITE_OK &&
            sqlite3_bind_text(attach, 1, path.c_str(), -1, SQLITE_TRANSIENT) == SQLITE_OK &&
            sqlite3_bind_text(attach, 2, name.c_str(), -1, SQLITE_TRANSIENT) == SQLITE_OK &&
            sqlite3_step(attach) == SQLITE_DONE;
        // Finalized before any close, because sqlite3_close refuses a connection with open
        // statements.
        sqlite3_finalize(attach);
        if (!attached) {
            sqlite3_close(myHandle);
            myHandle = nullptr;
            return false;
        }
    }
    return true;
}

void SQLiteLogWorker::foldAndBegin(const std::string &database) {
    const std::string quoted = SQLiteConnection::quotedName(database);
    // A file that keeps its journal is left alone.
    if (!SQLiteConnection::writesThroughLog(myHandle, database)) {
        return;
    }
    sqlite3_exec(myHandle, ("PRAGMA " + quoted + ".synchronous=NORMAL").c_str(), nullptr, nullptr,
                 nullptr);
    int pages = -1;
    int folded = -1;
    // A passive checkpoint waits for nobody. With 1200 pages in the log and 800 folded, the counts
    // differ and the log is not begun anew; an empty log gives 0 and 0 and goes on.
    if (sqlite3_wal_checkpoint_v2(myHandle, database.c_str(), SQLITE_CHECKPOINT_PASSIVE, &pages,
                                  &folded) != SQLITE_OK ||
        pages != folded) {
        // A reader still holds part of the log: it is folded another time.
        return;
    }
    // A page written anew, with the value it had, begins the log here: its
    // header's flush is then the worker's, and the owner's next commit
    // appends to it.
    sqlite3_exec(myHandle, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    // Read under the write lock, so no other connection changes the value before it is written
    // back.
    sqlite3_stmt *version = nullptr;
    bool read = false;
    long long value = 0;
    if (sqlite3_prepare_v2(myHandle, ("PRAGMA " + quoted + ".user_version").c_str(), -1, &version,
                           nullptr) == SQLITE_OK &&
        sqlite3_step(version) == SQLITE_ROW) {
        value = sqlite3_column_int64(version, 0);
        read = true;
    }
    sqlite3_finalize(version);
    const bool written =
        read &&
        sqlite3_exec(myHandle,
                     ("PRAGMA " + quoted + ".user_version=" + std::to_string(value)).c_str(),
                     nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_exec(myHandle, written ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr);
    // A COMMIT that failed can leave the transaction open, and its lock would hold up the owner's
    // commits.
    if (sqlite3_get_autocommit(myHandle) == 0) {
        sqlite3_exec(myHandle, "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

void SQLiteLogWorker::run() {
    std::unique_lock<std::mutex> lock(myMutex);
    for (;;) {
        myWake.wait(lock, [&] { return myStopping || myPending; });
        if (myStopping) {
            break;
        }
        // Commits that come one after another are left to end first.
        for (;;) {
            // Worked out again after each wake, so a new commit moves the end: commits at 0 and
            // 600 ms let the fold start at 1600 ms.
            const auto quietFrom = myLastCommit + std::chrono::milliseconds(QuietMilliseconds);
            if (myStopping || std::chrono::steady_clock::now() >= quietFrom) {
                break;
            }
            myWake.wait_until(lock, quietFrom);
        }
        if (myStopping) {
            break;
        }
        // Cleared before the work, so a commit that asks for a fold meanwhile gets another pass.
        myPending = false;
        myWorking = true;
        // Released during the fold, or onCommit would hold the owner's thread until it ended.
        lock.unlock();
        if (myHandle != nullptr || openOwn()) {
            foldAndBegin("main");
            for (const auto &attached : myAttached) {
                foldAndBegin(attached.first);
            }
        }
        lock.lock();
        myWorking = false;
        myIdle.notify_all();
    }
    myIdle.notify_all();
    lock.unlock();
    if (myHandle != nullptr) {
        sqlite3_close(myHandle);
        myHandle = nullptr;
    }
}
