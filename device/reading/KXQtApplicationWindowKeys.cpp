// The reading window's keys: the busy gate, the dispatch by key code, page
// turning with its refresh count, the delayed steps that let the e-paper
// show the busy icon first, and the back key with the ways out of a book.

#include <QKeyEvent>
#include <QLabel>
#include <QTimer>

#include <cstdio>

#include "BooksDB.h"
#include "EinkGlobals.h"
#include "FileInfoRecord.h"
#include "FileOpenInfoHandle.h"
#include "FileSystemFlush.h"
#include "Folivant.h"
#include "InputMenu.h"
#include "KXLibrary.h"
#include "KXQtApplicationWindow.h"
#include "MainTimer.h"
#include "MessageDialog.h"
#include "Pdf_Djvu_View.h"
#include "ReadingPageRefs.h"
#include "ReadingPassState.h"
#include "ScreenStatus.h"

void KXQtApplicationWindow::keyPressEvent(QKeyEvent *event) {
    // A key may read the bookmark records (the bookmark list, a second
    // bookmark): the one added last is in them first.
    indexAddedBookmark();
    handleMode = 0;
    if (CalpageBusy == 1 || calpageKeyFlag == 1 || TimerNeedFresh == 2 || SlotpressBusy == 1) {
        // Said, so that whoever drives the device (a script, a log read
        // afterwards) can tell a key the busy window let go from one it
        // took.
        std::printf("reading window: key %d ignored while busy\n", event->key());
        std::fflush(stdout);
        return;
    }
    UiFreshMode = 0;
    SlotpressBusy = 1;
    MainTimer::stopMainTimer();
    const int key = event->key();
    const bool reading = BookOpenState != 0;
    if (key == 11 && reading) {
        // The engine is still reading the file: the reading stops, and the
        // book is left from the event loop once it has.
        BookOpenState = 2;
        BookOpenError = 1;
        BookLoadingState = 2;
        StopPageCount = 1;
        // The book is dropped: nothing of it is stored from here on.
        SkipStateSave = 1;
        QTimer::singleShot(delay(200), this, &KXQtApplicationWindow::DecodeingExit_slot);
    } else if (key >= 2 && key <= 15) {
        const bool pageLevel = DecodeMenuLevel == 0 || DecodeMenuLevel == 2;
        switch (key) {
        case 2:
            handleKey2();
            break;
        case 3:
            pageLevel ? pageBackward() : handleKey3();
            break;
        case 4:
            handleKey4();
            break;
        case 5:
            handleKey5();
            break;
        case 6:
            handleKey6();
            break;
        case 7:
            handleKey7();
            break;
        case 8:
            handleKey8();
            break;
        case 9:
            handleKey9();
            break;
        case 10:
            handleMenuKey();
            break;
        case 11:
            handleBackKey();
            break;
        case 12:
            handleKey12();
            break;
        case 13:
            pageLevel ? pageForward() : handleKey13();
            break;
        case 14:
            pageForward();
            break;
        case 15:
            pageBackward();
            break;
        default:
            break;
        }
        if (reading) {
            BookOpenState = 2;
        }
    }
    UiNeedDelayFresh = 1;
    SlotpressBusy = 0;
    MainTimer::startMainTimer();
}

void KXQtApplicationWindow::choosePageTurnRefresh() {
    if (PageTurnFreshCount >= 5) {
        PageTurnFreshCount = 0;
        UiFreshMode = 0;
        return;
    }
    UiFreshMode = 1;
    const int width = DecodeMenuLevel == 1 || DecodeMenuLevel == 16 ? 450 : 580;
    UiFreshRect = {0, 0, width, 800};
    ++PageTurnFreshCount;
}

void KXQtApplicationWindow::turnPage(bool forward) {
    choosePageTurnRefresh();
    if (OpenEbookType == 1) {
        // The first and the last page do not turn further.
        const int page = m_currentPage + (forward ? 1 : -1);
        if (page >= 1 && page <= DecodeTotalPage) {
            showPage(page);
        }
    } else if (OpenEbookType == 2) {
        if (PageViewReady != 0 && pageView != nullptr) {
            forward ? pageView->kitNextPage() : pageView->kitPreviousPage();
        }
    } else {
        BookInfoDisplayFlag = 0;
        // The dictionary panel closes, a marked link goes; then the page
        // turns.
        if (DecodeMenuLevel == 18) {
            closeDictionaryPanel();
        } else if (DecodeMenuLevel == 25 && linkFocus.mode == KXLinkFocus::SHOW_BOX) {
            linkFocus.mode = KXLinkFocus::ERASE_BOX;
            requestPaintOfOpenType();
            DecodeMenuLevel = 0;
            showMenuLevel(0);
            update();
        }
        if (forward && m_currentPage < EnginePageCount) {
            ++m_currentPage;
        } else if (!forward && m_currentPage > 1) {
            --m_currentPage;
        }
        handleMode = forward ? 13 : 14;
    }
    handleStep();
}

void KXQtApplicationWindow::pageForward() {
    turnPage(true);
}

void KXQtApplicationWindow::pageBackward() {
    turnPage(false);
}

void KXQtApplicationWindow::raiseBusyIcon() {
    busyIcon->move(570, 20);
    busyIcon->show();
    BusyIconShown = 1;
    SlotpressBusy = 1;
}

void KXQtApplicationWindow::DelayDispAction_slot() {
    DecodeMenuLevel = 0;
    showMenuLevel(0);
    // The panel, held since the page number was taken, shows the page
    // without the menu.
    if (UiFreshMode == HoldPanel) {
        UiFreshMode = 0;
    }
    raiseBusyIcon();
    if (OpenEbookType == 1) {
        DjvuPaintRequest = 1;
        QTimer::singleShot(delay(200), this, &KXQtApplicationWindow::DelayDispAction2_slot);
    } else if (OpenEbookType == 2) {
        KitPaintRequest = 1;
        QTimer::singleShot(delay(200), this, &KXQtApplicationWindow::DelayDispAction2_slot);
    } else {
        QTimer::singleShot(delay(200), this, &KXQtApplicationWindow::DelayDispAction3_slot);
    }
}

void KXQtApplicationWindow::DelayDispAction2_slot() {
    if (busyIcon->isVisible()) {
        busyIcon->hide();
    }
    bool number = false;
    int page = InputMenuText.trimmed().toInt(&number);
    // A page past the end shows the last one, anything below 1 the first.
    if (!number || page < 1) {
        page = 1;
    }
    if (page > DecodeTotalPage && DecodeTotalPage > 0) {
        page = DecodeTotalPage;
    }
    showPage(page);
    BusyIconShown = 0;
    SlotpressBusy = 0;
    UiNeedDelayFresh = 1;
}

void KXQtApplicationWindow::DelayDispAction3_slot() {
    handleMode = 9;
    handleStep();
}

void KXQtApplicationWindow::DelayDispAction1_slot() {
    DecodeMenuLevel = 2;
    showMenuLevel(2);
    raiseBusyIcon();
    handleMode = 8;
    handleStep();
}

void KXQtApplicationWindow::DelayDispMenu_slot() {
    UiFreshMode = 2;
    requestPaintOfOpenType();
    if ((OpenEbookType == 1 || OpenEbookType == 2) && pageView != nullptr) {
        pageView->repaint();
    }
    SlotpressBusy = 0;
    UiNeedDelayFresh = 1;
}

void KXQtApplicationWindow::DelayDispEPUB_slot() {
    DecodeMenuLevel = 0;
    showMenuLevel(0);
    BusyIconShown = 1;
    SlotpressBusy = 1;
    if (OpenEbookType == 1 || OpenEbookType == 2) {
        requestPaintOfOpenType();
        QTimer::singleShot(delay(200), this, &KXQtApplicationWindow::DelayDispEPUB1_slot);
    }
}

void KXQtApplicationWindow::DelayDispEPUB1_slot() {
    showPage(m_currentPage);
}

// The back key and leaving.

void KXQtApplicationWindow::handleBackKey() {
    const int level = DecodeMenuLevel;
    if (OpenEbookType != 0) {
        if (level == 0 || level == 2) {
            leaveBook();
            return;
        }
        if (level == 22) {
            DecodeMenuLevel = OpenEbookType == 1 ? 17 : 16;
            UiFreshMode = 1;
            UiFreshRect = {450, 0, 150, 800};
            showMenuLevel(DecodeMenuLevel);
            handleStep();
            return;
        }
        DecodeMenuLevel = 0;
        requestPaintOfOpenType();
        if (OpenEbookType == 2 && pageView != nullptr) {
            pageView->refreshKitZoom();
        }
        showMenuLevel(0);
        handleStep();
        return;
    }
    if (level == 0 || level == 2 || level == 25) {
        leaveBook();
        return;
    }
    resetInfoOverlay();
    int parent = -1;
    switch (level) {
    case 18:
        closeDictionaryPanel();
        update();
        return;
    case 26:
        DecodeMenuLevel = 25;
        handleMode = 12;
        showMenuLevel(25);
        handleStep();
        return;
    case 3:
        handleMode = 12;
        closeEngineMenu();
        return;
    case 1:
        compareReadingSettings();
        closeEngineMenu();
        return;
    case 4:
    case 22:
        parent = 1;
        break;
    case 5:
    case 6:
    case 23:
    case 24:
        parent = 4;
        break;
    default:
        if (level >= 7 && level <= 15) {
            parent = 5;
        }
        break;
    }
    if (parent >= 0) {
        DecodeMenuLevel = parent;
        UiFreshMode = 1;
        UiFreshRect = {450, 0, 150, 800};
    }
    showMenuLevel(DecodeMenuLevel);
    handleStep();
}

void KXQtApplicationWindow::closeEngineMenu() {
    EnginePaintRequest = 1;
    DecodeMenuLevel = 0;
    if (SettingsChangedFlag == 1) {
        // The encoding changed: the stored page starts are another text's.
        PageCountState = 0;
        if (PageCountRunning == 0) {
            StopPageCount = 1;
        }
        SettingsChangedFlag = 0;
        Folivant *folivant = Folivant::instance();
        const KXSharedPtr<BookRecord> book =
            folivant != nullptr ? folivant->currentBook() : KXSharedPtr<BookRecord>();
        if (!book.isNull()) {
            ReadingPageRefs::remove(book->id(), booksDatabasePath());
            FileSystemFlush::request();
        }
        TimerNeedFresh = 1;
        MainTimer::startMainTimer();
    }
    showMenuLevel(0);
    handleStep();
}

QString KXQtApplicationWindow::booksDatabasePath() {
    return QString::fromStdString(KXLibrary::UserDirectory + "/" + BooksDB::BooksFileName);
}

void KXQtApplicationWindow::leaveBook() {
    if (m_left) {
        return;
    }
    m_left = true;
    popScreenStatus();
    UiFreshMode = 0;
    TimerNeedFresh = 0;
    StopPageCount = 1;
    if (OpenEbookType == 1 || OpenEbookType == 2) {
        LastPageOfPageView = m_currentPage;
    }
    saveAndClose();
    if (afterLeaving != nullptr) {
        afterLeaving();
    }
    const int slash = OpenBookPath.lastIndexOf(QLatin1Char('/'));
    FileInfoRecord record;
    record.fileDir = slash > 0 ? OpenBookPath.left(slash) : QString();
    record.fileName = OpenBookPath.mid(slash + 1);
    fileOpenInfoHandle.updateFileOpenInfoField(record, QStringLiteral("1"), 3);
    if (OpenEbookType != 1) {
        deleteLater();
    }
    UiNeedDelayFresh = 1;
    SlotpressBusy = 0;
    MainTimer::startMainTimer();
    if (OpenEbookType == 0) {
        handleStep();
    }
}

void KXQtApplicationWindow::leaveQuietly() {
    if (m_left) {
        return;
    }
    m_left = true;
    saveAndClose();
}

void KXQtApplicationWindow::Exit_slot() {
    if (m_left) {
        return;
    }
    m_left = true;
    popScreenStatus();
    saveAndClose();
    MainTimer::startMainTimer();
}

void KXQtApplicationWindow::DecodeingExit_slot() {
    // An opening that failed already leaves through Exit_slot.
    if (m_left || m_failed) {
        return;
    }
    // The book was not read to its end: nothing of it is stored, and the
    // handle step at the end of the leave path says so.
    SkipStateSave = 1;
    BookOpenError = 1;
    leaveBook();
}
