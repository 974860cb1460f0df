/*
 * Counts the xSync calls SQLite makes, keyed by calling thread and file name. Opening a file goes
 * through the real VFS first, then swaps the file's method table for a copy in which only xSync
 * differs; that xSync tallies the call and forwards it to the original table. Connections must be
 * opened after construction and closed before destruction, since their files point into tables
 * owned here.
 */
#ifndef SQLITEFLUSHES_H
#define SQLITEFLUSHES_H

#include <sqlite3.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

// The storage flushes SQLite asks for, by the thread that asked: a shim
// over the default file system of SQLite, made the default while a test
// runs. Each file keeps the default's own layout; only its flush is seen.
class SQLiteFlushes {
public:
    SQLiteFlushes() {
        myReal = sqlite3_vfs_find(nullptr);
        // The copy keeps szOsFile, so the file buffer SQLite allocates still fits what the real
        // xOpen writes into it.
        myVfs = *myReal;
        myVfs.zName = "sqlite-flushes";
        myVfs.pAppData = this;
        myVfs.xOpen = &SQLiteFlushes::open;
        // xSync receives no VFS pointer, so it finds this object through the static; only one
        // instance may live at a time.
        current() = this;
        sqlite3_vfs_register(&myVfs, 1);
    }
    ~SQLiteFlushes() {
        sqlite3_vfs_unregister(&myVfs);
        sqlite3_vfs_register(myReal, 1);
        current() = nullptr;
    }

    // Flushes of files whose name ends with suffix, asked for on this
    // thread (mine) or on any other.
    int count(const std::string &suffix, bool mine) {
        std::lock_guard<std::mutex> lock(myMutex);
        int n = 0;
        for (const auto &[key, times] : myCounts) {
            const std::string &name = key.second;
            // The size test keeps the subtraction from wrapping: "-wal" matches "a.db-wal" but not
            // "db".
            if ((key.first == std::this_thread::get_id()) == mine && name.size() >= suffix.size() &&
                name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
                n += times;
            }
        }
        return n;
    }
    void clear() {
        std::lock_guard<std::mutex> lock(myMutex);
        myCounts.clear();
    }

private:
    static SQLiteFlushes *&current() {
        static SQLiteFlushes *flushes = nullptr;
        return flushes;
    }

    static int open(sqlite3_vfs *vfs, const char *name, sqlite3_file *file, int flags,
                    int *outFlags) {
        SQLiteFlushes &self = *static_cast<SQLiteFlushes *>(vfs->pAppData);
        const int rc = self.myReal->xOpen(self.myReal, name, file, flags, outFlags);
        if (rc != SQLITE_OK || file->pMethods == nullptr) {
            return rc;
        }
        std::lock_guard<std::mutex> lock(self.myMutex);
        // Files sharing a method table share one copy, held by pointer so its address stays fixed.
        std::unique_ptr<sqlite3_io_methods> &methods = self.myMethods[file->pMethods];
        if (methods == nullptr) {
            methods = std::make_unique<sqlite3_io_methods>(*file->pMethods);
            self.myOriginals[methods.get()] = file->pMethods;
            methods->xSync = &SQLiteFlushes::sync;
        }
        // A file opened without a name counts under the empty name.
        self.myNames[file] = name == nullptr ? "" : name;
        file->pMethods = methods.get();
        return rc;
    }

    static int sync(sqlite3_file *file, int flags) {
        SQLiteFlushes &self = *current();
        const sqlite3_io_methods *original;
        {
            // The lock ends before the real flush, so a slow disk does not hold up other threads'
            // counting.
            std::lock_guard<std::mutex> lock(self.myMutex);
            original = self.myOriginals[file->pMethods];
            ++self.myCounts[{std::this_thread::get_id(), self.myNames[file]}];
        }
        return original->xSync(file, flags);
    }

    sqlite3_vfs *myReal = nullptr;
    sqlite3_vfs myVfs{};
    std::mutex myMutex;
    std::map<const sqlite3_io_methods *, std::unique_ptr<sqlite3_io_methods>> myMethods;
    std::map<const sqlite3_io_methods *, const sqlite3_io_methods *> myOriginals;
    std::map<const sqlite3_file *, std::string> myNames;
    std::map<std::pair<std::thread::id, std::string>, int> myCounts;
};

#endif // SQLITEFLUSHES_H
