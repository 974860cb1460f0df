// The reading window: building it, opening the book into its page widget,
// the state saved when it closes, and the handle step that passes a key's
// device code on to the reading engine.

#include "KXQtApplicationWindow.h"

#include <QFileInfo>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QTimer>

#include <cstdio>

#include "BoardControl.h"
#include "BookModel.h"
#include "BookReader.h"
#include "BookTextView.h"
#include "BooksDB.h"
#include "DBRunnable.h"
#include "DeviceControl.h"
#include "DeviceFont.h"
#include "DeviceReadingSettings.h"
#include "DeviceRoot.h"
#include "EinkGlobals.h"
#include "FileNameCodec.h"
#include "FileSystemFlush.h"
#include "Folivant.h"
#include "FrameClock.h"
#include "KXBookModelHooks.h"
#include "KXFile.h"
#include "KXQtPaintContext.h"
#include "KXQtViewWidget.h"
#include "KXTextModel.h"
#include "MainTimer.h"
#include "MainWindow.h"
#include "MessageDialog.h"
#include "OpenEbook.h"
#include "Pdf_Djvu_View.h"
#include "ReadingPassState.h"
#include "ReadingWindowInstall.h"
#include "ScreenStatus.h"
#include "TxtBookReader.h"

namespace {

// The storage-card state word: the reading state of an engine book is
// saved only while it is the one read when the window was built.
int kxQtWindowCardState() {
    return BoardControl::state(DeviceControl::SdDetect, 0);
}

// The reading state of a book, saved as one unit of the books database.
class KXQtWindowStateSave : public DBRunnable {
public:
    explicit KXQtWindowStateSave(Folivant &application) : myApplication(application) {}

    bool perform() override {
        myApplication.saveReadingState();
        myPerformed = true;
        return true;
    }
    bool performed() const { return myPerformed; }

private:
    Folivant &myApplication;
    bool myPerformed = false;
};

// The state's dozen writes (settings, position, the book's row) go in one
// transaction: one commit, one flush of the storage, instead of one each.
// A database that cannot begin one gets the writes one by one.
void kxQtWindowSaveReadingState(Folivant &application) {
    if (application.currentBook().isNull()) {
        application.saveReadingState();
        return;
    }
    KXQtWindowStateSave save(application);
    BooksDB::instance().runInTransaction(save);
    if (!save.performed()) {
        application.saveReadingState();
    }
}

} // namespace

KXQtApplicationWindow::KXQtApplicationWindow(KXApplication *application)
    : QDialog(nullptr), m_application(application) {
    setWindowFlags(Qt::FramelessWindowHint);
    const int row = ListRowIndex >= 0 && ListRowIndex < ListRowCount ? ListRowIndex : 0;
    resize(34, 34);
    move(555, listRowTop[row]);
    QPalette colours = palette();
    colours.setBrush(QPalette::Active, QPalette::Window, QBrush(Qt::white));
    colours.setBrush(QPalette::Inactive, QPalette::Window, QBrush(Qt::white));
    setPalette(colours);
    // The window paints its white itself (paintEvent), leaving out the page
    // of a book's text, which paints every pixel it owns: the toolkit's own
    // fill would put the whole page on the screen twice at every turn.
    setAttribute(Qt::WA_NoSystemBackground);
    setUpViews(application);
    UiFreshRect = {555, listRowTop[row], 34, 34};
    UiFreshMode = 1;
    pushScreenStatus(ReadingWindowStatus);
    BookOpenState = 0;

    menuLabel = new QLabel(this);
    showMenuLevel(DecodeMenuLevel);
    menuLabel->hide();

    dictPanel = new QLabel(this);
    dictPanel->setGeometry(0, 666, 596, 134);
    // Its picture is decoded when the dictionary first shows: most books
    // are read without it.
    dictPanel->hide();
    dictText = new QLabel(this);
    dictText->setGeometry(60, 680, 470, 92);
    QFont font = deviceFont(DefaultFontFamily, 18);
    font.setWeight(50);
    dictText->setFont(font);
    dictText->setAlignment(Qt::AlignCenter);
    dictText->setWordWrap(true);
    dictText->hide();

    busyIcon = new QLabel(this);
    busyIcon->setGeometry(0, 0, 34, 34);
    busyIcon->setPixmap(QPixmap(busyIconImageTable[0]));
    busyIcon->show();

    dictionary = nullptr;
    if (MainWindowPtr != nullptr) {
        connect(MainWindowPtr, &MainWindow::update_signal, this,
                &KXQtApplicationWindow::update_slot);
    }
}

KXQtApplicationWindow::~KXQtApplicationWindow() {
    indexAddedBookmark();
    releaseDictionary();
    if (SkipStateSave == 1) {
        SkipStateSave = 0;
    }
    // Nothing may reach a window that is gone (closeBook, the hooks).
    if (ReadingWindowPtr == this) {
        ReadingWindowPtr = nullptr;
    }
    if (pageView != nullptr) {
        pageView->setCurrentPageCell(nullptr);
    }
}

void (*KXQtApplicationWindow::afterLeaving)() = nullptr;

int KXQtApplicationWindow::delay(int milliseconds) {
    return FrameClock::scaled(milliseconds);
}

void KXQtApplicationWindow::runMessage(int kind, QWidget *parent, const QString &text) {
    auto *message = new MessageDialog(parent, kind);
    if (!text.isEmpty()) {
        message->setMessageText(text);
    }
    QTimer *timer = message->closeTimer();
    if (timer->isActive()) {
        timer->start(delay(timer->interval()));
    }
    message->exec();
    delete message;
}

void KXQtApplicationWindow::requestPaintOfOpenType() {
    if (OpenEbookType == 1) {
        DjvuPaintRequest = 1;
    } else if (OpenEbookType == 2) {
        KitPaintRequest = 1;
    } else {
        EnginePaintRequest = 1;
    }
}

void KXQtApplicationWindow::setUpViews(KXApplication *application) {
    SkipStateSave = 0;
    DecodeMenuLevel = 0;
    SettingsChangedFlag = 0;
    BookOpenError = 0;
    EngineBookFlag = 0;
    PageCountRunning = 0;
    StopPageCount = 0;
    PviStateAtOpen = kxQtWindowCardState();
    ContentsEntryCount = 0;
    BookInfoDisplayFlag = 0;
    DisplayOptionToggle = 0;
    LandscapeFlag = 0;
    linkFocus = KXLinkFocus();
    contentsEntry = 0;
    contentsPage = 0;
    if (OpenEbookType == 1 || OpenEbookType == 2) {
        pageView = new Pdf_Djvu_View(this, Qt::WindowFlags());
        pageView->setCurrentPageCell(&m_currentPage);
        pageView->resize(580, 800);
        pageView->move(0, 0);
        pageView->hide();
        return;
    }
    if (application == nullptr) {
        return;
    }
    // The drawing widget stays see-through (not opaque): the toolkit leaves
    // an opaque child out of its parent's repaint, and the window's own
    // update after a key (a marked link, the dictionary, a menu closed)
    // must reach the page.
    viewWidget = new KXQtViewWidget(this, application);
    viewWidget->widget()->resize(580, 800);
    viewWidget->widget()->move(0, 0);
    viewWidget->widget()->hide();
    // The application holds the view widget from here on; the previous one
    // goes with its last reference.
    application->setViewWidget(KXSharedPtr<KXViewWidget>(viewWidget));
    // The book is laid out and its pages counted before the widget is
    // first painted: the canvas has the page's size from the start.
    if (auto *context = dynamic_cast<KXQtPaintContext *>(application->context().get())) {
        context->setSize(580, 800);
    }
    KXSharedPtr<KXView> view = application->currentView();
    application->setView(view.isNull() ? application->initialView() : view);
}

void KXQtApplicationWindow::openEngineView(int mode) {
    auto *folivant = dynamic_cast<Folivant *>(m_application);
    if (mode == 0) {
        if (PageCountRunning == 0) {
            EnginePageCount = 1;
            ClosedParagraphCount = 0;
        }
        const std::string path = FileNameCodec::toBytes(OpenBookPath);
        // A file no format reads (or a damaged one) opens nothing: the
        // application would otherwise show the book it had before.
        if (folivant == nullptr || folivant->createBookForFile(path).isNull()) {
            BookOpenError = 1;
            return;
        }
        StopLoadingFlag = 0;
        BookReadAborted = 0;
        BookLoadingState = 1;
        BookOpenState = 1;
        folivant->openCreatedBookForDevice(path);
        readingTakePressesKeptForTheBook();
        BookOpenState = 0;
        BookLoadingState = 0;
        // A load that ran out of time is given up: "Not support!" rather
        // than the part of the book it read.
        const bool givenUp = StopLoadingFlag != 0 || BookReadAborted != 0;
        StopLoadingFlag = 0;
        BookReadAborted = 0;
        const BookModel *model = folivant->bookModel();
        if (givenUp || model == nullptr || model->bookTextModel().isNull() ||
            (model->bookTextModel()->paragraphCount() == 0 && BookPartlyRead == 0)) {
            BookOpenError = 1;
            return;
        }
        PageCountRunning = BookPartlyRead != 0 ? 1 : 0;
        PageCountState = folivant->pageIndexState();
        if (m_currentPage == 0) {
            m_currentPage = 1;
        }
        return;
    }
    if ((mode == 1 || mode == 2) && folivant != nullptr) {
        folivant->loadDocumentState(OpenBookPath);
        // A kit book opens at its stored location, unless the caller gave
        // one: never at the location of the book read before.
        if (mode == 2 && OpenAtLocationFlag != 1) {
            DevFontName = DeviceReadingSettings.fontName;
        }
    }
}

void KXQtApplicationWindow::loadEngineBookModel() {
    Folivant *folivant = Folivant::instance();
    BookModel *model = folivant != nullptr ? folivant->bookModel() : nullptr;
    if (model != nullptr && BookPartlyRead != 0 && BookOpenError == 0 && StopPageCount == 0) {
        const std::size_t resumedAt = BookResumeOffset;
        const int partsRead = BookReadBlocks;
        const KXSharedPtr<BookRecord> book = folivant->currentBook();
        if (!book.isNull()) {
            BookLoadingState = 1;
            BookOpenState = 1;
            const bool read =
                KXBookModelHooks::installed().readWithPlugin(KXFile(book->filePath()), *model);
            BookOpenState = 0;
            if (BookLoadingState == 2) {
                StopPageCount = 1;
            }
            BookLoadingState = 0;
            // A later pass that ran out of time ends the reading there: the
            // book keeps what the passes before it read.
            const bool givenUp = StopLoadingFlag != 0 || BookReadAborted != 0;
            StopLoadingFlag = 0;
            BookReadAborted = 0;
            // A pass that read nothing new would repeat itself forever.
            if (!read || givenUp ||
                (BookResumeOffset <= resumedAt && BookReadBlocks <= partsRead)) {
                BookPartlyRead = 0;
            }
        }
    }
    if (BookOpenError == 1 || (PageCountRunning != 0 && StopPageCount == 1)) {
        StopPageCount = 0;
        UiFreshMode = 0;
        TimerNeedFresh = 0;
        PageCountRunning = 0;
        BookOpenError = 0;
        MainTimer::stopMainTimer();
        MainTimer::startMainTimer();
        return;
    }
    PageCountRunning = BookPartlyRead != 0 ? 1 : 0;
    reportCutText();
}

void KXQtApplicationWindow::reportCutText() {
    Folivant *folivant = Folivant::instance();
    const BookModel *model = folivant != nullptr ? folivant->bookModel() : nullptr;
    if (m_cutReported || m_failed || model == nullptr || !model->isTextCut()) {
        return;
    }
    m_cutReported = true;
    std::printf("~~~book cut: %s\n",
                DeviceRoot::unmap(FileNameCodec::toBytes(OpenBookPath)).c_str());
    std::fflush(stdout);
    // Over the first page, before the pages are counted (whose own
    // waiting message takes the same bar): the page, not yet on the panel,
    // goes there with it in one full update.
    auto *message = new MessageDialog(nullptr, 46);
    message->setMessageText(tr("This book is too long: only its beginning is shown"));
    QTimer *timer = message->closeTimer();
    timer->start(delay(timer->interval()));
    // The count follows at once, and the reader waits through both: a page
    // or back key pressed over this message is the count's to act on, as
    // one pressed over its waiting message is, not the message's to swallow.
    // The button driver records it while the count's busy flag is up; it
    // then also pushes the screen after the key, and mode 3, a full update
    // like 0 for the message itself, makes that push a partial one (a full
    // one would flash the page for nothing).
    UiFreshMode = 3;
    const int busyBefore = CalpageBusy;
    CalpageBusy = 1;
    message->exec();
    CalpageBusy = busyBefore;
    delete message;
}

void KXQtApplicationWindow::decodeStart() {
    UiFreshMode = 0;
    busyIcon->hide();
    menuLabel->show();
    // An empty file is no book of any kind: the reader is told so, not
    // shown a blank page.
    if (QFileInfo(OpenBookPath).size() == 0) {
        failOpening(true);
        return;
    }
    if (OpenEbookType == 0) {
        openEngineView(0);
        if (BookOpenError == 1) {
            failOpening();
            return;
        }
        viewWidget->widget()->show();
        resize(600, 800);
        move(0, 0);
        recordOpenedBook();
        reportCutText();
        return;
    }
    openEngineView(OpenEbookType);
    showMenuLevel(0);
    if (m_currentPage == 0) {
        m_currentPage = 1;
    }
    // The user manual always opens at its first page.
    if (OpenBookPath == userManualPath()) {
        m_currentPage = 1;
        DevFontName.clear();
    }
    PageViewReady = 1;
    if (pageView->openDocument(OpenBookPath, m_currentPage)) {
        pageView->show();
        PageCountRunning = 0;
        resize(600, 800);
        move(0, 0);
        recordOpenedBook();
        return;
    }
    failOpening();
}

void KXQtApplicationWindow::failOpening(bool emptyBook) {
    m_failed = true;
    SkipStateSave = 1;
    UiFreshMode = 0;
    TimerNeedFresh = 0;
    UiNeedDelayFresh = 1;
    MainTimer::stopMainTimer();
    resize(600, 800);
    move(0, 0);
    auto *message = new MessageDialog(this, emptyBook ? 46 : 16);
    if (emptyBook) {
        message->setMessageText(tr("This book is empty"));
    }
    std::printf("~~~book not opened: %s%s\n", OpenBookPath.toUtf8().constData(),
                emptyBook ? " (empty)" : "");
    std::fflush(stdout);
    UiFreshMode = 2;
    message->show();
    SlotpressBusy = 0;
    TimerNeedFresh = 0;
    QTimer::singleShot(delay(2000), this, &KXQtApplicationWindow::Exit_slot);
}

void KXQtApplicationWindow::saveAndClose() {
    stopPlaceKeeping();
    if (SkipStateSave != 1) {
        if (OpenEbookType == 0) {
            auto *folivant = dynamic_cast<Folivant *>(m_application);
            // A card changed since the book was opened: its state is not
            // written over another card's database.
            if (folivant != nullptr && kxQtWindowCardState() == PviStateAtOpen) {
                kxQtWindowSaveReadingState(*folivant);
            }
        } else if (OpenEbookType == 1 || OpenEbookType == 2) {
            const std::string path = KXFile(FileNameCodec::toBytes(OpenBookPath)).path();
            BooksDB &db = BooksDB::instance();
            if (OpenEbookType == 2) {
                db.writePageSize(path, PdfreflowFlag);
                if (pageView != nullptr) {
                    pageView->updateKitLocation();
                }
                if (!DevFontName.empty()) {
                    db.writeFontName(path, DevFontName);
                }
            }
            db.writePageNumber(path, m_currentPage);
            db.writeZoomIndex(path, OpenEbookType == 1 ? BookZoomIndex : zoomindex);
        }
        FileSystemFlush::request();
    }
    close();
}

void KXQtApplicationWindow::handleStep() {
    armPlaceKeeping();
    if (OpenEbookType == 0 && BookOpenError == 1) {
        BookOpenError = 0;
        if (m_left) {
            // The window is already closing: the message stands alone.
            runMessage(16);
            SlotpressBusy = 0;
            TimerNeedFresh = 0;
            return;
        }
        auto *message = new MessageDialog(this, 16);
        UiFreshMode = 2;
        message->show();
        SlotpressBusy = 0;
        TimerNeedFresh = 0;
        QTimer::singleShot(delay(1000), this, &KXQtApplicationWindow::Exit_slot);
        return;
    }
    if (OpenEbookType == 0 && handleMode != 0) {
        if (BusyIconShown != 0) {
            QTimer::singleShot(delay(200), this, &KXQtApplicationWindow::DelayHandle_slot);
            return;
        }
        runEngineKey(handleMode);
    }
    if (BusyIconShown == 0) {
        SlotpressBusy = 0;
    } else {
        BusyIconShown = 0;
    }
}

void KXQtApplicationWindow::runEngineKey(int code) {
    if (m_application == nullptr) {
        return;
    }
    // A page turn is no jump: it leaves the book's position history (and
    // the stored copy of it) alone, as turning in the bare view does.
    auto *folivant = dynamic_cast<Folivant *>(m_application);
    const bool turn = folivant != nullptr && (code == 13 || code == 14);
    if (turn) {
        folivant->bookTextView().setHistoryLocked(true);
    }
    m_application->doActionByDeviceKey(code);
    if (turn) {
        folivant->bookTextView().setHistoryLocked(false);
    }
}

void KXQtApplicationWindow::DelayHandle_slot() {
    if ((handleMode == 8 || handleMode == 9) && busyIcon->isVisible()) {
        busyIcon->hide();
    }
    runEngineKey(handleMode);
    SlotpressBusy = 0;
    UiNeedDelayFresh = 1;
}

void KXQtApplicationWindow::showPage(int page) {
    if (page < 0) {
        page = 0;
    }
    m_currentPage = page;
    if (pageView != nullptr) {
        pageView->goToPage(page);
        pageView->repaint();
    }
    // A page reached without a key's handle step (Go to Page, a bookmark)
    // is kept as a turned one is.
    armPlaceKeeping();
}

void KXQtApplicationWindow::update_slot(int) {
    UiFreshMode = 0;
    requestPaintOfOpenType();
    update();
}

void KXQtApplicationWindow::paintEvent(QPaintEvent *event) {
    QRegion blank = event->region();
    if (pagePaintsItself()) {
        blank -= viewWidget->widget()->geometry();
    }
    if (blank.isEmpty()) {
        return;
    }
    QPainter painter(this);
    const QBrush white = palette().brush(QPalette::Window);
    for (const QRect &rect : blank) {
        painter.fillRect(rect, white);
    }
}

bool KXQtApplicationWindow::pagePaintsItself() const {
    if (OpenEbookType != 0 || viewWidget.isNull() || !viewWidget->widget()->isVisible() ||
        viewWidget->view().isNull()) {
        return false;
    }
    QWidget *page = viewWidget->drawingWidget();
    // The scroll bars stay hidden in the reading window: the drawing widget
    // covers its frame.
    return page != nullptr && page->isVisible() &&
           page->geometry() == viewWidget->widget()->rect() &&
           dynamic_cast<KXQtPaintContext *>(&viewWidget->view()->context()) != nullptr;
}
