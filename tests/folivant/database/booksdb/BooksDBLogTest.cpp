#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "BookRecord.h"
#include "BooksDB.h"
#include "BooksDBTestScope.h"

namespace {

// The storage flushes SQLite asks for, by the thread that asked: a shim
// over the default file system of SQLite, made the default while a test
// runs. Each file keeps the default's own layout; only its flush is seen.
class BooksDBLogFlushes {
public:
    BooksDBLogFlushes() {
        myReal = sqlite3_vfs_find(nullptr);
        myVfs = *myReal;
        myVfs.zName = "booksdb-log-flushes";
        myVfs.pAppData = this;
        myVfs.xOpen = &BooksDBLogFlushes::open;
        current() = this;
        sqlite3_vfs_register(&myVfs, 1);
    }
    ~BooksDBLogFlushes() {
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
    static BooksDBLogFlushes *&current() {
        static BooksDBLogFlushes *flushes = nullptr;
        return flushes;
    }

    static int open(sqlite3_vfs *vfs, const char *name, sqlite3_file *file, int flags,
                    int *outFlags) {
        BooksDBLogFlushes &self = *static_cast<BooksDBLogFlushes *>(vfs->pAppData);
        const int rc = self.myReal->xOpen(self.myReal, name, file, flags, outFlags);
        if (rc != SQLITE_OK || file->pMethods == nullptr) {
            return rc;
        }
        std::lock_guard<std::mutex> lock(self.myMutex);
        std::unique_ptr<sqlite3_io_methods> &methods = self.myMethods[file->pMethods];
        if (methods == nullptr) {
            methods = std::make_unique<sqlite3_io_methods>(*file->pMethods);
            self.myOriginals[methods.get()] = file->pMethods;
            methods->xSync = &BooksDBLogFlushes::sync;
        }
        self.myNames[file] = name == nullptr ? "" : name;
        file->pMethods = methods.get();
        return rc;
    }

    static int sync(sqlite3_file *file, int flags) {
        BooksDBLogFlushes &self = *current();
        const sqlite3_io_methods *original;
        {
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

KXSharedPtr<BookRecord> booksDBLogTestBook(int i) {
    KXSharedPtr<BookRecord> book =
        BookRecord::create("/lib/books/b" + std::to_string(i) + ".fb2", 0, "auto", "other",
                           "Tale number " + std::to_string(i) + std::string(600, 'x'));
    book->addAuthorByName("Author " + std::to_string(i), "");
    book->addTagByName("Shelf/" + std::to_string(i));
    return book;
}

} // namespace

// The first commits after a start (each database's log begins with a flush
// of its header) and a log grown long enough to be folded into its file
// (a flush of each) flush on the database's own thread, never on the one
// that commits; what was committed is all there.
TEST(BooksDBLogTest, CommitsOnTheCallersThreadNeverWaitForAFlush) {
    BooksDBLogFlushes flushes;
    BooksDBTestScope scope;
    // Made on a first start, and closed: the logs go into the files.
    ASSERT_TRUE(BooksDB::instance().storeBook(booksDBLogTestBook(-1)));
    BooksDB::deleteInstance();
    flushes.clear();

    BooksDB &db = BooksDB::instance();
    ASSERT_TRUE(db.isOpen());
    ASSERT_TRUE(db.waitForLogWork(10000));
    // The store writes books.db, the place state.db, the address network.db.
    KXSharedPtr<BookRecord> first = booksDBLogTestBook(0);
    ASSERT_TRUE(db.storeBook(first));
    ASSERT_TRUE(db.writeStackIndex(*first, 3));
    ASSERT_TRUE(db.writeNetFile("http://example.org/b0", "/lib/books/b0.fb2"));
    EXPECT_EQ(0, flushes.count("-wal", true));
    EXPECT_GE(flushes.count("books.db-wal", false), 1);
    EXPECT_GE(flushes.count("state.db-wal", false), 1);
    EXPECT_GE(flushes.count("network.db-wal", false), 1);

    flushes.clear();
    int i = 1;
    for (; i < 3000 && flushes.count("books.db", false) == 0; ++i) {
        ASSERT_TRUE(db.storeBook(booksDBLogTestBook(i)));
        if (i % 200 == 0) {
            // A pause in the commits lets a fold begin.
            db.waitForLogWork(3000);
        }
    }
    ASSERT_TRUE(db.waitForLogWork(10000));
    EXPECT_EQ(0, flushes.count("", true));
    EXPECT_GE(flushes.count("books.db", false), 1);
    // Folded and begun again: the next commits append to a short log.
    ASSERT_TRUE(db.storeBook(booksDBLogTestBook(i)));
    EXPECT_EQ(0, flushes.count("", true));
    EXPECT_EQ(std::to_string(i + 2), scope.scalar("SELECT count(*) FROM Books"));
    EXPECT_EQ("3", scope.scalar("SELECT stack_pos FROM State.StackPosition"));
    EXPECT_EQ("ok", scope.integrity());
}
