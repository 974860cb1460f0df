#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFileInfo>

#include <sqlite3.h>

#include <string>
#include <vector>

#include "BookTextView.h"
#include "Folivant.h"
#include "ReadingWindowTestSupport.h"

namespace {

// The reading state's rows of the books database beside the window's.
std::string readingPlaceStateFile() {
    return QFileInfo(KXQtApplicationWindow::booksDatabasePath()).absolutePath().toStdString() +
           "/state.db";
}

// The stored place of the book: "page|paragraph|word|char", empty when
// none can be read.
std::string readingPlaceStored(const ReadingWindowTestScope &scope) {
    const auto page = scope.query("SELECT page FROM Files WHERE name = 'tale.txt'");
    sqlite3 *db = nullptr;
    std::string text;
    if (sqlite3_open_v2(readingPlaceStateFile().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
        sqlite3_busy_timeout(db, 2000);
        const auto rows = sqliteTestRows(
            db, "SELECT paragraph, word, char FROM BookStateStack WHERE position = 0");
        if (page.size() == 1 && rows.size() == 1) {
            text = page[0][0] + "|" + rows[0][0] + "|" + rows[0][1] + "|" + rows[0][2];
        }
    }
    sqlite3_close(db);
    return text;
}

std::string readingPlaceShown() {
    const ReadingPosition at = Folivant::instance()->bookTextView().startPosition();
    return std::to_string(ReadingWindowPtr->m_currentPage) + "|" + std::to_string(at.paragraph) +
           "|" + std::to_string(at.word) + "|" + std::to_string(at.character);
}

// A page key, done once the window takes keys again; how long it took.
qint64 readingPlaceTurn() {
    QElapsedTimer clock;
    clock.start();
    ReadingWindowTestScope::key(14);
    EXPECT_TRUE(ReadingWindowTestScope::waitUntil([] { return SlotpressBusy == 0; }));
    return clock.elapsed();
}

// The place of the page read is written while the book stays open, on a
// thread of its own: with the state database held by another writer the
// turns, and the moment the reader has stayed long enough for the place to
// be written, take no longer than without it (the write waits a second for
// the database before it tries again: a GUI thread that wrote would stand
// still as long). Once the database is free the rows hold the page shown.
TEST(ReadingPlaceTest, TheTurnsDoNotWaitForThePlaceWrittenBeside) {
    ReadingWindowTestScope scope;
    scope.write("tale.txt", readingWindowTestText(60));
    ReadingWindowTestScope::read(scope.folder(), QStringLiteral("tale.txt"), [&] {
        ASSERT_NE(ReadingWindowPtr, nullptr);
        ASSERT_GT(BookPageCount, 4);
        readingPlaceTurn();
        // The reader stays (the waits are scaled down a thousand times):
        // the place goes to the storage.
        ASSERT_TRUE(ReadingWindowTestScope::waitUntil(
            [&] { return readingPlaceStored(scope) == readingPlaceShown(); }));

        sqlite3 *holder = nullptr;
        ASSERT_EQ(sqlite3_open(readingPlaceStateFile().c_str(), &holder), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        QElapsedTimer clock;
        clock.start();
        for (int turn = 0; turn < 2; ++turn) {
            EXPECT_LT(readingPlaceTurn(), 900) << "turn " << turn;
        }
        const std::string shown = readingPlaceShown();
        // Well past the scaled stay: the write has begun and waits.
        QElapsedTimer stay;
        stay.start();
        ReadingWindowTestScope::waitUntil([&] { return stay.hasExpired(100); });
        EXPECT_LT(readingPlaceTurn(), 900) << "the turn while the write waits";
        EXPECT_LT(clock.elapsed(), 900);
        const std::string read = readingPlaceShown();
        EXPECT_NE(read, shown);
        sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(holder);
        EXPECT_TRUE(
            ReadingWindowTestScope::waitUntil([&] { return readingPlaceStored(scope) == read; }));
    });
    ASSERT_TRUE(ReadingWindowTestScope::waitForBookLeft());
}

} // namespace
