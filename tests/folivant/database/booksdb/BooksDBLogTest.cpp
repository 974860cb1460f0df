#include <gtest/gtest.h>

#include <string>

#include "BookRecord.h"
#include "BooksDB.h"
#include "BooksDBTestScope.h"
#include "SQLiteFlushes.h"

namespace {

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
    SQLiteFlushes flushes;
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
