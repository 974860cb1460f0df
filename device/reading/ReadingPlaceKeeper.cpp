#include "ReadingPlaceKeeper.h"

#include <sqlite3.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>

#include "BackgroundThreads.h"

namespace {

// How long a write waits for another connection's (the GUI thread's own,
// a tool's) before it gives up and tries again later.
constexpr int ReadingPlaceBusyWaitMs = 1000;
constexpr int ReadingPlaceRetryMs = 1000;
constexpr int ReadingPlaceAttempts = 5;

bool readingPlaceStep(sqlite3 *db, const char *sql, std::initializer_list<int> values) {
    sqlite3_stmt *statement = nullptr;
    bool done = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK;
    int column = 0;
    for (int value : values) {
        done = done && sqlite3_bind_int(statement, ++column, value) == SQLITE_OK;
    }
    done = done && sqlite3_step(statement) == SQLITE_DONE;
    sqlite3_finalize(statement);
    return done;
}

bool readingPlaceFontName(sqlite3 *db, const ReadingPlace &place) {
    sqlite3_stmt *statement = nullptr;
    const char *sql = place.fileId > 0 ? "UPDATE Files SET fontname = ?2 WHERE file_id = ?1"
                                       : "UPDATE Files SET fontname = ?2 WHERE file_id = (SELECT "
                                         "file_id FROM Books WHERE book_id = ?1)";
    bool done = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
                sqlite3_bind_int(statement, 1, place.fileId > 0 ? place.fileId : place.bookId) ==
                    SQLITE_OK &&
                sqlite3_bind_text(statement, 2, place.fontName.c_str(), -1, SQLITE_TRANSIENT) ==
                    SQLITE_OK &&
                sqlite3_step(statement) == SQLITE_DONE;
    sqlite3_finalize(statement);
    return done;
}

// The engine book's rows: its Files row and its reading state.
bool readingPlaceWriteText(sqlite3 *db, const ReadingPlace &place) {
    const ReadingPosition &at = place.position;
    return readingPlaceStep(db,
                            "UPDATE Files SET page = ?2, perpagesize = ?3, leftmargin = ?4, "
                            "autohype = ?5, bold = ?6, italic = ?7, zoomindex = CASE WHEN "
                            "?8 = 0 THEN zoomindex ELSE ?8 END WHERE file_id = (SELECT "
                            "file_id FROM Books WHERE book_id = ?1)",
                            {place.bookId, place.page, place.perPageSize, place.leftMargin,
                             place.autoHyphenation, place.bold, place.italic, place.zoomIndex}) &&
           (place.fontName.empty() || readingPlaceFontName(db, place)) &&
           readingPlaceStep(db,
                            "INSERT OR REPLACE INTO State.BookStateStack(book_id, "
                            "position, paragraph, word, char) VALUES (?1, 0, ?2, ?3, ?4)",
                            {place.bookId, at.paragraph, at.word, at.character}) &&
           readingPlaceStep(db,
                            "INSERT OR REPLACE INTO State.StackPosition(book_id, "
                            "stack_pos) VALUES (?1, ?2)",
                            {place.bookId, place.stackIndex});
}

// A page-view book's Files row; a zoom step of 0 is a step of its own
// there (the page fitted), not "none".
bool readingPlaceWritePageView(sqlite3 *db, const ReadingPlace &place) {
    return readingPlaceStep(db,
                            "UPDATE Files SET page = ?2, zoomindex = ?3, perpagesize = CASE "
                            "WHEN ?5 = 0 THEN perpagesize ELSE ?4 END WHERE file_id = ?1",
                            {place.fileId, place.page, place.zoomIndex, place.perPageSize,
                             place.pageSizeKept ? 1 : 0}) &&
           (place.fontName.empty() || readingPlaceFontName(db, place));
}

// The rows the close of the book writes, in one transaction over both
// files; false (nothing changed) when a step fails.
bool readingPlaceWrite(const ReadingPlace &place) {
    sqlite3 *db = nullptr;
    // Never made here: a database that is not there (the storage handed to
    // a computer, a book of another card) gets no place.
    if (sqlite3_open_v2(place.booksDatabase.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    sqlite3_busy_timeout(db, ReadingPlaceBusyWaitMs);
    bool done = true;
    if (place.fileId <= 0) {
        sqlite3_stmt *attach = nullptr;
        done = sqlite3_prepare_v2(db, "ATTACH ?1 AS State", -1, &attach, nullptr) == SQLITE_OK &&
               sqlite3_bind_text(attach, 1, place.stateDatabase.c_str(), -1, SQLITE_TRANSIENT) ==
                   SQLITE_OK &&
               sqlite3_step(attach) == SQLITE_DONE;
        sqlite3_finalize(attach);
    }
    // The write lock is taken at once: a transaction that first reads and
    // then meets another writer cannot wait for it and would fail.
    done = done && readingPlaceStep(db, "BEGIN IMMEDIATE", {});
    if (done) {
        done = (place.fileId > 0 ? readingPlaceWritePageView(db, place)
                                 : readingPlaceWriteText(db, place)) &&
               readingPlaceStep(db, "COMMIT", {});
        if (!done) {
            readingPlaceStep(db, "ROLLBACK", {});
        }
    }
    sqlite3_close(db);
    return done;
}

// Its thread starts with the first place kept and ends when the program
// finishes its threads.
class ReadingPlaceWriter {
public:
    ReadingPlaceWriter() {
        BackgroundThreads::add([this] { finish(); });
    }

    ~ReadingPlaceWriter() { finish(); }

    void keep(const ReadingPlace &place) {
        std::lock_guard<std::mutex> lock(mutex_);
        pending_ = place;
        hasPending_ = true;
        attempts_ = 0;
        if (!running_) {
            if (worker_.joinable()) {
                worker_.join(); // it has left its loop: nothing of it is left to wait for
            }
            running_ = true;
            worker_ = std::thread([this] { run(); });
        }
        wake_.notify_all();
    }

    // Writes the place kept and not yet written, then ends the thread.
    void finish() { BackgroundThreads::finishWorker(mutex_, stopping_, worker_, wake_); }

    void settle() {
        std::unique_lock<std::mutex> lock(mutex_);
        hasPending_ = false;
        ++settles_;
        wake_.notify_all();
        idle_.wait(lock, [&] { return !writing_; });
    }

private:
    void run() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            wake_.wait(lock, [&] { return stopping_ || hasPending_; });
            if (stopping_ && !hasPending_) {
                running_ = false;
                return;
            }
            const ReadingPlace place = pending_;
            // A settle during the write makes the place an old one.
            const long long settles = settles_;
            hasPending_ = false;
            writing_ = true;
            lock.unlock();
            const bool done = readingPlaceWrite(place);
            lock.lock();
            writing_ = false;
            idle_.notify_all();
            if (done) {
                continue;
            }
            std::printf("reading place: not written (%s)\n", place.booksDatabase.c_str());
            std::fflush(stdout);
            // Another writer held the database: the place is tried again a
            // little later, unless a newer one or a settle came meanwhile.
            if (!hasPending_ && !stopping_ && settles == settles_ &&
                ++attempts_ < ReadingPlaceAttempts) {
                wake_.wait_for(lock, std::chrono::milliseconds(ReadingPlaceRetryMs),
                               [&] { return stopping_ || hasPending_ || settles != settles_; });
                if (!hasPending_ && !stopping_ && settles == settles_) {
                    pending_ = place;
                    hasPending_ = true;
                }
            }
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    ReadingPlace pending_;
    bool hasPending_ = false;
    bool writing_ = false;
    bool stopping_ = false;
    bool running_ = false;
    int attempts_ = 0;
    long long settles_ = 0;
    std::thread worker_;
};

ReadingPlaceWriter &readingPlaceWriter() {
    static ReadingPlaceWriter writer;
    return writer;
}

} // namespace

void ReadingPlaceKeeper::keep(const ReadingPlace &place) {
    readingPlaceWriter().keep(place);
}

void ReadingPlaceKeeper::settle() {
    readingPlaceWriter().settle();
}
