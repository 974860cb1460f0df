#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "BookModel.h"
#include "BookTextView.h"
#include "FileSystemFlush.h"
#include "KXTextEntry.h"
#include "KXTextModel.h"
#include "KXTextParagraph.h"
#include "KXTextParagraphIterator.h"
#include "KXTextStyleHooks.h"
#include "KXTextView.h"
#include "KXViewHooks.h"
#include "MainWindow.h"
#include "ReadingWindowTestSupport.h"
#include "ScratchDeviceRoot.h"

// The reading window's services log to the simulated board under the device: this program's tests
// run on a device root of their own, kept until the storage flushes they asked for have ended.
namespace {
const testing::Environment *const readingTestScratchRoot = testing::AddGlobalTestEnvironment(
    new ScratchDeviceRoot("quillo-reading-root-", [] { FileSystemFlush::waitIdle(60000); }));
} // namespace

namespace {

class ReadingWindowTest : public testing::Test {
protected:
    ReadingWindowTestScope scope;

    static int bookId() {
        Folivant *application = Folivant::instance();
        return application == nullptr || application->currentBook().isNull()
                   ? -1
                   : application->currentBook()->id();
    }

    // The PageRef rows of the book as "paragraph,word,char" texts.
    std::vector<std::string> storedStarts(int id) const {
        std::vector<std::string> starts;
        for (const auto &row : scope.query("SELECT segment, word, _char FROM PageRef WHERE "
                                           "book_id = " +
                                           std::to_string(id) + " ORDER BY rowid")) {
            starts.push_back(row[0] + "," + row[1] + "," + row[2]);
        }
        return starts;
    }

    static std::vector<std::string> engineStarts() {
        std::vector<std::string> starts;
        for (const PagePosition &start : pageStartTable()) {
            starts.push_back(std::to_string(start.paragraph) + "," + std::to_string(start.word) +
                             "," + std::to_string(start.character));
        }
        return starts;
    }

    static int pageShown() {
        return KXTextView::devicePageOf(Folivant::instance()->bookTextView().startPosition());
    }
};

// A text book opens, its pages are counted and stored, seven turns refresh
// five times partially, once fully and once partially again; back stores
// the page, and the next opening shows it again.
TEST_F(ReadingWindowTest, ReadCountTurnLeaveAndReopen) {
    scope.write("tale.txt", readingWindowTestText(200));
    ListRowIndex = 3;
    int id = -1;
    std::vector<std::pair<int, FreshRect>> refreshes;
    const int result =
        ReadingWindowTestScope::read(scope.folder(), QStringLiteral("tale.txt"), [&] {
            ASSERT_NE(ReadingWindowPtr, nullptr);
            EXPECT_EQ(ReadingWindowPtr->size(), QSize(600, 800));
            EXPECT_EQ(SystemCurStatusFlag, ReadingWindowStatus);
            id = bookId();
            ASSERT_GT(BookPageCount, 8);
            EXPECT_EQ(PageCountState, 2);
            EXPECT_EQ(storedStarts(id), engineStarts());
            EXPECT_EQ(ReadingWindowPtr->m_currentPage, 1);
            for (int turn = 0; turn < 7; ++turn) {
                ReadingWindowTestScope::key(14);
                refreshes.emplace_back(UiFreshMode, UiFreshRect);
            }
            EXPECT_EQ(ReadingWindowPtr->m_currentPage, 8);
            EXPECT_EQ(pageShown(), 8);
            // Turning is no jump: the position history stays as it was.
            EXPECT_LE(Folivant::instance()->bookTextView().positionStack().size(), 1u);
            ReadingWindowTestScope::key(15);
            EXPECT_EQ(ReadingWindowPtr->m_currentPage, 7);
            EXPECT_EQ(pageShown(), 7);
        });
    EXPECT_EQ(result, 0);
    ASSERT_EQ(refreshes.size(), 7u);
    for (int turn = 0; turn < 7; ++turn) {
        SCOPED_TRACE(turn);
        const bool full = turn == 5;
        EXPECT_EQ(refreshes[turn].first, full ? 0 : 1);
        if (!full) {
            const FreshRect &r = refreshes[turn].second;
            EXPECT_EQ(std::vector<int>({r.x, r.y, r.w, r.h}), std::vector<int>({0, 0, 580, 800}));
        }
    }
    EXPECT_EQ(SystemCurStatusFlag, 0);
    EXPECT_EQ(EngineAppPtr, nullptr);
    // Back stored the page with the book's settings and its position.
    EXPECT_EQ(scope.query("SELECT page, perpagesize, fontname, leftmargin, autohype, bold, italic "
                          "FROM Files WHERE name = 'tale.txt'"),
              (std::vector<std::vector<std::string>>{{"7", "100", "msyh", "22", "0", "0", "0"}}));

    // Reopened: the stored starts are loaded, not counted, and page 7 shows.
    ASSERT_TRUE(ReadingWindowTestScope::waitForBookLeft());
    ReadingWindowTestScope::read(scope.folder(), QStringLiteral("tale.txt"), [&] {
        ASSERT_NE(ReadingWindowPtr, nullptr);
        EXPECT_EQ(ReadingWindowPtr->m_currentPage, 7);
        EXPECT_EQ(pageShown(), 7);
        EXPECT_EQ(storedStarts(id), engineStarts());
    });
}

// With the engine menu up a page turn refreshes only the page beside it;
// keys arriving while the decode step is due are dropped.
TEST_F(ReadingWindowTest, TurnBesideTheMenuAndBusyGates) {
    scope.write("tale.txt", readingWindowTestText(200));
    ReadingWindowTestScope::read(scope.folder(), QStringLiteral("tale.txt"), [] {
        ASSERT_NE(ReadingWindowPtr, nullptr);
        DecodeMenuLevel = 1;
        PageTurnFreshCount = 0;
        ReadingWindowPtr->pageForward();
        EXPECT_EQ(UiFreshMode, 1);
        EXPECT_EQ(UiFreshRect.w, 450);
        EXPECT_EQ(ReadingWindowPtr->m_currentPage, 2);
        DecodeMenuLevel = 0;

        TimerNeedFresh = 2;
        ReadingWindowTestScope::key(14);
        EXPECT_EQ(ReadingWindowPtr->m_currentPage, 2);
        TimerNeedFresh = 0;
        SlotpressBusy = 1;
        ReadingWindowTestScope::key(11);
        EXPECT_FALSE(ReadingWindowPtr->hasLeft());
        SlotpressBusy = 0;
        // At the last page forward stays there.
        ReadingWindowPtr->m_currentPage = BookPageCount;
        ReadingWindowPtr->pageForward();
        EXPECT_EQ(ReadingWindowPtr->m_currentPage, BookPageCount);
    });
}

// The page holding a position: on a page start, inside a page, past the
// last start, before the first.
TEST_F(ReadingWindowTest, PageHoldingAPosition) {
    pageStartTable() = {PagePosition(0, 0, 0), PagePosition(10, 4, 0), PagePosition(20, 0, 0),
                        PagePosition(31, 2, 5)};
    struct Case {
        PagePosition at;
        int page;
    } cases[] = {
        {PagePosition(0, 0, 0), 1},  {PagePosition(10, 4, 0), 2}, {PagePosition(10, 3, 9), 1},
        {PagePosition(15, 0, 0), 2}, {PagePosition(20, 0, 0), 3}, {PagePosition(31, 2, 4), 3},
        {PagePosition(31, 2, 5), 4}, {PagePosition(90, 0, 0), 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.at.paragraph) + "," + std::to_string(c.at.word) + "," +
                     std::to_string(c.at.character));
        EXPECT_EQ(ReadingBridge::pageHolding(c.at.paragraph, c.at.word, c.at.character), c.page);
    }
    pageStartTable().clear();
    EXPECT_EQ(ReadingBridge::pageHolding(5, 0, 0), 1);
}

// The views' mode hook answers the running application's mode: the open
// book's, another reading application's while it runs, none without one.
TEST_F(ReadingWindowTest, ApplicationModeOfTheRunningApplication) {
    EXPECT_EQ(KXViewHooks::applicationModeNow(), 0);
    Folivant *engine = ReadingBridge::engineApplication();
    ASSERT_EQ(engine, EngineAppPtr);
    EXPECT_EQ(Folivant::instance(), engine);
    EXPECT_EQ(KXViewHooks::applicationModeNow(), engine->mode());
    engine->setMode(Folivant::ContentsMode);
    EXPECT_TRUE(KXViewHooks::isContentsMode());
    {
        auto other = std::make_unique<Folivant>();
        EXPECT_EQ(Folivant::instance(), other.get());
        EXPECT_EQ(KXViewHooks::applicationModeNow(), other->mode());
        EXPECT_NE(KXViewHooks::applicationModeNow(), Folivant::ContentsMode);
    }
    // The last application made has gone: no application runs.
    EXPECT_EQ(Folivant::instance(), nullptr);
    EXPECT_EQ(KXViewHooks::applicationModeNow(), 0);
}

// A new font size recounts the pages and shows the page holding the kept
// position; the stored starts are those of the new count.
TEST_F(ReadingWindowTest, FontSizeChangeRecountsAndKeepsThePosition) {
    scope.write("tale.txt", readingWindowTestText(150));
    ReadingWindowTestScope::read(scope.folder(), QStringLiteral("tale.txt"), [&] {
        ASSERT_NE(ReadingWindowPtr, nullptr);
        const int before = BookPageCount;
        const PagePosition inside = pageStartTable()[5];
        // A position inside page 6 at the old size.
        RelayoutPosition = {inside.paragraph + 1, 0, 0};
        DevFontSize = 36;
        FVTextStyle::instance().fontSizeOption.setValue(36);
        Folivant::instance()->clearTextCaches();
        ZoomMenuExitFlag = 1;
        TimerNeedFresh = 5;
        ReadingWindowTestScope::runTimerSteps();
        EXPECT_EQ(ZoomMenuExitFlag, 0);
        EXPECT_GT(BookPageCount, before);
        const int page = ReadingWindowPtr->m_currentPage;
        EXPECT_EQ(page, ReadingBridge::pageHolding(inside.paragraph + 1, 0, 0));
        EXPECT_EQ(pageShown(), page);
        EXPECT_EQ(storedStarts(bookId()), engineStarts());
    });
}

// Opening at a position given at another font size: the pages are counted
// at the new size and the page holding the position shows; a page past the
// end of the book is kept inside it.
TEST_F(ReadingWindowTest, OpeningAtAPositionAndFontSize) {
    scope.write("tale.txt", readingWindowTestText(200));
    ReadingWindowTestScope::read(scope.folder(), QStringLiteral("tale.txt"), [&] {
        ASSERT_NE(ReadingWindowPtr, nullptr);
        // Turned forward to store a page.
        ReadingWindowTestScope::key(14);
    });
    ASSERT_TRUE(ReadingWindowTestScope::waitForBookLeft());
    ReadingWindowTestScope::read(
        scope.folder(), QStringLiteral("tale.txt"),
        [&] {
            ASSERT_NE(ReadingWindowPtr, nullptr);
            EXPECT_EQ(DevFontSize, 40);
            // The position indicator asks for the recount once it draws.
            if (ZoomMenuExitFlag == 1) {
                TimerNeedFresh = 5;
                ReadingWindowTestScope::runTimerSteps();
            }
            const int page = ReadingWindowPtr->m_currentPage;
            EXPECT_EQ(page, ReadingBridge::pageHolding(150, 0, 0));
            EXPECT_EQ(pageShown(), page);
        },
        QStringLiteral("150,0,0,9"), QStringLiteral("40"));

    // Page 900 of a book of far fewer pages.
    ASSERT_TRUE(ReadingWindowTestScope::waitForBookLeft());
    ReadingWindowTestScope::read(
        scope.folder(), QStringLiteral("tale.txt"),
        [&] {
            ASSERT_NE(ReadingWindowPtr, nullptr);
            EXPECT_GE(ReadingWindowPtr->m_currentPage, 1);
            EXPECT_LE(pageShown(), BookPageCount);
        },
        QStringLiteral("100,0,0,900"), QStringLiteral("40"));
}

// A book the engine cannot read says "Not support!", leaves by itself and
// stores nothing: a book read before and damaged since keeps its rows, a
// damaged one never read gets no page and no page starts.
TEST_F(ReadingWindowTest, DamagedBookStoresNothing) {
    std::string good = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                       "<FictionBook xmlns=\"http://www.gribuser.ru/xml/fictionbook/2.0\">"
                       "<description><title-info><book-title>Tale</book-title>"
                       "<lang>en</lang></title-info></description><body><section>";
    for (int p = 0; p < 120; ++p) {
        good += "<p>Paragraph " + std::to_string(p) + " of the tale goes on and on.</p>";
    }
    good += "</section></body></FictionBook>\n";
    scope.write("tale.fb2", good);
    ReadingWindowTestScope::read(scope.folder(), QStringLiteral("tale.fb2"),
                                 [] { ReadingWindowTestScope::key(14); });
    ASSERT_TRUE(ReadingWindowTestScope::waitForBookLeft());
    const std::string before = scope.storedState();
    ASSERT_NE(before.find("tale.fb2"), std::string::npos);
    ASSERT_FALSE(scope.query("SELECT * FROM PageRef").empty());

    auto waitForLeaving = [] {
        // The window leaves 2 s (scaled) after the message.
        EXPECT_TRUE(ReadingWindowTestScope::waitForLeaving());
    };
    // The same size, so the stored record stays trusted.
    scope.write("tale.fb2", std::string(good.size(), ' '));
    std::size_t shown = scope.messages().size();
    ReadingWindowTestScope::read(scope.folder(), QStringLiteral("tale.fb2"), waitForLeaving);
    ASSERT_GT(scope.messages().size(), shown);
    EXPECT_EQ(scope.messages().back(), 16);
    EXPECT_EQ(scope.storedState(), before);
    EXPECT_EQ(SystemCurStatusFlag, 0);
    ASSERT_TRUE(ReadingWindowTestScope::waitForBookLeft());

    systemStatusInfo.AdobeEpubEnable = 0;
    scope.write("bad.epub", "PK\x03\x04 not really an archive");
    const std::size_t pageStarts = scope.query("SELECT * FROM PageRef").size();
    shown = scope.messages().size();
    ReadingWindowTestScope::read(scope.folder(), QStringLiteral("bad.epub"), waitForLeaving);
    ASSERT_GT(scope.messages().size(), shown);
    EXPECT_EQ(scope.messages().back(), 16);
    EXPECT_EQ(scope.query("SELECT * FROM PageRef").size(), pageStarts);
    for (const auto &row :
         scope.query("SELECT page, zoomindex FROM Files WHERE name = 'bad.epub'")) {
        EXPECT_EQ(row, (std::vector<std::string>{"NULL", "NULL"}));
    }
    EXPECT_EQ(SystemCurStatusFlag, 0);
}

// The device does not sleep while a book opens: the flag the idle tick
// reads is up from the opening until the engine book is read and its pages
// counted, and down once it is open and after it is left.
TEST_F(ReadingWindowTest, TheDeviceStaysAwakeWhileABookOpens) {
    scope.write("long.txt", readingWindowTestText(400));
    BookDecodingFlag = 0;
    static int whileOpening = -1;
    static int onceOpen = -1;
    whileOpening = -1;
    onceOpen = -1;
    // Runs in the window's loop before the timer's steps.
    QTimer::singleShot(0, [] { whileOpening = BookDecodingFlag; });
    ReadingWindowTestScope::read(scope.folder(), QStringLiteral("long.txt"),
                                 [] { onceOpen = BookDecodingFlag; });
    EXPECT_EQ(whileOpening, 1);
    EXPECT_EQ(onceOpen, 0);
    EXPECT_EQ(BookDecodingFlag, 0);
}

// Back while the engine still reads the book: the reading stops, "Not
// support!" shows, the window leaves and the stored state stays as it was.
TEST_F(ReadingWindowTest, BackWhileReadingStoresNothing) {
    scope.write("long.txt", readingWindowTestText(400));
    ReadingWindowTestScope::read(scope.folder(), QStringLiteral("long.txt"),
                                 [] { ReadingWindowTestScope::key(14); });
    ASSERT_TRUE(ReadingWindowTestScope::waitForBookLeft());
    const std::string before = scope.storedState();
    ASSERT_NE(before.find("|"), std::string::npos);

    static bool pressed = false;
    pressed = false;
    ReadingPassHooks::installed().processEvents = [] {
        if (!pressed && BookOpenState == 1) {
            pressed = true;
            ReadingWindowTestScope::key(11);
        }
        QCoreApplication::processEvents();
    };
    // The main timer's steps run between the looks, until the window leaves.
    QTimer::singleShot(0, [] {
        EXPECT_TRUE(ReadingWindowTestScope::waitUntil([] {
            if (ReadingWindowPtr == nullptr || ReadingWindowPtr->hasLeft()) {
                return true;
            }
            ReadingBridge::runRequestedStep();
            return false;
        }));
    });
    // Opened afresh: its stored starts do not count, it is read in parts.
    EXPECT_EQ(openEbook(scope.folder(), QStringLiteral("long.txt"), QString(), QString()), 0);
    EXPECT_TRUE(pressed);
    EXPECT_EQ(scope.messagesOf(16), 1);
    EXPECT_EQ(scope.storedState(), before);
    EXPECT_EQ(SystemCurStatusFlag, 0);
    ASSERT_TRUE(ReadingWindowTestScope::waitForBookLeft());
}

// A load that runs past its time limit (a CHM load past two minutes, an
// ePub pass of ten minutes) is given up: "Not support!" shows and the
// window leaves, as for a book it cannot read. The clock here jumps a
// quarter of an hour at every look.
TEST_F(ReadingWindowTest, LoadOutOfTimeIsGivenUp) {
    static long long seconds = 0;
    ReadingPassHooks::installed().steadySeconds = [] { return seconds += 900; };
    auto waitForLeaving = [] { EXPECT_TRUE(ReadingWindowTestScope::waitForLeaving()); };
    systemStatusInfo.AdobeEpubEnable = 0;
    for (const char *book : {"chm/harbour.chm", "lanterns/book.epub"}) {
        const QString name = QFileInfo(QString::fromLatin1(book)).fileName();
        QFile::remove(scope.folder() + QLatin1Char('/') + name);
        ASSERT_TRUE(QFile::copy(QStringLiteral(QUILLO_TEST_DATA "/formats/") + book,
                                scope.folder() + QLatin1Char('/') + name));
        const int shown = scope.messagesOf(16);
        ReadingWindowTestScope::read(scope.folder(), name, waitForLeaving);
        EXPECT_EQ(scope.messagesOf(16), shown + 1) << book;
        EXPECT_EQ(StopLoadingFlag, 0) << book;
        EXPECT_EQ(BookReadAborted, 0) << book;
        ASSERT_TRUE(ReadingWindowTestScope::waitForBookLeft());
    }
    ReadingPassHooks::installed().steadySeconds = nullptr;
}

// The opened book's kind reaches the engine through what the reading window
// installs: a FictionBook contents entry takes the first text of its title
// only (two title paragraphs once made an entry of two rows, the first
// stretched across the list), and an HTML book's contents are of the HTML
// family (set smaller, cut wider).
TEST_F(ReadingWindowTest, ContentsEntriesFollowTheOpenBookKind) {
    const std::string fb2 =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<FictionBook xmlns=\"http://www.gribuser.ru/xml/fictionbook/2.0\">"
        "<description><title-info><book-title>Harrow Point</book-title><lang>en</lang>"
        "</title-info></description><body><section><title><p>Chapter One: The Storm</p>"
        "<p>In Which the Keeper Waits</p></title><p>The keeper lit the lantern.</p></section>"
        "<section><title><p>Chapter Two</p></title><p>Gulls cried.</p></section></body>"
        "</FictionBook>\n";
    const std::string htm = "<html><body><h1>Chapter One: The Storm</h1><p>The keeper lit the "
                            "lantern.</p><h1>Chapter Two</h1><p>Gulls cried.</p></body></html>\n";
    const struct {
        const char *name;
        const std::string &bytes;
        bool htmlFamily;
        std::vector<std::string> entries;
    } cases[] = {
        {"harrow.fb2", fb2, false, {"Chapter One: The Storm", "Chapter Two"}},
        {"harrow.htm", htm, true, {"Chapter One: The Storm", "Chapter Two"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        scope.write(c.name, c.bytes);
        bool htmlFamily = !c.htmlFamily;
        std::vector<std::string> entries;
        ReadingWindowTestScope::read(scope.folder(), QString::fromLatin1(c.name), [&] {
            htmlFamily = KXTextStyleHooks::isHtmlFamilyBook();
            const BookModel *model = Folivant::instance()->bookModel();
            ASSERT_NE(model, nullptr);
            const KXTextModel &contents = *model->contentsModel();
            for (int i = 0; i < static_cast<int>(contents.paragraphCount()); ++i) {
                std::string text;
                for (KXTextParagraphIterator it(*contents.paragraph(i)); !it.atEnd(); it.next()) {
                    if (it.code() == KXTextParagraphEntry::TEXT_ENTRY) {
                        const KXTextEntry entry(it.current() + 1);
                        text.append(entry.data(), entry.byteLength());
                    }
                }
                entries.push_back(text);
            }
        });
        EXPECT_EQ(htmlFamily, c.htmlFamily);
        EXPECT_EQ(entries, c.entries);
        ASSERT_TRUE(ReadingWindowTestScope::waitForBookLeft());
    }
}

// The window's pointer goes with the window, so closing the book later
// reaches nothing.
TEST_F(ReadingWindowTest, PointerClearedWithTheWindow) {
    scope.write("tale.txt", readingWindowTestText(50));
    ReadingWindowTestScope::read(scope.folder(), QStringLiteral("tale.txt"), nullptr);
    ASSERT_TRUE(ReadingWindowTestScope::waitForBookLeft());
    EXPECT_EQ(ReadingWindowPtr, nullptr);
    ReadingBridge::closeBook();
    EXPECT_EQ(SystemCurStatusFlag, 0);
    EXPECT_EQ(SystemMenuStep, 0);
}

} // namespace
