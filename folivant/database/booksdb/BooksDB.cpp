/*
 * Keeps books, authors, series, tags, per-file settings and reading places behind one SQLite
 * connection, with the state and network databases attached to it. The shared object is created
 * and opened on first use. Work on a file usually starts by turning its path into a Files id, and
 * work on a book uses the record's own id, where 0 is treated as not stored. Larger saves go
 * through runnables inside a transaction, while small reads and writes run a prepared command.
 * Those commands and runnables are reused, so their inputs are set just before a run and results
 * are taken before the next one.
 */
#include "BooksDB.h"

#include "BooksDBRowId.h"
#include "BooksDBTagLoader.h"
#include "ClearBooksDBRunnable.h"
#include "DeleteBookRunnable.h"
#include "FindFileIdRunnable.h"
#include "InitBooksDBRunnable.h"
#include "KXFile.h"
#include "LoadFileEntriesRunnable.h"
#include "LoadRecentBooksRunnable.h"
#include "SQLiteConnection.h"
#include "SQLiteFactory.h"
#include "SaveAuthorsRunnable.h"
#include "SaveBookRunnable.h"
#include "SaveBookStateStackRunnable.h"
#include "SaveFileEntriesRunnable.h"
#include "SaveRecentBooksRunnable.h"
#include "SaveSeriesRunnable.h"
#include "SaveTableBookRunnable.h"
#include "SaveTagsRunnable.h"
#include "TagRecord.h"

// readSetting puts the file id here when it reads a size and the path has a Files row; a path
// without a row leaves the earlier id standing.
int currentFileId = 0;

// This is the main database of the connection. The other two are attached to it as State and Net,
// which lets one statement join tables across the files, as readPageOfPosition does.
const std::string BooksDB::BooksFileName = "books.db";
const std::string BooksDB::StateFileName = "state.db";
const std::string BooksDB::NetworkFileName = "network.db";

namespace {

// A static inside a function is built at its first use, so the pointer does not depend on the
// order in which other globals are initialised.
KXSharedPtr<BooksDB> &booksDBInstancePointer() {
    static KXSharedPtr<BooksDB> instance;
    return instance;
}

// The Files column of each per-file integer setting, in FileSetting order.
const char *const BOOKS_DB_SETTING_COLUMNS[] = {
    "size", "page", "perpagesize", "zoomindex", "leftmargin", "autohype", "bold", "italic"};

// A Files row chain longer than any nesting of folders and archives is a
// damaged table whose parent links run in a circle.
const int BOOKS_DB_MAX_PATH_LEVELS = 64;

} // namespace

// Creates and opens the object when there is none. The result of open is not passed on: after a
// failure the instance stays, later calls return it without another try, and the methods that test
// myOpened answer with false, null, 0, -1 or an empty string.
BooksDB &BooksDB::instance() {
    KXSharedPtr<BooksDB> &pointer = booksDBInstancePointer();
    if (pointer.isNull()) {
        const std::string directory = DataBase::databaseDirName();
        KXFile(directory).openDirectory(true);
        const std::string path = KXFile(directory + "/" + BooksFileName).physicalFilePath();
        // The tags' ids came from the database last open, which may not be
        // this file: a tag saved under a stale id would name another tag,
        // and the book would lose its own.
        TagRecord::forgetTagIds();
        pointer = KXSharedPtr<BooksDB>(new BooksDB(path));
        pointer->open();
    }
    return *pointer;
}

// Destroys the object, so references obtained from instance() end here. The next instance() call
// builds a new one, opens it and forgets the tag ids again.
void BooksDB::deleteInstance() {
    booksDBInstancePointer().reset();
}

// The commands are made while the connection is still closed, which gives them only their text and
// parameters; open must succeed before they are run.
BooksDB::BooksDB(const std::string &path, Attached attached)
    : SQLiteDataBase(path), myAttached(attached) {
    prepareCommands();
}

BooksDB::~BooksDB() {
    // Its connection goes before the owner's, which folds the logs last.
    myLogWorker.reset();
    // Commands before runnables, and the whole-book saver before the four
    // savers it points to.
    myCheckBookListCommand.reset();
    // Within the commands and within the runnables the release runs backwards through
    // prepareCommands, so a member added there belongs at the mirrored place here.
    myRemoveFromBookListCommand.reset();
    myAddToBookListCommand.reset();
    myWritePositionCommand.reset();
    myReadPositionCommand.reset();
    myWriteStackIndexCommand.reset();
    myReadStackIndexCommand.reset();
    myWritePdbTypeCommand.reset();
    myReadPdbTypeCommand.reset();
    myLoadStackCommand.reset();
    myLoadBooksCommand.reset();
    myGetFileNameCommand.reset();
    myWriteFontNameCommand.reset();
    myReadFontNameCommand.reset();
    // Counts down, and drops the write command before the read command, to mirror the loop that
    // made them.
    for (int i = SETTING_COUNT - 1; i >= 0; --i) {
        myWriteSettingCommands[i].reset();
        myReadSettingCommands[i].reset();
    }
    myLoadBookCommand.reset();
    myDeleteBook.reset();
    mySaveBookStateStack.reset();
    mySaveRecentBooks.reset();
    myLoadRecentBooks.reset();
    myLoadFileEntries.reset();
    myFindFileId.reset();
    mySaveFileEntries.reset();
    mySaveBook.reset();
    mySaveTags.reset();
    mySaveSeries.reset();
    mySaveAuthors.reset();
    mySaveTableBook.reset();
}

// Builds the commands and runnables that are kept for the life of the object. Each command has one
// set of parameters, so a value stays bound until the next caller overwrites it, and every caller
// has to set all the parameters its statement names.
void BooksDB::prepareCommands() {
    DBConnection &db = connection();
    myLoadBookCommand = createSQLiteCommand1(
        "SELECT   b.book_id AS book_id,   b.encoding AS encoding,   b.language AS language,   "
        "b.title AS title,   b.file_id AS file_id FROM Books AS b WHERE b.file_id = @file_id; ",
        db, "@file_id", DBValue::DBINT);
    // Index 1 is the column page, which gives "SELECT page FROM Files WHERE file_id = @file_id"
    // and "UPDATE Files SET page = @page WHERE file_id = @file_id". SETTING_COUNT must match the
    // length of the column table, and the table's order must match the enumeration, or a setting
    // would land in another column.
    for (int i = 0; i < SETTING_COUNT; ++i) {
        const std::string column = BOOKS_DB_SETTING_COLUMNS[i];
        myReadSettingCommands[i] =
            createSQLiteCommand1("SELECT " + column + " FROM Files WHERE file_id = @file_id", db,
                                 "@file_id", DBValue::DBINT);
        // An UPDATE changes nothing when the file has no row, which is why writeSetting looks up
        // the file with its second argument true before running this.
        myWriteSettingCommands[i] = createSQLiteCommand2(
            "UPDATE Files SET " + column + " = @" + column + " WHERE file_id = @file_id", db,
            "@file_id", DBValue::DBINT, "@" + column, DBValue::DBINT);
    }
    myReadFontNameCommand = createSQLiteCommand1(
        "SELECT fontname FROM Files WHERE file_id = @file_id; ", db, "@file_id", DBValue::DBINT);
    myWriteFontNameCommand =
        createSQLiteCommand2("UPDATE Files SET fontname = @fontname WHERE file_id = @file_id", db,
                             "@file_id", DBValue::DBINT, "@fontname", DBValue::DBTEXT);
    myGetFileNameCommand =
        createSQLiteCommand1("SELECT name, parent_id FROM Files WHERE file_id = @file_id; ", db,
                             "@file_id", DBValue::DBINT);
    myLoadBooksCommand =
        createSQLiteCommand0("SELECT book_id, encoding, language, title, file_id FROM Books; ", db);
    // Rows above position 0 are the history, oldest number first. Row 0 of the same table is the
    // current reading position and has its own pair of commands below, so it must stay out of this
    // result.
    myLoadStackCommand = createSQLiteCommand1(
        "SELECT paragraph, word, char FROM BookStateStack WHERE book_id = @book_id AND position "
        "> 0 ORDER BY position; ",
        db, "@book_id", DBValue::DBINT);
    myReadPdbTypeCommand = createSQLiteCommand1(
        "SELECT type FROM PalmType WHERE file_id = @file_id; ", db, "@file_id", DBValue::DBINT);
    myWritePdbTypeCommand = createSQLiteCommand2(
        "INSERT OR REPLACE INTO PalmType (file_id, type) VALUES (@file_id, @type); ", db,
        "@file_id", DBValue::DBINT, "@type", DBValue::DBTEXT);
    myReadStackIndexCommand =
        createSQLiteCommand1("SELECT stack_pos FROM StackPosition WHERE book_id = @book_id; ", db,
                             "@book_id", DBValue::DBINT);
    // REPLACE drops an older row only where a unique key clashes, so keeping one stack position
    // for a book rests on book_id being such a key.
    myWriteStackIndexCommand = createSQLiteCommand2(
        "INSERT OR REPLACE INTO StackPosition(book_id, stack_pos) VALUES (@book_id, "
        "@stack_pos); ",
        db, "@book_id", DBValue::DBINT, "@stack_pos", DBValue::DBINT);
    // The same table as the history, narrowed to row 0, so reading the current place does not load
    // the stack.
    myReadPositionCommand = createSQLiteCommand1(
        "SELECT paragraph, word, char FROM BookStateStack WHERE book_id = @book_id AND position "
        "= 0; ",
        db, "@book_id", DBValue::DBINT);
    myWritePositionCommand = createSQLiteCommand4(
        "INSERT OR REPLACE INTO BookStateStack(book_id, position, paragraph, word, char) VALUES "
        "(@book_id, 0, @paragraph, @word, @char); ",
        db, "@book_id", DBValue::DBINT, "@paragraph", DBValue::DBINT, "@word", DBValue::DBINT,
        "@char", DBValue::DBINT);
    // With OR IGNORE, adding a book whose row would clash with an existing one is not an error,
    // and the caller need not check the list first.
    myAddToBookListCommand =
        createSQLiteCommand1("INSERT OR IGNORE INTO BookList(book_id) VALUES (@book_id); ", db,
                             "@book_id", DBValue::DBINT);
    myRemoveFromBookListCommand = createSQLiteCommand1(
        "DELETE FROM BookList WHERE book_id = @book_id; ", db, "@book_id", DBValue::DBINT);
    myCheckBookListCommand = createSQLiteCommand1(
        "SELECT COUNT(*) FROM BookList WHERE book_id = @book_id; ", db, "@book_id", DBValue::DBINT);

    // The four savers come first because the whole-book saver is handed these very objects. The
    // storeBookAuthors, storeBookSeries and storeBookTags methods use the same ones on their own.
    mySaveTableBook = KXSharedPtr<SaveTableBookRunnable>(new SaveTableBookRunnable(db));
    mySaveAuthors = KXSharedPtr<SaveAuthorsRunnable>(new SaveAuthorsRunnable(db));
    mySaveSeries = KXSharedPtr<SaveSeriesRunnable>(new SaveSeriesRunnable(db));
    mySaveTags = KXSharedPtr<SaveTagsRunnable>(new SaveTagsRunnable(db));
    mySaveBook = KXSharedPtr<SaveBookRunnable>(
        new SaveBookRunnable(*mySaveTableBook, *mySaveAuthors, *mySaveSeries, *mySaveTags));
    mySaveFileEntries = KXSharedPtr<SaveFileEntriesRunnable>(new SaveFileEntriesRunnable(db));
    myFindFileId = KXSharedPtr<FindFileIdRunnable>(new FindFileIdRunnable(db));
    myLoadFileEntries = KXSharedPtr<LoadFileEntriesRunnable>(new LoadFileEntriesRunnable(db));
    myLoadRecentBooks = KXSharedPtr<LoadRecentBooksRunnable>(new LoadRecentBooksRunnable(db));
    mySaveRecentBooks = KXSharedPtr<SaveRecentBooksRunnable>(new SaveRecentBooksRunnable(db));
    mySaveBookStateStack =
        KXSharedPtr<SaveBookStateStackRunnable>(new SaveBookStateStackRunnable(db));
    myDeleteBook = KXSharedPtr<DeleteBookRunnable>(new DeleteBookRunnable(db));
}

// Opens the main file, attaches the other two, then initialises the tables. A second call on an
// open database returns true at once. Only the opening, the attaching and the init transaction
// decide the result; the cache size and the log settings do not.
bool BooksDB::open() {
    if (myOpened) {
        return true;
    }
    if (!connection().open()) {
        return false;
    }
    // Set ahead of the remaining steps and taken back below if attaching or initialising fails, so
    // that a later call can try again.
    myOpened = true;
    // SQLite gives each attached ":memory:" name a separate, private database, so State and Net
    // stay distinct without touching any file.
    const bool inMemory = myAttached == Attached::Memory;
    const std::string directory = DataBase::databaseDirName();
    const std::string statePath =
        inMemory ? ":memory:" : KXFile(directory + "/" + StateFileName).physicalFilePath();
    const std::string netPath =
        inMemory ? ":memory:" : KXFile(directory + "/" + NetworkFileName).physicalFilePath();
    bool ok;
    {
        // Attaching comes before the init transaction, so that State and Net can already be
        // reached when it runs. The block releases the command before the log settings are
        // changed.
        KXSharedPtr<DBCommand> attach = createSQLiteCommand2(
            "ATTACH @stateFile AS State; ATTACH @netFile AS Net; ", connection(), "@stateFile",
            DBValue::DBTEXT, "@netFile", DBValue::DBTEXT);
        attach->parameter("@stateFile").textValue().setValue(statePath);
        attach->parameter("@netFile").textValue().setValue(netPath);
        ok = attach->execute();
    }
    if (ok) {
        // SQLite takes a negative cache_size as KiB and a positive one as a number of pages, hence
        // the minus sign below. The setting names main, so the attached databases keep their own
        // cache sizes.
        SQLiteConnection &sqlite = static_cast<SQLiteConnection &>(connection());
        // The first walk of a card stores the entries of an archive of
        // thousands of members in one transaction: in SQLite's default 2 MB
        // its pages no longer fit, and are written to the log again and
        // again before the commit. The cache grows only as far as it is used.
        createSQLiteCommand0("PRAGMA main.cache_size = -" + std::to_string(BooksCacheKilobytes),
                             connection())
            ->execute();
        sqlite.logWrites("main");
        // The setting is made for one schema at a time, and the attached ones are left out when
        // they have no file behind them.
        if (!inMemory) {
            sqlite.logWrites("State");
            sqlite.logWrites("Net");
        }
    }
    if (ok) {
        InitBooksDBRunnable init(connection());
        ok = runInTransaction(init);
    }
    // Covers both a failed attach and a failed init. Closing the connection also drops whatever
    // was attached, so a new attempt starts from nothing.
    if (!ok) {
        myOpened = false;
        connection().close();
        return false;
    }
    // Made last, once the tables are ready, so a failed open leaves no worker behind. It gets the
    // schema names with their file paths, and an empty list when the attached databases are in
    // memory. The destructor releases it before everything else.
    myLogWorker = std::make_unique<SQLiteLogWorker>(
        static_cast<SQLiteConnection &>(connection()),
        static_cast<SQLiteConnection &>(connection()).path(),
        inMemory ? std::vector<std::pair<std::string, std::string>>()
                 : std::vector<std::pair<std::string, std::string>>{{"State", statePath},
                                                                    {"Net", netPath}});
    return true;
}

// Without a worker, as before a successful open, there is nothing to wait for and the answer is
// true; otherwise it is what the worker reports for the given time.
bool BooksDB::waitForLogWork(int timeoutMs) {
    return myLogWorker == nullptr || myLogWorker->waitIdle(timeoutMs);
}

bool BooksDB::clearDB() {
    if (!myOpened) {
        return false;
    }
    ClearBooksDBRunnable clear(connection());
    return runInTransaction(clear);
}

// Writes the book row, authors, series and tags through one runnable in one transaction, so that a
// record is not left with its row saved and its lists missing. It returns false for a null book or
// a closed database.
bool BooksDB::storeBook(const KXSharedPtr<BookRecord> &book) {
    if (!myOpened || book.isNull()) {
        return false;
    }
    mySaveBook->setBook(book);
    return runInTransaction(*mySaveBook);
}

// Uses the author saver alone, which spares the other parts of the book a rewrite when just its
// authors changed.
bool BooksDB::storeBookAuthors(const KXSharedPtr<BookRecord> &book) {
    if (!myOpened || book.isNull()) {
        return false;
    }
    mySaveAuthors->setBook(book);
    return runInTransaction(*mySaveAuthors);
}

bool BooksDB::storeBookSeries(const KXSharedPtr<BookRecord> &book) {
    if (!myOpened || book.isNull()) {
        return false;
    }
    mySaveSeries->setBook(book);
    return runInTransaction(*mySaveSeries);
}

// The helpers cloneBookTag, renameBookTag and addBookTag call this after the record reports a
// change, so an edit that alters nothing costs no transaction.
bool BooksDB::storeBookTags(const KXSharedPtr<BookRecord> &book) {
    if (!myOpened || book.isNull()) {
        return false;
    }
    mySaveTags->setBook(book);
    return runInTransaction(*mySaveTags);
}

// Goes from path to Files id to the Books row. Null means a closed database, a path without a
// Files row, or a file without a book, and the caller cannot tell these apart.
KXSharedPtr<BookRecord> BooksDB::readBook(const std::string &path) {
    if (!myOpened) {
        return KXSharedPtr<BookRecord>();
    }
    const int fileId = lookUpFileId(path);
    if (fileId == 0) {
        return KXSharedPtr<BookRecord>();
    }
    myLoadBookCommand->parameter("@file_id").intValue().setValue(fileId);
    KXSharedPtr<BookRecord> book;
    {
        // The block ends the reader before the queries for series, authors and tags run on the
        // same connection.
        KXSharedPtr<DBDataReader> reader = myLoadBookCommand->executeReader();
        if (reader.isNull() || !reader->next() || reader->type(0) != DBValue::DBINT) {
            return KXSharedPtr<BookRecord>();
        }
        // The second arguments are the fallbacks for missing text. A title that ends up empty
        // makes isBookRecordComplete false, so getBookForFile does not settle for that record
        // while ShelfInfoMode is 0.
        book = BookRecord::create(path, reader->intValue(0), reader->textValue(1, "auto"),
                                  reader->textValue(2, "other"), reader->textValue(3, ""));
    }
    // These report no failure, so a book whose lists could not be read still comes back, with
    // whatever was found.
    readBookSeries(*book);
    readBookAuthors(*book);
    BooksDBTagLoader(connection()).readBookTags(*book);
    return book;
}

// Loads the rows of Books, then fills series, authors and tags with one query for each kind of
// list instead of several for each book. The books vector is emptied even when the result is
// false.
bool BooksDB::readAllBooks(std::vector<KXSharedPtr<BookRecord>> &books) {
    std::map<int, KXSharedPtr<BookRecord>> byId;
    std::vector<std::pair<int, int>> rows;
    // Holds three texts for each row, in the order encoding, language, title. Row 2 therefore has
    // its texts at 6, 7 and 8, and the three pushes below must stay together and in this order.
    std::vector<std::string> texts;
    {
        KXSharedPtr<DBDataReader> reader = myLoadBooksCommand->executeReader();
        books.clear();
        if (reader.isNull()) {
            return false;
        }
        while (reader->next()) {
            // One row with an id that is not an integer gives up the whole load. No record has
            // been made by then, so books stays empty.
            if (reader->type(0) != DBValue::DBINT || reader->type(4) != DBValue::DBINT) {
                return false;
            }
            rows.emplace_back(reader->intValue(0), reader->intValue(4));
            texts.push_back(reader->textValue(1, "auto"));
            texts.push_back(reader->textValue(2, "other"));
            texts.push_back(reader->textValue(3, ""));
        }
    }
    // Paths are rebuilt once the reader is closed: the path look-up is a
    // command of its own, but the rows stay consistent this way.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        KXSharedPtr<BookRecord> book =
            BookRecord::create(filePathOfId(rows[i].second), rows[i].first, texts[3 * i],
                               texts[3 * i + 1], texts[3 * i + 2]);
        books.push_back(book);
        // The map points at the same records as the vector, so what the bulk readers add through
        // it shows up in the caller's books.
        byId[rows[i].first] = book;
    }
    readAllBookSeries(byId);
    readAllBookAuthors(byId);
    BooksDBTagLoader(connection()).readAllBookTags(byId);
    return true;
}

// Builds a path from the innermost name outwards by following parent_id. With rows "/books" (no
// parent), "a.zip" under it and "b.fb2" under that, the suffix grows from "b.fb2" to
// "a.zip:b.fb2", and the result is "/books/a.zip:b.fb2". A missing row, a parent of another type,
// or a chain with no root within 64 rows gives an empty string.
std::string BooksDB::filePathOfId(int fileId) {
    std::string suffix;
    // A reference into the shared command: setting it inside the loop is what moves the query to
    // the next parent.
    DBIntValue &id = myGetFileNameCommand->parameter("@file_id").intValue();
    id.setValue(fileId);
    for (int level = 0; level < BOOKS_DB_MAX_PATH_LEVELS; ++level) {
        KXSharedPtr<DBDataReader> reader = myGetFileNameCommand->executeReader();
        if (reader.isNull() || !reader->next()) {
            return std::string();
        }
        const std::string name = reader->textValue(0, "");
        switch (reader->type(1)) {
        // A null parent marks the root row, which holds a folder. That is why it is joined with a
        // slash, while an archive and its member are joined with a colon.
        case DBValue::DBNULL:
            return name + "/" + suffix;
        case DBValue::DBINT:
            suffix = suffix.empty() ? name : name + ":" + suffix;
            id.setValue(reader->intValue(1));
            break;
        default:
            return std::string();
        }
    }
    return std::string();
}

bool BooksDB::storeEntryNames(const std::string &path, const std::vector<std::string> &names) {
    if (!myOpened) {
        return false;
    }
    mySaveFileEntries->path = path;
    mySaveFileEntries->entries = names;
    return runInTransaction(*mySaveFileEntries);
}

// Reads without a transaction. On failure names is left as it was, which is why
// listArchiveEntryNames clears it beforehand and then looks at whether it is empty.
bool BooksDB::readEntryNames(const std::string &path, std::vector<std::string> &names) {
    myLoadFileEntries->setPath(path);
    if (!myLoadFileEntries->perform()) {
        return false;
    }
    myLoadFileEntries->takeEntries(names);
    return true;
}

bool BooksDB::storeRecentBooks(const std::vector<KXSharedPtr<BookRecord>> &books) {
    if (!myOpened) {
        return false;
    }
    mySaveRecentBooks->setBooks(books);
    return runInTransaction(*mySaveRecentBooks);
}

// Appends to paths in the order of the ids, without clearing it. A file whose row chain cannot be
// followed adds an empty string, so the new entries still match the ids one for one.
bool BooksDB::readRecentBookPaths(std::vector<std::string> &paths) {
    if (!myLoadRecentBooks->perform()) {
        return false;
    }
    std::vector<int> ids;
    myLoadRecentBooks->takeFileIds(ids);
    for (int id : ids) {
        paths.push_back(filePathOfId(id));
    }
    return true;
}

// The id only shows that the record was stored; what gets deleted is chosen by the record's path.
bool BooksDB::removeBookFile(const BookRecord &book) {
    if (!myOpened || book.id() == 0) {
        return false;
    }
    myDeleteBook->path = book.filePath();
    return runInTransaction(*myDeleteBook);
}

// Changes the encoding column alone and leaves the passed record as it is. The parameters are
// created with their values already in them, since this command is built for a single run.
bool BooksDB::storeBookEncoding(const BookRecord &book, const std::string &encoding) {
    if (!myOpened) {
        return false;
    }
    KXSharedPtr<DBCommand> command = createSQLiteCommand0(
        "UPDATE Books SET encoding = @encoding WHERE book_id = @book_id; ", connection());
    command->parameters().emplace_back("@book_id", KXSharedPtr<DBValue>(new DBIntValue(book.id())));
    command->parameters().emplace_back("@encoding",
                                       KXSharedPtr<DBValue>(new DBTextValue(encoding)));
    return command->execute();
}

KXSharedPtr<TagRecord> BooksDB::readTagById(int tagId) {
    return BooksDBTagLoader(connection()).readTagById(tagId);
}

void BooksDB::readAllTags() {
    BooksDBTagLoader(connection()).readAllTags();
}

// The author_index order keeps the authors as they were stored, so the first author stays first.
void BooksDB::readBookAuthors(BookRecord &book) {
    KXSharedPtr<DBCommand> command = createSQLiteCommand1(
        "SELECT Authors.name, Authors.sort_key FROM BookAuthor INNER JOIN Authors ON "
        "Authors.author_id = BookAuthor.author_id WHERE BookAuthor.book_id = @book_id ORDER BY "
        "BookAuthor.author_index;",
        connection(), "@book_id", DBValue::DBINT);
    command->parameter("@book_id").intValue().setValue(book.id());
    KXSharedPtr<DBDataReader> reader = command->executeReader();
    if (reader.isNull()) {
        return;
    }
    // Cleared only once the query has produced a reader, so a failed query leaves the record's
    // authors alone. Without the clearing, a second read would add the same names again.
    book.removeAllAuthors();
    while (reader->next()) {
        book.addAuthorByName(reader->textValue(0, ""), reader->textValue(1, ""));
    }
}

// Takes the first row only, as a record holds one series. With no row or an empty name the record
// keeps the series it had, and an index that is not an integer becomes 0.
void BooksDB::readBookSeries(BookRecord &book) {
    KXSharedPtr<DBCommand> command = createSQLiteCommand1(
        "SELECT Series.name, BookSeries.book_index FROM BookSeries INNER JOIN Series ON "
        "Series.series_id = BookSeries.series_id WHERE BookSeries.book_id = @book_id;",
        connection(), "@book_id", DBValue::DBINT);
    command->parameter("@book_id").intValue().setValue(book.id());
    KXSharedPtr<DBDataReader> reader = command->executeReader();
    if (reader.isNull() || !reader->next()) {
        return;
    }
    const std::string name = reader->textValue(0, "");
    if (!name.empty()) {
        book.setSeries(name, reader->type(1) == DBValue::DBINT ? reader->intValue(1) : 0);
    }
}

// One pass over the authors of the whole library. Sorting by author_index alone mixes the books:
// the rows with index 0 of books 1 and 2 come before those with index 1. Within one book the order
// is still right, and the map look-up sorts the rows out.
void BooksDB::readAllBookAuthors(std::map<int, KXSharedPtr<BookRecord>> &books) {
    KXSharedPtr<DBCommand> command = createSQLiteCommand0(
        "SELECT Authors.name, Authors.sort_key, BookAuthor.book_id FROM BookAuthor INNER JOIN "
        "Authors ON Authors.author_id = BookAuthor.author_id ORDER BY BookAuthor.author_index;",
        connection());
    KXSharedPtr<DBDataReader> reader = command->executeReader();
    if (reader.isNull()) {
        return;
    }
    for (auto &entry : books) {
        entry.second->removeAllAuthors();
    }
    while (reader->next()) {
        // A book id that is not an integer is looked up as 0, the id used for a record that is not
        // stored. Rows whose book is not in the map are skipped.
        auto found = books.find(reader->type(2) == DBValue::DBINT ? reader->intValue(2) : 0);
        if (found != books.end()) {
            found->second->addAuthorByName(reader->textValue(0, ""), reader->textValue(1, ""));
        }
    }
}

// The bulk form of readBookSeries, with the same treatment of empty names and missing indexes.
// Nothing is cleared first, as readAllBooks hands in records it has just made.
void BooksDB::readAllBookSeries(std::map<int, KXSharedPtr<BookRecord>> &books) {
    KXSharedPtr<DBCommand> command = createSQLiteCommand0(
        "SELECT Series.name, BookSeries.book_index, BookSeries.book_id FROM BookSeries INNER "
        "JOIN Series ON Series.series_id = BookSeries.series_id",
        connection());
    KXSharedPtr<DBDataReader> reader = command->executeReader();
    if (reader.isNull()) {
        return;
    }
    while (reader->next()) {
        const std::string name = reader->textValue(0, "");
        auto found = books.find(reader->type(2) == DBValue::DBINT ? reader->intValue(2) : 0);
        if (!name.empty() && found != books.end()) {
            found->second->setSeries(name,
                                     reader->type(1) == DBValue::DBINT ? reader->intValue(1) : 0);
        }
    }
}

// Binds the book and runs the command. Other parameters have to be bound by the caller beforehand.
// Refusing id 0 keeps a record that is not stored from leaving rows under a book that does not
// exist.
bool BooksDB::runBookCommand(DBCommand &command, const BookRecord &book) {
    if (book.id() == 0) {
        return false;
    }
    command.parameter("@book_id").intValue().setValue(book.id());
    return command.execute();
}

bool BooksDB::isInBookList(const BookRecord &book) {
    if (book.id() == 0) {
        return false;
    }
    myCheckBookListCommand->parameter("@book_id").intValue().setValue(book.id());
    // COUNT gives a row even for a book that is not listed, so the test is on the number and not
    // on whether a row came back.
    return booksDBRowId(myCheckBookListCommand->executeScalar()) > 0;
}

bool BooksDB::addToBookList(const BookRecord &book) {
    return runBookCommand(*myAddToBookListCommand, book);
}

bool BooksDB::removeFromBookList(const BookRecord &book) {
    return runBookCommand(*myRemoveFromBookListCommand, book);
}

// The index is bound before the book is checked. If the book is refused the value merely stays in
// the command, and the next write replaces it.
bool BooksDB::writeStackIndex(const BookRecord &book, int index) {
    myWriteStackIndexCommand->parameter("@stack_pos").intValue().setValue(index);
    return runBookCommand(*myWriteStackIndexCommand, book);
}

int BooksDB::readStackIndex(const BookRecord &book) {
    if (book.id() == 0) {
        return 0;
    }
    myReadStackIndexCommand->parameter("@book_id").intValue().setValue(book.id());
    return booksDBRowId(myReadStackIndexCommand->executeScalar());
}

// Writes row 0 of the book's stack table, so the history rows above it are not touched. Position
// and history can thus be saved at different times.
bool BooksDB::writeReadingPosition(const BookRecord &book, const ReadingPosition &position) {
    DBCommand &command = *myWritePositionCommand;
    command.parameter("@paragraph").intValue().setValue(position.paragraph);
    command.parameter("@word").intValue().setValue(position.word);
    command.parameter("@char").intValue().setValue(position.character);
    return runBookCommand(command, book);
}

bool BooksDB::readReadingPosition(const BookRecord &book, ReadingPosition &position) {
    // Reset before the first check, so a caller that ignores the result gets the start of the book
    // and not a place left over from another one.
    position = ReadingPosition(0, 0, 0);
    if (book.id() == 0) {
        return false;
    }
    myReadPositionCommand->parameter("@book_id").intValue().setValue(book.id());
    KXSharedPtr<DBDataReader> reader = myReadPositionCommand->executeReader();
    if (reader.isNull() || !reader->next()) {
        return false;
    }
    // All three columns are tested before position is set, so a damaged row cannot yield a place
    // made half of stored numbers and half of zeros.
    for (std::size_t column = 0; column < 3; ++column) {
        if (reader->type(column) != DBValue::DBINT) {
            return false;
        }
    }
    position = ReadingPosition(reader->intValue(0), reader->intValue(1), reader->intValue(2));
    return true;
}

// Hands the book id and the whole stack to a runnable that saves them in one transaction; a record
// with id 0 is refused.
bool BooksDB::storePositionStack(const BookRecord &book, const std::deque<ReadingPosition> &stack) {
    if (!myOpened || book.id() == 0) {
        return false;
    }
    mySaveBookStateStack->bookId = book.id();
    mySaveBookStateStack->stack = stack;
    return runInTransaction(*mySaveBookStateStack);
}

// Appends to stack without clearing it. A damaged row stops the reading with false, and the
// entries before it stay in the stack, so the contents are the full history only when the result
// is true.
bool BooksDB::readPositionStack(const BookRecord &book, std::deque<ReadingPosition> &stack) {
    if (book.id() == 0) {
        return false;
    }
    myLoadStackCommand->parameter("@book_id").intValue().setValue(book.id());
    KXSharedPtr<DBDataReader> reader = myLoadStackCommand->executeReader();
    if (reader.isNull()) {
        return false;
    }
    while (reader->next()) {
        for (std::size_t column = 0; column < 3; ++column) {
            if (reader->type(column) != DBValue::DBINT) {
                return false;
            }
        }
        stack.emplace_back(reader->intValue(0), reader->intValue(1), reader->intValue(2));
    }
    return true;
}

int BooksDB::fileIdOf(const std::string &path) {
    return myOpened ? lookUpFileId(path) : 0;
}

// Finds the id without asking for a new row, hence false, and gives 0 when there is none. The
// runnable is shared, so its fileId must be taken before the next look-up replaces it. Writers of
// settings pass true instead and run it in a transaction.
int BooksDB::lookUpFileId(const std::string &path) {
    myFindFileId->setFile(path, false);
    return myFindFileId->perform() ? myFindFileId->fileId() : 0;
}

// Works in two steps: the look-up gets its own transaction, and the column is then updated by a
// separate statement. If the second step fails, a Files row made by the first remains.
bool BooksDB::writeSetting(FileSetting setting, const std::string &path, int value) {
    if (!myOpened) {
        return false;
    }
    myFindFileId->setFile(path, true);
    if (!runInTransaction(*myFindFileId)) {
        return false;
    }
    DBCommand &command = *myWriteSettingCommands[setting];
    command.parameter("@file_id").intValue().setValue(myFindFileId->fileId());
    // The parameter name comes from the same table that prepareCommands used, for example "@page",
    // so the two cannot drift apart.
    command.parameter(std::string("@") + BOOKS_DB_SETTING_COLUMNS[setting])
        .intValue()
        .setValue(value);
    return command.execute();
}

// Gives 0 for a path without a row or a column that is null, and -1 for a closed database, a
// missing result or a value of another type. Callers rely on the difference: the range check when
// settings are loaded casts to unsigned, so -1 becomes 4294967295, exceeds 65500 and is replaced
// by a default, while 0 is kept.
int BooksDB::readSetting(FileSetting setting, const std::string &path) {
    if (!myOpened) {
        return -1;
    }
    const int fileId = lookUpFileId(path);
    if (fileId == 0) {
        return 0;
    }
    // A side effect of reading the size alone. Since isFileSizeUnchanged reads it, a file check in
    // getBookForFile also moves currentFileId to the physical file.
    if (setting == SETTING_SIZE) {
        currentFileId = fileId;
    }
    DBCommand &command = *myReadSettingCommands[setting];
    command.parameter("@file_id").intValue().setValue(fileId);
    const KXSharedPtr<DBValue> value = command.executeScalar();
    if (value.isNull()) {
        return -1;
    }
    switch (value->type()) {
    case DBValue::DBNULL:
        return 0;
    case DBValue::DBINT:
        return static_cast<const DBIntValue &>(*value).value();
    default:
        return -1;
    }
}

// An empty string stands for a closed database, an unknown file, a null column and an empty text
// alike, so callers cannot tell why there is no value.
std::string BooksDB::readTextOfFile(DBCommand &command, const std::string &path) {
    if (!myOpened) {
        return std::string();
    }
    const int fileId = lookUpFileId(path);
    if (fileId == 0) {
        return std::string();
    }
    command.parameter("@file_id").intValue().setValue(fileId);
    const KXSharedPtr<DBValue> value = command.executeScalar();
    if (value.isNull() || value->type() != DBValue::DBTEXT) {
        return std::string();
    }
    return static_cast<const DBTextValue &>(*value).value();
}

// The text form of writeSetting. The name must be the parameter of the given command, and the
// command must also have @file_id; this serves both the UPDATE of the font name and the INSERT
// into PalmType.
bool BooksDB::writeTextOfFile(DBCommand &command, const std::string &name, const std::string &path,
                              const std::string &value) {
    if (!myOpened) {
        return false;
    }
    myFindFileId->setFile(path, true);
    if (!runInTransaction(*myFindFileId)) {
        return false;
    }
    command.parameter("@file_id").intValue().setValue(myFindFileId->fileId());
    command.parameter(name).textValue().setValue(value);
    return command.execute();
}

// The wrappers from here on tie a setting to its column; the results and their special values are
// those of writeSetting and readSetting.
bool BooksDB::writeItalic(const std::string &path, int value) {
    return writeSetting(SETTING_ITALIC, path, value);
}
int BooksDB::readItalic(const std::string &path) {
    return readSetting(SETTING_ITALIC, path);
}
bool BooksDB::writeBold(const std::string &path, int value) {
    return writeSetting(SETTING_BOLD, path, value);
}
int BooksDB::readBold(const std::string &path) {
    return readSetting(SETTING_BOLD, path);
}
bool BooksDB::writeAutoHyphenation(const std::string &path, int value) {
    return writeSetting(SETTING_AUTOHYPE, path, value);
}
int BooksDB::readAutoHyphenation(const std::string &path) {
    return readSetting(SETTING_AUTOHYPE, path);
}
bool BooksDB::writeLeftMargin(const std::string &path, int value) {
    return writeSetting(SETTING_LEFTMARGIN, path, value);
}
int BooksDB::readLeftMargin(const std::string &path) {
    return readSetting(SETTING_LEFTMARGIN, path);
}
bool BooksDB::writeZoomIndex(const std::string &path, int value) {
    return writeSetting(SETTING_ZOOMINDEX, path, value);
}
int BooksDB::readZoomIndex(const std::string &path) {
    return readSetting(SETTING_ZOOMINDEX, path);
}
bool BooksDB::writePageSize(const std::string &path, int value) {
    return writeSetting(SETTING_PERPAGESIZE, path, value);
}
// While ShelfInfoMode is 0, a 0 from here keeps getBookForFile from using a stored record; -1 does
// not have that effect.
int BooksDB::readPageSize(const std::string &path) {
    return readSetting(SETTING_PERPAGESIZE, path);
}
bool BooksDB::writePageNumber(const std::string &path, int value) {
    return writeSetting(SETTING_PAGE, path, value);
}
// When settings are loaded, this number gives way to the one from readPageOfPosition if that is
// above 0 and differs.
int BooksDB::readPageNumber(const std::string &path) {
    return readSetting(SETTING_PAGE, path);
}
// Finds the page that begins exactly at the saved position. The book's PageRef rows are numbered
// from 1 in rowid order; if they start at (0,0,0), (0,120,0) and (3,5,0), a saved place of (3,5,0)
// gives 3. A place that is not the start of a page gives 0, and the caller then keeps the page it
// had.
int BooksDB::readPageOfPosition(const std::string &path) {
    if (!myOpened) {
        return 0;
    }
    const int fileId = lookUpFileId(path);
    if (fileId == 0) {
        return 0;
    }
    // The rows are narrowed to one book inside the subquery, before row_number counts them;
    // filtering outside would number the pages of all books together. If two pages start at the
    // same place, the lower number wins.
    KXSharedPtr<DBCommand> command = createSQLiteCommand1(
        "SELECT r.page FROM (SELECT row_number() OVER (ORDER BY p.rowid) AS page, p.segment AS "
        "segment, p.word AS word, p._char AS ch FROM PageRef AS p WHERE p.book_id = (SELECT "
        "book_id FROM Books WHERE file_id = @file_id)) AS r JOIN State.BookStateStack AS s ON "
        "s.book_id = (SELECT book_id FROM Books WHERE file_id = @file_id) AND s.position = 0 AND "
        "s.paragraph = r.segment AND s.word = r.word AND s.char = r.ch ORDER BY r.page LIMIT 1",
        connection(), "@file_id", DBValue::DBINT);
    command->parameter("@file_id").intValue().setValue(fileId);
    const KXSharedPtr<DBValue> value = command->executeScalar();
    return !value.isNull() && value->type() == DBValue::DBINT
               ? static_cast<const DBIntValue &>(*value).value()
               : 0;
}
bool BooksDB::writeFileSize(const std::string &path, int value) {
    return writeSetting(SETTING_SIZE, path, value);
}
// A file without a row reads as 0, so a new file of 5120 bytes counts as changed and gets
// described.
int BooksDB::readFileSize(const std::string &path) {
    return readSetting(SETTING_SIZE, path);
}

bool BooksDB::writeFontName(const std::string &path, const std::string &name) {
    return writeTextOfFile(*myWriteFontNameCommand, "@fontname", path, name);
}

std::string BooksDB::readFontName(const std::string &path) {
    return readTextOfFile(*myReadFontNameCommand, path);
}

// The type lives in a table of its own, keyed by the file id, and not in a column of Files.
bool BooksDB::writePdbType(const std::string &path, const std::string &type) {
    return writeTextOfFile(*myWritePdbTypeCommand, "@type", path, type);
}

std::string BooksDB::readPdbType(const std::string &path) {
    return readTextOfFile(*myReadPdbTypeCommand, path);
}

// Stores the file's id with the url instead of its path text, so the path is put together from the
// Files rows when it is read back.
bool BooksDB::writeNetFile(const std::string &url, const std::string &path) {
    KXSharedPtr<DBCommand> command = createSQLiteCommand2(
        "INSERT OR REPLACE INTO NetFiles (url, file_id) VALUES (@url, @file_id);", connection(),
        "@file_id", DBValue::DBINT, "@url", DBValue::DBTEXT);
    myFindFileId->setFile(path, true);
    if (!myFindFileId->perform()) {
        return false;
    }
    command->parameter("@file_id").intValue().setValue(myFindFileId->fileId());
    command->parameter("@url").textValue().setValue(url);
    return command->execute();
}

// The result is empty both when the url is not known and when its file id no longer leads to a
// complete chain of rows.
std::string BooksDB::readNetFile(const std::string &url) {
    KXSharedPtr<DBCommand> command = createSQLiteCommand1(
        "SELECT file_id FROM NetFiles WHERE url = @url;", connection(), "@url", DBValue::DBTEXT);
    command->parameter("@url").textValue().setValue(url);
    const int fileId = booksDBRowId(command->executeScalar());
    return fileId == 0 ? std::string() : filePathOfId(fileId);
}
