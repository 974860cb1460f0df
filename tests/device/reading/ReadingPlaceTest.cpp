#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <string>
#include <vector>

#include "BookTextView.h"
#include "Folivant.h"
#include "InputMenu.h"
#include "KXTextView.h"
#include "PageDocTestSupport.h"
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

// Waits for a time, the window's own steps running meanwhile: the place's
// thread waits for a busy database in real milliseconds, not the window's
// scaled ones.
void readingPlaceStay(int milliseconds) {
    QElapsedTimer stay;
    stay.start();
    ReadingWindowTestScope::waitUntil([&] { return stay.hasExpired(milliseconds); });
}

// A page key, done once the window takes keys again; how long it took.
qint64 readingPlaceTurn() {
    QElapsedTimer clock;
    clock.start();
    ReadingWindowTestScope::key(14);
    EXPECT_TRUE(ReadingWindowTestScope::waitUntil([] { return SlotpressBusy == 0; }));
    return clock.elapsed();
}

// The page drawn as the panel gets it: the strip's page number is the one
// of the page shown once it is drawn (after a search's jump).
void readingPlaceDraw() {
    Folivant::instance()->refreshWindow();
    ReadingWindowPtr->repaint();
    ReadingWindowTestScope::runPendingEvents();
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

// Pages turned with something over the page are kept as the page shown:
// under the reading menu left open after Add Bookmark, and under the bar
// that a text search leaves. A crash there lost them, and the book opened
// again at the page the menu was opened on; after a search the strip kept
// the page number the search started on, and the page keys turned on from
// that page, back before the hit.
TEST(ReadingPlaceTest, PagesTurnedUnderTheMenuOrTheSearchBarAreKept) {
    std::string text = readingWindowTestText(400);
    const std::string mark = "Paragraph 120 ";
    text.insert(text.find(mark) + mark.size(), "needle ");
    const struct {
        const char *name;
        int level;
    } cases[] = {{"menu after Add Bookmark", 1}, {"bar after a search", 2}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ReadingWindowTestScope scope;
        scope.write("tale.txt", text);
        ReadingWindowTestScope::read(scope.folder(), QStringLiteral("tale.txt"), [&] {
            ASSERT_NE(ReadingWindowPtr, nullptr);
            ASSERT_EQ(PageCountState, 2);
            ASSERT_GT(BookPageCount, 20);
            readingPlaceTurn();
            ASSERT_TRUE(ReadingWindowTestScope::waitUntil(
                [&] { return readingPlaceStored(scope) == readingPlaceShown(); }));
            ReadingWindowTestScope::key(10);
            ASSERT_EQ(DecodeMenuLevel, 1);
            if (c.level == 1) {
                ReadingWindowTestScope::key(12);
            } else {
                InputMenuText = QStringLiteral("needle");
                // What the menu's Search row runs once the text is typed.
                ReadingWindowPtr->DelayDispAction1_slot();
                ASSERT_TRUE(ReadingWindowTestScope::waitUntil([] {
                    return Folivant::instance()->bookTextView().model()->hits().size() == 1;
                }));
            }
            ASSERT_TRUE(ReadingWindowTestScope::waitUntil([] { return SlotpressBusy == 0; }));
            ASSERT_EQ(DecodeMenuLevel, c.level);
            // The page read, as the strip numbers it: after the search the
            // hit's (the turns go on from there, not from the page the
            // search started on).
            const auto pageRead = [] {
                return KXTextView::devicePageOf(
                    Folivant::instance()->bookTextView().startPosition());
            };
            readingPlaceDraw();
            const int from = pageRead();
            EXPECT_EQ(ReadingWindowPtr->m_currentPage, from);
            for (int turn = 0; turn < 5; ++turn) {
                readingPlaceTurn();
                readingPlaceDraw();
            }
            ASSERT_EQ(DecodeMenuLevel, c.level);
            EXPECT_EQ(pageRead(), from + 5);
            EXPECT_EQ(ReadingWindowPtr->m_currentPage, from + 5);
            const std::string shown = readingPlaceShown();
            // Far longer than the scaled stay: the place is written, or
            // never is while the menu or the bar is up.
            EXPECT_TRUE(ReadingWindowTestScope::waitUntil(
                [&] { return readingPlaceStored(scope) == shown; }, 5000))
                << "stored " << readingPlaceStored(scope) << ", shown " << shown;
        });
        ASSERT_TRUE(ReadingWindowTestScope::waitForBookLeft());
    }
}

// A DjVu book and a PDF keep their page while they are read, as a text
// does: a crash on a page kept it at the page of the last close. The one
// the shelves never listed has no Files row until its page makes one.
TEST(ReadingPlaceTest, PageViewBooksKeepTheirPageWhileRead) {
    const struct {
        const char *name;
        bool listed;
    } books[] = {{"sizes.pdf", true}, {"book.djvu", false}};
    for (const auto &book : books) {
        SCOPED_TRACE(book.name);
        ReadingWindowTestScope scope;
        const QString path = scope.folder() + QLatin1Char('/') + QLatin1String(book.name);
        ASSERT_TRUE(QFile::copy(pagedoc::fixture(book.name), path));
        if (book.listed) {
            FolivantShelfInfo info;
            ReadingBridge::getShelfBookInfo(path, info, 0);
        }
        const std::string page =
            std::string("SELECT page FROM Files WHERE name = '") + book.name + "'";
        ReadingWindowTestScope::read(scope.folder(), QLatin1String(book.name), [&] {
            ASSERT_NE(ReadingWindowPtr, nullptr);
            ASSERT_GE(DecodeTotalPage, 3);
            readingPlaceTurn();
            readingPlaceTurn();
            ASSERT_EQ(ReadingWindowPtr->m_currentPage, 3);
            EXPECT_TRUE(ReadingWindowTestScope::waitUntil(
                [&] { return scope.query(page) == std::vector<std::vector<std::string>>{{"3"}}; },
                5000));
        });
        ASSERT_TRUE(ReadingWindowTestScope::waitForBookLeft());
    }
}

// The close of the book has the last word: a place whose write met a busy
// database is tried again a second later, and that try, once the book was
// closed on another page, would put the book back at the older one.
TEST(ReadingPlaceTest, APlaceTriedAgainNeverComesAfterTheClose) {
    ReadingWindowTestScope scope;
    scope.write("tale.txt", readingWindowTestText(60));
    std::string closed;
    ReadingWindowTestScope::read(scope.folder(), QStringLiteral("tale.txt"), [&] {
        ASSERT_NE(ReadingWindowPtr, nullptr);
        ASSERT_GT(BookPageCount, 4);
        readingPlaceTurn();
        ASSERT_TRUE(ReadingWindowTestScope::waitUntil(
            [&] { return readingPlaceStored(scope) == readingPlaceShown(); }));
        sqlite3 *holder = nullptr;
        ASSERT_EQ(sqlite3_open(readingPlaceStateFile().c_str(), &holder), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        readingPlaceTurn();
        // The write waits its second for the database and gives up; the
        // database is free again before it tries once more.
        readingPlaceStay(1500);
        sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(holder);
        // A turn and back at once: the close writes this page.
        ReadingWindowTestScope::key(14);
        closed = readingPlaceShown();
        ReadingWindowTestScope::key(11);
    });
    ASSERT_TRUE(ReadingWindowTestScope::waitForBookLeft());
    ASSERT_FALSE(closed.empty());
    EXPECT_EQ(readingPlaceStored(scope), closed);
    // Past the second try.
    readingPlaceStay(2500);
    EXPECT_EQ(readingPlaceStored(scope), closed);
}

} // namespace
