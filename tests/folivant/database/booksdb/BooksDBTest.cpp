/*
 * Stores books, tags, positions, lists and per-file settings through BooksDB and reads them back,
 * also after failed saves, damaged rows and a replaced file. Each test makes a BooksDBTestScope
 * before it asks for the BooksDB singleton, so it starts from a database of its own. Records
 * travel one way as BookRecord objects, whose id is 0 until a save gives them a row, and come back
 * by path, by id or all together. The scope's SQL is used to count rows, to plant damage or
 * failing triggers, and to compare full dumps, which shows what the methods alone would not.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "BookRecord.h"
#include "BooksDB.h"
#include "BooksDBTestScope.h"

namespace {

// The id 0 marks a book without a row yet. "auto" and "other" are the defaults, which the row
// holds as NULL.
KXSharedPtr<BookRecord> booksDBTestBook(const std::string &path, const std::string &title) {
    return BookRecord::create(path, 0, "auto", "other", title);
}

// Joins name and sort key so that one comparison covers both, as in "Ivo Marten|marten".
std::vector<std::string> booksDBTestNames(const std::vector<KXSharedPtr<AuthorRecord>> &authors) {
    std::vector<std::string> names;
    for (const auto &author : authors) {
        names.push_back(author->displayName() + "|" + author->sortKey());
    }
    return names;
}

std::vector<std::string> booksDBTestTagNames(const std::vector<KXSharedPtr<TagRecord>> &tags) {
    std::vector<std::string> names;
    for (const auto &tag : tags) {
        names.push_back(tag->fullName());
    }
    return names;
}

// The name of the path's last file, as the Files table holds it.
std::string booksDBTestFileName(const std::string &path) {
    // "/lib/books/a.zip:poems.html" is cut after the colon and gives "poems.html". With no
    // separator npos + 1 wraps to 0 and the whole text is returned.
    return path.substr(path.find_last_of("/:") + 1);
}

} // namespace

TEST(BooksDBTest, BookRoundTripsWithItsAuthorsTagsAndSeries) {
    BooksDBTestScope scope;
    BooksDB &db = BooksDB::instance();
    KXSharedPtr<BookRecord> book = booksDBTestBook("/lib/books/a.zip:dir/b.fb2", "Winter Tales");
    book->addAuthorByName("Ivo Marten", "");
    book->addAuthorByName("Ulla Berg", "");
    book->addAuthorByName("B. Arlen", "");
    book->addTagByName("Fiction/Fantasy/Northern");
    book->addTagByName("Poetry");
    book->setSeries("Harbour", 2);
    ASSERT_TRUE(db.storeBook(book));
    ASSERT_NE(0, book->id());
    EXPECT_EQ("ok", scope.integrity());

    KXSharedPtr<BookRecord> back = db.readBook("/lib/books/a.zip:dir/b.fb2");
    ASSERT_FALSE(back.isNull());
    EXPECT_EQ(book->id(), back->id());
    EXPECT_EQ("Winter Tales", back->title());
    EXPECT_EQ("auto", back->encoding());
    EXPECT_EQ("other", back->language());
    // The record says "auto" and "other" while the row holds NULL, so the defaults are put back on
    // reading.
    EXPECT_EQ("NULL|NULL", scope.scalar("SELECT coalesce(encoding, 'NULL') || '|' || "
                                        "coalesce(language, 'NULL') FROM Books"));
    // With an empty sort key given, the key comes from the last word of the name in lower case:
    // "B. Arlen" gives "arlen". The order of the authors is the order in which they were added.
    const std::vector<std::string> authors = {"Ivo Marten|marten", "Ulla Berg|berg",
                                              "B. Arlen|arlen"};
    EXPECT_EQ(authors, booksDBTestNames(back->authors()));
    EXPECT_EQ(book->authors(), back->authors());
    EXPECT_EQ((std::vector<std::string>{"Fiction/Fantasy/Northern", "Poetry"}),
              booksDBTestTagNames(back->tags()));
    EXPECT_EQ(book->tags(), back->tags());
    EXPECT_EQ("Harbour", back->seriesTitle());
    EXPECT_EQ(2, back->indexInSeries());
    // Each level of a tag is a row of its own: Fiction, Fantasy and Northern make three, Poetry
    // the fourth. The book is linked to the leaf Northern.
    EXPECT_EQ("4", scope.scalar("SELECT count(*) FROM Tags"));
    EXPECT_EQ("1", scope.scalar("SELECT count(*) FROM BookTag WHERE tag_id = (SELECT tag_id "
                                "FROM Tags WHERE name = 'Northern')"));

    // Reading all books has to gather authors and tags for many books at once, so it is checked
    // apart from readBook.
    std::vector<KXSharedPtr<BookRecord>> all;
    ASSERT_TRUE(db.readAllBooks(all));
    ASSERT_EQ(1u, all.size());
    EXPECT_EQ("/lib/books/a.zip:dir/b.fb2", all[0]->filePath());
    EXPECT_EQ(authors, booksDBTestNames(all[0]->authors()));
    EXPECT_EQ(book->tags(), all[0]->tags());

    // A fresh record of the same file takes the stored row.
    book->removeAllAuthors();
    book->addAuthorByName("Ulla Berg", "");
    KXSharedPtr<BookRecord> fresh = booksDBTestBook("/lib/books/a.zip:dir/b.fb2", "Renamed");
    ASSERT_TRUE(db.storeBook(fresh));
    EXPECT_EQ(book->id(), fresh->id());
    EXPECT_EQ("1", scope.scalar("SELECT count(*) FROM Books"));
    // The fresh record names no authors, so the save drops the three links of the row it took
    // over. The author just set on the old record was not stored and must not appear.
    EXPECT_EQ("0", scope.scalar("SELECT count(*) FROM BookAuthor"));
}

// Each book comes back with its own encoding and its own language, read one
// by one and all together: two columns of the same row that a reader could
// take one for the other. The defaults are stored as NULL.
TEST(BooksDBTest, EncodingAndLanguageOfEveryBookReadBack) {
    BooksDBTestScope scope;
    BooksDB &db = BooksDB::instance();
    // The path serves as the title too, so a title that lands on another book is noticed.
    struct Case {
        const char *path;
        const char *encoding;
        const char *language;
        const char *stored; // encoding|language in the row
    };
    const Case cases[] = {
        {"/lib/books/war.txt", "windows-1251", "ru", "windows-1251|ru"},
        {"/lib/books/faust.fb2", "ISO-8859-1", "de", "ISO-8859-1|de"},
        {"/lib/books/a.zip:poems.html", "GBK", "zh", "GBK|zh"},
        {"/lib/books/plain.txt", "auto", "en", "NULL|en"},
        {"/lib/books/kiev.txt", "koi8-u", "other", "koi8-u|NULL"},
        {"/lib/books/none.txt", "auto", "other", "NULL|NULL"},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(db.storeBook(BookRecord::create(c.path, 0, c.encoding, c.language, c.path)))
            << c.path;
    }
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        // The row is found by the bare file name, so the names in the cases must differ from each
        // other even across folders and archives.
        EXPECT_EQ(c.stored, scope.scalar("SELECT coalesce(b.encoding, 'NULL') || '|' || "
                                         "coalesce(b.language, 'NULL') FROM Books AS b JOIN "
                                         "Files AS f ON f.file_id = b.file_id WHERE f.name = '" +
                                         booksDBTestFileName(c.path) + "'"));
        const KXSharedPtr<BookRecord> back = db.readBook(c.path);
        ASSERT_FALSE(back.isNull());
        EXPECT_EQ(c.encoding, back->encoding());
        EXPECT_EQ(c.language, back->language());
        EXPECT_EQ(c.path, back->title());
    }

    std::vector<KXSharedPtr<BookRecord>> all;
    ASSERT_TRUE(db.readAllBooks(all));
    ASSERT_EQ(std::size(cases), all.size());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        // Books are looked up by path because no order is expected from readAllBooks.
        const auto found =
            std::find_if(all.begin(), all.end(), [&c](const KXSharedPtr<BookRecord> &book) {
                return book->filePath() == c.path;
            });
        ASSERT_NE(all.end(), found);
        EXPECT_EQ(c.encoding, (*found)->encoding());
        EXPECT_EQ(c.language, (*found)->language());
        EXPECT_EQ(c.path, (*found)->title());
    }

    // A changed encoding alone leaves the language as it was.
    const KXSharedPtr<BookRecord> war = db.readBook("/lib/books/war.txt");
    ASSERT_FALSE(war.isNull());
    ASSERT_TRUE(db.storeBookEncoding(*war, "ibm866"));
    const KXSharedPtr<BookRecord> changed = db.readBook("/lib/books/war.txt");
    ASSERT_FALSE(changed.isNull());
    EXPECT_EQ("ibm866", changed->encoding());
    EXPECT_EQ("ru", changed->language());
}

TEST(BooksDBTest, PathsOfNestedArchiveMembersAreRebuilt) {
    BooksDBTestScope scope;
    BooksDB &db = BooksDB::instance();
    // The paths cover a plain file, a member, a member of an archive inside an archive, a folder
    // within a member's name, and a file in the root, where joining folder and name must not
    // double the slash.
    const std::vector<std::string> paths = {"/lib/books/plain.txt", "/lib/books/a.zip:b.fb2",
                                            "/lib/books/a.zip:inner.zip:c.txt",
                                            "/lib/books/x.tar:y.zip:dir/z.txt", "/a.txt"};
    for (const std::string &path : paths) {
        KXSharedPtr<BookRecord> book = booksDBTestBook(path, "t");
        ASSERT_TRUE(db.storeBook(book)) << path;
        const std::string fileId =
            scope.scalar("SELECT file_id FROM Books WHERE book_id = " + std::to_string(book->id()));
        EXPECT_EQ(path, db.filePathOfId(std::stoi(fileId)));
    }
    // Parents are stored before their children, so id 1 is the folder of the first path. A folder
    // comes back with a slash at its end, and an id without a row gives an empty string.
    EXPECT_EQ("/lib/books/", db.filePathOfId(1));
    EXPECT_EQ("", db.filePathOfId(999));
}

// A walk up the parents must stop when it meets a row again; otherwise a loop in the table would
// hang every read that builds a path or a tag name.
TEST(BooksDBTest, DamagedParentChainsEnd) {
    BooksDBTestScope scope;
    BooksDB &db = BooksDB::instance();
    ASSERT_TRUE(db.storeBook(booksDBTestBook("/lib/books/a.zip:inner.zip:c.txt", "c")));
    // inner.zip and c.txt become each other's parent; so do two tags.
    ASSERT_TRUE(scope.run("UPDATE Files SET parent_id = (SELECT file_id FROM Files WHERE name = "
                          "'c.txt') WHERE name = 'inner.zip';"
                          "INSERT INTO Tags (tag_id, name, parent_id) VALUES (9100, 'CycleA', "
                          "9101), (9101, 'CycleB', 9100);"
                          "INSERT INTO BookTag VALUES (1, 9100);"));
    const std::string cId = scope.scalar("SELECT file_id FROM Files WHERE name = 'c.txt'");
    // A path whose chain never reaches a root is given up as a whole; no partial path is returned.
    EXPECT_EQ("", db.filePathOfId(std::stoi(cId)));
    const KXSharedPtr<TagRecord> tag = db.readTagById(9100);
    ASSERT_FALSE(tag.isNull());
    // The walk goes from CycleA to its parent CycleB, whose parent is CycleA again, and stops
    // there, so each name appears once. A tag thus keeps a usable name where a file path does not.
    EXPECT_EQ("CycleB/CycleA", tag->fullName());
    std::vector<KXSharedPtr<BookRecord>> all;
    EXPECT_TRUE(db.readAllBooks(all));
    ASSERT_EQ(1u, all.size());
    EXPECT_EQ(tag, all[0]->tags()[0]);
}

TEST(BooksDBTest, PositionStackShrinksAndCurrentPositionStays) {
    BooksDBTestScope scope;
    BooksDB &db = BooksDB::instance();
    KXSharedPtr<BookRecord> book = booksDBTestBook("/b/a.txt", "a");
    ASSERT_TRUE(db.storeBook(book));
    ASSERT_TRUE(db.writeReadingPosition(*book, ReadingPosition(12, 3, 7)));
    std::deque<ReadingPosition> five;
    for (int i = 1; i <= 5; ++i) {
        five.emplace_back(i, i * 10, i * 100);
    }
    ASSERT_TRUE(db.storePositionStack(*book, five));
    // Drops the first two, leaving (3, 30, 300) to (5, 50, 500). Storing the shorter stack must
    // remove the two surplus rows as well as rewrite the others.
    std::deque<ReadingPosition> three(five.begin() + 2, five.end());
    ASSERT_TRUE(db.storePositionStack(*book, three));
    // The entry put in beforehand shows that reading appends to the caller's deque and does not
    // clear it.
    std::deque<ReadingPosition> read = {ReadingPosition(-1, -1, -1)};
    ASSERT_TRUE(db.readPositionStack(*book, read));
    ASSERT_EQ(4u, read.size());
    EXPECT_EQ(ReadingPosition(-1, -1, -1), read[0]);
    EXPECT_EQ(std::deque<ReadingPosition>(read.begin() + 1, read.end()), three);
    // Three stack entries and the current position share this table, so rewriting the stack must
    // spare the row of the current position.
    EXPECT_EQ("4", scope.scalar("SELECT count(*) FROM BookStateStack"));
    ReadingPosition current;
    ASSERT_TRUE(db.readReadingPosition(*book, current));
    EXPECT_EQ(ReadingPosition(12, 3, 7), current);
    // -1 is stored like other values and is not confused with the 0 that a book without an index
    // gives.
    EXPECT_TRUE(db.writeStackIndex(*book, -1));
    EXPECT_EQ(-1, db.readStackIndex(*book));

    // The record was not saved and its id is 0, so there is no row that a position could belong
    // to.
    KXSharedPtr<BookRecord> unstored = booksDBTestBook("/b/c.txt", "c");
    EXPECT_FALSE(db.storePositionStack(*unstored, three));
    EXPECT_FALSE(db.readReadingPosition(*unstored, current));
    // A failed read resets the position, so the (12, 3, 7) read before does not linger in the
    // caller's variable.
    EXPECT_EQ(ReadingPosition(0, 0, 0), current);
    EXPECT_EQ(0, db.readStackIndex(*unstored));
    EXPECT_EQ("ok", scope.integrity());
}

TEST(BooksDBTest, RecentListKeepsItsOrderAndRefusesUnstoredBooks) {
    BooksDBTestScope scope;
    BooksDB &db = BooksDB::instance();
    std::vector<KXSharedPtr<BookRecord>> books;
    for (const char *path : {"/b/p.txt", "/b/q.txt", "/b/r.txt"}) {
        books.push_back(booksDBTestBook(path, path));
        ASSERT_TRUE(db.storeBook(books.back()));
    }
    ASSERT_TRUE(db.storeRecentBooks({books[2], books[0], books[1]}));
    // As with the position stack, paths are appended to what the vector holds.
    std::vector<std::string> paths = {"kept"};
    ASSERT_TRUE(db.readRecentBookPaths(paths));
    EXPECT_EQ((std::vector<std::string>{"kept", "/b/r.txt", "/b/p.txt", "/b/q.txt"}), paths);
    // One book without a row refuses the whole list, and so does a book named twice. The three
    // paths read back below show that a refused list leaves the stored one in place.
    EXPECT_FALSE(db.storeRecentBooks({books[1], booksDBTestBook("/b/new.txt", "n")}));
    EXPECT_FALSE(db.storeRecentBooks({books[1], books[1]}));
    paths.clear();
    ASSERT_TRUE(db.readRecentBookPaths(paths));
    EXPECT_EQ(3u, paths.size());
    // An empty list is a valid one and clears the table.
    ASSERT_TRUE(db.storeRecentBooks({}));
    EXPECT_EQ("0", scope.scalar("SELECT count(*) FROM RecentBooks"));
}

// State kept for a book under its id must go with it, and the id must not come back: a later book
// given the same number would inherit whatever was left under it.
TEST(BooksDBTest, RemovedBookTakesItsStateAndIdsAreNeverReused) {
    BooksDBTestScope scope;
    BooksDB &db = BooksDB::instance();
    KXSharedPtr<BookRecord> book = booksDBTestBook("/b/gone.txt", "gone");
    book->addAuthorByName("Ivo Marten", "");
    ASSERT_TRUE(db.storeBook(book));
    const int oldId = book->id();
    ASSERT_TRUE(db.writeReadingPosition(*book, ReadingPosition(4, 5, 6)));
    ASSERT_TRUE(db.storePositionStack(*book, {ReadingPosition(1, 1, 1)}));
    ASSERT_TRUE(db.writeStackIndex(*book, 1));
    ASSERT_TRUE(db.addToBookList(*book));
    ASSERT_TRUE(db.storeRecentBooks({book}));
    ASSERT_TRUE(db.writeNetFile("http://store/gone", "/b/gone.txt"));
    // Written by plain SQL, with the book's id in the first column, to check that the removal
    // reaches this table as well.
    ASSERT_TRUE(scope.run("INSERT INTO PageRef VALUES (" + std::to_string(oldId) + ", 1, 2, 3)"));

    ASSERT_TRUE(db.removeBookFile(*book));
    // This book is the only one stored, so each table must be empty afterwards, whichever of the
    // attached databases it is in.
    for (const char *table : {"Books", "BookAuthor", "RecentBooks", "BookStateStack",
                              "StackPosition", "BookList", "NetFiles", "PageRef"}) {
        EXPECT_EQ("0", scope.scalar(std::string("SELECT count(*) FROM ") + table)) << table;
    }
    KXSharedPtr<BookRecord> next = booksDBTestBook("/b/gone.txt", "again");
    ASSERT_TRUE(db.storeBook(next));
    // The path is the same as before, yet the id must be larger. SQLite would by default hand out
    // the highest id again once its row is deleted.
    EXPECT_GT(next->id(), oldId);
    EXPECT_FALSE(db.isInBookList(*next));
    ReadingPosition position;
    EXPECT_FALSE(db.readReadingPosition(*next, position));
    EXPECT_EQ("ok", scope.integrity());
}

// A new entry list is merged into the old one: rows of members that stay keep their ids, and rows
// of members that left go together with everything below them.
TEST(BooksDBTest, ChangedEntryListKeepsTheBooksOfMembersThatStay) {
    BooksDBTestScope scope;
    BooksDB &db = BooksDB::instance();
    ASSERT_TRUE(db.storeEntryNames("/b/a.zip", {"x.fb2", "y.fb2", "inner.zip"}));
    KXSharedPtr<BookRecord> kept = booksDBTestBook("/b/a.zip:x.fb2", "x");
    kept->addTagByName("Kept/Tag");
    kept->setSeries("S", 1);
    // This book lies two levels down, inside inner.zip, which the next list no longer names.
    KXSharedPtr<BookRecord> gone = booksDBTestBook("/b/a.zip:inner.zip:z.txt", "z");
    ASSERT_TRUE(db.storeBook(kept));
    ASSERT_TRUE(db.storeBook(gone));
    ASSERT_TRUE(db.writeReadingPosition(*gone, ReadingPosition(1, 2, 3)));

    // x.fb2 stays, y.fb2 and inner.zip go, new.fb2 is added, and the empty name is skipped.
    ASSERT_TRUE(db.storeEntryNames("/b/a.zip", {"x.fb2", "", "new.fb2"}));
    // Here the caller's vector is replaced: "old" must be gone, unlike in readPositionStack and
    // readRecentBookPaths, which append.
    std::vector<std::string> entries = {"old"};
    ASSERT_TRUE(db.readEntryNames("/b/a.zip", entries));
    // The entries are sorted because their order is not part of the check.
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ((std::vector<std::string>{"/b/a.zip:new.fb2", "/b/a.zip:x.fb2"}), entries);
    KXSharedPtr<BookRecord> back = db.readBook("/b/a.zip:x.fb2");
    ASSERT_FALSE(back.isNull());
    // The same id shows that the row was kept and not deleted and inserted again, which would have
    // cost the book its tags and series.
    EXPECT_EQ(kept->id(), back->id());
    EXPECT_EQ(kept->tags(), back->tags());
    EXPECT_EQ("S", back->seriesTitle());
    // Removing inner.zip takes z.txt, its book and its reading position along, although the list
    // speaks only of direct entries.
    EXPECT_TRUE(db.readBook("/b/a.zip:inner.zip:z.txt").isNull());
    EXPECT_EQ("0", scope.scalar("SELECT count(*) FROM BookStateStack"));
    EXPECT_EQ("0", scope.scalar("SELECT count(*) FROM Files WHERE name = 'z.txt'"));

    // A list naming one entry twice is refused and changes nothing.
    const std::string before = scope.dump();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(db.storeEntryNames("/b/a.zip", {"q.fb2", "q.fb2"}));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(before, scope.dump());
    EXPECT_FALSE(db.readEntryNames("/b/none.zip", entries));
}

TEST(BooksDBTest, FailedSaveChangesNoByteAndWithdrawsItsIds) {
    BooksDBTestScope scope;
    BooksDB &db = BooksDB::instance();
    ASSERT_TRUE(db.storeBook(booksDBTestBook("/b/first.txt", "first")));
    // Authors cannot be stored: the whole save must go back.
    ASSERT_TRUE(scope.run("CREATE TRIGGER NoAuthors BEFORE INSERT ON Authors BEGIN SELECT "
                          "RAISE(ABORT, 'no'); END;"));
    // Taken after the trigger is made, so the trigger itself is no difference between the two
    // dumps.
    const std::string before = scope.dump();
    // The new folder, the new tags and the author give the save several tables to write, so a part
    // left behind would show in the dump.
    KXSharedPtr<BookRecord> book = booksDBTestBook("/b/new/second.txt", "second");
    book->addTagByName("Fresh/Tag");
    book->addAuthorByName("Ivo Marten", "");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(db.storeBook(book));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(before, scope.dump());
    // An id left on the record would turn the next save into an update of a row that does not
    // exist, and that fails.
    EXPECT_EQ(0, book->id());

    // The same record stores once the obstacle is gone, with new rows.
    ASSERT_TRUE(scope.run("DROP TRIGGER NoAuthors"));
    ASSERT_TRUE(db.storeBook(book));
    EXPECT_NE(0, book->id());
    EXPECT_EQ(book->id(), db.readBook("/b/new/second.txt")->id());
    EXPECT_EQ("ok", scope.integrity());
}

TEST(BooksDBTest, TagIdsOfARolledBackSaveAreWithdrawn) {
    BooksDBTestScope scope;
    BooksDB &db = BooksDB::instance();
    KXSharedPtr<BookRecord> book = booksDBTestBook("/b/t.txt", "t");
    ASSERT_TRUE(db.storeBook(book));
    // A link needs the tag's id, so the tags are inserted before this trigger stops the save;
    // their rows are then rolled back after ids were already given out.
    ASSERT_TRUE(scope.run("CREATE TRIGGER NoLinks BEFORE INSERT ON BookTag BEGIN SELECT "
                          "RAISE(ABORT, 'no'); END;"));
    book->addTagByName("Withdrawn/Leaf");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(db.storeBookTags(book));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(0, book->tags()[0]->id());
    // The parent was new as well, so both levels must lose their ids. A kept id would link the
    // book to a row that was rolled back.
    EXPECT_EQ(0, book->tags()[0]->parent()->id());
    EXPECT_EQ("0", scope.scalar("SELECT count(*) FROM Tags"));
    ASSERT_TRUE(scope.run("DROP TRIGGER NoLinks"));
    ASSERT_TRUE(db.storeBookTags(book));
    EXPECT_EQ(book->tags()[0]->id(), db.readBook("/b/t.txt")->tags()[0]->id());
}

// A database made anew in place of the last one (a computer deleted it
// over USB) gives its tags ids of its own: a book's tag saved afterwards is
// still that tag, not the one the new file numbered as the old tag was.
TEST(BooksDBTest, TagsKeepTheirNamesInADatabaseMadeAnew) {
    BooksDBTestScope scope;
    KXSharedPtr<BookRecord> first = booksDBTestBook("/b/first.txt", "first");
    first->addTagByName("Anew/Fiction");
    ASSERT_TRUE(BooksDB::instance().storeBook(first));
    ASSERT_NE(0, first->tags()[0]->id());

    // The database is closed before its file is removed, so the next instance() creates a new file
    // instead of going on with the open one.
    BooksDB::deleteInstance();
    ASSERT_EQ(0, std::remove(scope.databasePath().c_str()));
    BooksDB &db = BooksDB::instance();
    KXSharedPtr<BookRecord> second = booksDBTestBook("/b/second.txt", "second");
    // This tag is saved first in the new file, so it may get the very numbers that Anew/Fiction
    // had in the old one.
    second->addTagByName("Renewed/Poetry");
    ASSERT_TRUE(db.storeBook(second));
    // The record is made again to start from id 0, since the id it had belongs to the removed
    // file.
    first = booksDBTestBook("/b/first.txt", "first");
    first->addTagByName("Anew/Fiction");
    ASSERT_TRUE(db.storeBook(first));
    // storeBook has saved the tags already; saving them again must not double the link, as the
    // query below expects one row for each book.
    ASSERT_TRUE(db.storeBookTags(first));

    EXPECT_EQ((std::vector<std::string>{"Anew/Fiction"}),
              booksDBTestTagNames(db.readBook("/b/first.txt")->tags()));
    EXPECT_EQ((std::vector<std::string>{"Renewed/Poetry"}),
              booksDBTestTagNames(db.readBook("/b/second.txt")->tags()));
    EXPECT_EQ((std::vector<std::vector<std::string>>{{"Fiction", "first"}, {"Poetry", "second"}}),
              scope.query("SELECT t.name, b.title FROM BookTag JOIN Tags t USING (tag_id) JOIN "
                          "Books b USING (book_id) ORDER BY t.name"));
    EXPECT_EQ("ok", scope.integrity());
}

TEST(BooksDBTest, UpdateOfAMissingRowFails) {
    BooksDBTestScope scope;
    BooksDB &db = BooksDB::instance();
    // An id other than 0 makes storeBook update a row. None has the id 77, so the save must fail
    // and must not insert the book instead.
    KXSharedPtr<BookRecord> ghost = BookRecord::create("/b/ghost.txt", 77, "auto", "en", "g");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(db.storeBook(ghost));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ("0", scope.scalar("SELECT count(*) FROM Books"));
}

TEST(BooksDBTest, PerFileSettingsReadBackWithTheirDefaults) {
    BooksDBTestScope scope;
    BooksDB &db = BooksDB::instance();
    EXPECT_EQ(0, db.readBold("/b/none.txt"));
    EXPECT_EQ("", db.readFontName("/b/none.txt"));
    // Asking for the settings of an unknown file gives defaults and creates no row for it.
    EXPECT_EQ("0", scope.scalar("SELECT count(*) FROM Files"));
    ASSERT_TRUE(db.writeBold("/b/a.txt", 1));
    EXPECT_EQ(1, db.readBold("/b/a.txt"));
    // The row now exists but its italic was not set, and that reads as 0 too.
    EXPECT_EQ(0, db.readItalic("/b/a.txt"));
    // Pairs a writer with its reader as member pointers, so that one loop covers the settings held
    // as integers.
    struct Setting {
        bool (BooksDB::*write)(const std::string &, int);
        int (BooksDB::*read)(const std::string &);
    };
    const Setting settings[] = {
        {&BooksDB::writeItalic, &BooksDB::readItalic},
        {&BooksDB::writeAutoHyphenation, &BooksDB::readAutoHyphenation},
        {&BooksDB::writeLeftMargin, &BooksDB::readLeftMargin},
        {&BooksDB::writeZoomIndex, &BooksDB::readZoomIndex},
        {&BooksDB::writePageSize, &BooksDB::readPageSize},
        {&BooksDB::writePageNumber, &BooksDB::readPageNumber},
        {&BooksDB::writeFileSize, &BooksDB::readFileSize},
    };
    int value = 10;
    for (const Setting &setting : settings) {
        // The values run from 11 to 17, a different one for each setting, so a reader that takes a
        // neighbouring column gets a wrong number.
        ASSERT_TRUE((db.*setting.write)("/b/a.txt", ++value));
        EXPECT_EQ(value, (db.*setting.read)("/b/a.txt"));
    }
    // Reading a setting also leaves the file's row id in this global, which is set to 0 first to
    // show that the read changes it.
    currentFileId = 0;
    db.readFileSize("/b/a.txt");
    EXPECT_EQ(scope.scalar("SELECT file_id FROM Files WHERE name = 'a.txt'"),
              std::to_string(currentFileId));
    // A size on an archive member is refused; other settings are not.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(db.writeFileSize("/b/a.zip:m.txt", 5));
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(db.writePageNumber("/b/a.zip:m.txt", 5));
    // SQLite keeps text that is no number as text even in an INTEGER column. Such a value reads as
    // -1, not as the 0 of an unset one.
    ASSERT_TRUE(scope.run("UPDATE Files SET zoomindex = 'big' WHERE name = 'a.txt'"));
    EXPECT_EQ(-1, db.readZoomIndex("/b/a.txt"));
    ASSERT_TRUE(db.writePdbType("/b/a.pdb", "TEXtREAd"));
    ASSERT_TRUE(db.writePdbType("/b/a.pdb", "BOOKMOBI"));
    EXPECT_EQ("BOOKMOBI", db.readPdbType("/b/a.pdb"));
    // A file has one address: the second write replaces the first, after which the old address
    // finds nothing.
    ASSERT_TRUE(db.writeNetFile("http://one", "/b/a.txt"));
    ASSERT_TRUE(db.writeNetFile("http://two", "/b/a.txt"));
    EXPECT_EQ("", db.readNetFile("http://one"));
    EXPECT_EQ("/b/a.txt", db.readNetFile("http://two"));
    EXPECT_EQ("ok", scope.integrity());
}

TEST(BooksDBTest, ClosedDatabaseAnswersWithEmptyResults) {
    BooksDBTestScope scope;
    // The user folder is a file: nothing can be opened below it.
    KXLibraryTestFolders::write(scope.root() + "/file", "not a folder");
    // Must be set before the first call of instance(), which opens the files below this folder.
    KXLibrary::UserDirectory = scope.root() + "/file";
    BooksDB &db = BooksDB::instance();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(db.isOpen());
    // A closed database answers -1, while an open one answers 0 for a file it does not know, so
    // callers can tell the two apart.
    EXPECT_EQ(-1, db.readBold("/b/a.txt"));
    EXPECT_EQ("", db.readFontName("/b/a.txt"));
    EXPECT_FALSE(db.writeBold("/b/a.txt", 1));
    EXPECT_FALSE(db.storeBook(booksDBTestBook("/b/a.txt", "a")));
    std::vector<KXSharedPtr<BookRecord>> all;
    EXPECT_FALSE(db.readAllBooks(all));
    // A failed opening still leaves one lasting object, so references to it stay usable and calls
    // fail quietly.
    EXPECT_EQ(&db, &BooksDB::instance());
    testing::internal::GetCapturedStderr();
}

// Runs the operations as one chain on one database and checks the files after each, so damage is
// pinned to the step that caused it.
TEST(BooksDBTest, EveryOperationLeavesTheFilesIntact) {
    BooksDBTestScope scope;
    BooksDB &db = BooksDB::instance();
    KXSharedPtr<BookRecord> book = booksDBTestBook("/lib/books/a.zip:x.txt", "x");
    struct Step {
        const char *name;
        std::function<bool()> run;
    };
    // The order matters: each step builds on the rows of those before it, and the lambdas share
    // the book by reference.
    const Step steps[] = {
        {"store entries",
         [&] {
             return db.storeEntryNames("/lib/books/a.zip", {"x.txt", "y.txt"});
         }},
        {"store book",
         [&] {
             book->addAuthorByName("Ivo Marten", "");
             book->addTagByName("A/B/C");
             book->setSeries("S", 3);
             return db.storeBook(book);
         }},
        {"store tags", [&] { return book->addTagByName("D") && db.storeBookTags(book); }},
        {"store authors", [&] { return db.storeBookAuthors(book); }},
        {"store series", [&] { return db.storeBookSeries(book); }},
        {"recent", [&] { return db.storeRecentBooks({book}); }},
        {"position", [&] { return db.writeReadingPosition(*book, ReadingPosition(1, 2, 3)); }},
        {"stack", [&] { return db.storePositionStack(*book, {ReadingPosition(4, 5, 6)}); }},
        {"book list", [&] { return db.addToBookList(*book); }},
        {"settings", [&] { return db.writePageNumber("/lib/books/a.zip:x.txt", 9); }},
        {"size", [&] { return db.writeFileSize("/lib/books/a.zip", 99); }},
        {"encoding", [&] { return db.storeBookEncoding(*book, "koi8-r"); }},
        {"entries change", [&] { return db.storeEntryNames("/lib/books/a.zip", {"y.txt"}); }},
        // x.txt has left the archive, and its row with it: the record's
        // stale id stores nothing.
        {"stale id", [&] { return !db.storeBook(book); }},
        {"remove",
         [&] {
             // Replaces the shared record with one for y.txt, the member that is still there,
             // because the old record's id no longer has a row.
             book = booksDBTestBook("/lib/books/a.zip:y.txt", "y");
             return db.storeBook(book) && db.removeBookFile(*book);
         }},
        {"clear", [&] { return db.clearDB(); }},
    };
    for (const Step &step : steps) {
        // EXPECT rather than ASSERT lets the later steps run even if one fails.
        EXPECT_TRUE(step.run()) << step.name;
        EXPECT_EQ("ok", scope.integrity()) << step.name;
    }
}
