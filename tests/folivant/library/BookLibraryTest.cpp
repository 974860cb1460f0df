/*
 * Checks the library's view of a book tree against the files on disk and the rows in books.db. The
 * fixture builds the tree in a scratch folder, sets the three scan options on the BookLibrary
 * singleton, and the tests then read books(), authors() and the recent list. BookLibrary and
 * BooksDB are both singletons, so a test that wants to see what was really stored deletes the two
 * instances and asks again. The library instance is dropped before and after each test, so no list
 * carries over.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "BookLibrary.h"
#include "BooksDB.h"
#include "BooksDBTestScope.h"
#include "SQLiteConnection.h"

namespace {

// SQLite trace callback that counts commits. The context is the int passed to sqlite3_trace_v2,
// and the third argument is the prepared statement for SQLITE_TRACE_STMT events.
int bookLibraryTestTrace(unsigned, void *context, void *statement, void *) {
    const char *text = sqlite3_sql(static_cast<sqlite3_stmt *>(statement));
    // rfind with position 0 can match at the start alone, so this is a prefix test and a statement
    // that mentions COMMIT further on is not counted.
    if (text != nullptr && std::string(text).rfind("COMMIT", 0) == 0) {
        ++*static_cast<int *>(context);
    }
    return 0;
}

// A book tree: plain books, a sub-folder with a link back to its parent,
// and an archive holding a folder and an archive of its own.
class BookLibraryTest : public testing::Test {
protected:
    void SetUp() override {
        BookLibrary::deleteInstance();
        books = scope.root() + "/books";
        BooksDBTestScope::writeFile(books + "/a.txt", "The first book on the card.\n");
        BooksDBTestScope::writeFile(books + "/sub/b.txt", "A book in a sub-folder.\n");
        // The target is resolved from the link's own folder, so books/sub/loop leads back to
        // books. A walk that followed it without remembering visited folders would go round again.
        std::filesystem::create_symlink("..", books + "/sub/loop");
        std::filesystem::copy_file(std::string(QUILLO_TEST_DATA) + "/library/books.zip",
                                   books + "/books.zip");
        BooksDBTestScope::writeFile(scope.root() + "/elsewhere/opened.txt", "Opened once.\n");
    }
    void TearDown() override { BookLibrary::deleteInstance(); }

    // Sets the options on the live instance and returns it without scanning; the tests trigger the
    // work by calling books().
    BookLibrary &library(const std::string &path, bool subdirs, bool all) {
        BookLibrary &lib = BookLibrary::instance();
        lib.bookPathOption.setValue(path);
        lib.scanSubdirsOption.setValue(subdirs);
        lib.collectAllBooksOption.setValue(all);
        return lib;
    }

    // Cuts off the scratch root, so the expected lists can be written as fixed paths such as
    // "/books/a.txt".
    std::vector<std::string> paths(BookLibrary &lib) {
        std::vector<std::string> result;
        for (const auto &book : lib.books()) {
            result.push_back(book->filePath().substr(scope.root().size()));
        }
        return result;
    }

    // As a member, the scope is built before SetUp and destroyed after TearDown, so its folder and
    // database outlive the library instance that uses them.
    BooksDBTestScope scope;
    std::string books;
};

} // namespace

TEST_F(BookLibraryTest, FolderWalkFollowsTheOptions) {
    struct Case {
        bool subdirs;
        bool all;
        std::vector<std::string> want;
    };
    // The path names the same folder twice, yet a book is expected once. Without sub-folders, both
    // books/sub and the archive inside the archive drop out, while the folder inside books.zip
    // stays. With collecting off the list is empty, although the earlier cases have already
    // scanned these files into the same database.
    const Case cases[] = {
        {true,
         true,
         {"/books/a.txt", "/books/books.zip:a.txt", "/books/books.zip:dir/b.txt",
          "/books/books.zip:inner.zip:c.txt", "/books/sub/b.txt"}},
        {false, true, {"/books/a.txt", "/books/books.zip:a.txt", "/books/books.zip:dir/b.txt"}},
        {true, false, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.subdirs ? "subdirs " : "") + (c.all ? "all" : ""));
        BookLibrary::deleteInstance();
        EXPECT_EQ(c.want, paths(library(books + ":" + books, c.subdirs, c.all)));
    }
    EXPECT_EQ("ok", scope.integrity());
}

TEST_F(BookLibraryTest, RebuildCommitsInBatchesAndAgainChangesNothing) {
    // Enough new books for two batches: a first scan syncs the card a
    // handful of times, never once a book.
    for (int i = 0; i < 150; ++i) {
        BooksDBTestScope::writeFile(books + "/many/" + std::to_string(i) + ".txt",
                                    "One of many books.\n");
    }
    BookLibrary &lib = library(books, true, true);
    int commits = 0;
    // The cast reaches the raw SQLite handle, which the trace needs. The trace goes on before
    // books() is called, because that call does the scan being counted.
    sqlite3 *handle = static_cast<SQLiteConnection &>(BooksDB::instance().connection()).handle();
    sqlite3_trace_v2(handle, SQLITE_TRACE_STMT, bookLibraryTestTrace, &commits);
    // The 150 new files join the five of the fixture's tree: a.txt, sub/b.txt and three inside
    // books.zip.
    EXPECT_EQ(155u, lib.books().size());
    EXPECT_LE(commits, 8);
    // Takes the callback off again, since it holds a pointer to the local counter and the later
    // calls are not part of the count.
    sqlite3_trace_v2(handle, 0, nullptr, nullptr);
    const std::string before = scope.dump();
    // With both singletons gone, the second scan has to start from the database file, and an equal
    // dump shows that it rewrote nothing.
    BookLibrary::deleteInstance();
    BooksDB::deleteInstance();
    EXPECT_EQ(155u, library(books, true, true).books().size());
    EXPECT_EQ(before, scope.dump());
}

TEST_F(BookLibraryTest, BooksOpenedElsewhereStayWhileTheirFilesDo) {
    const std::string opened = scope.root() + "/elsewhere/opened.txt";
    KXSharedPtr<BookRecord> book = BookRecord::createForFile(opened);
    ASSERT_TRUE(BooksDB::instance().storeBook(book));
    ASSERT_TRUE(BooksDB::instance().addToBookList(*book));
    BookLibrary &lib = library(books, false, true);
    // Three books come from the folder without its sub-folder, and the fourth is the one on the
    // book list whose file lies outside the book path.
    EXPECT_EQ(4u, lib.books().size());
    // Masks out the lowest bit of the removal options; the other bits are left unchecked.
    EXPECT_EQ(1, lib.removalOptions(book) & 1);

    std::filesystem::remove(opened);
    // The instance is kept, so the count can fall from 4 to 3 only if the list is worked out anew.
    // The empty entry after the colon must add no books.
    lib.bookPathOption.setValue(books + ":");
    EXPECT_EQ(3u, lib.books().size());
}

TEST_F(BookLibraryTest, IndexesFileBooksUnderAuthorsAndTags) {
    BookLibrary &lib = library(books, false, true);
    // Taken before the first books() call, so the next check shows that building the list does not
    // itself count as a change.
    const int first = lib.revision();
    ASSERT_EQ(3u, lib.books().size());
    EXPECT_EQ(first, lib.revision());
    ASSERT_EQ(1u, lib.authors().size());
    // Books without an author are filed under a null author, so callers must test for null before
    // using an entry.
    EXPECT_TRUE(lib.authors()[0].isNull());

    const KXSharedPtr<BookRecord> a = *lib.books().begin();
    a->addAuthorByName("Ivo Marten", "");
    a->addTagByName("Shelf/Read");
    lib.updateBook(a);
    // One updateBook raises the revision by one, and reading the authors afterwards leaves it
    // there. The null author stays because two books still have none.
    EXPECT_EQ(first + 1, lib.revision());
    EXPECT_EQ(2u, lib.authors().size());
    EXPECT_EQ(first + 1, lib.revision());
    const KXSharedPtr<TagRecord> shelf = TagRecord::getTagByFullName("Shelf");
    EXPECT_TRUE(lib.hasSubtags(shelf));
    // A tag counts as having books when one carries it directly; a book under "Shelf/Read" does
    // not make "Shelf" count.
    EXPECT_FALSE(lib.hasBooks(shelf));
    EXPECT_TRUE(lib.hasBooks(TagRecord::getTagByFullName("Shelf/Read")));

    // Renaming into nothing is refused; renaming into a tag moves the book.
    lib.renameTag(TagRecord::getTagByFullName("Shelf/Read"), KXSharedPtr<TagRecord>(), false);
    EXPECT_EQ(1u, a->tags().size());
    // The last argument takes the sub-tags along, so "Shelf/Read" becomes "Done/Read" although the
    // book never carried "Shelf" itself.
    lib.renameTag(TagRecord::getTagByFullName("Shelf"), TagRecord::getTagByFullName("Done"), true);
    EXPECT_EQ("Done/Read", a->tags()[0]->fullName());
    // Reads the book by path through BooksDB, to show that the rename reached the database and not
    // just the record in hand.
    EXPECT_EQ("Done/Read", BooksDB::instance().readBook(a->filePath())->tags()[0]->fullName());
    EXPECT_FALSE(lib.hasBooks(TagRecord::getTagByFullName("Shelf/Read")));
}

TEST_F(BookLibraryTest, RecentListMovesCapsAndSurvivesARestart) {
    BookLibrary &lib = library(books, false, true);
    std::vector<KXSharedPtr<BookRecord>> stored;
    for (int i = 0; i < 11; ++i) {
        const std::string path = books + "/r" + std::to_string(i) + ".txt";
        BooksDBTestScope::writeFile(path, "Recent book " + std::to_string(i) + ".\n");
        stored.push_back(BookRecord::createForFile(path));
        ASSERT_TRUE(BooksDB::instance().storeBook(stored.back()));
    }
    // A book opened again moves to the front and is listed once; so is the
    // front one opened again.
    lib.addRecentBook(stored[0]);
    lib.addRecentBook(stored[1]);
    lib.addRecentBook(stored[0]);
    ASSERT_EQ(2u, lib.recentBooks().size());
    EXPECT_EQ(stored[0], lib.recentBooks()[0]);
    EXPECT_EQ(stored[1], lib.recentBooks()[1]);
    lib.addRecentBook(stored[0]);
    ASSERT_EQ(2u, lib.recentBooks().size());
    for (int i = 2; i < 11; ++i) {
        lib.addRecentBook(stored[i]);
    }
    // Eleven different books were added and ten remain. Book 0 was moved ahead of book 1 earlier,
    // so the order is 10, 9, down to 2, then 0, and book 1 is the one that falls off.
    ASSERT_EQ(10u, lib.recentBooks().size());
    EXPECT_EQ(stored[10], lib.recentBooks()[0]);
    lib.removeBook(stored[10]);
    EXPECT_EQ(9u, lib.recentBooks().size());

    BookLibrary::deleteInstance();
    BooksDB::deleteInstance();
    const std::vector<KXSharedPtr<BookRecord>> &back = BookLibrary::instance().recentBooks();
    ASSERT_EQ(9u, back.size());
    // Records are compared by path here, because the ones loaded after the restart need not be the
    // same objects as those in stored.
    EXPECT_EQ(stored[9]->filePath(), back[0]->filePath());
    EXPECT_EQ(stored[0]->filePath(), back[8]->filePath());
}
