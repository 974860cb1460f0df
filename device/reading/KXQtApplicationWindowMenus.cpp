// The menu levels, the row keys' menu actions, the dictionary panel and the
// bookmarks of the reading window. What a row key does at a level comes
// from the reading menu table, the one the pictures are drawn from.

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <QRegExpValidator>
#include <QTimer>

#include <algorithm>
#include <cstdio>

#include "BookMarkInfoHandle.h"
#include "BookTextView.h"
#include "DeviceReadingSettings.h"
#include "DictLei.h"
#include "EInputMethod.h"
#include "EinkGlobals.h"
#include "FVTextStyle.h"
#include "Folivant.h"
#include "InputMenu.h"
#include "KXQtApplicationWindow.h"
#include "KXQtViewWidget.h"
#include "KXTextStyleRegistry.h"
#include "KXTextView.h"
#include "KXWordMarkGlobals.h"
#include "MessageDialog.h"
#include "MultiTapTable.h"
#include "PageStartTable.h"
#include "Pdf_Djvu_View.h"
#include "ReadingBookmarks.h"
#include "ReadingMenuHooks.h"
#include "ReadingMenuPictures.h"
#include "ReadingMenuTable.h"
#include "ReadingViewOptions.h"
#include "ScreenOpeners.h"
#include "ScreenStatus.h"
#include "SystemStatusInfo.h"

// The function-local static is built on the first call and shared by every caller, so a hook
// stored through this reference is the one the menu code finds later. The users here test a hook
// before calling it, which is why a hook left unset is harmless.
ReadingMenuHooks &ReadingMenuHooks::installed() {
    static ReadingMenuHooks hooks;
    return hooks;
}

namespace {

// Together the two rectangles tile the 600 by 800 screen: the page area covers x 0 to 449 and the
// side panel x 450 to 599. An action picks the one whose content changes, so that the refresh
// leaves the other half alone. The side panel's numbers must agree with the label geometry that
// showMenuLevel sets for side levels.
const FreshRect readingMenusSidePanel = {450, 0, 150, 800};
const FreshRect readingMenusPageArea = {0, 0, 450, 800};
// The last addBookMark wrote nothing because the page had a bookmark file
// or the book's folder could not be read: the key ends at once.
bool readingMenusBookmarkRefused = false;

// The engine's current text view, or null.
KXTextView *readingMenusTextView() {
    Folivant *application = Folivant::instance();
    if (application == nullptr || application->currentView().isNull()) {
        return nullptr;
    }
    // The view on screen may be of a class other than KXTextView; the cast then gives null, the
    // same answer as for no application or no view. Callers therefore need one null test, and each
    // of them makes it before using the pointer.
    return dynamic_cast<KXTextView *>(&*application->currentView());
}

// Lays the request on two levels: the engine refreshes its window if it exists, and
// EnginePaintRequest is raised in either case, so a later paint still knows that the engine's page
// is wanted.
void readingMenusRefreshEngine() {
    if (Folivant *application = Folivant::instance()) {
        application->refreshWindow();
    }
    EnginePaintRequest = 1;
}

// Enters another side level. DecodeMenuLevel has to be written here because showMenuLevel changes
// the picture and nothing else; the next key looks up its row by DecodeMenuLevel, and with the two
// out of step it would act on a menu other than the one drawn.
void readingMenusSideStep(KXQtApplicationWindow *window, int level) {
    DecodeMenuLevel = level;
    UiFreshRect = readingMenusSidePanel;
    UiFreshMode = 1;
    window->showMenuLevel(level);
}

// Tells whether the row keys pan instead of turning pages. Type 1 has its own zoom step, type 2
// uses zoomindex, and there a page in reflow counts as not zoomed whatever the step: zoomindex 2
// with PdfreflowFlag 1 gives false, so the keys go on turning pages.
bool readingMenusPageZoomed() {
    return (OpenEbookType == 1 && BookZoomIndex != 0) ||
           (OpenEbookType == 2 && zoomindex != 0 && PdfreflowFlag == 0);
}

// Works on whichever zoom step belongs to the open type, through a reference, so the comparison
// and the assignment hit the same global. Pressing the key of the step already in force ends here
// without a refresh.
void readingMenusZoom(KXQtApplicationWindow *window, int step) {
    int &current = OpenEbookType == 1 ? BookZoomIndex : zoomindex;
    if (current == step) {
        return;
    }
    UiFreshMode = 2;
    // The step is stored before level 22 is drawn, because showMenuLevel reads it back to choose
    // the picture with the right entry marked. The page is zoomed last.
    current = step;
    window->showMenuLevel(22);
    if (window->pageView != nullptr) {
        window->pageView->applyZoom();
    }
}

// For engine books the zoom menu selects a font size. The new size is stored first, since the
// level 22 picture is chosen from DevFontSize, and the layout work is left to handleStep through
// handleMode 11. A caller must therefore run handleStep afterwards, as handleMenuKey does
// explicitly for this action.
void readingMenusFontSize(KXQtApplicationWindow *window, int size) {
    if (DevFontSize == size) {
        return;
    }
    UiFreshMode = 2;
    DevFontSize = size;
    window->showMenuLevel(22);
    window->handleMode = 11;
}

// The table row carries the left margin alone and the right one is derived from it: 22 gives 4, 42
// gives 14, and any other value gives 24. Both options change together, so the comparison with the
// menu snapshot sees a consistent pair.
void readingMenusMargin(KXQtApplicationWindow *window, int left) {
    ReadingViewOptions &options = ReadingViewOptions::instance();
    if (options.leftMarginOption.value() == left) {
        return;
    }
    UiFreshMode = 2;
    options.leftMarginOption.setValue(left);
    options.rightMarginOption.setValue(left == 22 ? 4 : (left == 42 ? 14 : 24));
    if (readingMenusTextView() != nullptr) {
        readingMenusRefreshEngine();
    }
    // Drawn after the options are set, because the level 23 picture is chosen from the left
    // margin's current value.
    window->showMenuLevel(23);
}

// Stores the percentage in the style option and in DeviceReadingSettings, then moves the text view
// back to the start of the current page before the repaint, so that the new spacing is laid out
// from the place the reader was at.
void readingMenusLineSpacing(KXQtApplicationWindow *window, int percent) {
    KXIntegerOption &option = FVTextStyle::instance().lineSpacingPercentOption;
    if (option.value() == percent) {
        return;
    }
    UiFreshMode = 2;
    option.setValue(percent);
    DeviceReadingSettings.perPageSize = percent;
    KXTextView *view = readingMenusTextView();
    const QVector<PagePosition> &starts = pageStartTable();
    if (view != nullptr) {
        // The page list bounds the page: an empty list has no start to
        // move to.
        if (!starts.isEmpty()) {
            // Page numbers count from 1 and the table from 0, and the page is clamped to the table
            // first. With 10 starts, page 0 gives index 0, page 4 gives index 3 and page 12 gives
            // index 9.
            const int index = std::min(std::max(window->m_currentPage, 1), starts.size()) - 1;
            const PagePosition &start = starts.at(index);
            view->jumpToPosition(start.paragraph, start.word, start.character);
        }
        readingMenusRefreshEngine();
    }
    window->showMenuLevel(24);
}

// Changes the encoding of the open book and loads it again. The comparison with the present
// encoding keeps a repeated key press from reloading the book for nothing. The encoding must be
// set on the record before reloadBook is given it.
void readingMenusEncoding(const char *name) {
    Folivant *application = Folivant::instance();
    if (application == nullptr) {
        return;
    }
    KXSharedPtr<BookRecord> book = application->currentBook();
    if (book.isNull() || book->encoding() == name) {
        return;
    }
    UiFreshMode = 1;
    UiFreshRect = readingMenusPageArea;
    book->setEncoding(name);
    application->reloadBook(KXSharedPtr<BookRecord>(book));
    application->refreshWindow();
}

// Maps a row's font number to the configured name. Numbers 1 to 4 have their own case and every
// other number falls to the fifth name, so the result is always one of the five fields.
QString readingMenusFontName(int n) {
    switch (n) {
    case 1:
        return systemStatusInfo.EbookFontName1;
    case 2:
        return systemStatusInfo.EbookFontName2;
    case 3:
        return systemStatusInfo.EbookFontName3;
    case 4:
        return systemStatusInfo.EbookFontName4;
    default:
        return systemStatusInfo.EbookFontName5;
    }
}

// The name goes to three holders: DevFontName, which the bookmarks of page-view books also record,
// DeviceReadingSettings, and the style option. The option is the one the menu snapshot and
// layoutChangedSinceMenu read, so leaving it out would hide the change from them.
void readingMenusFont(int n) {
    UiFreshMode = 1;
    UiFreshRect = readingMenusPageArea;
    const QString name = readingMenusFontName(n);
    qDebug() << "\"" + name + "\"";
    DevFontName = name.toUtf8().toStdString();
    DeviceReadingSettings.fontName = DevFontName;
    FVTextStyle::instance().fontFamilyOption.setValue(DevFontName);
    if (Folivant *application = Folivant::instance()) {
        // The caches are cleared before the refresh, so that the page is not built again from text
        // measured with the former font.
        application->clearTextCaches();
    }
    readingMenusRefreshEngine();
}

// Flips one of three on/off style settings. Bold clears the text caches as a font change does,
// while italic goes straight to the refresh. The default branch is hyphenation, the one remaining
// action that readingMenusRunRow sends here.
void readingMenusToggle(ReadingMenuAction action) {
    UiFreshMode = 1;
    UiFreshRect = readingMenusPageArea;
    FVTextStyle &style = FVTextStyle::instance();
    switch (action) {
    case ReadingMenuAction::Italic:
        style.italicOption.setValue(!style.italic());
        readingMenusRefreshEngine();
        break;
    case ReadingMenuAction::Bold:
        style.boldOption.setValue(!style.bold());
        if (Folivant *application = Folivant::instance()) {
            application->clearTextCaches();
        }
        readingMenusRefreshEngine();
        break;
    default: {
        KXBooleanOption &option = KXTextStyleRegistry::instance().autoHyphenationOption;
        option.setValue(!option.value());
        // The view is turned one page back and one forward before it is refreshed. Without a text
        // view the option keeps its new value and nothing is turned or painted.
        if (KXTextView *view = readingMenusTextView()) {
            view->turnPage(false, 3, 100);
            view->turnPage(true, 3, 100);
            readingMenusRefreshEngine();
        }
        break;
    }
    }
}

// The page-number or search input at the foot of the screen.
void readingMenusInput(KXQtApplicationWindow *window, bool pageNumber) {
    // exec runs the dialog modally, so everything after it happens once the reader has finished
    // typing. The text travels in the global InputMenuText, and InputMenuWidget points to the
    // dialog exactly as long as it exists.
    auto *input = new InputMenu();
    InputMenuWidget = input;
    if (pageNumber && OpenEbookType != 0) {
        // The validator is a child of the dialog and is deleted with it. Type 0 gets none, so the
        // check of every character after the dialog closes is what holds for all types.
        input->line()->setValidator(new QRegExpValidator(
            QRegExp(QStringLiteral("[0-9]+$"), Qt::CaseSensitive, QRegExp::RegExp), input));
    }
    input->setGeometry(150, 749, 450, 37);
    // Cleared before the dialog runs, since the code after exec decides by this global: text left
    // from an earlier input would otherwise be taken as a new search or page number.
    InputMenuText.clear();
    // A page number is typed as digits: the keys' letters would be dropped
    // by the page-number check.
    if (pageNumber) {
        InputMode = DigitsMode;
    }
    if (input->exec() == QDialog::Accepted) {
        qDebug() << "\"" + InputMenuText + "\"";
    }
    UiSkipFresh = 1;
    input->hide();
    delete input;
    // Set back to null straight after the delete, so the global does not keep the address of a
    // destroyed dialog.
    InputMenuWidget = nullptr;
    const QString text = InputMenuText;
    // A search ends here, separately from a page number. An empty text just brings the page back;
    // any other text is left to the delayed slot, which starts from the event loop after the
    // dialog is gone.
    if (!pageNumber) {
        if (text.isEmpty()) {
            readingMenusRefreshEngine();
        } else {
            QTimer::singleShot(KXQtApplicationWindow::delay(200), window,
                               &KXQtApplicationWindow::DelayDispAction1_slot);
        }
        EnginePaintRequest = 1;
        return;
    }
    // The test for empty text is needed because all_of is true for an empty range, and an empty
    // input would then start a page jump.
    const bool number = !text.isEmpty() &&
                        std::all_of(text.begin(), text.end(), [](QChar c) { return c.isNumber(); });
    if (number) {
        // The menu closes with the jump: the page below the vanished input
        // bar, with the menu still up, is not put on the panel first (a
        // full update a reader takes for the menu coming back).
        UiFreshMode = KXQtApplicationWindow::HoldPanel;
        QTimer::singleShot(KXQtApplicationWindow::delay(200), window,
                           &KXQtApplicationWindow::DelayDispAction_slot);
    } else if (OpenEbookType != 0) {
        QTimer::singleShot(KXQtApplicationWindow::delay(200), window,
                           &KXQtApplicationWindow::DelayDispMenu_slot);
    } else {
        readingMenusRefreshEngine();
    }
    if (OpenEbookType == 0) {
        EnginePaintRequest = 1;
    }
}

// Leaves the work to the installed hook. With no hook set, the row does nothing and the key
// carries on.
void readingMenusPlaylist() {
    if (ReadingMenuHooks::installed().openMusicPlaylist) {
        ReadingMenuHooks::installed().openMusicPlaylist();
    }
}

void readingMenusBookmarkList() {
    if (ReadingMenuHooks::installed().showBookmarksOfOpenBook) {
        ReadingMenuHooks::installed().showBookmarksOfOpenBook(OpenBookPath);
    }
}

// The word's entry: the installed look-up's, else the window's own
// dictionary front-end, loaded the first time the panel shows and kept
// while the window lives.
QString readingMenusLookUp(KXQtApplicationWindow *window, const QString &word) {
    const ReadingMenuHooks &hooks = ReadingMenuHooks::installed();
    if (hooks.lookupForReader) {
        return hooks.lookupForReader(word);
    }
    // The pointer doubles as the sign that the front-end is loaded. releaseDictionary sets it back
    // to null, and the next look-up then creates a new one here.
    if (window->dictionary == nullptr) {
        window->dictionary = new DictLei(window);
    }
    QString result;
    window->dictionary->lookupForReader(word, result);
    return result;
}

// A step of the dictionary's word mark and the look-up of the new word.
void readingMenusDictionaryStep(KXQtApplicationWindow *window, QString (KXTextView::*move)()) {
    // One routine serves the four direction keys of level 18: the caller passes the KXTextView
    // method that moves the mark to the next, previous, upper or lower word, and that method
    // returns the word it landed on.
    UiFreshMode = 2;
    KXTextView *view = readingMenusTextView();
    if (view == nullptr || window->dictText == nullptr) {
        return;
    }
    const QString word = (view->*move)();
    window->dictText->setText(readingDictionaryText(word, readingMenusLookUp(window, word)));
    // The panel keeps out of the way of the marked word. With it at the bottom, a mark at 700
    // sends it to the top; a mark at 625 or less brings it back. DictPanelAtTop is tested too, so
    // the labels move only when the side changes. The text stays 60 right of and 14 below the
    // panel's corner in both places: 10 and 24, or 666 and 680.
    if (WordMarkY > 625 && DictPanelAtTop == 0) {
        DictPanelAtTop = 1;
        window->dictPanel->move(0, 10);
        window->dictText->move(60, 24);
    } else if (WordMarkY <= 625 && DictPanelAtTop == 1) {
        DictPanelAtTop = 0;
        window->dictPanel->move(0, 666);
        window->dictText->move(60, 680);
    }
    EnginePaintRequest = 1;
    window->update();
}

// The link keys of level 25: the next or previous link of the page.
void readingMenusLinkStep(KXQtApplicationWindow *window, bool forward) {
    // A step needs a link already boxed by readingMenusAnnotation, because the search starts from
    // the position and target kept in the window. Without the box, or in another view mode, the
    // key does nothing.
    Folivant *application = Folivant::instance();
    if (application == nullptr || application->mode() != 1 ||
        window->linkFocus.mode != KXLinkFocus::SHOW_BOX) {
        return;
    }
    int found = 0;
    // Position and kind are handed to the search as local copies. The window's own values are
    // replaced together once found is 1, so a search that finds no further link leaves the box and
    // its target as they were.
    int x = window->linkFocus.x;
    int y = window->linkFocus.y;
    std::string type = window->annotationKind;
    BookTextView &view = application->bookTextView();
    const std::string id =
        forward ? view.findNextHyperlink(found, x, y, window->annotationTarget, type)
                : view.findPreviousHyperlink(found, x, y, window->annotationTarget, type);
    if (found != 1) {
        return;
    }
    window->annotationTarget = id;
    window->annotationKind = type;
    window->linkFocus.x = x;
    window->linkFocus.y = y;
    std::printf("bookanoationstr = %s,bookanoation_x = %d,bookanoation_y = %d\n", id.c_str(), x, y);
    EnginePaintRequest = 1;
    window->update();
}

// Follows the link in the box, under the same conditions as a step between links. The menu goes to
// level 26 first, so the keys pressed after the jump already belong to that level.
void readingMenusLinkFollow(KXQtApplicationWindow *window) {
    Folivant *application = Folivant::instance();
    if (application == nullptr || application->mode() != 1 ||
        window->linkFocus.mode != KXLinkFocus::SHOW_BOX) {
        return;
    }
    DecodeMenuLevel = 26;
    window->showMenuLevel(26);
    // Copies are taken so that the strings passed on stay unchanged while the link is followed,
    // even if the window's members are written in the meantime.
    const std::string id = window->annotationTarget;
    const std::string kind = window->annotationKind;
    application->bookTextView().followHyperlink(id, kind);
    EnginePaintRequest = 1;
}

// Starts the link mode of level 25, where key 2 goes to the previous link, key 9 to the next and
// key 8 follows the boxed one. The search writes the position and kind straight into the window,
// and the focus mode then records whether there is a box to show.
void readingMenusAnnotation(KXQtApplicationWindow *window) {
    Folivant *application = Folivant::instance();
    if (application == nullptr) {
        return;
    }
    int found = 0;
    const std::string id = application->bookTextView().findFirstHyperlink(
        found, window->linkFocus.x, window->linkFocus.y, window->annotationKind);
    window->linkFocus.mode = found == 1 ? KXLinkFocus::SHOW_BOX : KXLinkFocus::NO_FOCUS;
    if (found == 1) {
        window->annotationTarget = id;
        DecodeMenuLevel = 25;
        window->showMenuLevel(25);
        KXQtApplicationWindow::requestPaintOfOpenType();
        window->update();
    } else {
        // With no link on the page the menu level stays as it is and a message is shown. The
        // dialog has no parent to delete it, hence the delete after exec.
        auto *message = new MessageDialog(nullptr, 46);
        message->setMessageText(QObject::tr("no info"));
        message->exec();
        delete message;
    }
}

// The ten-page jumps and single turns of the row keys at level 0.
void readingMenusTenPages(KXQtApplicationWindow *window, bool forward) {
    if (OpenEbookType != 0) {
        std::printf("\n\t\t\t\t\t\t#####:::: DecodeTotalPage == %d page() == %d\n", DecodeTotalPage,
                    window->m_currentPage);
        int target;
        // The jump stops at the ends of the book. Of 100 pages, 89 goes to 99 and 95 goes to 100;
        // backwards, 15 goes to 5 and 10 goes to 1.
        if (forward) {
            target = window->m_currentPage > DecodeTotalPage - 10 ? DecodeTotalPage
                                                                  : window->m_currentPage + 10;
        } else {
            window->choosePageTurnRefresh();
            target = window->m_currentPage <= 10 ? 1 : window->m_currentPage - 10;
        }
        window->showPage(target);
        return;
    }
    // In an engine book the page number and the view are moved separately: the number in one sum,
    // held between 1 and EnginePageCount, and the view by ten single turns, since a turn moves it
    // by one page.
    if (forward) {
        window->m_currentPage = std::min(window->m_currentPage + 10, EnginePageCount);
    } else {
        window->m_currentPage = window->m_currentPage <= 10 ? 1 : window->m_currentPage - 10;
    }
    if (Folivant *application = Folivant::instance()) {
        if (!application->currentView().isNull()) {
            for (int i = 0; i < 10; ++i) {
                application->bookTextView().turnPage(forward, 3, 100);
            }
            application->refreshWindow();
        }
    }
}

// Moves by a single page, by a different route for each type. An engine book gets its new number
// here and is turned by handleStep, which the key handlers call next, through handleMode 13 or 14.
void readingMenusOnePage(KXQtApplicationWindow *window, bool forward) {
    if (OpenEbookType == 0) {
        if (forward) {
            window->m_currentPage = std::min(window->m_currentPage + 1, EnginePageCount);
        } else if (window->m_currentPage > 1) {
            --window->m_currentPage;
        }
        window->choosePageTurnRefresh();
        window->handleMode = forward ? 13 : 14;
        return;
    }
    window->choosePageTurnRefresh();
    // Type 1 is shown by page number, so both ends are tested here: on the last page a forward
    // key, and on page 1 a backward key, shows nothing new. The remaining type turns inside the
    // page view, and only when that is ready.
    if (OpenEbookType == 1) {
        if (forward && window->m_currentPage <= DecodeTotalPage - 1) {
            window->showPage(window->m_currentPage + 1);
        } else if (!forward && window->m_currentPage > 1) {
            window->showPage(window->m_currentPage - 1);
        }
    } else if (PageViewReady != 0 && window->pageView != nullptr) {
        forward ? window->pageView->kitNextPage() : window->pageView->kitPreviousPage();
    }
}

// What a row of the table does, for the actions that are the same for
// every key.
void readingMenusRunRow(KXQtApplicationWindow *window, const ReadingMenuRow *row) {
    // The meaning of row->value depends on the action: a level, a font size, a zoom step, a left
    // margin, a percentage or a font number. AddBookmark and PageNumber have no case and would do
    // nothing here, so handleKey12 and handleKey7 pick them out before calling this.
    switch (row->action) {
    case ReadingMenuAction::Level:
        readingMenusSideStep(window, row->value);
        break;
    case ReadingMenuAction::Encoding:
        readingMenusEncoding(row->text);
        break;
    case ReadingMenuAction::FontSize:
        readingMenusFontSize(window, row->value);
        break;
    case ReadingMenuAction::Zoom:
        readingMenusZoom(window, row->value);
        break;
    case ReadingMenuAction::Margin:
        readingMenusMargin(window, row->value);
        break;
    case ReadingMenuAction::LineSpacing:
        readingMenusLineSpacing(window, row->value);
        break;
    case ReadingMenuAction::Font:
        readingMenusFont(row->value);
        break;
    case ReadingMenuAction::Italic:
    case ReadingMenuAction::Bold:
    case ReadingMenuAction::Hyphenation:
        readingMenusToggle(row->action);
        break;
    case ReadingMenuAction::Playlist:
        readingMenusPlaylist();
        break;
    case ReadingMenuAction::BookmarkList:
        readingMenusBookmarkList();
        break;
    default:
        break;
    }
}

// Level 0 of the row keys that move through the book: a zoomed page of the
// page view pans; otherwise, with the forward keys on, the key turns or
// jumps.
void readingMenusLevelZero(KXQtApplicationWindow *window, int key,
                           void (*move)(KXQtApplicationWindow *, bool), bool forward) {
    // The move argument is readingMenusOnePage or readingMenusTenPages, and forward is passed on
    // to it. The key number matters only for panning, where it gives the direction.
    Pdf_Djvu_View *view = window->pageView;
    if (OpenEbookType != 0 && readingMenusPageZoomed()) {
        if (view == nullptr) {
            return;
        }
        // Key 2 pans up, 6 left, 8 right, 9 down.
        switch (key) {
        case 2:
            view->panUp();
            break;
        case 6:
            view->panLeft();
            break;
        case 8:
            view->panRight();
            break;
        default:
            view->panDown();
            break;
        }
    } else if (HasForwardPage == 1) {
        move(window, forward);
    }
}

// Writes the state that decides what a row key does to the debug output and changes none of it.
// Its callers run it before the UserManualFlag test, so ignored keys are logged as well.
void readingMenusDiagnostics() {
    qDebug() << __FILE__ << __LINE__ << "\n" << QString(46, QLatin1Char('='));
    qDebug() << "UserManualFlag  = " << (UserManualFlag != 0);
    qDebug() << "OpenEbookType  = " << OpenEbookType;
    qDebug() << "DecodeMenuLevel  = " << DecodeMenuLevel;
    qDebug() << "BookZoomIndex  = " << BookZoomIndex;
    qDebug() << "zoomindex  = " << zoomindex;
    qDebug() << "PdfreflowFlag  = " << (PdfreflowFlag != 0);
    qDebug() << "HaxFoardPage  = " << (HasForwardPage != 0);
    qDebug() << "SystemCurStatusFlag    = " << SystemCurStatusFlag << "\n"
             << QString(46, QLatin1Char('='));
}

} // namespace

// Draws the picture of a level and places the label for it, leaving DecodeMenuLevel to the caller.
// The range test comes first because the level is used below as an index into menuImageTable.
void KXQtApplicationWindow::showMenuLevel(int level) {
    if (menuLabel == nullptr || level < 0 || level >= MenuLevelCount) {
        return;
    }
    // Has to run before the first look into the picture tables that follow.
    ensureReadingMenuPictures();
    QString picture;
    if (readingMenuIsSideLevel(level)) {
        menuLabel->resize(150, 800);
        menuLabel->move(450, 0);
        // Levels 22, 23 and 24 show which setting is in force, so their picture follows the
        // current value and not the level number alone. Whoever changes such a value must store it
        // before asking for the level again.
        if (level == 22) {
            picture = zoomImageTable[OpenEbookType == 0
                                         ? readingMenuZoomEntryOfFontSize(DevFontSize)
                                         : readingMenuZoomEntryOfStep(
                                               OpenEbookType == 1 ? BookZoomIndex : zoomindex)];
        } else if (level == 23) {
            picture = marginImageTable[readingMenuMarginEntry(
                ReadingViewOptions::instance().leftMarginOption.value())];
        } else if (level == 24) {
            picture = lineSpacingImageTable[readingMenuLineSpacingEntry(
                FVTextStyle::instance().lineSpacingPercentOption.value())];
        } else {
            // A language number above 30 is replaced by 3 in the shared status itself, not just
            // for this picture, so later readers of flag_lang see 3 as well.
            if (systemStatusInfo.flag_lang > 30) {
                systemStatusInfo.flag_lang = 3;
            }
            const QString folder =
                languageImageFolders[readingMenuLanguageIndex(systemStatusInfo.flag_lang)];
            picture = folder + menuImageTable[level];
            // Only English_Uk and Russian have pictures of their own; every
            // other language reads the English menus.
            if (!QFileInfo::exists(picture)) {
                picture = languageImageFolders[3] + menuImageTable[level];
            }
        }
    } else {
        // Levels that are not side levels use a strip 20 wide at the right edge, from x 580 to
        // 599, leaving the rest of the screen to the page.
        menuLabel->resize(20, 800);
        menuLabel->move(580, 0);
        if (level == 0) {
            // The strip of level 0 depends on the open type, the forward keys, both zoom steps,
            // reflow and the user manual. A change in one of these shows on the strip only after
            // another showMenuLevel(0).
            ReadingMenuStripState state;
            state.openType = OpenEbookType;
            state.hasForwardPage = HasForwardPage == 1;
            state.djvuZoom = BookZoomIndex;
            state.kitZoom = zoomindex;
            state.kitReflow = PdfreflowFlag != 0;
            state.userManual = UserManualFlag == 1;
            picture = menuImageTable[readingMenuStripEntry(state)];
        } else {
            picture = menuImageTable[level];
        }
    }
    // The picture is read from its path on each call. A path that cannot be loaded gives a null
    // pixmap, which leaves the label empty.
    menuLabel->setPixmap(QPixmap(picture));
}

// The row key handlers share one shape: nothing at all while the user manual flag is 1, then the
// action for the level, then handleStep, which takes up the handleMode set on the way.
void KXQtApplicationWindow::handleKey2() {
    readingMenusDiagnostics();
    if (UserManualFlag == 1) {
        return;
    }
    // The level is copied before anything runs. An action may change DecodeMenuLevel, and the
    // tests below must go by the menu the key was pressed on.
    const int level = DecodeMenuLevel;
    const ReadingMenuRow *row = readingMenuRow(level, 2, OpenEbookType);
    if (OpenEbookType != 0) {
        if (level == 0) {
            readingMenusLevelZero(this, 2, readingMenusOnePage, true);
        } else if (level == 16 && PageViewReady != 0 && pageView != nullptr) {
            // In page-view books this key has three uses: moving or panning at level 0, switching
            // reflow at level 16, and the zoom rows. A row with a different action is passed over.
            pageView->toggleReflow();
        } else if (row != nullptr && row->action == ReadingMenuAction::Zoom) {
            readingMenusZoom(this, row->value);
        }
        handleStep();
        return;
    }
    // The info overlay is taken off before the key's own action, so that the action starts from
    // the plain page.
    resetInfoOverlay();
    if (level == 0) {
        readingMenusLevelZero(this, 2, readingMenusOnePage, true);
    } else if (level == 2) {
        handleMode = 15;
    } else if (level == 3) {
        handleMode = 6;
    } else if (level == 18) {
        readingMenusDictionaryStep(this, &KXTextView::markNextWord);
    } else if (level == 25) {
        readingMenusLinkStep(this, false);
    } else if (row != nullptr) {
        if (level == 4) {
            // Only the menu is drawn again.
            EnginePaintRequest = 0;
            DjvuPaintRequest = 0;
            KitPaintRequest = 0;
        }
        readingMenusRunRow(this, row);
    }
    handleStep();
}

void KXQtApplicationWindow::handleKey3() {
    if (UserManualFlag == 1) {
        return;
    }
    const int level = DecodeMenuLevel;
    const ReadingMenuRow *row = readingMenuRow(level, 3, OpenEbookType);
    if (OpenEbookType == 0) {
        resetInfoOverlay();
        // The requests are cleared before the row runs, not after, so an action that does need the
        // page can raise its request again.
        if (level == 1) {
            // The page is not drawn again under the panel.
            EnginePaintRequest = 0;
            DjvuPaintRequest = 0;
            KitPaintRequest = 0;
        }
        if (level == 3) {
            handleMode = 11;
        } else if (level == 4) {
            // The levels named here are tested before the table's row, so at levels 3 and 4 the
            // key does this even if the table has a row for it.
            readingMenusAnnotation(this);
        } else if (row != nullptr) {
            readingMenusRunRow(this, row);
        }
    } else if (row != nullptr) {
        readingMenusRunRow(this, row);
    }
    handleStep();
}

void KXQtApplicationWindow::handleKey4() {
    if (UserManualFlag == 1) {
        return;
    }
    const int level = DecodeMenuLevel;
    const ReadingMenuRow *row = readingMenuRow(level, 4, OpenEbookType);
    if (OpenEbookType == 0) {
        resetInfoOverlay();
        // Level 3 sets a handleMode directly and the table is not asked; at other levels the row
        // decides.
        if (level == 3) {
            handleMode = 3;
        } else if (row != nullptr) {
            readingMenusRunRow(this, row);
        }
    } else if (row != nullptr) {
        readingMenusRunRow(this, row);
    }
    handleStep();
}

void KXQtApplicationWindow::handleKey5() {
    if (UserManualFlag == 1) {
        return;
    }
    const int level = DecodeMenuLevel;
    const ReadingMenuRow *row = readingMenuRow(level, 5, OpenEbookType);
    if (OpenEbookType == 0) {
        resetInfoOverlay();
        if (level == 1) {
            if (systemStatusInfo.DictEnable == 1) {
                // The dictionary opens in two delayed steps: first the level 18 menu, then, from
                // DelayDispDiction_slot, the panel with the word. The handler returns to the event
                // loop in between.
                QTimer::singleShot(delay(200), this, &KXQtApplicationWindow::DelayDispDiction_slot);
            } else {
                // The row stays on the menu with the dictionary switched off:
                // a word tells the reader why it looks nothing up.
                runMessage(46, nullptr, QCoreApplication::translate("QObject", "No dictionary"));
            }
        } else if (level == 3) {
            handleMode = 2;
        } else if (level == 18) {
            // This key closes the dictionary while the panel is at the top of the screen, and then
            // returns without handleStep because the closing has already set the level and the
            // refresh. With the panel at the bottom it goes on to handleStep.
            if (DictPanelAtTop == 1) {
                closeDictionaryPanel();
                update();
                return;
            }
        } else if (row != nullptr) {
            readingMenusRunRow(this, row);
        }
    } else if (row != nullptr) {
        readingMenusRunRow(this, row);
    }
    handleStep();
}

void KXQtApplicationWindow::handleKey6() {
    readingMenusDiagnostics();
    if (UserManualFlag == 1) {
        return;
    }
    const int level = DecodeMenuLevel;
    const ReadingMenuRow *row = readingMenuRow(level, 6, OpenEbookType);
    if (OpenEbookType != 0) {
        if (level == 0) {
            // Key 6 jumps ten pages forward and key 8 ten back, but on a zoomed page of a page
            // view the same keys pan left and right.
            readingMenusLevelZero(this, 6, readingMenusTenPages, true);
        } else if (row != nullptr) {
            readingMenusRunRow(this, row);
        }
        handleStep();
        return;
    }
    resetInfoOverlay();
    if (level == 0) {
        readingMenusLevelZero(this, 6, readingMenusTenPages, true);
    } else if (level == 3) {
        handleMode = 5;
    } else if (level == 18) {
        readingMenusDictionaryStep(this, &KXTextView::markWordBelow);
    } else if (row != nullptr) {
        if (level == 4) {
            // As for key 2 at this level, the paint requests are dropped before the row runs,
            // which leaves the menu as the thing to be redrawn unless the row asks for more.
            EnginePaintRequest = 0;
            DjvuPaintRequest = 0;
            KitPaintRequest = 0;
        }
        readingMenusRunRow(this, row);
    }
    handleStep();
}

void KXQtApplicationWindow::handleKey7() {
    if (UserManualFlag == 1) {
        return;
    }
    const int level = DecodeMenuLevel;
    const ReadingMenuRow *row = readingMenuRow(level, 7, OpenEbookType);
    if (OpenEbookType == 0) {
        resetInfoOverlay();
    }
    // The engine's level 3 is tested ahead of the row. PageNumber is then taken out for every
    // type, because readingMenusRunRow has no case for it.
    if (OpenEbookType == 0 && level == 3) {
        handleMode = 9;
    } else if (row != nullptr && row->action == ReadingMenuAction::PageNumber) {
        readingMenusInput(this, true);
    } else if (row != nullptr) {
        readingMenusRunRow(this, row);
    }
    handleStep();
}

void KXQtApplicationWindow::handleKey8() {
    readingMenusDiagnostics();
    if (UserManualFlag == 1) {
        return;
    }
    const int level = DecodeMenuLevel;
    const ReadingMenuRow *row = readingMenuRow(level, 8, OpenEbookType);
    // Page-view books use this key at level 0 only; at their other levels it goes straight to
    // handleStep.
    if (OpenEbookType != 0) {
        if (level == 0) {
            readingMenusLevelZero(this, 8, readingMenusTenPages, false);
        }
        handleStep();
        return;
    }
    resetInfoOverlay();
    if (level == 0) {
        readingMenusLevelZero(this, 8, readingMenusTenPages, false);
    } else if (level == 1) {
        // Opens the input as a search, not a page number. The call returns after the dialog has
        // closed, and handleStep runs then.
        readingMenusInput(this, false);
    } else if (level == 3) {
        qDebug() << "booking_menu_show   =  " << false;
        handleMode = 8;
    } else if (level == 18) {
        readingMenusDictionaryStep(this, &KXTextView::markWordAbove);
    } else if (level == 25) {
        readingMenusLinkFollow(this);
    } else if (row != nullptr) {
        readingMenusRunRow(this, row);
    }
    handleStep();
}

void KXQtApplicationWindow::handleKey9() {
    readingMenusDiagnostics();
    if (UserManualFlag == 1) {
        return;
    }
    const int level = DecodeMenuLevel;
    const ReadingMenuRow *row = readingMenuRow(level, 9, OpenEbookType);
    if (OpenEbookType != 0) {
        if (level == 0) {
            readingMenusLevelZero(this, 9, readingMenusOnePage, false);
        } else if (level == 16 || level == 17) {
            // Levels 16 and 17 of a page-view book flip the display option that key 13 flips at
            // level 4 of an engine book. The refresh is limited to the page area, since the menu
            // beside it looks the same.
            DisplayOptionToggle = DisplayOptionToggle == 1 ? 0 : 1;
            UiFreshMode = 1;
            UiFreshRect = readingMenusPageArea;
            requestPaintOfOpenType();
            update();
        }
        handleStep();
        return;
    }
    resetInfoOverlay();
    if (level == 0) {
        readingMenusLevelZero(this, 9, readingMenusOnePage, false);
    } else if (level == 1 || level == 3) {
        // Both levels end in the same handleMode, and for level 1 that means the table's row is
        // not consulted.
        handleMode = 7;
    } else if (level == 2) {
        handleMode = 16;
    } else if (level == 18) {
        readingMenusDictionaryStep(this, &KXTextView::markPreviousWord);
    } else if (level == 25) {
        readingMenusLinkStep(this, true);
    } else if (row != nullptr) {
        readingMenusRunRow(this, row);
    }
    handleStep();
}

void KXQtApplicationWindow::handleKey12() {
    if (UserManualFlag == 1) {
        return;
    }
    const int level = DecodeMenuLevel;
    const ReadingMenuRow *row = readingMenuRow(level, 12, OpenEbookType);
    if (OpenEbookType == 0) {
        resetInfoOverlay();
        if (level == 3) {
            handleMode = 4;
        } else if (row != nullptr && row->action == ReadingMenuAction::AddBookmark) {
            addBookMark();
            // addBookMark has no return value, so it reports a refusal through the file-wide flag,
            // which it clears on entry. A refusal skips handleStep. A page found among the
            // bookmarks already in memory does not set the flag, and handleStep still runs.
            if (readingMenusBookmarkRefused) {
                return;
            }
        } else if (row != nullptr) {
            readingMenusRunRow(this, row);
        }
    } else if (row != nullptr && row->action == ReadingMenuAction::AddBookmark) {
        // The flag needs no test for page-view books: addBookMark clears it on entry and sets it
        // on the engine path only.
        addBookMark();
    } else if (row != nullptr) {
        readingMenusRunRow(this, row);
    }
    handleStep();
}

void KXQtApplicationWindow::handleKey13() {
    if (UserManualFlag == 1) {
        return;
    }
    const int level = DecodeMenuLevel;
    const ReadingMenuRow *row = readingMenuRow(level, 13, OpenEbookType);
    if (OpenEbookType != 0) {
        // Rotation is offered at levels 16 and 17 and belongs to the page view. Engine books
        // change LandscapeFlag instead and leave the turning to handleStep through handleMode 10.
        if ((level == 16 || level == 17) && pageView != nullptr) {
            pageView->toggleRotation();
        }
        handleStep();
        return;
    }
    if (level == 1) {
        UiFreshMode = 1;
        UiFreshRect = readingMenusPageArea;
        resetInfoOverlay();
        LandscapeFlag = LandscapeFlag == 1 ? 0 : 1;
        handleMode = 10;
    } else if (level == 3) {
        resetInfoOverlay();
        LandscapeFlag = LandscapeFlag == 1 ? 0 : 1;
        handleMode = 10;
    } else if (level == 4) {
        // This branch does not take the info overlay off, unlike the others for engine books; it
        // flips the option and asks for the page again, with the menu left as drawn.
        DisplayOptionToggle = DisplayOptionToggle == 1 ? 0 : 1;
        UiFreshMode = 1;
        UiFreshRect = readingMenusPageArea;
        readingMenusRefreshEngine();
    } else {
        resetInfoOverlay();
        if (row != nullptr) {
            readingMenusRunRow(this, row);
        }
    }
    handleStep();
}

// The menu key is key 10 of the table. Unlike the row keys it mostly ends without handleStep; the
// font-size row of an engine book is the exception.
void KXQtApplicationWindow::handleMenuKey() {
    if (UserManualFlag == 1) {
        return;
    }
    const int level = DecodeMenuLevel;
    const ReadingMenuRow *row = readingMenuRow(level, 10, OpenEbookType);
    if (OpenEbookType != 0) {
        // A result of 0 or more is the level to go to, and a negative one means that the key leads
        // to no other level. The key's row is tried next, and with neither, the page is requested
        // again with refresh mode 0.
        const int next = readingMenuNextLevel(level, 10, OpenEbookType);
        if (next >= 0) {
            readingMenusSideStep(this, next);
        } else if (row != nullptr) {
            readingMenusRunRow(this, row);
        } else {
            requestPaintOfOpenType();
            UiFreshMode = 0;
            update();
        }
        return;
    }
    if (level == 18) {
        return;
    }
    if (readingMenuNextLevel(level, 10, OpenEbookType) == 1) {
        // The menu of an engine book opens only when the page count is complete, that is, not
        // running and in state 2. Until then the key shows message 11 and the level stays
        // unchanged.
        if (PageCountRunning == 1 || PageCountState != 2) {
            UiFreshMode = 2;
            runMessage(11);
            return;
        }
        UiFreshRect = readingMenusSidePanel;
        DecodeMenuLevel = 1;
        UiFreshMode = 1;
        // The snapshot records the settings and the page start as the menu opens.
        // layoutChangedSinceMenu compares against it later, so it has to be taken before any row
        // of the menu can change a value.
        ReadingSettingsValues &snapshot = ReadingSettingsSnapshot;
        if (KXTextView *view = readingMenusTextView()) {
            const ReadingPosition first = view->startPosition();
            snapshot.firstParagraph = first.paragraph;
            snapshot.firstWord = first.word;
            snapshot.firstChar = first.character;
        }
        snapshot.autoHyphenation = KXTextStyleRegistry::instance().autoHyphenationOption.value();
        snapshot.landscape = LandscapeFlag;
        snapshot.fontSize = DevFontSize;
        snapshot.leftMargin = ReadingViewOptions::instance().leftMarginOption.value();
        snapshot.rightMargin = ReadingViewOptions::instance().rightMarginOption.value();
        snapshot.lineSpacing = FVTextStyle::instance().lineSpacingPercentOption.value();
        snapshot.fontName =
            QByteArray::fromStdString(FVTextStyle::instance().fontFamilyOption.value());
        SettingsChangedFlag = 0;
        showMenuLevel(1);
        if (linkFocus.mode == KXLinkFocus::SHOW_BOX) {
            // The box stands on the page left of the menu: the side panel's
            // rectangle alone would leave it on the panel.
            UiFreshMode = 2;
            linkFocus.mode = KXLinkFocus::ERASE_BOX;
            requestPaintOfOpenType();
            update();
        }
        return;
    }
    // Handled apart from the other rows because readingMenusFontSize only sets handleMode 11;
    // without the handleStep here the new size would be stored but not acted on.
    if (row != nullptr && row->action == ReadingMenuAction::FontSize) {
        readingMenusFontSize(this, row->value);
        handleStep();
        return;
    }
    if (row != nullptr) {
        readingMenusRunRow(this, row);
        return;
    }
    UiFreshMode = 0;
    EnginePaintRequest = 1;
    update();
}

// Undoes everything the panel brought: the selection in the text, the two labels and the level.
// The caller still has to call update, as handleKey5 does.
void KXQtApplicationWindow::closeDictionaryPanel() {
    UiFreshMode = 0;
    EnginePaintRequest = 1;
    if (KXTextView *view = readingMenusTextView()) {
        view->clearSelection();
    }
    // The panel is put back at the bottom, flag and positions together, because the next opening
    // shows it where it was left and starts with the flag at 0.
    DictPanelAtTop = 0;
    if (dictPanel != nullptr) {
        dictPanel->move(0, 666);
        dictPanel->hide();
    }
    if (dictText != nullptr) {
        dictText->move(60, 680);
        dictText->hide();
    }
    DecodeMenuLevel = 0;
    showMenuLevel(0);
}

void KXQtApplicationWindow::resetInfoOverlay() {
    // Runs at the start of many key actions, so it does nothing unless the overlay is up. The flag
    // is cleared before the refresh, so that the page is painted with the overlay already off.
    if (BookInfoDisplayFlag == 1) {
        BookInfoDisplayFlag = 0;
        readingMenusRefreshEngine();
    }
}

// Compares values, not key presses: landscape switched on and off again, or a font size changed
// and restored, counts as unchanged. Italic and bold are not among the values compared.
bool KXQtApplicationWindow::layoutChangedSinceMenu() {
    const ReadingSettingsValues &before = ReadingSettingsSnapshot;
    return before.autoHyphenation !=
               KXTextStyleRegistry::instance().autoHyphenationOption.value() ||
           before.landscape != LandscapeFlag || before.fontSize != DevFontSize ||
           before.leftMargin != ReadingViewOptions::instance().leftMarginOption.value() ||
           before.rightMargin != ReadingViewOptions::instance().rightMarginOption.value() ||
           before.lineSpacing != FVTextStyle::instance().lineSpacingPercentOption.value() ||
           before.fontName !=
               QByteArray::fromStdString(FVTextStyle::instance().fontFamilyOption.value());
}

void KXQtApplicationWindow::compareReadingSettings() {
    const ReadingSettingsValues &before = ReadingSettingsSnapshot;
    const bool changed = layoutChangedSinceMenu();
    // Written in both cases, so a flag left at 1 by an earlier menu visit does not survive a visit
    // that changed nothing.
    ZoomMenuExitFlag = changed ? 1 : 0;
    if (changed) {
        // The recount that follows shows the page holding this place: the
        // top of the page on screen (laid out again from its start), or of
        // the page the menu opened on when none is laid out yet. Left as it
        // was, the recount would show whatever an earlier bookmark jump put
        // here, or the cover.
        RelayoutPositionCells place = {before.firstParagraph, before.firstWord, before.firstChar};
        KXTextView *view = readingMenusTextView();
        // A view whose start cursor is null has no page laid out, so its start position is not
        // asked for and the snapshot's place stands.
        if (view != nullptr && !view->area.startCursor.isNull()) {
            const ReadingPosition start = view->startPosition();
            place = {start.paragraph, start.word, start.character};
        }
        // Still on the page the last change showed: the place that change
        // held is kept, so that landscape and back returns to the page left.
        const bool unmoved = RelayoutShownPage > 0 && m_currentPage == RelayoutShownPage;
        // If the last change showed page 40 and the reader is still on 40, the held place stays.
        // After a turn to 41 the new place replaces it. A negative paragraph means that no place
        // is held yet, and then the new one is taken in any case.
        if (!unmoved || RelayoutPosition.paragraph < 0) {
            RelayoutPosition = place;
        }
    }
}

void KXQtApplicationWindow::addBookMark() {
    readingMenusBookmarkRefused = false;
    // The path is cut at its last slash: "/books/a.txt" gives the folder "/books" and the name
    // "a.txt".
    const int slash = OpenBookPath.lastIndexOf(QLatin1Char('/'));
    BookMarkInfo bookmark;
    bookmark.fileDir = OpenBookPath.left(slash);
    bookmark.fileName = OpenBookPath.mid(slash + 1);
    bookmark.marker = QStringLiteral("1");
    if (OpenEbookType == 0) {
        // The page is checked twice. This test goes by the positions of the bookmarks in memory;
        // the one further down asks the bookmark files for the page number. Only the second counts
        // as a refusal.
        if (isCurrentPageBookmarked()) {
            return;
        }
        Folivant *application = Folivant::instance();
        if (application == nullptr) {
            return;
        }
        const ReadingPosition start = application->bookTextView().startPosition();
        int paragraph = start.paragraph;
        int word = start.word;
        int character = start.character;
        const std::string text =
            application->bookTextView().pageStartText(paragraph, word, character, 28);
        bookmark.descriptionInfo = QString::fromLatin1(text.data(), int(text.size()));
        // Paragraph, word, character and page number, joined by commas: paragraph 12, word 5,
        // character 0 on page 34 becomes "12,5,0,34".
        bookmark.pages = QStringLiteral("%1,%2,%3,%4")
                             .arg(unsigned(paragraph))
                             .arg(unsigned(word))
                             .arg(unsigned(character))
                             .arg(m_currentPage);
        bookmark.zoomsize = QString::number(DevFontSize);
        bool opened = false;
        const bool marked = readingBookmarkFileMarksPage(bookmark.fileDir, bookmark.fileName,
                                                         m_currentPage, opened);
        // An unreadable folder is tested before the answer about the page, because marked says
        // nothing when the folder was not opened.
        if (!opened) {
            std::fprintf(stderr, "Can't open directory: %s\n",
                         bookmark.fileDir.toLocal8Bit().constData());
            readingMenusBookmarkRefused = true;
            return;
        }
        if (marked) {
            readingMenusBookmarkRefused = true;
            return;
        }
    } else {
        if (isCurrentPageBookmarked()) {
            std::printf("book marks is exist now!!!!!!!!!!!!!!!!!!\n");
            return;
        }
        if (OpenEbookType == 1) {
            bookmark.descriptionInfo = QStringLiteral("Djvu Bookmarks");
            bookmark.zoomsize = QString::number(BookZoomIndex);
            bookmark.pages = QString::number(m_currentPage);
        } else {
            // Called before KitScreenText is read for the description, so that the text and
            // location are those of the page now on screen.
            if (pageView != nullptr) {
                pageView->updateKitLocation();
            }
            bookmark.descriptionInfo =
                QString::fromLatin1(KitScreenText.data(), int(KitScreenText.size())).left(60);
            bookmark.zoomsize = QString::number(zoomindex);
            // The first call fills %1 to %3 and leaves %4 for the page number. With the font name
            // "Sans" on page 34 the result is "Sans@@@34".
            bookmark.pages = QStringLiteral("%1@%2@%3@%4")
                                 .arg(QString::fromStdString(DevFontName), QString(), QString())
                                 .arg(m_currentPage);
        }
    }
    // m_bookmarkToIndex has room for one record. An earlier bookmark still waiting for its timer
    // is indexed now, as the assignment below would otherwise overwrite it.
    indexAddedBookmark();
    FileInfoRecord entry;
    if (bookMarkInfoHandle.createBookMarkFile(entry, bookmark)) {
        noteOpenBookBookmark(bookmark.pages);
        // The file index and the bookmark list are each rewritten and
        // renamed over the old file, which beside a busy writer waits on
        // the storage: the ribbon goes to the panel first, in the pass the
        // key ends with, and the records follow in the next.
        m_bookmarkToIndex = entry;
        QTimer::singleShot(0, this, &KXQtApplicationWindow::indexAddedBookmark);
    }
    // The refresh is limited to a strip 50 wide at the left edge, where the ribbon appears; the
    // rest of the page has not changed.
    UiFreshRect = {0, 0, 50, 800};
    UiFreshMode = 1;
    requestPaintOfOpenType();
    update();
    // The engine's page is painted now: the panel takes the strip the moment
    // the key is handled, and the window's scheduled paint does not reach
    // the engine's drawing widget before it, so the ribbon stayed off the
    // screen until the book was opened again.
    if (OpenEbookType == 0 && viewWidget != nullptr && viewWidget->drawingWidget() != nullptr) {
        viewWidget->drawingWidget()->repaint();
    }
}

void KXQtApplicationWindow::reloadBookMarks() {
    reloadOpenBookBookmarks();
}

void KXQtApplicationWindow::indexAddedBookmark() {
    // An empty file name means that nothing is waiting. A timer that fires after addBookMark has
    // already written its record stops here.
    if (m_bookmarkToIndex.fileName.isEmpty()) {
        return;
    }
    // The record is moved into a local and the member emptied before the writing starts, so the
    // same bookmark cannot be taken up a second time. The bookmarks are reloaded last, from what
    // has then been written.
    const FileInfoRecord entry = m_bookmarkToIndex;
    m_bookmarkToIndex = FileInfoRecord();
    bookMarkInfoHandle.indexBookMarkFile(entry);
    reloadBookMarks();
}

bool KXQtApplicationWindow::isCurrentPageBookmarked() {
    // The leading :: selects the free function of the same name; without it the name would mean
    // this method, which takes no argument.
    if (OpenEbookType != 0) {
        return ::isCurrentPageBookmarked(pageView);
    }
    // Engine books: a bookmark between the start and the end of the page
    // the text view shows, which after a jump or a new layout need not be
    // a page of the page-start table; none over the contents.
    Folivant *application = Folivant::instance();
    if (application == nullptr || application->mode() == Folivant::ContentsMode) {
        return false;
    }
    const KXTextView &view = application->bookTextView();
    const ReadingPosition start = view.startPosition();
    const ReadingPosition end = view.endPosition();
    // The count is capped at BookmarkSlots, which keeps the index inside the bookmark arrays if
    // the count should be larger.
    const int count = std::min(bookmarkCount, BookmarkSlots);
    for (int i = 0; i < count; ++i) {
        const int p = bookmarkParagraphs[i];
        const int w = bookmarkWords[i];
        if (p < 0) {
            continue;
        }
        // The page runs from its start up to, but not including, its end. With a start at
        // paragraph 10, word 4 and an end at paragraph 12, word 0, a bookmark at 10/4 or anywhere
        // in 11 is on the page, while one at 12/0 belongs to the next. Characters are not
        // compared.
        const bool afterStart = p > start.paragraph || (p == start.paragraph && w >= start.word);
        const bool beforeEnd = p < end.paragraph || (p == end.paragraph && w < end.word);
        if (afterStart && beforeEnd) {
            return true;
        }
    }
    return false;
}

void KXQtApplicationWindow::releaseDictionary() {
    // Deleting null does nothing, so this may be called whether or not a word was ever looked up.
    delete dictionary;
    dictionary = nullptr;
}

// First step of opening the dictionary. The level is set and its menu drawn now, and the panel
// follows after another delay, so the menu does not have to wait for the look-up.
void KXQtApplicationWindow::DelayDispDiction_slot() {
    DecodeMenuLevel = 18;
    showMenuLevel(18);
    requestPaintOfOpenType();
    QTimer::singleShot(delay(200), this, &KXQtApplicationWindow::DelayDispDiction1_slot);
}

void KXQtApplicationWindow::DelayDispDiction1_slot() {
    UiFreshMode = 2;
    DictPanelAtTop = 0;
    KXTextView *view = readingMenusTextView();
    // Without a text view the word is empty and the panel still opens, with the text made for an
    // empty word.
    const QString word = view != nullptr ? view->markedWord() : QString();
    if (dictText != nullptr && dictPanel != nullptr) {
        dictText->setText(readingDictionaryText(word, readingMenusLookUp(this, word)));
        // The panel's picture is loaded on the first opening and kept by the label, so later
        // openings skip the loading.
        if (dictPanel->pixmap(Qt::ReturnByValue).isNull()) {
            dictPanel->setPixmap(QPixmap(QStringLiteral(":/image/decodeset.png")));
        }
        dictPanel->show();
        dictText->show();
    }
    requestPaintOfOpenType();
    update();
}
