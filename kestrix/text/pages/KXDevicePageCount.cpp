#include "KXDevicePageCount.h"
#include "KXTimeOfDay.h"

#include <algorithm>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTime>
#include <cstdio>
#include <unistd.h>

#include "CharWidthTable.h"
#include "ContentsModel.h"
#include "EinkGlobals.h"
#include "KXDialogManager.h"
#include "KXEventPass.h"
#include "KXPageHooks.h"
#include "KXTextAreaController.h"
#include "KXTextParagraphCursor.h"
#include "KXTextTreeParagraph.h"
#include "KXTextView.h"
#include "KXTextViewHooks.h"
#include "KXViewHooks.h"
#include "PageStartTable.h"

namespace {

// calpageKeyFlag values the button driver records during a count.
enum PageKeyRequest {
    STOP_COUNT = 1,
    NEXT_PAGE = 2,
    PREVIOUS_PAGE = 3,
    WAITING_MESSAGE = 5,
};

// After this many partial updates of counted pages the next one is full.
const unsigned char PARTIAL_UPDATES = 5;

void eventPass() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

bool layoutFailed() {
    const unsigned char *flag = KXViewHooks::installed().decodeExitFlag;
    return flag != nullptr && *flag != 0;
}

// The page ends the text of its section: no end at all, or the end of the
// section's last paragraph.
bool endsSection(const KXTextCursor &end) {
    if (end.isNull()) {
        return true;
    }
    const KXTextParagraphCursor &paragraph = *end.paragraphCursor();
    return end.elementIndex() == paragraph.elementCount() && paragraph.isLast();
}

// Set from the table's clearing to the count's end: before, the table is
// the one loaded or counted earlier.
bool kxDevicePageCountRuns = false;

unsigned char &pageTurnFreshCount() {
    static unsigned char own = 0;
    unsigned char *installed = KXPageHooks::installed().pageTurnFreshCount;
    return installed != nullptr ? *installed : own;
}

} // namespace

void KXDevicePageCount::calculatePages(KXTextView &view, const PagePosition *held) {
    // The keys are the count's from its message on: a back or a page key
    // pressed while the message shows is recorded for the count to act on,
    // not handed to the message and lost.
    CalpageBusy = 1;
    showWaitingMessage();
    KXDevicePageCount counter(view);
    counter.myHeld = held;
    counter.count(false);
}

void KXDevicePageCount::recalculatePages(KXTextView &view) {
    KXDevicePageCount(view).count(true);
}

bool KXDevicePageCount::isCounting() {
    return kxDevicePageCountRuns;
}

KXDevicePageCount::KXDevicePageCount(KXTextView &view) : myView(view), myTable(pageStartTable()) {}

void KXDevicePageCount::count(bool recount) {
    const int start = kxSecondsOfDay();
    prepareCharWidthTables();
    myTable.clear();
    kxDevicePageCountRuns = true;
    // Keys handled in the event passes may drop the view's model; it stays
    // until the count has returned.
    KXTextView::BusyScope busy(myView);
    // A failure flag raised before the count is not the count's to act on.
    const bool failedBefore = layoutFailed();
    myView.jumpToPosition(0, 0, 0);
    CalpageBusy = 1;
    mySection = 0;
    myJumped = true;
    KXEventPass pass;
    for (;;) {
        myView.turnPage(true, KXTextAreaController::ScrollByPercent, 100);
        const KXTextCursor &first = myView.area.startCursor;
        if (first.isNull() || (!failedBefore && layoutFailed())) {
            break;
        }
        const PagePosition page(first.paragraphIndex(), first.elementIndex(), first.charIndex());
        // A page that starts where the last one did made no progress: the
        // layout is stuck, and counting on would never end.
        if (!myJumped && !myTable.isEmpty() && myTable.last() == page) {
            break;
        }
        myJumped = false;
        myTable.append(page);
        findHeldPage();
        if (endsSection(myView.area.endCursor)) {
            const int next = nextSectionStart();
            if (next < 0) {
                break;
            }
            myView.gotoParagraph(next, false);
            myJumped = true;
        }
        // Over the thousands of pages of a long book, keys and timers are
        // looked at every few milliseconds of counting; a request already
        // recorded is acted on after every page.
        pass.runIfDue();
        if (busy.isAbandoned() || !actOnKey()) {
            break;
        }
    }
    kxDevicePageCountRuns = false;
    BookPageCount = myTable.size();
    CalpageBusy = 0;
    // A count reads most of a book's characters: their widths are kept for
    // the next start now, not only when the program ends (a device may be
    // switched off without ending it).
    saveCharWidthTables();
    std::printf(recount ? "modifyBookpages total = %d,caltime = %d------\n"
                        : "total = %d,caltime = %d------\n",
                BookPageCount, kxSecondsSince(start));
    std::fflush(stdout);
}

void KXDevicePageCount::findHeldPage() {
    int *currentPage = KXTextViewHooks::readingWindowPage();
    if (myHeld == nullptr || currentPage == nullptr || *currentPage != 0) {
        return;
    }
    const int count = myTable.size();
    const PagePosition &last = myTable.last();
    if (last == *myHeld) {
        *currentPage = count;
    } else if (*myHeld < last) {
        // The page that just began lies after the place: the one before
        // holds it.
        *currentPage = std::max(1, count - 1);
    }
}

int KXDevicePageCount::nextSectionStart() {
    if (!KXPageHooks::isChmBook()) {
        return -1;
    }
    ++mySection;
    const ContentsModel *contents = KXPageHooks::openContentsModel();
    if (contents == nullptr || mySection >= contents->paragraphCount()) {
        return -1;
    }
    const auto *entry = dynamic_cast<const KXTextTreeParagraph *>(contents->paragraph(mySection));
    const int reference = entry != nullptr ? contents->reference(entry) : -1;
    const int paragraphs = myView.model().isNull() ? 0 : myView.model()->paragraphCount();
    // An entry that points past the text would start no page.
    return reference < paragraphs ? reference : -1;
}

bool KXDevicePageCount::actOnKey() {
    const int count = myTable.size();
    int *currentPage = KXTextViewHooks::readingWindowPage();
    switch (calpageKeyFlag) {
    case STOP_COUNT:
        return false;
    // A page key turns one page a press: the request is used up once it is
    // carried out (the driver records it on the press alone). Carried out
    // after every page, one press would run the shown page on with the count
    // to the book's end. A request that cannot be carried out yet (the next
    // page is not counted, the page shown is still unknown) waits.
    case NEXT_PAGE:
        if (currentPage != nullptr && *currentPage >= 1 && *currentPage < count) {
            const int page = *currentPage + 1;
            std::printf("ApWin->m_currentPage = %d,calpageKeyFlag = %d,count = %d\n", page,
                        calpageKeyFlag, count);
            calpageKeyFlag = 0;
            showCountedPage(*currentPage, page);
        }
        break;
    case PREVIOUS_PAGE:
        if (currentPage == nullptr || *currentPage < 1) {
            break;
        }
        if (*currentPage > 1 && *currentPage <= count) {
            const int page = *currentPage - 1;
            std::printf("ApWin->m_currentPage = %d,calpageKeyFlag = %d\n", page, calpageKeyFlag);
            calpageKeyFlag = 0;
            showCountedPage(*currentPage, page);
        } else {
            // On the first page there is nothing before.
            calpageKeyFlag = 0;
        }
        break;
    case WAITING_MESSAGE:
        // One press, one message: the driver records the key again only on
        // its next event, so a flag left standing would repeat the message
        // after every page.
        calpageKeyFlag = 0;
        showWaitingMessage();
        eventPass();
        sleep(1);
        eventPass();
        eventPass();
        break;
    default:
        break;
    }
    return true;
}

void KXDevicePageCount::showCountedPage(int &currentPage, int page) {
    if (unsigned char *refresh = KXTextViewHooks::installed().refreshRequest) {
        *refresh = 1;
    }
    unsigned char &partialUpdates = pageTurnFreshCount();
    if (partialUpdates < PARTIAL_UPDATES) {
        ++partialUpdates;
        UiFreshMode = 2;
    } else {
        partialUpdates = 0;
        UiFreshMode = 0;
    }
    currentPage = page;
    std::fflush(stdout);

    jumpTo(myTable.at(page - 1));
    if (unsigned char *refresh = KXTextViewHooks::installed().refreshRequest) {
        *refresh = 1;
    }
    KXTextView::refreshApplicationWindow();
    if (void (*turned)() = KXPageHooks::installed().pageTurnedByCount) {
        turned();
    }
    eventPass();

    // The last page is built and recorded again by the next turn, from a
    // start placed anew; its entry goes so the table holds it once.
    jumpTo(myTable.last());
    myTable.removeLast();
    myJumped = true;
}

void KXDevicePageCount::jumpTo(const PagePosition &position) {
    myView.jumpToPosition(position.paragraph, position.word, position.character);
}

void KXDevicePageCount::showWaitingMessage() {
    const QString text = QCoreApplication::translate("QObject", "Update Data,please waiting...");
    UiFreshMode = 2;
    if (void (*show)(const QString &) = KXPageHooks::installed().showWaitingMessage) {
        show(text);
    } else {
        KXDialogManager::Instance().informationBox(std::string(), text.toStdString());
    }
}
