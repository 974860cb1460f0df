#include "ReadingWindowInstall.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <string>

#include "BoardControl.h"
#include "BookModel.h"
#include "BookTextView.h"
#include "BookTextViewHooks.h"
#include "BoundedWork.h"
#include "ContentsModel.h"
#include "DeviceControl.h"
#include "DeviceReadingSettings.h"
#include "Ebook_Function.h"
#include "EngineStartup.h"
#include "Folivant.h"
#include "FolivantHooks.h"
#include "FormatPlugin.h"
#include "FormatPluginRegistry.h"
#include "InputMenu.h"
#include "KXApplicationHooks.h"
#include "KXEventPass.h"
#include "KXImageManager.h"
#include "KXPageHooks.h"
#include "KXQtApplicationWindow.h"
#include "KXQtViewWidget.h"
#include "KXTextAreaHooks.h"
#include "KXTextModel.h"
#include "KXTextViewHooks.h"
#include "KXViewHooks.h"
#include "LanguageDetector.h"
#include "MainTimer.h"
#include "MainWindow.h"
#include "MessageDialog.h"
#include "OpenEbook.h"
#include "PageViewState.h"
#include "Pdf_Djvu_View.h"
#include "ReadingBookmarks.h"
#include "ReadingBridge.h"
#include "ReadingCovers.h"
#include "ReadingPageRefs.h"
#include "ReadingPassState.h"
#include "ReadingWindowGlobals.h"
#include "SystemClock.h"
#include "SystemStatusInfo.h"
#include "TxtBookReader.h"

namespace {

// A book's reader asks for a pass over the event loop after every block it
// reads, a few kilobytes.
void readingInstallEventPass() {
    static KXEventPass pass;
    pass.runIfDue();
}

// The first pass of an opening reads up to the page the book opens at, 10 MB
// in for a book opened again far into it: a second of the board's processor.
// The event loop would draw the window half opened there, so the keys alone
// are taken from the buttons, as often as a pass over the loop would run;
// each press is answered at once and handed on, in its order, when the loop
// runs next, after the first page has been drawn, as if the reader had
// waited for it.
void readingInstallInputPass() {
    static QElapsedTimer sinceTaken;
    if (sinceTaken.isValid() && sinceTaken.elapsed() < KXEventPass::INTERVAL_MS) {
        return;
    }
    sinceTaken.restart();
    readingTakePressesKeptForTheBook();
}

// The strip's clock is the board's, which the settings set, not the
// host's. A read of it (a file on the simulated board, and the time zone's
// rules) costs about a hundredth of a page turn: the hour and minute read
// are kept for at most a second, and not past the minute's end; setting the
// clock drops them.
void readingInstallCurrentTime(int &hour, int &minute) {
    static QElapsedTimer sinceRead;
    static unsigned readAtChange = 0;
    static qint64 keptFor = 0;
    static int keptHour = 0;
    static int keptMinute = 0;
    if (!sinceRead.isValid() || readAtChange != SystemClock::changes() ||
        sinceRead.elapsed() >= keptFor) {
        const QTime now =
            QDateTime::fromMSecsSinceEpoch(SystemClock::instance().nowMsecsSinceEpoch()).time();
        keptHour = now.hour();
        keptMinute = now.minute();
        keptFor = std::min(1000, 60000 - (now.second() * 1000 + now.msec()));
        readAtChange = SystemClock::changes();
        sinceRead.restart();
    }
    hour = keptHour;
    minute = keptMinute;
}

// The box of the open book's information on the strip: what its record
// says, with the cover its format gives, when a format reads the book.
bool readingBookInformation(KXTextViewHooks::BookInformation &information) {
    const Folivant *application = Folivant::instance();
    const KXSharedPtr<BookRecord> book =
        application != nullptr ? application->currentBook() : KXSharedPtr<BookRecord>();
    if (book.isNull()) {
        return false;
    }
    const KXSharedPtr<FormatPlugin> plugin = FormatPluginRegistry::instance().pluginForBook(*book);
    if (plugin.isNull()) {
        return false;
    }
    information.lines = {book->filePath(), book->title(), book->language(), book->encoding(),
                         book->seriesTitle()};
    const KXSharedPtr<KXImage> cover = plugin->coverImage(*book);
    if (!cover.isNull()) {
        information.cover = KXImageManager::Instance().imageData(*cover);
    }
    return true;
}

int *readingInstallPage() {
    return ReadingWindowPtr != nullptr ? &ReadingWindowPtr->m_currentPage : nullptr;
}

int *readingInstallHandleMode() {
    return ReadingWindowPtr != nullptr ? &ReadingWindowPtr->handleMode : nullptr;
}

int *readingInstallContentsPage() {
    return ReadingWindowPtr != nullptr ? &ReadingWindowPtr->contentsPage : nullptr;
}

int *readingInstallContentsEntry() {
    return ReadingWindowPtr != nullptr ? &ReadingWindowPtr->contentsEntry : nullptr;
}

void readingInstallRepaintEngine() {
    if (ReadingWindowPtr != nullptr && ReadingWindowPtr->viewWidget != nullptr &&
        ReadingWindowPtr->viewWidget->drawingWidget() != nullptr) {
        ReadingWindowPtr->viewWidget->drawingWidget()->update();
    }
}

// The device settings as the reading application takes them.
std::string &readingInstallDefaultFont() {
    static std::string font;
    return font;
}

std::string readingInstallDeviceFont(int index) {
    const QString *names[] = {&systemStatusInfo.EbookFontName1, &systemStatusInfo.EbookFontName2,
                              &systemStatusInfo.EbookFontName3, &systemStatusInfo.EbookFontName4,
                              &systemStatusInfo.EbookFontName5};
    return index >= 0 && index < 5 ? names[index]->toUtf8().toStdString() : std::string();
}

void readingInstallMessage(int kind, void (*built)()) {
    auto *message = new MessageDialog(nullptr, kind);
    if (built != nullptr) {
        built();
    }
    QTimer *timer = message->closeTimer();
    if (timer->isActive()) {
        timer->start(KXQtApplicationWindow::delay(timer->interval()));
    }
    message->exec();
    message->hide();
    delete message;
}

void readingInstallWaitingMessage(const QString &text) {
    auto *message = new MessageDialog(nullptr, 46);
    message->setMessageText(text);
    QTimer *timer = message->closeTimer();
    if (timer->isActive()) {
        timer->start(KXQtApplicationWindow::delay(timer->interval()));
    }
    message->exec();
    delete message;
}

void readingInstallFrame() {
    ReadingBridgeHooks &bridge = Ebook_Function::hooks;
    bridge.initReadingEngine = initReadingEngine;
    bridge.openEbook = [](const QString &folder, const QString &fileName, QWidget *) {
        openEbook(folder, fileName, QString(), QString());
    };
    // A layout failure blanks the view of the book it met; every opening
    // decodes its book here first, so the next book is painted again.
    bridge.startDecoding = [] {
        DecodeExitFlag = 0;
        ReadingBridge::startDecoding();
    };
    bridge.countPagesAndSaveState = ReadingBridge::countPagesAndSaveState;
    bridge.autoRefreshPages = ReadingBridge::autoRefreshPages;
    bridge.closeBook = ReadingBridge::closeBook;
    bridge.releaseBooksDatabase = ReadingBridge::releaseBooksDatabase;
    bridge.openBookAtBookmark = openBookAtBookmark;
    bridge.refreshBookmarks = refreshOpenBookBookmarks;
}

void readingInstallEngine() {
    ReadingWindowHooks &window = ReadingWindowHooks::installed();
    window.openEbookType = [] { return OpenEbookType; };
    window.openAtBookmark = [] { return OpenAtLocationFlag == 1; };
    window.currentPage = readingInstallPage;

    BookTextViewHooks::installed().openingBookmark = [](ReadingPosition &position) {
        if (OpenPositionParagraph < 0) {
            return false;
        }
        position = ReadingPosition(OpenPositionParagraph, OpenPositionWord, OpenPositionChar);
        return true;
    };

    KXApplicationHooks &keys = KXApplicationHooks::installed();
    keys.handleMode = readingInstallHandleMode;
    keys.contentsPage = readingInstallContentsPage;
    keys.contentsEntry = readingInstallContentsEntry;
    keys.menuLevel = &DecodeMenuLevel;
    keys.showMenuLevel = [](int level) {
        if (ReadingWindowPtr != nullptr) {
            ReadingWindowPtr->showMenuLevel(level);
        }
    };
    keys.contentsViewEntryCount = [] {
        Folivant *application = Folivant::instance();
        const BookModel *model = application != nullptr ? application->bookModel() : nullptr;
        return model == nullptr || model->contentsModel().isNull()
                   ? 0
                   : static_cast<int>(model->contentsModel()->paragraphCount());
    };
    keys.plainTextContentsCount = &ContentsEntryCount;
    keys.showMessageDialog = readingInstallMessage;

    KXTextViewHooks &text = KXTextViewHooks::installed();
    text.currentPage = readingInstallPage;
    text.repaintReadingWindow = [] {
        if (ReadingWindowPtr != nullptr) {
            ReadingWindowPtr->repaint();
        }
    };
    text.isCurrentPageBookmarked = [] {
        return ReadingWindowPtr != nullptr && ReadingWindowPtr->isCurrentPageBookmarked();
    };
    // The page view asks the same of a text book.
    TextPageBookmarkTest = text.isCurrentPageBookmarked;
    text.bookInfoDisplay = &BookInfoDisplayFlag;
    // The reading menu's Page Status switch: the page view leaves out its
    // status bar and the strip of a text book its details, one cell for both.
    text.indicatorDetailsHidden = &DisplayOptionToggle;
    // The refresh request is the reading application's own repaint flag: it
    // installs it when it is made.
    text.bookInformation = readingBookInformation;
    text.pageCountPending = &ZoomMenuExitFlag;
    // The strip shows "N/M" once the pages are loaded or counted.
    text.pageTableState = &PageCountState;
    text.requestPageCount = [] {
        TimerNeedFresh = 5;
        MainTimer::startMainTimer();
    };
    text.bookTextView = []() -> KXTextView * {
        Folivant *application = Folivant::instance();
        return application != nullptr ? &application->bookTextView() : nullptr;
    };
    text.showBookTextView = [] {
        if (Folivant *application = Folivant::instance()) {
            application->showBookTextView();
        }
    };
    text.usbConnected = &usbConnectFlag;
    text.currentTime = readingInstallCurrentTime;

    KXViewHooks &view = KXViewHooks::installed();
    view.paintRequest = &EnginePaintRequest;
    view.keyBusy = &SlotpressBusy;
    view.fontSize = &DevFontSize;
    view.applicationMode = &Folivant::runningMode;

    KXPageHooks &pages = KXPageHooks::installed();
    pages.pageTurnFreshCount = &PageTurnFreshCount;
    pages.deviceFontName = readingInstallDeviceFont;
    pages.bookFontName = &DeviceReadingSettings.fontName;
    pages.showWaitingMessage = readingInstallWaitingMessage;
    pages.pageTurnedByCount = readingPageTurnedByCount;

    FolivantHooks &application = FolivantHooks::installed();
    // Starts counted by an older layout would skip or repeat lines: the
    // first opening after an update drops every book's, and the book is
    // counted again.
    application.readPageStarts = [](int bookId, std::vector<PagePosition> &starts) {
        const QString database = KXQtApplicationWindow::booksDatabasePath();
        return ReadingPageRefs::dropOtherLayouts(database) &&
               ReadingPageRefs::read(bookId, starts, database);
    };
    application.repaintEngineView = readingInstallRepaintEngine;
    application.menuLevel = [] { return static_cast<int>(DecodeMenuLevel); };
    readingInstallDefaultFont() = systemStatusInfo.defaultfont.toUtf8().toStdString();
    application.defaultFont = &readingInstallDefaultFont();
    application.defaultZoom = &systemStatusInfo.defaultzoom;
    application.inputText = [] { return InputMenuText; };
    application.findBookCover = ReadingCovers::find;
    application.insertBookCover = ReadingCovers::insert;
    application.djvuZoomIndex = &BookZoomIndex;
    application.kitZoomIndex = &zoomindex;
    application.kitReflow = &PdfreflowFlag;

    ReadingPassHooks &passes = ReadingPassHooks::installed();
    passes.processEvents = readingInstallEventPass;
    passes.takeInput = readingInstallInputPass;
    passes.cardDetectState = [] { return BoardControl::state(DeviceControl::SdDetect, 0); };
}

// The device's interface language, which the book descriptions fall back
// on: the detector tries the patterns of that language's family first, and
// an ePub that names no language takes the interface's.
void readingInstallInterfaceLanguage() {
    LanguageDetector::setInterfaceLanguageFunction([] { return systemStatusInfo.flag_lang; });
    ReadingPassHooks::installed().interfaceLanguageIndex = [] {
        return static_cast<int>(systemStatusInfo.flag_lang);
    };
}

// The strip under the page (text books and page documents alike): the
// frame's battery picture of the level it read last.
void readingInstallBatteryIcon() {
    KXTextViewHooks::installed().batteryIconPath = [] {
        const char *const *set = BatteryImageSet.load();
        const int level = BatteryLevel < 0 ? 0 : (BatteryLevel > 5 ? 5 : BatteryLevel);
        return std::string(set != nullptr ? set[level] : batteryImages[level]);
    };
}

// A search step or a jump to a stored position moves the view without
// turning pages: the strip works the page number out again from the
// view's position when it next draws, and the page keys go on from there.
void readingInstallPageNumberStale() {
    KXTextViewHooks::installed().pageNumberStale = &PositionJumpFlag;
}

// The box the notes level draws around the link its keys stand on.
void readingInstallLinkFocus() {
    KXTextAreaHooks::installed().linkFocus = []() -> KXLinkFocus * {
        return ReadingWindowPtr != nullptr ? &ReadingWindowPtr->linkFocus : nullptr;
    };
}

} // namespace

const ContentsModel *readingContentsModel() {
    const Folivant *application = Folivant::instance();
    const BookModel *model = application != nullptr ? application->bookModel() : nullptr;
    return model != nullptr ? dynamic_cast<const ContentsModel *>(model->contentsModel().get())
                            : nullptr;
}

void readingTakePressesKeptForTheBook() {
    if (BookOpenState != 1 || ReadingWindowPtr == nullptr) {
        return;
    }
    for (const int key : BoundedWork::takePresses()) {
        std::printf("reading window: key %d kept until the book is open\n", key);
        std::fflush(stdout);
    }
}

void readingPageTurnedByCount() {
    if (ReadingWindowPtr != nullptr) {
        ReadingWindowPtr->armPlaceKeeping();
    }
}

void installReadingWindow() {
    readingInstallFrame();
    readingInstallEngine();
    installReadingLayout(readingContentsModel);
    readingInstallInterfaceLanguage();
    readingInstallBatteryIcon();
    readingInstallPageNumberStale();
    readingInstallLinkFocus();
}
