#ifndef BOOKSDB_H
#define BOOKSDB_H

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "BookRecord.h"
#include "DBCommand.h"
#include "ReadingPosition.h"
#include "SQLiteDataBase.h"
#include "SQLiteLogWorker.h"

class ClearBooksDBRunnable;
class DeleteBookRunnable;
class FindFileIdRunnable;
class LoadFileEntriesRunnable;
class LoadRecentBooksRunnable;
class SaveAuthorsRunnable;
class SaveBookRunnable;
class SaveBookStateStackRunnable;
class SaveFileEntriesRunnable;
class SaveRecentBooksRunnable;
class SaveSeriesRunnable;
class SaveTableBookRunnable;
class SaveTagsRunnable;

// The Files id that BooksDB::readFileSize looked up last; the shelf keys a
// book's cover by it.
extern int currentFileId;

// The facade of the books database: books.db with state.db attached as
// State and network.db as Net, in the engine's user folder. Writes of
// several statements run as units of work inside one transaction (nested
// ones joining it); reads and single-statement writes run their prepared
// commands directly. Every value reaches SQLite bound, never pasted.
class BooksDB : public SQLiteDataBase {
public:
    // The most books.db's page cache holds, in kilobytes.
    static constexpr int BooksCacheKilobytes = 16384;
    static const std::string BooksFileName;   // "books.db"
    static const std::string StateFileName;   // "state.db"
    static const std::string NetworkFileName; // "network.db"

    // Made and opened on first use; a failed open is not retried until
    // deleteInstance.
    static BooksDB &instance();
    static void deleteInstance();

    // What a books database attaches as State and Net.
    enum class Attached {
        // state.db and network.db of the engine's user folder.
        UserFolder,
        // Databases of the connection's memory, gone with it: for a file of
        // the books schema that keeps no reading state (the device's
        // category databases), which then touches no file but its own.
        Memory,
    };

    explicit BooksDB(const std::string &path, Attached attached = Attached::UserFolder);
    ~BooksDB() override;

    bool open();
    bool isOpen() const { return myOpened; }
    // Waits up to timeoutMs for the work on the write-ahead logs in hand
    // (SQLiteLogWorker) to end; true when none is left.
    bool waitForLogWork(int timeoutMs);
    bool clearDB();

    // Books, authors, series, tags.
    bool storeBook(const KXSharedPtr<BookRecord> &book);
    bool storeBookAuthors(const KXSharedPtr<BookRecord> &book);
    bool storeBookSeries(const KXSharedPtr<BookRecord> &book);
    bool storeBookTags(const KXSharedPtr<BookRecord> &book);
    KXSharedPtr<BookRecord> readBook(const std::string &path);
    bool readAllBooks(std::vector<KXSharedPtr<BookRecord>> &books);
    std::string filePathOfId(int fileId);
    bool storeEntryNames(const std::string &path, const std::vector<std::string> &names);
    bool readEntryNames(const std::string &path, std::vector<std::string> &names);
    bool storeRecentBooks(const std::vector<KXSharedPtr<BookRecord>> &books);
    bool readRecentBookPaths(std::vector<std::string> &paths);
    // Forgets the book's file with its book, and the book's reading state.
    bool removeBookFile(const BookRecord &book);
    bool storeBookEncoding(const BookRecord &book, const std::string &encoding);

    // Tags.
    KXSharedPtr<TagRecord> readTagById(int tagId);
    void readAllTags();

    // Reading state of a book.
    bool isInBookList(const BookRecord &book);
    bool addToBookList(const BookRecord &book);
    bool removeFromBookList(const BookRecord &book);
    bool writeStackIndex(const BookRecord &book, int index);
    int readStackIndex(const BookRecord &book);
    bool writeReadingPosition(const BookRecord &book, const ReadingPosition &position);
    bool readReadingPosition(const BookRecord &book, ReadingPosition &position);
    bool storePositionStack(const BookRecord &book, const std::deque<ReadingPosition> &stack);
    bool readPositionStack(const BookRecord &book, std::deque<ReadingPosition> &stack);
    // The page (1 for the first) of the file's counted pages (PageRef) that
    // starts at the book's reading position; 0 when none does or nothing is
    // stored. The position and the Files row's page live in two files,
    // whose commits a crash may split.
    int readPageOfPosition(const std::string &path);
    // The Files id of the path, 0 while closed or when it has no row.
    int fileIdOf(const std::string &path);

    // Per-file reading settings: integer reads give -1 while closed or for
    // a value of the wrong kind, 0 when nothing is stored.
    bool writeItalic(const std::string &path, int value);
    int readItalic(const std::string &path);
    bool writeBold(const std::string &path, int value);
    int readBold(const std::string &path);
    bool writeAutoHyphenation(const std::string &path, int value);
    int readAutoHyphenation(const std::string &path);
    bool writeLeftMargin(const std::string &path, int value);
    int readLeftMargin(const std::string &path);
    bool writeZoomIndex(const std::string &path, int value);
    int readZoomIndex(const std::string &path);
    bool writePageSize(const std::string &path, int value);
    int readPageSize(const std::string &path);
    bool writePageNumber(const std::string &path, int value);
    int readPageNumber(const std::string &path);
    bool writeFileSize(const std::string &path, int value);
    int readFileSize(const std::string &path);
    bool writeFontName(const std::string &path, const std::string &name);
    std::string readFontName(const std::string &path);
    bool writePdbType(const std::string &path, const std::string &type);
    std::string readPdbType(const std::string &path);

    // Network addresses of stored files.
    bool writeNetFile(const std::string &url, const std::string &path);
    std::string readNetFile(const std::string &url);

private:
    enum FileSetting {
        SETTING_SIZE,
        SETTING_PAGE,
        SETTING_PERPAGESIZE,
        SETTING_ZOOMINDEX,
        SETTING_LEFTMARGIN,
        SETTING_AUTOHYPE,
        SETTING_BOLD,
        SETTING_ITALIC,
        SETTING_COUNT
    };

    void prepareCommands();
    bool writeSetting(FileSetting setting, const std::string &path, int value);
    int readSetting(FileSetting setting, const std::string &path);
    // The Files id of the path without inserting; 0 when it has none.
    int lookUpFileId(const std::string &path);
    std::string readTextOfFile(DBCommand &command, const std::string &path);
    bool writeTextOfFile(DBCommand &command, const std::string &name, const std::string &path,
                         const std::string &value);
    void readBookAuthors(BookRecord &book);
    void readBookSeries(BookRecord &book);
    void readAllBookAuthors(std::map<int, KXSharedPtr<BookRecord>> &books);
    void readAllBookSeries(std::map<int, KXSharedPtr<BookRecord>> &books);
    bool runBookCommand(DBCommand &command, const BookRecord &book);

    bool myOpened = false;
    const Attached myAttached;
    std::unique_ptr<SQLiteLogWorker> myLogWorker;

    KXSharedPtr<SaveTableBookRunnable> mySaveTableBook;
    KXSharedPtr<SaveAuthorsRunnable> mySaveAuthors;
    KXSharedPtr<SaveSeriesRunnable> mySaveSeries;
    KXSharedPtr<SaveTagsRunnable> mySaveTags;
    KXSharedPtr<SaveBookRunnable> mySaveBook;
    KXSharedPtr<SaveFileEntriesRunnable> mySaveFileEntries;
    KXSharedPtr<FindFileIdRunnable> myFindFileId;
    KXSharedPtr<LoadFileEntriesRunnable> myLoadFileEntries;
    KXSharedPtr<LoadRecentBooksRunnable> myLoadRecentBooks;
    KXSharedPtr<SaveRecentBooksRunnable> mySaveRecentBooks;
    KXSharedPtr<SaveBookStateStackRunnable> mySaveBookStateStack;
    KXSharedPtr<DeleteBookRunnable> myDeleteBook;

    KXSharedPtr<DBCommand> myLoadBookCommand;
    KXSharedPtr<DBCommand> myReadSettingCommands[SETTING_COUNT];
    KXSharedPtr<DBCommand> myWriteSettingCommands[SETTING_COUNT];
    KXSharedPtr<DBCommand> myReadFontNameCommand;
    KXSharedPtr<DBCommand> myWriteFontNameCommand;
    KXSharedPtr<DBCommand> myGetFileNameCommand;
    KXSharedPtr<DBCommand> myLoadBooksCommand;
    KXSharedPtr<DBCommand> myLoadStackCommand;
    KXSharedPtr<DBCommand> myReadPdbTypeCommand;
    KXSharedPtr<DBCommand> myWritePdbTypeCommand;
    KXSharedPtr<DBCommand> myReadStackIndexCommand;
    KXSharedPtr<DBCommand> myWriteStackIndexCommand;
    KXSharedPtr<DBCommand> myReadPositionCommand;
    KXSharedPtr<DBCommand> myWritePositionCommand;
    KXSharedPtr<DBCommand> myAddToBookListCommand;
    KXSharedPtr<DBCommand> myRemoveFromBookListCommand;
    KXSharedPtr<DBCommand> myCheckBookListCommand;
};

#endif // BOOKSDB_H
