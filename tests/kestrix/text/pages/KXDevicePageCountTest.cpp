#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTemporaryDir>
#include <QThread>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "../../core/filesystem/KXTestFSManager.h"
#include "../GuiTestSupport.h"
#include "../area/AreaTestSupport.h"
#include "../area/FixedWidthPaintContext.h"
#include "CharWidthTable.h"
#include "ContentsModel.h"
#include "EinkGlobals.h"
#include "FVTextStyle.h"
#include "KXCharWidthCache.h"
#include "KXDevicePageCount.h"
#include "KXPageHooks.h"
#include "KXTextPositionIndicatorInfo.h"
#include "KXTextStyleHooks.h"
#include "KXTextTreeParagraph.h"
#include "KXTextView.h"
#include "KXTextViewHooks.h"
#include "KXViewHooks.h"
#include "PageStartTable.h"

namespace {

// A book text view as the reading application makes it, without margins,
// header or strip, on a 600 x 800 surface where every character is 10 pixels.
// Paced, it builds a page as slowly as a device does, longer than the count
// waits between two event passes, so that a key scripted at a page reaches
// the count at that page.
class CountedView : public KXTextView {
public:
    explicit CountedView(KXPaintContext &context) : KXTextView(context) {}

    void prepareArea() override {
        if (paced) {
            QThread::msleep(6);
        }
        KXTextView::prepareArea();
    }

    bool paced = false;

    const std::string &caption() const override {
        static const std::string name = "book";
        return name;
    }
    KXColor backgroundColor() const override { return KXColor(255, 255, 255); }
    KXSharedPtr<KXTextPositionIndicatorInfo> indicatorInfo() const override {
        return KXSharedPtr<KXTextPositionIndicatorInfo>();
    }
    int doubleClickDelay() const override { return 0; }
    int leftMargin() const override { return 0; }
    int rightMargin() const override { return 0; }
    int topMargin() const override { return 0; }
    int bottomMargin() const override { return 0; }
    KXSharedPtr<KXTextStyle> baseStyle() const override { return FVTextStyle::sharedInstance(); }
    KXColor color(const std::string &) const override { return KXColor(0, 0, 0); }
    bool isSelectionEnabled() const override { return false; }
};

// A view whose layout goes wrong after a few pages: it stops moving on (the
// page is built again from the same start), or it reports a failure.
class FailingView : public CountedView {
public:
    enum Failure { STALLS, FAILS };
    FailingView(KXPaintContext &context, Failure failure)
        : CountedView(context), myFailure(failure) {}

    void prepareArea() override {
        CountedView::prepareArea();
        if (++myPrepares < 3) {
            return;
        }
        if (myFailure == STALLS) {
            // The queued scroll is dropped and the same page built again.
            area.paintState = KXTextAreaController::StartKnown;
        } else {
            decodeExit = 1;
        }
    }

    unsigned char decodeExit = 0;

private:
    const Failure myFailure;
    int myPrepares = 0;
};

// The button driver of a count: presses maps a number of counted pages to a
// key's request, which it records in calpageKeyFlag at the first event pass
// once that many pages are in the table; pressedAt keeps how many there were.
// The request stays recorded until something clears it or another press
// comes, as with the driver.
class KeyScript : public QObject {
public:
    KeyScript(const QVector<PagePosition> &table, std::map<int, int> presses)
        : myTable(table), myPresses(std::move(presses)) {
        post();
    }

    bool event(QEvent *) override {
        const auto press = myPresses.begin();
        if (press != myPresses.end() && press->first <= myTable.size()) {
            calpageKeyFlag = press->second;
            pressedAt.push_back(myTable.size());
            myPresses.erase(press);
        }
        post();
        return true;
    }

    std::vector<int> pressedAt;

private:
    void post() { QCoreApplication::postEvent(this, new QEvent(QEvent::User)); }
    const QVector<PagePosition> &myTable;
    std::map<int, int> myPresses;
};

// A key handler that opens another book once a number of pages are
// counted, from an event pass of the count itself.
class BookSwitch : public QObject {
public:
    BookSwitch(const QVector<PagePosition> &table, int afterPages, KXTextView &view,
               KXSharedPtr<KXTextModel> model)
        : myTable(table), myAfterPages(afterPages), myView(view), myModel(std::move(model)) {
        post();
    }

    bool event(QEvent *) override {
        if (myTable.size() >= myAfterPages) {
            myView.setModel(myModel);
            return true;
        }
        post();
        return true;
    }

private:
    void post() { QCoreApplication::postEvent(this, new QEvent(QEvent::User)); }
    const QVector<PagePosition> &myTable;
    const int myAfterPages;
    KXTextView &myView;
    KXSharedPtr<KXTextModel> myModel;
};

std::string words(int paragraph, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += (i == 0 ? "" : " ") + std::string("word") + std::to_string(paragraph) + "x" +
                std::to_string(i);
    }
    return text;
}

int waitingMessages = 0;
int readingWindowPage = 0;
unsigned char refreshRequest = 0;
unsigned char freshCount = 0;
unsigned char htmlFamilyFlag = 0;
unsigned char htmFlag = 0;
const ContentsModel *contents = nullptr;

class KXDevicePageCountTest : public testing::Test {
protected:
    KXDevicePageCountTest()
        : mySavedPages(KXPageHooks::installed()), mySavedView(KXTextViewHooks::installed()),
          mySavedStyle(KXTextStyleHooks::installed()) {
        ensureGuiApplication();
        // Widths are the fixed surface's; the device tables are not measured.
        for (int &ready : CharWidthTableReady) {
            ready = 1;
        }
        waitingMessages = 0;
        readingWindowPage = 1;
        refreshRequest = 0;
        freshCount = 0;
        htmlFamilyFlag = 0;
        htmFlag = 0;
        contents = nullptr;
        calpageKeyFlag = 0;
        CalpageBusy = 0;
        BookPageCount = -1;
        KXPageHooks &pages = KXPageHooks::installed();
        pages.pageStartTable = &table;
        pages.pageTurnFreshCount = &freshCount;
        pages.htmBookFlag = &htmFlag;
        pages.contentsModel = [] { return contents; };
        pages.showWaitingMessage = [](const QString &text) {
            EXPECT_EQ(text.toStdString(), "Update Data,please waiting...");
            EXPECT_EQ(UiFreshMode, 2);
            ++waitingMessages;
        };
        KXTextViewHooks &view = KXTextViewHooks::installed();
        view.currentPage = [] { return &readingWindowPage; };
        view.refreshRequest = &refreshRequest;
        KXTextStyleHooks::installed().htmlFamilyBookFlag = &htmlFamilyFlag;
        installPageStartTable();
    }
    ~KXDevicePageCountTest() override {
        KXPageHooks::installed() = mySavedPages;
        KXTextViewHooks::installed() = mySavedView;
        KXTextStyleHooks::installed() = mySavedStyle;
        calpageKeyFlag = 0;
    }

    void longBook(int paragraphs = 120) {
        for (int p = 0; p < paragraphs; ++p) {
            book.paragraph(words(p, 40));
        }
    }

    // Runs a count on the book and answers what it printed.
    std::string count(bool recount = false) {
        view.setModel(book.model.bookTextModel());
        testing::internal::CaptureStdout();
        if (recount) {
            KXDevicePageCount::recalculatePages(view);
        } else {
            KXDevicePageCount::calculatePages(view);
        }
        return testing::internal::GetCapturedStdout();
    }

    std::vector<PagePosition> pages() const {
        return std::vector<PagePosition>(table.begin(), table.end());
    }

    AreaBook book;
    FixedWidthPaintContext context;
    CountedView view{context};
    QVector<PagePosition> table;

private:
    KXPageHooks mySavedPages;
    KXTextViewHooks mySavedView;
    KXTextStyleHooks mySavedStyle;
};

bool before(const PagePosition &a, const PagePosition &b) {
    if (a.paragraph != b.paragraph) {
        return a.paragraph < b.paragraph;
    }
    return a.word != b.word ? a.word < b.word : a.character < b.character;
}

TEST_F(KXDevicePageCountTest, ABookThatFitsOnePageHasOnePage) {
    book.paragraph("A short text.");
    const std::string out = count();
    EXPECT_EQ(pages(), std::vector<PagePosition>{PagePosition(0, 0, 0)});
    EXPECT_EQ(BookPageCount, 1);
    EXPECT_EQ(CalpageBusy, 0);
    EXPECT_EQ(waitingMessages, 1);
    // A line of its own (the widths may be measured first, "time1 = ...").
    const std::size_t line = out.find("total = 1,caltime = ");
    EXPECT_TRUE(line == 0 || (line != std::string::npos && out[line - 1] == '\n')) << out;
}

TEST_F(KXDevicePageCountTest, RecordsTheStartOfEveryPageOfALongBook) {
    longBook();
    count();
    const std::vector<PagePosition> starts = pages();
    ASSERT_GT(starts.size(), 5u);
    EXPECT_EQ(BookPageCount, static_cast<int>(starts.size()));
    EXPECT_EQ(starts.front(), PagePosition(0, 0, 0));
    for (std::size_t i = 1; i < starts.size(); ++i) {
        EXPECT_TRUE(before(starts[i - 1], starts[i])) << "page " << i + 1;
    }
    // No text falls between two pages: each page starts no later than the
    // one before it ends.
    for (std::size_t i = 0; i + 1 < starts.size(); ++i) {
        view.jumpToDevicePage(static_cast<int>(i + 1));
        view.prepareArea();
        const KXTextCursor &end = view.area.endCursor;
        ASSERT_FALSE(end.isNull());
        const bool paragraphEnd = end.elementIndex() == end.paragraphCursor()->elementCount();
        const PagePosition endPosition =
            paragraphEnd ? PagePosition(end.paragraphIndex() + 1, 0, 0)
                         : PagePosition(end.paragraphIndex(), end.elementIndex(), end.charIndex());
        EXPECT_FALSE(before(endPosition, starts[i + 1])) << "after page " << i + 1;
    }
    view.jumpToDevicePage(static_cast<int>(starts.size()));
    view.prepareArea();
    EXPECT_EQ(view.area.endCursor.paragraphIndex(), book.text().paragraphCount() - 1);
    EXPECT_TRUE(view.area.endCursor.paragraphCursor()->isLast());

    // A second count replaces the table with the same pages.
    table.append(PagePosition(999, 0, 0));
    count(true);
    EXPECT_EQ(pages(), starts);
}

TEST_F(KXDevicePageCountTest, TableIsTheStartsOfPagingForward) {
    longBook(60);
    count();
    const std::vector<PagePosition> starts = pages();
    ASSERT_GT(starts.size(), 3u);
    // The same book paged forward by the reader, one page key at a time.
    view.gotoParagraph(0);
    view.prepareArea();
    std::vector<PagePosition> forward;
    for (int guard = 0; guard < 10000; ++guard) {
        const ReadingPosition at = view.startPosition();
        forward.emplace_back(at.paragraph, at.word, at.character);
        view.turnPage(true, KXTextAreaController::ScrollByPercent, 100);
        view.prepareArea();
        if (view.startPosition() == at) {
            break;
        }
    }
    EXPECT_EQ(forward, starts);
    // Device page k shows entry k - 1.
    for (std::size_t k = 1; k <= starts.size(); ++k) {
        view.jumpToDevicePage(static_cast<int>(k));
        view.prepareArea();
        const ReadingPosition at = view.startPosition();
        EXPECT_EQ(PagePosition(at.paragraph, at.word, at.character), starts[k - 1]) << k;
    }
}

TEST_F(KXDevicePageCountTest, ABookOpenedDuringTheCountWaitsForIt) {
    longBook();
    count();
    const int all = table.size();
    AreaBook second;
    second.paragraph("another book");
    KXSharedPtr<KXTextModel> other = second.model.bookTextModel();
    // Paced, every page ends in an event pass, where the key lands: an
    // optimised build counts the whole book inside one interval otherwise.
    view.paced = true;
    {
        BookSwitch key(table, 3, view, other);
        count();
    }
    // The count stopped after the page in hand, over the book it counted;
    // the view took the new book once the count had returned.
    EXPECT_GE(table.size(), 3);
    EXPECT_LT(table.size(), all);
    for (int i = 1; i < table.size(); ++i) {
        EXPECT_TRUE(before(table[i - 1], table[i])) << "page " << i + 1;
    }
    EXPECT_FALSE(view.hasPendingModel());
    EXPECT_EQ(view.model().get(), other.get());
    view.prepareArea();
    EXPECT_EQ(view.startPosition(), ReadingPosition(0, 0, 0));
}

TEST_F(KXDevicePageCountTest, AnEmptyTextHasNoPages) {
    const std::string out = count();
    EXPECT_TRUE(table.isEmpty());
    EXPECT_EQ(BookPageCount, 0);
    EXPECT_EQ(CalpageBusy, 0);
    // The count's own line; a timing line of the run may stand before it.
    const std::size_t total = out.find("total = 0,caltime = ");
    EXPECT_TRUE(total != std::string::npos && (total == 0 || out[total - 1] == '\n')) << out;
    // Nothing that reads the count divides by it.
    EXPECT_EQ(KXTextView::devicePageOf(ReadingPosition(0, 0, 0)), 0);
    view.jumpToDevicePage(1);
}

TEST_F(KXDevicePageCountTest, RecountShowsNoWaitingMessage) {
    longBook(40);
    count();
    const std::vector<PagePosition> counted = pages();
    waitingMessages = 0;
    const std::string out = count(true);
    EXPECT_EQ(pages(), counted);
    EXPECT_EQ(waitingMessages, 0);
    EXPECT_EQ(
        out.rfind("modifyBookpages total = " + std::to_string(counted.size()) + ",caltime = ", 0),
        0u)
        << out;
}

TEST_F(KXDevicePageCountTest, StopKeyEndsTheCountAfterThePageInHand) {
    longBook();
    view.paced = true;
    count();
    const std::size_t all = table.size();
    KeyScript keys(table, {{3, 1}});
    count();
    EXPECT_EQ(BookPageCount, 3);
    EXPECT_EQ(table.size(), 3);
    EXPECT_LT(3u, all);
    EXPECT_EQ(calpageKeyFlag, 1); // the caller reads why the count stopped
    EXPECT_EQ(CalpageBusy, 0);
}

// The count looks at the keys every few milliseconds, not after every page:
// on pages built faster than that, a key pressed while counting is still
// answered at the page in hand.
TEST_F(KXDevicePageCountTest, AKeyPressedWhileFastPagesAreCountedIsAnswered) {
    longBook(3000);
    count();
    const int all = table.size();
    ASSERT_GT(all, 200);
    const struct {
        int request;
        bool stops;
    } cases[] = {{1, true}, {2, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.request);
        readingWindowPage = 1;
        KeyScript keys(table, {{100, c.request}});
        const std::string out = count();
        ASSERT_EQ(keys.pressedAt.size(), 1u);
        const int pressedAt = keys.pressedAt[0];
        EXPECT_GE(pressedAt, 100);
        if (c.stops) {
            // A stop ends the count with the page in hand.
            EXPECT_EQ(BookPageCount, pressedAt);
            EXPECT_EQ(calpageKeyFlag, 1);
        } else {
            // A page key turns the shown page and the count goes on.
            EXPECT_EQ(BookPageCount, all);
            EXPECT_EQ(readingWindowPage, 2);
            EXPECT_NE(out.find("ApWin->m_currentPage = 2,"), std::string::npos);
            EXPECT_EQ(calpageKeyFlag, 0);
        }
        EXPECT_EQ(CalpageBusy, 0);
        calpageKeyFlag = 0;
    }
}

// The keys belong to the count from its waiting message on: the button
// driver records a press as a request only while CalpageBusy is 1, and a
// back or a page key pressed while the message shows (it once went to the
// message and was lost) stops the count or turns the page once counted.
TEST_F(KXDevicePageCountTest, KeysPressedDuringTheWaitingMessageReachTheCount) {
    longBook();
    count();
    const int all = table.size();
    static int pressed;
    const struct {
        int request;
        int pages;
        int shown;
    } cases[] = {{1, 1, 1}, {2, all, 2}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.request);
        pressed = c.request;
        readingWindowPage = 1;
        KXPageHooks::installed().showWaitingMessage = [](const QString &) {
            // As the driver does with a press: a request while counting,
            // nothing otherwise.
            calpageKeyFlag = CalpageBusy == 1 ? pressed : 0;
        };
        count();
        EXPECT_EQ(static_cast<int>(table.size()), c.pages);
        EXPECT_EQ(readingWindowPage, c.shown);
        EXPECT_EQ(CalpageBusy, 0);
        calpageKeyFlag = 0;
    }
}

// One press turns one page: the request is used up once carried out (it
// once ran the shown page on with the count to the book's end). A press on
// the last counted page waits for the next page to be counted.
TEST_F(KXDevicePageCountTest, NextPageKeyTurnsOnePageAPressWithoutDuplicates) {
    longBook();
    view.paced = true;
    count();
    const std::vector<PagePosition> counted = pages();
    ASSERT_GT(counted.size(), 6u);
    struct Case {
        int shownBefore;
        std::map<int, int> presses;
        int shownAfter;
    };
    const Case cases[] = {
        {1, {{3, 2}}, 2},
        {1, {{3, 2}, {5, 2}}, 3},
        {3, {{3, 2}}, 4}, // page 3 is the last counted: the turn waits a page
    };
    for (const Case &c : cases) {
        readingWindowPage = c.shownBefore;
        refreshRequest = 0;
        KeyScript keys(table, c.presses);
        const std::string out = count();
        // The table is the same: the page recorded again replaces its entry.
        EXPECT_EQ(pages(), counted) << c.shownBefore;
        EXPECT_EQ(readingWindowPage, c.shownAfter) << c.shownBefore;
        EXPECT_EQ(refreshRequest, 1);
        int shown = 0;
        for (std::size_t at = out.find("ApWin->m_currentPage = "); at != std::string::npos;
             at = out.find("ApWin->m_currentPage = ", at + 1)) {
            ++shown;
        }
        EXPECT_EQ(shown, c.shownAfter - c.shownBefore) << out.substr(0, 300);
        EXPECT_EQ(calpageKeyFlag, 0);
    }
    EXPECT_NE(count().find("total = "), std::string::npos);
}

// A count after a change of the reading settings finds the page that holds
// the place kept before it; the page keys act from there.
TEST_F(KXDevicePageCountTest, CountFindsThePageHoldingTheKeptPlace) {
    longBook();
    view.paced = true;
    count();
    const std::vector<PagePosition> counted = pages();
    ASSERT_GT(counted.size(), 8u);
    const PagePosition inside(counted[5].paragraph, counted[5].word + 1, 0);
    struct Case {
        PagePosition held;
        std::map<int, int> presses;
        int shownAfter;
    };
    const Case cases[] = {
        {counted[5], {}, 6},           {inside, {}, 6},
        {counted[0], {}, 1},           {inside, {{2, 2}}, 7}, // pressed before the page was found
        {inside, {{8, 2}, {9, 2}}, 8},                        // two presses after
        {inside, {{8, 3}}, 5},
    };
    for (const Case &c : cases) {
        readingWindowPage = 0;
        KeyScript keys(table, c.presses);
        testing::internal::CaptureStdout();
        KXDevicePageCount::calculatePages(view, &c.held);
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(pages(), counted);
        EXPECT_EQ(readingWindowPage, c.shownAfter)
            << c.held.paragraph << "," << c.held.word << " " << c.presses.size();
    }
}

TEST_F(KXDevicePageCountTest, PreviousPageKeyMovesOnlyBetweenCountedPages) {
    longBook();
    view.paced = true;
    count();
    const std::vector<PagePosition> counted = pages();
    const struct {
        int shownBefore;
        int shownAfter;
        const char *firstLine;
    } cases[] = {
        {1, 1, ""}, // the first page has no page before it
        {4, 3, "ApWin->m_currentPage = 3,calpageKeyFlag = 3\n"}, // one page a press
        {9999, 9999, ""}, // a page not below the count moves nowhere
    };
    for (const auto &c : cases) {
        readingWindowPage = c.shownBefore;
        // The key is pressed after page 5.
        KeyScript keys(table, {{5, 3}});
        const std::string out = count();
        EXPECT_EQ(readingWindowPage, c.shownAfter) << c.shownBefore;
        EXPECT_EQ(out.find("ApWin"),
                  std::string(c.firstLine).empty() ? std::string::npos : out.find(c.firstLine))
            << out.substr(0, 200);
        EXPECT_EQ(pages(), counted) << c.shownBefore;
    }
}

TEST_F(KXDevicePageCountTest, ALayoutThatGoesWrongEndsTheCount) {
    longBook();
    const KXViewHooks saved = KXViewHooks::installed();
    for (FailingView::Failure failure : {FailingView::STALLS, FailingView::FAILS}) {
        FailingView failing(context, failure);
        KXViewHooks::installed().decodeExitFlag = &failing.decodeExit;
        failing.setModel(book.model.bookTextModel());
        testing::internal::CaptureStdout();
        KXDevicePageCount::recalculatePages(failing);
        testing::internal::GetCapturedStdout();
        EXPECT_GE(BookPageCount, 1) << failure;
        EXPECT_LE(BookPageCount, 3) << failure;
        EXPECT_EQ(CalpageBusy, 0);
    }
    KXViewHooks::installed() = saved;
}

TEST_F(KXDevicePageCountTest, WaitingMessageKeyShowsOneMessagePerPress) {
    longBook(40);
    view.paced = true;
    KeyScript keys(table, {{2, 5}});
    count(true);
    EXPECT_EQ(waitingMessages, 1);
    EXPECT_EQ(calpageKeyFlag, 0);
    EXPECT_GT(BookPageCount, 3);
}

TEST_F(KXDevicePageCountTest, ChmSectionsAreCountedIntoOneTable) {
    // Three sections, each closed by an end-of-text paragraph.
    std::vector<int> firsts;
    for (int s = 0; s < 3; ++s) {
        firsts.push_back(book.text().paragraphCount());
        for (int p = 0; p < 30; ++p) {
            book.paragraph(words(s * 100 + p, 30));
        }
        book.reader.insertEndOfTextParagraph();
    }
    htmlFamilyFlag = 1;
    ContentsModel toc("en");
    std::vector<KXTextTreeParagraph *> entries;
    for (int s = 0; s < 3; ++s) {
        entries.push_back(toc.createParagraph(nullptr));
        toc.setReference(entries.back(), firsts[s]);
    }
    contents = &toc;

    count();
    const std::vector<PagePosition> all = pages();
    std::vector<int> sectionStarts;
    for (const PagePosition &page : all) {
        for (int first : firsts) {
            if (page == PagePosition(first, 0, 0)) {
                sectionStarts.push_back(first);
            }
        }
    }
    EXPECT_EQ(sectionStarts, firsts);
    EXPECT_GE(all.back().paragraph, firsts[2]);

    // An ".htm" book is one section.
    htmFlag = 1;
    count();
    EXPECT_LT(table.last().paragraph, firsts[1]);
    htmFlag = 0;

    // A contents entry that points nowhere ends the count before its section.
    toc.setReference(entries[2], -1);
    count();
    EXPECT_GE(table.last().paragraph, firsts[1]);
    EXPECT_LT(table.last().paragraph, firsts[2]);

    // So does running out of contents entries.
    ContentsModel shorter("en");
    shorter.setReference(shorter.createParagraph(nullptr), firsts[0]);
    contents = &shorter;
    count();
    EXPECT_LT(table.last().paragraph, firsts[1]);
}

// A count keeps the widths measured so far for the next start at once: a
// device may be switched off without the program ending.
TEST_F(KXDevicePageCountTest, ACountKeepsTheMeasuredWidthsForTheNextStart) {
    installTestFSManager();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string savedFolder = KXCharWidthCache::folder();
    KXCharWidthCache::setFolder(folder.path().toStdString() + "/widths");
    KXPageHooks::installed().deviceFontName = [](int) { return std::string("DejaVu Sans"); };
    testing::internal::CaptureStdout();
    ASSERT_TRUE(measureCharWidths(0, "DejaVu Sans"));
    testing::internal::GetCapturedStdout();
    EXPECT_GT(CharWidthTable.width(0, 4, u'Q'), 0);
    const std::string file = folder.path().toStdString() + "/widths/widths.cache";
    EXPECT_FALSE(std::filesystem::exists(file));
    book.paragraph("A short text.");
    count();
    EXPECT_TRUE(std::filesystem::exists(file));
    KXCharWidthCache::setFolder(savedFolder);
    testing::internal::CaptureStdout();
    measureCharWidths(0, "DejaVu Sans"); // leaves no cache of the folder gone
    testing::internal::GetCapturedStdout();
}

} // namespace
