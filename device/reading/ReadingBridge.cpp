#include "ReadingBridge.h"

#include <QCoreApplication>
#include <QPointer>

#include <algorithm>
#include <cstdio>

#include "BookReader.h"
#include "BookTextView.h"
#include "BooksDB.h"
#include "EinkGlobals.h"
#include "FileSystemFlush.h"
#include "Folivant.h"
#include "KXDevicePageCount.h"
#include "KXQtApplicationWindow.h"
#include "KXQtViewWidget.h"
#include "MainTimer.h"
#include "MainWindow.h"
#include "PageStartTable.h"
#include "ReadingPageRefs.h"
#include "ScreenStatus.h"

namespace {

void readingBridgeRestartTimer() {
    QCoreApplication::processEvents();
    MainTimer::stopMainTimer();
    MainTimer::startMainTimer();
}

// Shows page (1-based, kept inside the page starts); nothing without
// starts.
void readingBridgeJumpToPage(BookTextView &view, int page) {
    const QVector<PagePosition> &starts = pageStartTable();
    if (starts.isEmpty()) {
        return;
    }
    const int index = std::max(0, std::min(page - 1, static_cast<int>(starts.size()) - 1));
    const PagePosition &start = starts[index];
    view.setHistoryLocked(true);
    view.jumpToPosition(start.paragraph, start.word, start.character);
    view.setHistoryLocked(false);
}

void readingBridgeStorePages(Folivant &application) {
    const KXSharedPtr<BookRecord> book = application.currentBook();
    if (book.isNull()) {
        return;
    }
    ReadingPageRefs::store(book->id(), pageStartTable(),
                           KXQtApplicationWindow::booksDatabasePath());
    FileSystemFlush::request();
    std::printf("ExitsaveBookState()ok\n");
}

void readingBridgeRepaint(KXQtApplicationWindow &window) {
    EnginePaintRequest = 1;
    window.update();
    if (window.viewWidget != nullptr && window.viewWidget->drawingWidget() != nullptr) {
        window.viewWidget->drawingWidget()->update();
    }
}

// The steps run the event loop as they go: a reader's later pass between
// its blocks, the count between its pages. A key taken there restarts the
// main timer, and its tick would start the step again from where the
// running one began: a second pass from the same resume offset, whose text
// the book then holds twice, or a count inside a count. Such a tick does
// nothing; the running step restarts the timer when it ends, and the next
// tick finds the request the step left.
bool readingBridgeStepRuns = false;

class ReadingBridgeStep {
public:
    ReadingBridgeStep() : myEntered(!readingBridgeStepRuns) { readingBridgeStepRuns = true; }
    ReadingBridgeStep(const ReadingBridgeStep &) = delete;
    ReadingBridgeStep &operator=(const ReadingBridgeStep &) = delete;
    ~ReadingBridgeStep() {
        if (myEntered) {
            readingBridgeStepRuns = false;
        }
    }

    // False inside a running step: this one must not run.
    bool entered() const { return myEntered; }

private:
    const bool myEntered;
};

} // namespace

void ReadingBridge::startDecoding() {
    const ReadingBridgeStep step;
    if (step.entered()) {
        decode();
    }
}

void ReadingBridge::countPagesAndSaveState() {
    const ReadingBridgeStep step;
    if (step.entered()) {
        countAndStore();
    }
}

void ReadingBridge::autoRefreshPages() {
    const ReadingBridgeStep step;
    if (step.entered()) {
        recount();
    }
}

void ReadingBridge::decode() {
    PageCountRunning = 0;
    QPointer<KXQtApplicationWindow> window = ReadingWindowPtr;
    if (window.isNull()) {
        TimerNeedFresh = 0;
        return;
    }
    if (BigFileFlag == 1 && UserManualFlag == 0) {
        KXQtApplicationWindow::runMessage(27);
    }
    if (!window.isNull()) {
        window->decodeStart();
    }
    // A failed opening leaves the window: nothing is counted then.
    TimerNeedFresh = OpenEbookType == 0 && !window.isNull() && SkipStateSave == 0 &&
                             SystemCurStatusFlag == ReadingWindowStatus
                         ? 1
                         : 0;
    // An engine book goes on with its page count; any other is open now.
    BookDecodingFlag = TimerNeedFresh == 1 ? 1 : 0;
    if (OpenEbookType != 0 && !window.isNull() && SkipStateSave == 0 &&
        SystemCurStatusFlag == ReadingWindowStatus) {
        // The list's key that opened the book is over, and a key pressed
        // while its first page was drawn (which stopped the drawing) is the
        // book's: the loop below hands it on, and it is taken, not let go
        // as if the list were still busy with the opening.
        SlotpressBusy = 0;
    }
    readingBridgeRestartTimer();
}

void ReadingBridge::countAndStore() {
    QPointer<KXQtApplicationWindow> window = ReadingWindowPtr;
    Folivant *application = Folivant::instance();
    if (window.isNull() || application == nullptr || SkipStateSave == 1) {
        TimerNeedFresh = 0;
        BookDecodingFlag = 0;
        return;
    }
    if (PageCountRunning != 0) {
        window->loadEngineBookModel();
        TimerNeedFresh = !window.isNull() && SkipStateSave == 0 ? 1 : 0;
        readingBridgeRestartTimer();
        return;
    }
    TimerNeedFresh = 0;
    BookDecodingFlag = 1;
    BookTextView &view = application->bookTextView();
    view.setHistoryLocked(true);
    if (PageCountState == 0 || application->pageIndexState() == 0) {
        // The page shown is found by the count from where the view stands: a
        // page key taken while the book was still being read turned the view
        // on past the page number the window knew, and that number would
        // take the reader back.
        if (view.area.startCursor.isNull()) {
            KXDevicePageCount::calculatePages(view);
        } else {
            const ReadingPosition shown = view.startPosition();
            const PagePosition held(shown.paragraph, shown.word, shown.character);
            const int numbered = window->m_currentPage;
            window->m_currentPage = 0;
            KXDevicePageCount::calculatePages(view, &held);
            if (!window.isNull() && window->m_currentPage == 0) {
                window->m_currentPage = pageHolding(held.paragraph, held.word, held.character);
                // Back stopped the count before it reached the page shown:
                // that page lies past the ones counted, and the number the
                // book opened with stands rather than the last one counted.
                if (calpageKeyFlag == 1) {
                    window->m_currentPage = std::max(window->m_currentPage, numbered);
                }
            }
        }
    } else {
        KXDevicePageCount::recalculatePages(view);
    }
    view.setHistoryLocked(false);
    BookDecodingFlag = 0;
    if (window.isNull()) {
        return;
    }
    readingBridgeJumpToPage(view, window->m_currentPage);
    if (calpageKeyFlag == 1) {
        calpageKeyFlag = 0;
        window->handleBackKey();
        return;
    }
    PageCountState = 2;
    application->setPageIndexState(2);
    readingBridgeStorePages(*application);
    UiFreshMode = 2;
    readingBridgeRepaint(*window);
    SlotpressBusy = 0;
    UiNeedDelayFresh = 1;
    OpenAtLocationFlag = 0;
    readingBridgeRestartTimer();
}

int ReadingBridge::pageHolding(int paragraph, int word, int character) {
    const QVector<PagePosition> &starts = pageStartTable();
    const PagePosition position(paragraph, word, character);
    int page = 0;
    for (int i = 0; i < starts.size(); ++i) {
        if (starts[i] < position) {
            continue;
        }
        // The first start not before the position: the page it begins when
        // it is the position, else the page before it.
        page = position < starts[i] ? i : i + 1;
        break;
    }
    const int count = static_cast<int>(starts.size());
    if (page == 0 && count > 0 && paragraph >= starts[count - 1].paragraph) {
        page = count;
    }
    return std::max(1, std::min(page, std::max(count, 1)));
}

void ReadingBridge::recount() {
    std::printf("TimerAutoRefresh5 = %d\n", ZoomMenuExitFlag);
    ZoomMenuExitFlag = 2;
    EnginePageCount = 1;
    TimerNeedFresh = 0;
    ClosedParagraphCount = 0;
    PageCountState = 0;
    QPointer<KXQtApplicationWindow> window = ReadingWindowPtr;
    Folivant *application = Folivant::instance();
    if (window.isNull() || application == nullptr) {
        ZoomMenuExitFlag = 0;
        return;
    }
    const KXSharedPtr<BookRecord> book = application->currentBook();
    if (!book.isNull()) {
        ReadingPageRefs::remove(book->id(), KXQtApplicationWindow::booksDatabasePath());
        FileSystemFlush::request();
    }
    EnginePaintRequest = 1;
    BookTextView &view = application->bookTextView();
    BookDecodingFlag = 1;
    view.setHistoryLocked(true);
    // The page number is found again by the count: the page that holds the
    // place kept before the change, then wherever the page keys take it.
    const PagePosition held(RelayoutPosition.paragraph, RelayoutPosition.word,
                            RelayoutPosition.character);
    window->m_currentPage = 0;
    KXDevicePageCount::calculatePages(view, &held);
    view.setHistoryLocked(false);
    BookDecodingFlag = 0;
    ZoomMenuExitFlag = 0;
    if (window.isNull()) {
        return;
    }
    if (calpageKeyFlag == 1) {
        calpageKeyFlag = 0;
        if (window->m_currentPage == 0) {
            window->m_currentPage = pageHolding(held.paragraph, held.word, held.character);
        }
        RelayoutShownPage = window->m_currentPage;
        window->handleBackKey();
        MainTimer::startMainTimer();
        return;
    }
    const int page = window->m_currentPage > 0 && window->m_currentPage <= pageStartTable().size()
                         ? window->m_currentPage
                         : pageHolding(held.paragraph, held.word, held.character);
    PageCountState = 2;
    application->setPageIndexState(2);
    SettingsChangedFlag = 0;
    readingBridgeStorePages(*application);
    UiFreshMode = 0;
    window->m_currentPage = page;
    readingBridgeJumpToPage(view, page);
    RelayoutShownPage = page;
    readingBridgeRepaint(*window);
    window->repaint();
    MainTimer::stopMainTimer();
    MainTimer::startMainTimer();
}

bool ReadingBridge::runRequestedStep() {
    switch (TimerNeedFresh) {
    case 2:
        startDecoding();
        return true;
    case 1:
        countPagesAndSaveState();
        return true;
    case 5:
        autoRefreshPages();
        return true;
    default:
        return false;
    }
}

void ReadingBridge::closeBook() {
    KXQtApplicationWindow *window = ReadingWindowPtr;
    if (window == nullptr || window->hasLeft()) {
        return;
    }
    popScreenStatus();
    UiFreshMode = 0;
    LastPageOfPageView = window->m_currentPage;
    TimerNeedFresh = 0;
    PageCountRunning = 0;
    window->leaveQuietly();
    if (OpenEbookType == 2) {
        ReadingWindowPtr = nullptr;
        window->deleteLater();
    }
}

Folivant *ReadingBridge::engineApplication() {
    if (EngineAppPtr == nullptr) {
        EngineAppPtr = new Folivant();
    }
    return EngineAppPtr;
}

void ReadingBridge::getShelfBookInfo(const QString &path, FolivantShelfInfo &info, int mode) {
    engineApplication()->readShelfBookInfo(path, info, mode);
}

void ReadingBridge::releaseBooksDatabase() {
    if (EngineAppPtr == nullptr) {
        // No application holds it: a connection still open goes, and none is
        // made (a new application would open and write the database just
        // before a computer gets the storage).
        BooksDB::deleteInstance();
        return;
    }
    EngineAppPtr->closeDatabase();
    delete EngineAppPtr;
    EngineAppPtr = nullptr;
}
