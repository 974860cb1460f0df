#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>

#include <filesystem>

#include <string>
#include <vector>

#include "BookTextView.h"
#include "InputMenu.h"
#include "KXTextView.h"
#include "PageDocTestSupport.h"
#include "Pdf_Djvu_View.h"
#include "ReadingWindowTestSupport.h"
#include "RecentFileInfoHandle.h"

namespace {

class ReadingWindowKeysTest : public testing::Test {
protected:
    ReadingWindowTestScope scope;

    // A window over no application, of the open type, with the reading
    // status pushed as an opening pushes it.
    static KXQtApplicationWindow *bareWindow(int type) {
        OpenEbookType = type;
        auto *window = new KXQtApplicationWindow(nullptr);
        ReadingWindowPtr = window;
        return window;
    }
};

// The back key by open type and menu level: the level it returns to, and
// the levels from which it leaves the book.
TEST_F(ReadingWindowKeysTest, BackKeyByTypeAndLevel) {
    struct Case {
        int type;
        int level;
        int after; // -1: the book is left
        int handleMode;
        bool sideRefresh;
    } cases[] = {
        {0, 0, -1, 0, false}, {0, 2, -1, 0, false}, {0, 25, -1, 0, false}, {0, 26, 25, 12, false},
        {0, 3, 0, 12, false}, {0, 1, 0, 0, false},  {0, 4, 1, 0, true},    {0, 22, 1, 0, true},
        {0, 5, 4, 0, true},   {0, 6, 4, 0, true},   {0, 23, 4, 0, true},   {0, 24, 4, 0, true},
        {0, 7, 5, 0, true},   {0, 9, 5, 0, true},   {0, 15, 5, 0, true},   {0, 18, 0, 0, false},
        {1, 0, -1, 0, false}, {1, 2, -1, 0, false}, {1, 22, 17, 0, true},  {1, 17, 0, 0, false},
        {2, 22, 16, 0, true}, {2, 16, 0, 0, false}, {2, 0, -1, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type) + " level " + std::to_string(c.level));
        clearScreenStatus();
        QPointer<KXQtApplicationWindow> window = bareWindow(c.type);
        ASSERT_EQ(SystemCurStatusFlag, ReadingWindowStatus);
        DecodeMenuLevel = c.level;
        UiFreshMode = 9;
        window->handleBackKey();
        if (c.after < 0) {
            EXPECT_TRUE(window->hasLeft());
            EXPECT_EQ(SystemCurStatusFlag, 0);
            EXPECT_EQ(UiFreshMode, 0);
        } else {
            EXPECT_FALSE(window->hasLeft());
            EXPECT_EQ(DecodeMenuLevel, c.after);
            EXPECT_EQ(window->handleMode, c.handleMode);
            EXPECT_EQ(SystemCurStatusFlag, ReadingWindowStatus);
            if (c.sideRefresh) {
                EXPECT_EQ(UiFreshMode, 1);
                EXPECT_EQ(
                    std::vector<int>({UiFreshRect.x, UiFreshRect.y, UiFreshRect.w, UiFreshRect.h}),
                    std::vector<int>({450, 0, 150, 800}));
            }
        }
        delete window.data();
        EXPECT_EQ(ReadingWindowPtr, nullptr);
        ReadingWindowTestScope::runPendingEvents();
    }
}

// The busy icon over the row the book was chosen from, refreshed alone.
TEST_F(ReadingWindowKeysTest, BusyIconOverTheChosenRow) {
    ListRowIndex = 3;
    KXQtApplicationWindow *window = bareWindow(0);
    EXPECT_EQ(window->geometry(), QRect(555, 213, 34, 34));
    EXPECT_EQ(UiFreshMode, 1);
    EXPECT_EQ(std::vector<int>({UiFreshRect.x, UiFreshRect.y, UiFreshRect.w, UiFreshRect.h}),
              std::vector<int>({555, 213, 34, 34}));
    EXPECT_TRUE(window->busyIcon->isVisibleTo(window));
    EXPECT_FALSE(window->menuLabel->isVisibleTo(window));
    delete window;
}

// The handle step waits for a raised busy icon: the engine's action runs
// 200 ms later, which also hides the icon and frees the keys.
TEST_F(ReadingWindowKeysTest, HandleStepWaitsForTheBusyIcon) {
    KXQtApplicationWindow *window = bareWindow(0);
    window->handleMode = 0;
    BusyIconShown = 0;
    SlotpressBusy = 1;
    window->handleStep();
    EXPECT_EQ(SlotpressBusy, 0);

    BusyIconShown = 1;
    SlotpressBusy = 1;
    window->handleStep();
    EXPECT_EQ(BusyIconShown, 0);
    EXPECT_EQ(SlotpressBusy, 1);

    window->show();
    window->busyIcon->show();
    BusyIconShown = 1;
    SlotpressBusy = 1;
    UiNeedDelayFresh = 0;
    window->handleMode = 8;
    window->handleStep();
    EXPECT_EQ(BusyIconShown, 1);
    EXPECT_EQ(SlotpressBusy, 1);
    // The delayed step clears the busy flag.
    EXPECT_TRUE(ReadingWindowTestScope::waitUntil([] { return SlotpressBusy == 0; }));
    EXPECT_EQ(UiNeedDelayFresh, 1);
    EXPECT_FALSE(window->busyIcon->isVisibleTo(window));
    delete window;
}

// A DjVu book: pages turn in the page view, a typed page is kept inside the
// book, leaving stores the page and only closes the window, which the next
// opening releases; the book opens again at its page.
TEST_F(ReadingWindowKeysTest, DjvuBookTurnsGoesToAPageAndLeaves) {
    ASSERT_TRUE(
        QFile::copy(pagedoc::fixture("book.djvu"), scope.folder() + QStringLiteral("/book.djvu")));
    QPointer<KXQtApplicationWindow> first;
    ReadingWindowTestScope::read(scope.folder(), QStringLiteral("book.djvu"), [&] {
        ASSERT_NE(ReadingWindowPtr, nullptr);
        first = ReadingWindowPtr;
        EXPECT_EQ(OpenEbookType, 1);
        EXPECT_EQ(TimerNeedFresh, 0);
        ASSERT_NE(ReadingWindowPtr->pageView, nullptr);
        EXPECT_TRUE(ReadingWindowPtr->pageView->isVisible());
        ASSERT_GT(DecodeTotalPage, 2);
        EXPECT_EQ(ReadingWindowPtr->m_currentPage, 1);
        ReadingWindowTestScope::key(14);
        EXPECT_EQ(ReadingWindowPtr->m_currentPage, 2);
        for (const char *typed : {"999", "0", "abc", "2"}) {
            SCOPED_TRACE(typed);
            InputMenuText = QString::fromLatin1(typed);
            ReadingWindowPtr->DelayDispAction_slot();
            EXPECT_EQ(BusyIconShown, 1);
            EXPECT_TRUE(ReadingWindowTestScope::waitUntil([] { return BusyIconShown == 0; }));
            const int expected = std::string(typed) == "999" ? DecodeTotalPage
                                 : std::string(typed) == "2" ? 2
                                                             : 1;
            EXPECT_EQ(ReadingWindowPtr->m_currentPage, expected);
            EXPECT_EQ(SlotpressBusy, 0);
            EXPECT_EQ(BusyIconShown, 0);
        }
        // The last page does not turn further.
        ReadingWindowPtr->showPage(DecodeTotalPage);
        ReadingWindowTestScope::key(14);
        EXPECT_EQ(ReadingWindowPtr->m_currentPage, DecodeTotalPage);
        ReadingWindowPtr->showPage(2);
    });
    EXPECT_EQ(LastPageOfPageView, 2);
    EXPECT_EQ(scope.query("SELECT page FROM Files WHERE name = 'book.djvu'"),
              (std::vector<std::vector<std::string>>{{"2"}}));
    ASSERT_FALSE(first.isNull());
    EXPECT_FALSE(first->isVisible());
    EXPECT_EQ(SystemCurStatusFlag, 0);

    ReadingWindowTestScope::read(scope.folder(), QStringLiteral("book.djvu"), [&] {
        EXPECT_TRUE(first.isNull());
        ASSERT_NE(ReadingWindowPtr, nullptr);
        EXPECT_EQ(ReadingWindowPtr->m_currentPage, 2);
    });
}

// The page keys at page level, both ways to both ends, for a text, a PDF
// and a DjVu book: 13 and 14 turn forward, 3 and 15 back, one page a key,
// and neither turns past the first or the last page.
TEST_F(ReadingWindowKeysTest, PageKeysTurnBothWaysToBothEnds) {
    scope.write("tale.txt", readingWindowTestText(60));
    for (const char *fixture : {"sizes.pdf", "book.djvu"}) {
        ASSERT_TRUE(QFile::copy(pagedoc::fixture(fixture),
                                scope.folder() + QLatin1Char('/') + QLatin1String(fixture)));
    }
    const struct {
        const char *name;
        int type;
    } books[] = {{"tale.txt", 0}, {"sizes.pdf", 2}, {"book.djvu", 1}};
    for (const auto &book : books) {
        SCOPED_TRACE(book.name);
        ReadingWindowTestScope::read(scope.folder(), QLatin1String(book.name), [&] {
            ASSERT_NE(ReadingWindowPtr, nullptr);
            ASSERT_EQ(OpenEbookType, book.type);
            ASSERT_EQ(DecodeMenuLevel, 0);
            const int total = book.type == 0 ? BookPageCount : DecodeTotalPage;
            ASSERT_GT(total, 2);
            // The page the reader sees: the text view's own for a text book.
            const auto shown = [&] {
                return book.type == 0 ? KXTextView::devicePageOf(
                                            Folivant::instance()->bookTextView().startPosition())
                                      : ReadingWindowPtr->m_currentPage;
            };
            const auto press = [](int code) {
                ReadingWindowTestScope::key(code);
                // Done once the window takes keys again.
                EXPECT_TRUE(ReadingWindowTestScope::waitUntil([] { return SlotpressBusy == 0; }));
            };
            ASSERT_EQ(shown(), 1);
            for (int code : {3, 15}) {
                press(code);
                EXPECT_EQ(shown(), 1) << "key " << code << " on the first page";
            }
            for (int page = 2; page <= total; ++page) {
                const int code = page % 2 == 0 ? 13 : 14;
                press(code);
                ASSERT_EQ(shown(), page) << "key " << code;
                EXPECT_EQ(ReadingWindowPtr->m_currentPage, page);
            }
            for (int code : {13, 14}) {
                press(code);
                EXPECT_EQ(shown(), total) << "key " << code << " on the last page";
            }
            for (int page = total - 1; page >= 1; --page) {
                const int code = page % 2 == 0 ? 3 : 15;
                press(code);
                ASSERT_EQ(shown(), page) << "key " << code;
                EXPECT_EQ(ReadingWindowPtr->m_currentPage, page);
            }
        });
        ASSERT_TRUE(ReadingWindowTestScope::waitForBookLeft());
    }
}

// Closing the engine menu after an encoding change drops the stored page
// starts and asks the timer for a new count, which stores them again.
TEST_F(ReadingWindowKeysTest, EncodingChangeCountsThePagesAgain) {
    scope.write("tale.txt", readingWindowTestText(120));
    ReadingWindowTestScope::read(scope.folder(), QStringLiteral("tale.txt"), [&] {
        ASSERT_NE(ReadingWindowPtr, nullptr);
        const std::string rows = "SELECT COUNT(*) FROM PageRef";
        const std::string counted = scope.query(rows)[0][0];
        ASSERT_NE(counted, "0");
        DecodeMenuLevel = 1;
        SettingsChangedFlag = 1;
        ReadingWindowTestScope::key(11);
        EXPECT_EQ(DecodeMenuLevel, 0);
        EXPECT_EQ(SettingsChangedFlag, 0);
        EXPECT_EQ(PageCountState, 0);
        EXPECT_EQ(scope.query(rows)[0][0], "0");
        EXPECT_EQ(TimerNeedFresh, 1);
        StopPageCount = 0;
        ReadingWindowTestScope::runTimerSteps();
        EXPECT_EQ(scope.query(rows)[0][0], counted);
        EXPECT_EQ(PageCountState, 2);
    });
}

// Closing the book from outside the window saves it and pops the status;
// twice, or with no window, changes nothing more.
TEST_F(ReadingWindowKeysTest, CloseBookFromOutside) {
    scope.write("tale.txt", readingWindowTestText(120));
    pushScreenStatus(5);
    ReadingWindowTestScope::read(scope.folder(), QStringLiteral("tale.txt"), [] {
        ASSERT_NE(ReadingWindowPtr, nullptr);
        ReadingWindowTestScope::key(14);
        ReadingBridge::closeBook();
        EXPECT_EQ(SystemCurStatusFlag, 5);
        ReadingBridge::closeBook();
        EXPECT_EQ(SystemCurStatusFlag, 5);
    });
    EXPECT_EQ(SystemCurStatusFlag, 5);
    EXPECT_EQ(SystemMenuStep, 1);
    EXPECT_EQ(scope.query("SELECT page FROM Files WHERE name = 'tale.txt'"),
              (std::vector<std::vector<std::string>>{{"2"}}));
}

} // namespace

namespace {

// A kit document closed from outside: its page, zoom step and reflow go
// into its Files row and the window is deleted at once.
TEST_F(ReadingWindowKeysTest, KitDocumentClosedFromOutside) {
    ASSERT_TRUE(
        QFile::copy(pagedoc::fixture("sizes.pdf"), scope.folder() + QStringLiteral("/sizes.pdf")));
    // The shelf made the file's row when it listed the document.
    FolivantShelfInfo info;
    ReadingBridge::getShelfBookInfo(scope.folder() + QStringLiteral("/sizes.pdf"), info, 0);
    QPointer<KXQtApplicationWindow> window;
    ReadingWindowTestScope::read(scope.folder(), QStringLiteral("sizes.pdf"), [&] {
        ASSERT_NE(ReadingWindowPtr, nullptr);
        window = ReadingWindowPtr;
        EXPECT_EQ(OpenEbookType, 2);
        EXPECT_EQ(TimerNeedFresh, 0);
        ASSERT_EQ(SkipStateSave, 0);
        ASSERT_GT(DecodeTotalPage, 1);
        ReadingWindowTestScope::key(14);
        EXPECT_EQ(ReadingWindowPtr->m_currentPage, 2);
        ReadingBridge::closeBook();
        EXPECT_EQ(ReadingWindowPtr, nullptr);
    });
    EXPECT_TRUE(ReadingWindowTestScope::waitUntil([&] { return window.isNull(); }));
    EXPECT_EQ(LastPageOfPageView, 2);
    EXPECT_EQ(scope.query("SELECT page, zoomindex, perpagesize FROM Files WHERE name = "
                          "'sizes.pdf'"),
              (std::vector<std::vector<std::string>>{{"2", "0", "0"}}));
    EXPECT_EQ(SystemCurStatusFlag, 0);

    // Opened again at its stored location, whatever location the book read
    // last left behind.
    DevFontName = "#not-this-book";
    ReadingWindowTestScope::read(scope.folder(), QStringLiteral("sizes.pdf"), [] {
        ASSERT_NE(ReadingWindowPtr, nullptr);
        EXPECT_EQ(SkipStateSave, 0);
        EXPECT_EQ(ReadingWindowPtr->m_currentPage, 2);
    });
}

// The user manual opens through the kit at its first page, without a
// recent record or bookmarks, whatever page was asked for.
TEST_F(ReadingWindowKeysTest, UserManualOpensAtItsFirstPage) {
    const std::string manual = userManualPath().toStdString();
    std::filesystem::create_directories(std::filesystem::path(manual).parent_path());
    ASSERT_TRUE(QFile::copy(pagedoc::fixture("sizes.pdf"), QString::fromStdString(manual)));
    systemStatusInfo.UserManualWithZoom = 0;
    const QFileInfo file(QString::fromStdString(manual));
    ReadingWindowTestScope::read(
        file.absolutePath(), file.fileName(),
        [] {
            ASSERT_NE(ReadingWindowPtr, nullptr);
            EXPECT_EQ(SkipStateSave, 0);
            EXPECT_TRUE(ReadingWindowPtr->pageView->isVisible());
            EXPECT_EQ(UserManualFlag, 1);
            EXPECT_EQ(OpenEbookType, 2);
            EXPECT_EQ(ReadingWindowPtr->m_currentPage, 1);
            EXPECT_EQ(OpenAtLocationFlag, 0);
        },
        QStringLiteral("@@@3"), QStringLiteral("0"));
    FileInfoRecord first[5];
    EXPECT_EQ(recentFileInfoHandle.countRecentFiles(first), 0);
}

// Connections of this process to the books database file.
int readingWindowKeysTestConnections() {
    int count = 0;
    const std::filesystem::path fds = std::filesystem::path("/proc") / "self" / "fd";
    for (const auto &entry : std::filesystem::directory_iterator(fds)) {
        std::error_code error;
        const std::filesystem::path target = std::filesystem::read_symlink(entry.path(), error);
        if (!error && target.filename() == "books.db") {
            ++count;
        }
    }
    return count;
}

// Before the storage goes to a computer the books database is let go; with
// no application nothing is made to open it.
TEST_F(ReadingWindowKeysTest, ReleasingTheBooksDatabase) {
    scope.write("tale.txt", readingWindowTestText(40));
    FolivantShelfInfo info;
    ReadingBridge::getShelfBookInfo(scope.folder() + QStringLiteral("/tale.txt"), info, 0);
    ASSERT_NE(EngineAppPtr, nullptr);
    ASSERT_GT(readingWindowKeysTestConnections(), 0);
    ReadingBridge::releaseBooksDatabase();
    EXPECT_EQ(EngineAppPtr, nullptr);
    EXPECT_EQ(readingWindowKeysTestConnections(), 0);
    // Without an application the database is not opened, nor written.
    QFile database(KXQtApplicationWindow::booksDatabasePath());
    ASSERT_TRUE(database.open(QIODevice::ReadOnly));
    const QByteArray before = database.readAll();
    database.close();
    ReadingBridge::releaseBooksDatabase();
    EXPECT_EQ(EngineAppPtr, nullptr);
    EXPECT_EQ(readingWindowKeysTestConnections(), 0);
    ASSERT_TRUE(database.open(QIODevice::ReadOnly));
    EXPECT_EQ(database.readAll(), before);
}

} // namespace
