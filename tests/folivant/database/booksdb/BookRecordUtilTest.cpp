/*
 * Checks how book records are made from files and kept in the databases: on a first open, on later
 * opens, for shelves, for archives and their members, and after files change or a save is cut off.
 * Each test of the fixture gets databases of its own and a folder with one text and two archives.
 * Global request modes steer the lookup, and hooks let it write the current page into a variable
 * of the test. Many checks change a row or a file by hand first, so that the answer tells which of
 * the two was used.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "BookRecordUtil.h"
#include "BooksDB.h"
#include "BooksDBTestScope.h"
#include "DeviceReadingSettings.h"
#include "KXFile.h"
#include "PalmTypeCache.h"
#include "ReadingPassState.h"

namespace {

// Outside the fixture because the hooks are lambdas without captures, which reach globals but no
// members.
int bookRecordUtilTestPage = 0;
int bookRecordUtilTestType = 0;

class BookRecordUtilTest : public testing::Test {
protected:
    void SetUp() override {
        books = scope.root() + "/books";
        BooksDBTestScope::writeFile(books + "/a.txt", "A plain book to open.\n");
        // Copies, since tests overwrite, extend or delete the archives.
        std::filesystem::copy_file(std::string(QUILLO_TEST_DATA) + "/library/books.zip",
                                   books + "/books.zip");
        std::filesystem::copy_file(std::string(QUILLO_TEST_DATA) + "/library/single.zip",
                                   books + "/single.zip");
        ShelfInfoMode = 0;
        BookRecordStored = 0;
        DeviceReadingSettings = DeviceReadingSettingsValues();
        // A page no opening here produces: finding -5 afterwards means that the page was not
        // written, while 0 or 1 means that it was.
        bookRecordUtilTestPage = -5;
        bookRecordUtilTestType = 0;
        ReadingWindowHooks &hooks = ReadingWindowHooks::installed();
        // Hands out the address, so the code under test can set the page as well as read it.
        hooks.currentPage = []() { return &bookRecordUtilTestPage; };
        hooks.openEbookType = []() { return bookRecordUtilTestType; };
    }
    void TearDown() override {
        ReadingWindowHooks::installed() = ReadingWindowHooks();
        ShelfInfoMode = 0;
    }

    BooksDBTestScope scope;
    std::string books;
};

} // namespace

TEST_F(BookRecordUtilTest, FirstOpenStoresTheBookAndLaterOpensTrustIt) {
    const std::string path = books + "/a.txt";
    KXSharedPtr<BookRecord> first = getBookForFile(path, true);
    ASSERT_FALSE(first.isNull());
    EXPECT_NE(0, first->id());
    EXPECT_EQ(1, BookRecordStored);
    EXPECT_EQ(0, bookRecordUtilTestPage);
    EXPECT_EQ("", DeviceReadingSettings.fontName);

    BooksDB &db = BooksDB::instance();
    ASSERT_TRUE(db.writePageSize(path, 140));
    ASSERT_TRUE(db.writePageNumber(path, 70000));
    // The stored title now differs from what the file gives. Its return on the next open shows
    // that the database was trusted.
    ASSERT_TRUE(scope.run("UPDATE Books SET title = 'Stored title'"));
    // Zeroed by hand so that the check after the second open sees whether that open stored the
    // book again.
    BookRecordStored = 0;
    KXSharedPtr<BookRecord> again = getBookForFile(path, true);
    EXPECT_EQ("Stored title", again->title());
    EXPECT_EQ(0, BookRecordStored);
    EXPECT_EQ(140, DeviceReadingSettings.perPageSize);
    // The stored 70000 is not taken over; the book opens at page 1.
    EXPECT_EQ(1, bookRecordUtilTestPage);

    // A record for a list leaves the open book's settings and page alone.
    DeviceReadingSettings.fontName = "open book";
    bookRecordUtilTestPage = 42;
    ASSERT_TRUE(db.storeRecentBooks({again}));
    std::vector<KXSharedPtr<BookRecord>> recent;
    ASSERT_TRUE(getRecentBooks(recent));
    ASSERT_EQ(1u, recent.size());
    EXPECT_EQ("open book", DeviceReadingSettings.fontName);
    EXPECT_EQ(42, bookRecordUtilTestPage);

    EXPECT_TRUE(getBookForFile(books + "/missing.txt", true).isNull());
}

TEST_F(BookRecordUtilTest, RequestModesOfTheShelves) {
    const std::string path = books + "/a.txt";
    // Mode 2 answers from what is stored: nothing for a book not yet known, and the lookup does
    // not add it either. Once mode 1 has listed the book, the same request further down finds it.
    ShelfInfoMode = 2;
    EXPECT_TRUE(getBookForFile(path, true).isNull());
    EXPECT_EQ("0", scope.scalar("SELECT count(*) FROM Books"));
    ShelfInfoMode = 1;
    KXSharedPtr<BookRecord> listed = getBookForFile(path, true);
    ASSERT_FALSE(listed.isNull());
    ASSERT_EQ(1u, listed->authors().size());
    // The text names no author, and a listed book gets this one in its place.
    EXPECT_EQ("Unknown Author", listed->authors()[0]->displayName());
    ShelfInfoMode = 2;
    EXPECT_FALSE(getBookForFile(path, true).isNull());
    // Gives no record even for a book that is stored by now, but still sets the page: -5 becomes
    // 0.
    ShelfInfoMode = 100;
    bookRecordUtilTestPage = -5;
    EXPECT_TRUE(getBookForFile(path, true).isNull());
    EXPECT_EQ(0, bookRecordUtilTestPage);
}

TEST_F(BookRecordUtilTest, StoredFlagOnlyWhenTheStoreSucceeded) {
    const std::string path = books + "/a.txt";
    // The user directory is made a plain file, so no database can be created in it and the store
    // has to fail.
    KXLibrary::UserDirectory = scope.root() + "/a.txt-is-no-folder";
    KXLibraryTestFolders::write(KXLibrary::UserDirectory, "x");
    // The failure may be reported on stderr; it is captured to keep it out of the test's output.
    testing::internal::CaptureStderr();
    KXSharedPtr<BookRecord> book = getBookForFile(path, true);
    testing::internal::GetCapturedStderr();
    // A failed store does not cost the reader the book: the record comes back with id 0, and the
    // stored flag stays down.
    ASSERT_FALSE(book.isNull());
    EXPECT_EQ(0, book->id());
    EXPECT_EQ(0, BookRecordStored);
}

TEST_F(BookRecordUtilTest, GrownArchiveIsListedAgainAndItsMembersDescribedAfresh) {
    const std::string member = books + "/books.zip:a.txt";
    KXSharedPtr<BookRecord> first = getBookForFile(member, true);
    ASSERT_FALSE(first.isNull());
    std::vector<std::string> entries;
    listArchiveEntryNames(books + "/books.zip", entries);
    EXPECT_EQ(3u, entries.size());

    // The archive is replaced by one of another size with other members.
    std::filesystem::copy_file(std::string(QUILLO_TEST_DATA) + "/library/single.zip",
                               books + "/books.zip",
                               std::filesystem::copy_options::overwrite_existing);
    // Two bytes after the end make the file larger than single.zip, and the archive must still be
    // read. The temporary stream closes at the end of the statement, so the new size is on disk
    // for the next line.
    std::ofstream(books + "/books.zip", std::ios::app) << "  ";
    // The size kept is still the one from the first listing. The comparison alone does not update
    // it; the pass over all books below does.
    EXPECT_FALSE(isFileSizeUnchanged(KXFile(books + "/books.zip")));
    std::map<std::string, KXSharedPtr<BookRecord>> stored;
    ASSERT_TRUE(getBooksForFiles(stored, true));
    // The same vector is passed again and must be replaced, not added to: the three old names give
    // way to one.
    listArchiveEntryNames(books + "/books.zip", entries);
    EXPECT_EQ(std::vector<std::string>{books + "/books.zip:only.txt"}, entries);
    EXPECT_TRUE(isFileSizeUnchanged(KXFile(books + "/books.zip")));
    EXPECT_EQ("ok", scope.integrity());
}

TEST_F(BookRecordUtilTest, EntryListsAreStoredOnceAndRemovalFollowsTheArchive) {
    // Starts with an entry that belongs to no archive, to show that the list is cleared before it
    // is filled.
    std::vector<std::string> entries = {"stale"};
    listArchiveEntryNames(books + "/single.zip", entries);
    EXPECT_EQ(std::vector<std::string>{books + "/single.zip:only.txt"}, entries);
    // With the archive gone from the disk the names can come only from the database.
    std::filesystem::remove(books + "/single.zip");
    listArchiveEntryNames(books + "/single.zip", entries);
    EXPECT_EQ(std::vector<std::string>{books + "/single.zip:only.txt"}, entries);
    // A plain file has no entries, and asking for them must not leave a row for it in Files.
    storeArchiveEntryNames(KXFile(books + "/a.txt"));
    EXPECT_EQ("0", scope.scalar("SELECT count(*) FROM Files WHERE name = 'a.txt'"));

    // Put back because the removal checks below look at the archive itself.
    std::filesystem::copy_file(std::string(QUILLO_TEST_DATA) + "/library/single.zip",
                               books + "/single.zip");
    struct Case {
        std::string path;
        bool removable;
    };
    // A plain file may go, and so may an archive whose single member is the book. Removing
    // books.zip would take other books with it, for a direct member as for a nested one. A member
    // of an archive that does not exist is refused.
    const Case cases[] = {
        {books + "/a.txt", true},
        {books + "/single.zip:only.txt", true},
        {books + "/books.zip:a.txt", false},
        {books + "/books.zip:inner.zip:c.txt", false},
        {books + "/none.zip:x.txt", false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.removable, canRemoveBookFile(c.path)) << c.path;
    }
}

TEST_F(BookRecordUtilTest, PalmTypesAreKeptInTheDatabase) {
    PalmTypeCache &cache = PalmTypeCache::installed();
    cache.writeType(books + "/a.pdb", "TEXtREAd");
    cache.rememberFileSize(books + "/a.pdb", 1234);
    // Closes the database, so the answers below must come from disk. The cache is fetched anew for
    // them instead of using the reference from before.
    BooksDB::deleteInstance();
    EXPECT_EQ("TEXtREAd", PalmTypeCache::installed().readType(books + "/a.pdb"));
    EXPECT_TRUE(PalmTypeCache::installed().isFileSizeUnchanged(books + "/a.pdb", 1234));
    // One byte more already counts as a changed file.
    EXPECT_FALSE(PalmTypeCache::installed().isFileSizeUnchanged(books + "/a.pdb", 1235));
    // A file never recorded gives an empty type.
    EXPECT_EQ("", PalmTypeCache::installed().readType(books + "/b.pdb"));
}

// A save cut short by the power going loses nothing that was committed.
TEST_F(BookRecordUtilTest, KillDuringSavesKeepsWhatWasCommitted) {
    // The pipe carries one byte from the child for a book whose store has returned, which tells
    // the parent how much is committed.
    int pipeEnds[2];
    ASSERT_EQ(0, pipe(pipeEnds));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeEnds[0]);
        BooksDB &db = BooksDB::instance();
        // Runs until killed; the child must not fall through into the checks meant for the parent.
        for (int i = 0;; ++i) {
            KXSharedPtr<BookRecord> book = BookRecord::create(
                "/killed/b" + std::to_string(i) + ".txt", 0, "auto", "en", "t" + std::to_string(i));
            book->addAuthorByName("Ivo Marten", "");
            book->addTagByName("Killed/Tag" + std::to_string(i % 7));
            // The byte goes out after storeBook has succeeded, never before, so a byte read stands
            // for a finished commit. _exit leaves without running the test program's own cleanup
            // in the child.
            if (db.storeBook(book) && write(pipeEnds[1], "x", 1) != 1) {
                _exit(1);
            }
        }
    }
    // The parent gives up its copy of the writing end. With it open, read would wait for ever
    // after the child had ended instead of returning 0.
    close(pipeEnds[1]);
    char byte;
    int committed = 0;
    // Stops at 25 bytes while the child goes on saving, so the kill can fall anywhere within a
    // later save.
    while (committed < 25 && read(pipeEnds[0], &byte, 1) == 1) {
        ++committed;
    }
    // SIGKILL cannot be caught, so the child gets no chance to finish or close anything. Waiting
    // for it ensures that it is gone before the databases are looked at.
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    close(pipeEnds[0]);
    ASSERT_EQ(25, committed);
    EXPECT_EQ("ok", scope.integrity());
    // The first, a middle and the last of the 25 counted books, b0 to b24.
    const std::vector<std::vector<std::string>> rows =
        scope.query("SELECT count(*) FROM Books WHERE title IN ('t0', 't12', 't24')");
    EXPECT_EQ("3", rows[0][0]);
    KXSharedPtr<BookRecord> back = BooksDB::instance().readBook("/killed/b24.txt");
    ASSERT_FALSE(back.isNull());
    // Book 24 got tag 24 % 7 = 3. Its tag being there shows that the linked rows were committed
    // along with the book.
    EXPECT_EQ("Killed/Tag3", back->tags()[0]->fullName());
}

// A shelf that reads no description of a changed file (the face roll's
// covers, or a plug-in that lists a book by what is stored) leaves the
// book's row as books.db had it; a shelf that reads one stores what the file
// says now; the next open describes the book from its file.
TEST_F(BookRecordUtilTest, ShelvesKeepTheStoredBookOfAChangedFileUnlessTheyReadIt) {
    const std::string lanterns = std::string(QUILLO_TEST_DATA) + "/formats/lanterns/book.fb2";
    std::string source;
    {
        std::ifstream in(lanterns, std::ios::binary);
        source.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const std::string revised = "Salt and Lanterns Revised";
    std::string edition = source;
    // The search takes in the "<" after the title, so it matches the whole title and not a longer
    // one that begins alike.
    const std::size_t title = edition.find("<book-title>Salt and Lanterns<");
    ASSERT_NE(std::string::npos, title);
    // Skips the 12 characters of "<book-title>" and replaces the 17 of the old title. The new one
    // is 8 longer, so the file's size changes too, which is how a changed file is noticed.
    edition.replace(title + 12, 17, revised);
    // The form in which the query below returns a book: title, authors joined by commas, series,
    // number in the series.
    const std::string stored = "Salt and Lanterns|Ida Marsh,Tom Keel|Harbour Tales|3";
    // The columns listed and opened are the expected rows after the shelf's request and after the
    // next open. Kind 1 reads the fb2 file and kind 2 does not, so roll.fb2 keeps the old title
    // while listed and faces.fb2 has the new one already. For plain.txt the open yields the title
    // "plain" with no author and no series, hence "plain||".
    const struct {
        const char *name;
        int kind;
        bool rewritten; // the file replaced by the revised edition, else grown
        const char *listed;
        const char *opened;
    } cases[] = {
        {"roll.fb2", 2, true, stored.c_str(),
         "Salt and Lanterns Revised|Ida Marsh,Tom Keel|"
         "Harbour Tales|3"},
        {"faces.fb2", 1, true, "Salt and Lanterns Revised|Ida Marsh,Tom Keel|Harbour Tales|3",
         "Salt and Lanterns Revised|Ida Marsh,Tom Keel|Harbour Tales|3"},
        {"grown.fb2", 2, false, stored.c_str(), stored.c_str()},
        // Plain text is never read for a shelf.
        {"plain.txt", 1, false, "Kept title|Ann Other|Kept Series|2", "plain||"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = books + "/" + c.name;
        const bool text = std::string(c.name).find(".txt") != std::string::npos;
        BooksDBTestScope::writeFile(path, text ? "Some plain text.\n" : source);
        ShelfInfoMode = 0;
        KXSharedPtr<BookRecord> first = getBookForFile(path, true);
        ASSERT_FALSE(first.isNull());
        // Gives the text a description its file cannot supply, so that reading the file again
        // would be seen as a loss of these values.
        if (text) {
            first->setTitle("Kept title");
            first->addAuthorByName("Ann Other", "");
            first->setSeries("Kept Series", 2);
            ASSERT_TRUE(BooksDB::instance().storeBook(first));
        }
        // A grown file gets longer without a new description: one line end more for fb2, and from
        // 17 to 23 bytes for the text. The temporary stream is closed with the statement, before
        // the file is looked up.
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            << (c.rewritten ? edition : (text ? "Some plain text.\nMore.\n" : source + "\n"));
        const std::string book = "SELECT b.book_id FROM Books AS b JOIN Files AS f ON f.file_id = "
                                 "b.file_id WHERE f.name = '" +
                                 std::string(c.name) + "'";
        // In SQL, joining text with NULL gives NULL, so ifnull turns a missing author list or
        // series into an empty string. The inner ORDER BY keeps the authors in the order of the
        // book.
        const std::string row =
            "SELECT (SELECT title FROM Books WHERE book_id IN (" + book +
            ")) || '|' || ifnull((SELECT group_concat(name, ',') FROM (SELECT a.name FROM "
            "BookAuthor AS ba JOIN Authors AS a ON a.author_id = ba.author_id WHERE ba.book_id "
            "IN (" +
            book +
            ") ORDER BY ba.author_index)), '') || '|' || ifnull((SELECT s.name || '|' || "
            "bs.book_index FROM BookSeries AS bs JOIN Series AS s ON s.series_id = "
            "bs.series_id WHERE bs.book_id IN (" +
            book + ")), '')";

        // The shelf's mode and kind hold for this one request. They are cleared before the next,
        // which would otherwise be answered as a shelf's too.
        ShelfInfoMode = 1;
        ShelfInfoKind = c.kind;
        KXSharedPtr<BookRecord> listed = getBookForFile(path, true);
        ShelfInfoMode = 0;
        ShelfInfoKind = 0;
        ASSERT_FALSE(listed.isNull());
        EXPECT_EQ(c.listed, scope.scalar(row));
        // The new size is recorded even where the description was left as stored. For roll.fb2 the
        // open below must therefore read the file although the size no longer tells that it
        // changed.
        EXPECT_TRUE(isFileSizeUnchanged(KXFile(path)));

        getBookForFile(path, true);
        EXPECT_EQ(c.opened, scope.scalar(row));
    }
}

// The place kept while reading is the Files row's page (books.db) and the
// position (state.db): a crash between the two files' commits leaves one of
// them at the place before. The opening takes the page that starts at the
// position, the text it shows, and puts the Files row right; a position
// that starts no counted page leaves the page as stored.
TEST_F(BookRecordUtilTest, OpeningAfterASplitCommitTakesThePageOfThePosition) {
    const std::string path = books + "/a.txt";
    ASSERT_FALSE(getBookForFile(path, true).isNull());
    // The database holds a single book here, so the query needs no condition.
    const std::string book = scope.scalar("SELECT book_id FROM Books");
    // Six counted pages; page n starts at paragraph 10 n.
    for (int page = 1; page <= 6; ++page) {
        ASSERT_TRUE(scope.run("INSERT INTO PageRef VALUES (" + book + ", " +
                              std::to_string(10 * page) + ", 0, 0)"));
    }
    // Page 4 starts at paragraph 40 and page 5 at 50. With page 5 stored and the position at 40,
    // the opening takes 4; with page 4 stored and the position at 50, it takes 5. Paragraph 43
    // starts no page, so the stored 5 stays, although 43 lies on page 4.
    struct Case {
        const char *what;
        int storedPage;
        int positionParagraph;
        int opened;
    } cases[] = {
        {"both files committed", 4, 40, 4},
        {"books.db committed, state.db not", 5, 40, 4},
        {"state.db committed, books.db not", 4, 50, 5},
        {"a position within a page", 5, 43, 5},
    };
    for (const Case &c : cases) {
        // The two places are written directly, one in each database, which produces the state
        // after a split commit without a crash.
        ASSERT_TRUE(scope.run("UPDATE Files SET page = " + std::to_string(c.storedPage) +
                              " WHERE name = 'a.txt'"));
        ASSERT_TRUE(scope.run("INSERT OR REPLACE INTO State.BookStateStack(book_id, position, "
                              "paragraph, word, char) VALUES (" +
                              book + ", 0, " + std::to_string(c.positionParagraph) + ", 0, 0)"));
        bookRecordUtilTestPage = -5;
        ASSERT_FALSE(getBookForFile(path, true).isNull()) << c.what;
        EXPECT_EQ(c.opened, bookRecordUtilTestPage) << c.what;
        // The row has to follow the page that was opened; otherwise the two databases would still
        // disagree at the next opening.
        EXPECT_EQ(std::to_string(c.opened),
                  scope.scalar("SELECT page FROM Files WHERE name = 'a.txt'"))
            << c.what;
    }
}
