/*
 * Ties the reading application together: it creates the views, fills the hooks through which they
 * call back, binds command ids to actions and opens books. A path goes through createBookForFile()
 * to a book record, and openBookInternal() then loads the page starts, applies the device settings
 * and has buildModel() read the text and hand it to the views. A mode decides which view is shown,
 * with one earlier mode remembered for going back. Much state is shared through globals such as
 * DeviceReadingSettings, BookPartlyRead and ShelfInfoMode, so the order in which they are set
 * around a call matters.
 */
#include "Folivant.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <cstdlib>
#include <deque>
#include <utility>
#include <vector>

#include "AuthorRecord.h"
#include "BookRecordUtil.h"
#include "BookTextView.h"
#include "BookTextViewHooks.h"
#include "BooksDB.h"
#include "BooksOrderAction.h"
#include "CancelAction.h"
#include "ChangeFontSizeAction.h"
#include "CharWidthTable.h"
#include "ClearSelectionAction.h"
#include "ContentsView.h"
#include "CopySelectedTextAction.h"
#include "DeviceReadingSettings.h"
#include "DeviceRoot.h"
#include "FVFullscreenAction.h"
#include "FVTextStyle.h"
#include "FilterLibraryAction.h"
#include "FindNextAction.h"
#include "FindPreviousAction.h"
#include "FolivantHooks.h"
#include "FootnoteView.h"
#include "ForceQuitAction.h"
#include "FormatPlugin.h"
#include "FormatPluginRegistry.h"
#include "GotoNextTOCSectionAction.h"
#include "GotoPageNumberAction.h"
#include "GotoPreviousTOCSectionAction.h"
#include "KXBookModelHooks.h"
#include "KXCharWidthTables.h"
#include "KXDir.h"
#include "KXFile.h"
#include "KXImageManager.h"
#include "KXLibrary.h"
#include "KXOptionCategory.h"
#include "KXPaintContext.h"
#include "KXQtImageData.h"
#include "KXStringOption.h"
#include "KXTextHyphenator.h"
#include "KXTextModel.h"
#include "KXTextStyleRegistry.h"
#include "KXTextViewHooks.h"
#include "KXUnicodeUtil.h"
#include "KXViewHooks.h"
#include "LibraryAddBookAction.h"
#include "LibraryByAuthorView.h"
#include "LibraryByTagView.h"
#include "LineScrollingAction.h"
#include "MouseWheelScrollingAction.h"
#include "OpenPreviousBookAction.h"
#include "OpenSelectedTextInDictionaryAction.h"
#include "PageScrollingAction.h"
#include "PageStartTable.h"
#include "QuitAction.h"
#include "ReaderActionIds.h"
#include "ReadingPassState.h"
#include "ReadingViewOptions.h"
#include "RecentBooksPopupData.h"
#include "RedoAction.h"
#include "ScrollToEndOfTextAction.h"
#include "ScrollToHomeAction.h"
#include "ScrollToStartOfTextAction.h"
#include "SearchPatternAction.h"
#include "SetModeAction.h"
#include "ShowBookInfoAction.h"
#include "ShowContentsAction.h"
#include "ShowHelpAction.h"
#include "ShowOptionsDialogAction.h"
#include "TapScrollingAction.h"
#include "ToggleIndicatorAction.h"
#include "UndoAction.h"

// Raised by refreshWindow() and, through KXTextViewHooks::refreshRequest, by the views.
unsigned char EngineRepaintPending = 0;

namespace {

// The last reading application made, while it lives.
Folivant *folivantLatest = nullptr;

// The hooks are plain function pointers that carry no object, so this function and the ones after
// it look the running application up on each call and do nothing, or answer null or false, when
// there is none.
KXTextView *folivantBookTextView() {
    Folivant *application = Folivant::instance();
    return application != nullptr ? &application->bookTextView() : nullptr;
}

void folivantShowBookTextView() {
    Folivant *application = Folivant::instance();
    if (application != nullptr) {
        application->showBookTextView();
    }
}

void folivantFollowInternalHyperlink(const std::string &id, const std::string &type) {
    Folivant *application = Folivant::instance();
    if (application != nullptr) {
        application->followInternalHyperlink(id, type);
    }
}

bool folivantIsDictionarySupported() {
    const Folivant *application = Folivant::instance();
    return application != nullptr && application->isDictionarySupported();
}

void folivantOpenInDictionary(const std::string &text) {
    Folivant *application = Folivant::instance();
    if (application != nullptr) {
        application->openInDictionary(text);
    }
}

// Hands a new action over to a shared pointer of the base type that addAction() takes; the caller
// must not delete it.
template <class T> KXSharedPtr<KXApplication::Action> folivantAction(T *action) {
    return KXSharedPtr<KXApplication::Action>(action);
}

// The engine's path of a toolkit path: its bytes in the file-name encoding,
// so that names in any script (CJK among them) reach the same file.
std::string folivantFileName(const QString &path) {
    return QFile::encodeName(path).toStdString();
}

bool folivantEndsWith(const std::string &text, const char *tail) {
    const std::string end(tail);
    // The length is tested first: for a text shorter than the tail, the subtraction below would
    // wrap around to a huge offset.
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The extensions are compared in lower case, so the caller has to pass a lowered path.
bool folivantIsPageImage(const std::string &lowerPath) {
    for (const char *extension :
         {".djvu", ".iw44", ".iw4", ".djv", ".pdf", ".vqk", ".vqc", ".vqs"}) {
        if (folivantEndsWith(lowerPath, extension)) {
            return true;
        }
    }
    return false;
}

// The cover database of a book's shelf family on the storage that holds it.
QString folivantCoverDatabase(const std::string &path, const std::string &lowerPath) {
    // The added "/" keeps a card root such as "/mnt/sd" from matching "/mnt/sd2/a.txt".
    const bool onCard = path.find(DeviceRoot::sdCard() + "/") != std::string::npos;
    const std::string folder =
        (onCard ? DeviceRoot::sdCard() : DeviceRoot::flash()) + "/quillocover/";
    // The name for every book that has none of the three extensions tested below.
    const char *name = "bookcover.db";
    if (folivantEndsWith(lowerPath, ".vqk")) {
        name = "newspapercover.db";
    } else if (folivantEndsWith(lowerPath, ".vqc")) {
        name = "financecover.db";
    } else if (folivantEndsWith(lowerPath, ".vqs")) {
        name = "lifecover.db";
    }
    return QFile::decodeName((folder + name).c_str());
}

} // namespace

Folivant *Folivant::instance() {
    KXApplication *running = KXApplication::Instance();
    // The views ask for the mode for every word they measure: the running
    // application is most often the last one made, which needs no type check.
    if (folivantLatest != nullptr && running == folivantLatest) {
        return folivantLatest;
    }
    // The cast gives null both when nothing is running and when the running application is of
    // another type, so callers must test the result.
    return dynamic_cast<Folivant *>(running);
}

// Installed as the applicationMode hook, hence static. The answer is 0 when no reading application
// is running.
int Folivant::runningMode() {
    // Asked for every word measured and every space: the common case, the
    // running application the last one made, is read without a call.
    const KXApplication *running = KXApplication::Instance();
    if (running != nullptr && running == folivantLatest) {
        return folivantLatest->myMode;
    }
    const Folivant *application = dynamic_cast<const Folivant *>(running);
    return application != nullptr ? application->mode() : 0;
}

Folivant::Folivant()
    : KXApplication("Folivant"),
      scrollDelayOption(ReadingViewOptions::instance().scrollDelayOption),
      linesToScrollOption(ReadingViewOptions::instance().linesToScrollOption),
      linesToKeepOption(ReadingViewOptions::instance().linesToKeepOption),
      tapScrollingOption(ReadingViewOptions::instance().tapScrollingOption),
      fingerOnlyOption(ReadingViewOptions::instance().fingerOnlyOption),
      singleClickOption(ReadingViewOptions::instance().singleClickOption) {
    // All five views draw through this one paint context.
    KXPaintContext &paintContext = *context();
    myBookTextView = KXSharedPtr<BookTextView>(new BookTextView(paintContext));
    myFootnoteView = KXSharedPtr<FootnoteView>(new FootnoteView(paintContext));
    myContentsView = KXSharedPtr<ContentsView>(new ContentsView(paintContext));
    myLibraryByAuthorView = KXSharedPtr<LibraryView>(new LibraryByAuthorView(paintContext));
    myLibraryByTagView = KXSharedPtr<LibraryView>(new LibraryByTagView(paintContext));
    myRecentBooksPopupData = KXSharedPtr<KXPopupData>(new RecentBooksPopupData());

    // Set before the hooks are filled and the first mode is set, so that the quick comparison in
    // instance() and runningMode() can already succeed for calls made from here on.
    folivantLatest = this;
    KXViewHooks::installed().applicationMode = &Folivant::runningMode;
    KXTextViewHooks &textHooks = KXTextViewHooks::installed();
    textHooks.bookTextView = &folivantBookTextView;
    textHooks.showBookTextView = &folivantShowBookTextView;
    // A view that moves on its own (a contents entry followed, a counted
    // page shown) asks for the page to be drawn anew: without it the next
    // paint copies the page drawn before the move.
    textHooks.refreshRequest = &EngineRepaintPending;
    BookTextViewHooks &viewHooks = BookTextViewHooks::installed();
    viewHooks.followInternalHyperlink = &folivantFollowInternalHyperlink;
    viewHooks.isDictionarySupported = &folivantIsDictionarySupported;
    viewHooks.openInDictionary = &folivantOpenInDictionary;

    myMode = 0;
    myPreviousMode = 1;
    // setMode() compares with myMode, which therefore needs a value beforehand; a start equal to
    // BookTextMode would return without setting a view. The views must exist by now, as setMode()
    // uses them.
    setMode(BookTextMode);

    using Ids = ReaderActionIds;
    addAction(Ids::ShowReading, folivantAction(new UndoAction(254)));
    addAction(Ids::ShowLibrary, folivantAction(new SetModeAction(LibraryMode, 5)));
    // The library command also carries the list of recent books, under the same id as its action.
    registerPopupData(Ids::ShowLibrary, myRecentBooksPopupData);
    addAction(Ids::Preferences, folivantAction(new ShowOptionsDialogAction()));
    addAction(Ids::Toc, folivantAction(new ShowContentsAction()));
    addAction(Ids::BookInfo, folivantAction(new ShowBookInfoAction()));
    addAction(Ids::AddBook, folivantAction(new LibraryAddBookAction(21)));
    addAction(Ids::Undo, folivantAction(new UndoAction(1)));
    addAction(Ids::Redo, folivantAction(new RedoAction()));
    addAction(Ids::Search, folivantAction(new SearchPatternAction()));
    addAction(Ids::FindNext, folivantAction(new FindNextAction()));
    addAction(Ids::FindPrevious, folivantAction(new FindPreviousAction()));
    addAction(Ids::GotoHome, folivantAction(new ScrollToHomeAction()));
    addAction(Ids::GotoSectionStart, folivantAction(new ScrollToStartOfTextAction()));
    addAction(Ids::GotoSectionEnd, folivantAction(new ScrollToEndOfTextAction()));
    addAction(Ids::PageForward, folivantAction(new PageScrollingAction(true)));
    addAction(Ids::PageBackward, folivantAction(new PageScrollingAction(false)));
    addAction(Ids::LineForward, folivantAction(new LineScrollingAction(true)));
    addAction(Ids::LineBackward, folivantAction(new LineScrollingAction(false)));
    addAction(Ids::MouseScrollForward, folivantAction(new MouseWheelScrollingAction(true)));
    addAction(Ids::MouseScrollBackward, folivantAction(new MouseWheelScrollingAction(false)));
    addAction(Ids::TapScrollForward, folivantAction(new TapScrollingAction(true)));
    addAction(Ids::TapScrollBackward, folivantAction(new TapScrollingAction(false)));
    // Only the sign of the number is used: it picks which size limit isEnabled() tests. The size
    // itself comes from the device.
    addAction(Ids::IncreaseFont, folivantAction(new ChangeFontSizeAction(2)));
    addAction(Ids::DecreaseFont, folivantAction(new ChangeFontSizeAction(-2)));
    addAction(Ids::Rotate, folivantAction(new RotationAction(*this)));
    addAction(Ids::ToggleFullscreen, folivantAction(new FVFullscreenAction()));
    addAction(Ids::OnFullscreen, folivantAction(new FVFullscreenAction()));
    addAction(Ids::Cancel, folivantAction(new CancelAction()));
    addAction(Ids::ToggleIndicator, folivantAction(new ToggleIndicatorAction()));
    addAction(Ids::Quit, folivantAction(new QuitAction()));
    addAction(Ids::ForceQuit, folivantAction(new ForceQuitAction()));
    addAction(Ids::PreviousBook, folivantAction(new OpenPreviousBookAction()));
    addAction(Ids::ShowHelp, folivantAction(new ShowHelpAction()));
    addAction(Ids::NextTOCSection, folivantAction(new GotoNextTOCSectionAction()));
    addAction(Ids::PreviousTOCSection, folivantAction(new GotoPreviousTOCSectionAction()));
    addAction(Ids::CopyToClipboard, folivantAction(new CopySelectedTextAction()));
    addAction(Ids::OpenInDictionary, folivantAction(new OpenSelectedTextInDictionaryAction()));
    addAction(Ids::ClearSelection, folivantAction(new ClearSelectionAction()));
    addAction(Ids::GotoPageNumber, folivantAction(new GotoPageNumberAction("")));
    addAction(Ids::GotoPageNumberWithParameter,
              folivantAction(new GotoPageNumberAction(Ids::PageIndexParameter)));
    // One action serves both ids, because showLibraryView() reads the stored order each time it
    // runs.
    const KXSharedPtr<Action> booksOrder = folivantAction(new BooksOrderAction());
    addAction(Ids::ByAuthor, booksOrder);
    addAction(Ids::ByTag, booksOrder);
    addAction(Ids::FilterLibrary, folivantAction(new FilterLibraryAction()));
}

Folivant::~Folivant() {
    // The views go before the hooks that name them.
    myBookTextView = KXSharedPtr<BookTextView>();
    myFootnoteView = KXSharedPtr<FootnoteView>();
    myContentsView = KXSharedPtr<ContentsView>();
    myLibraryByAuthorView = KXSharedPtr<LibraryView>();
    myLibraryByTagView = KXSharedPtr<LibraryView>();
    // A newer application may have taken this place; only the object's own pointer is cleared.
    if (folivantLatest == this) {
        folivantLatest = nullptr;
    }
    if (KXViewHooks::installed().applicationMode == &Folivant::runningMode) {
        KXViewHooks::installed().applicationMode = nullptr;
    }
    KXTextViewHooks &textHooks = KXTextViewHooks::installed();
    // The three hooks were installed together, so the first one stands for all of them. Hooks that
    // someone else has put in place since are left alone.
    if (textHooks.bookTextView == &folivantBookTextView) {
        textHooks.bookTextView = nullptr;
        textHooks.showBookTextView = nullptr;
        textHooks.refreshRequest = nullptr;
    }
    BookTextViewHooks &viewHooks = BookTextViewHooks::installed();
    if (viewHooks.followInternalHyperlink == &folivantFollowInternalHyperlink) {
        viewHooks.followInternalHyperlink = nullptr;
        viewHooks.isDictionarySupported = nullptr;
        viewHooks.openInDictionary = nullptr;
    }
}

// True means the application is quitting; false means it only stepped back to the earlier mode.
bool Folivant::closeView() {
    if (myMode == BookTextMode) {
        quit();
        return true;
    }
    restorePreviousMode();
    return false;
}

static bool folivantIsKnownMode(int mode) {
    return mode == Folivant::BookTextMode || mode == Folivant::FootnoteMode ||
           mode == Folivant::ContentsMode || mode == Folivant::LibraryMode;
}

bool Folivant::canOpenFiles(const std::vector<std::string> &paths) const {
    return folivantIsKnownMode(myMode) && !paths.empty();
}

void Folivant::openFiles(const std::vector<std::string> &paths) {
    if (canOpenFiles(paths)) {
        // Only the first path is opened; any others are ignored.
        openFile(paths.front());
    }
}

void Folivant::setMode(int mode) {
    if (mode == myMode) {
        return;
    }
    myPreviousMode = myMode;
    // Both mode fields change before any view is set, so a view that asks runningMode() while it
    // is being shown gets the new mode.
    myMode = mode;
    switch (mode) {
    case BookTextMode:
        setHyperlinkCursor(false);
        myBookTextView->forceRepaint();
        setView(myBookTextView);
        break;
    case FootnoteMode:
        setView(myFootnoteView);
        break;
    case ContentsMode:
        // The current entry is selected before the view appears, so the contents open at the
        // reader's place.
        myContentsView->selectCurrentEntry();
        setView(myContentsView);
        break;
    case LibraryMode: {
        const KXSharedPtr<BookRecord> book = currentBook();
        // Both trees are moved to the current book, although one is shown, so that a later change
        // of the books order finds the other one in place too.
        myLibraryByAuthorView->showBookNode(book);
        myLibraryByTagView->showBookNode(book);
        showLibraryView();
        break;
    }
    // An unlisted mode is still recorded and leads to a repaint, but the view stays as it was.
    default:
        break;
    }
    refreshWindow();
}

void Folivant::restorePreviousMode() {
    setMode(myPreviousMode);
    // setMode() has just stored the mode being left as the previous one, and keeping that would
    // make two closes swap back and forth. Going from text to library to contents, the first close
    // returns to the library and the second to the text, not to the contents.
    myPreviousMode = BookTextMode;
}

void Folivant::showLibraryView() {
    // Any value but the tag order, the empty default included, shows the tree by author.
    const bool byTag =
        KXStringOption(KXOptionCategory::Ui, "ToggleButtonGroup", "booksOrder", "").value() ==
        ReaderActionIds::ByTag;
    setView(byTag ? myLibraryByTagView : myLibraryByAuthorView);
}

KXTextView *Folivant::currentTextView() {
    const KXApplication *application = KXApplication::Instance();
    if (application == nullptr) {
        return nullptr;
    }
    const KXSharedPtr<KXView> view = application->currentView();
    // The type is checked by id before the static cast below, which checks nothing itself. Null is
    // returned for the views that show no text.
    if (view.isNull() || !view->isInstanceOf(KXTextView::TYPE_ID)) {
        return nullptr;
    }
    // The raw pointer does not keep the view alive, so use it before the application changes its
    // view.
    return static_cast<KXTextView *>(view.get());
}

// Null while no book model has been built.
KXSharedPtr<BookRecord> Folivant::currentBook() const {
    return myBookModel != nullptr ? myBookModel->book() : KXSharedPtr<BookRecord>();
}

void Folivant::followInternalHyperlink(const std::string &id, const std::string &type) {
    // Other link types, other modes and a missing book are ignored without any message.
    if (type != "internal" || myMode != BookTextMode || myBookModel == nullptr) {
        return;
    }
    const BookModel::Label label = myBookModel->findLabel(id);
    // No label of that name in the book: the page stays where it is.
    if (label.model.isNull()) {
        return;
    }
    // A label in the main text only moves the page. One in another text model is shown in the
    // footnote view, which is given that model before it becomes visible and is moved to the
    // paragraph after that.
    if (label.model == myBookModel->bookTextModel()) {
        myBookTextView->gotoParagraph(label.paragraphNumber, false);
    } else {
        myFootnoteView->setModel(label.model);
        setMode(FootnoteMode);
        myFootnoteView->gotoParagraph(label.paragraphNumber, false);
    }
    setHyperlinkCursor(false);
    refreshWindow();
}

// For language "en" and a delimiter of "/", the path ends in "help/MiniHelp.en.fb2".
std::string Folivant::helpFileName(const std::string &language) {
    return KXLibrary::ApplicationDirectory + KXLibrary::FileNameDelimiter + "help" +
           KXLibrary::FileNameDelimiter + "MiniHelp." + language + ".fb2";
}

void Folivant::closeDatabase() {
    closeBooksDatabase();
}

// Call this after the style has changed: the three text layouts are dropped because their lines
// were measured with the old style, and the character widths are then prepared from the new one.
// It does not repaint; the caller does.
void Folivant::clearTextCaches() {
    myBookTextView->clearLayout();
    myFootnoteView->clearLayout();
    myContentsView->clearLayout();
    prepareCharWidthTables();
}

void Folivant::openFile(const std::string &path) {
    const KXSharedPtr<BookRecord> book = createBookForFile(path);
    // A file without a usable book leaves the book on show untouched.
    if (!book.isNull()) {
        openBook(book);
        refreshWindow();
    }
}

void Folivant::openFileForDevice(const std::string &path) {
    myDevicePath = path;
    BookReadBlocks = 0;
    if (!myDevicePath.empty()) {
        // The result is not needed here, because createBookForFile() leaves the book it finds in
        // myOpenedBook. With an empty path, the book already held there is opened.
        createBookForFile(myDevicePath);
    }
    openBook(myOpenedBook);
}

// For a caller whose book is already in myOpenedBook, put there by createBookForFile() or
// readShelfBookInfo(). The path is only remembered, not looked up again, so it must belong to that
// book.
void Folivant::openCreatedBookForDevice(const std::string &path) {
    myDevicePath = path;
    BookReadBlocks = 0;
    openBook(myOpenedBook);
}

KXSharedPtr<BookRecord> Folivant::createBookForFile(const std::string &path) {
    KXSharedPtr<BookRecord> book;
    FolivantArchiveBudget budget;
    // The file's size, the book's row, its authors and tags and its place
    // on the list are written in one transaction: one commit on the
    // storage for the opening instead of one for each write.
    bool found = false;
    BooksDB::instance().runAsOneTransaction([&] {
        // The search result leaves through found, while the lambda itself reports success even
        // when there is no book.
        found = findBookForPath(path, book, budget, 0);
        return true;
    });
    // found may be true with a null book, when a plugin knew the format but could not open the
    // file. myOpenedBook then keeps its earlier value.
    if (found && !book.isNull()) {
        myOpenedBook = book;
    }
    return book;
}

// True means the search is over, not that there is a book: a file that a plugin claims but cannot
// open also ends it, with book left null. False means that nothing was recognised or that the
// budget ran out. The budget is passed by reference so that one count covers the whole search.
bool Folivant::findBookForPath(const std::string &path, KXSharedPtr<BookRecord> &book,
                               FolivantArchiveBudget &budget, int depth) {
    const KXFile file(path);
    const KXSharedPtr<FormatPlugin> plugin = FormatPluginRegistry::instance().plugin(file, false);
    if (!plugin.isNull()) {
        // tryOpen() returns an error text; an empty one means the file can be read.
        if (plugin->tryOpen(path).empty()) {
            book = getBookForFile(file.path(), true);
            if (!book.isNull()) {
                BooksDB::instance().addToBookList(*book);
            }
        }
        return true;
    }
    // Without a bit in this part of the archive type, the file is not searched for members.
    if ((file.archiveType() & 0xff00) == 0) {
        return false;
    }
    // Breadth first: the members of an archive before the archives nested
    // in it. A damaged or hostile archive (deep nesting, huge listings,
    // huge members) ends the search instead of exhausting the device.
    std::deque<std::pair<std::string, int>> queue = {{file.path(), depth}};
    while (!queue.empty()) {
        const std::pair<std::string, int> archive = queue.front();
        queue.pop_front();
        const KXFile archiveFile(archive.first);
        // The size is charged before the archive is opened, so an archive that goes over the limit
        // is not unpacked at all.
        budget.bytes += archiveFile.size();
        if (budget.bytes > FolivantArchiveBudget::MaxBytes) {
            return false;
        }
        const KXSharedPtr<KXDir> directory = archiveFile.openDirectory(false);
        // One archive that cannot be read is skipped, and the others in the queue still get their
        // turn.
        if (directory.isNull()) {
            continue;
        }
        std::vector<std::string> names;
        directory->collectFiles(names, true);
        for (const std::string &name : names) {
            // Members are counted over all archives together, whether or not a plugin knows them.
            if (++budget.members > FolivantArchiveBudget::MaxMembers) {
                return false;
            }
            const std::string memberPath = directory->itemPath(name);
            const KXFile member(memberPath);
            if ((member.archiveType() & 0xff00) == 0) {
                // This call goes no deeper than one level: the member is not an archive, so it
                // returns after the plugin test or at the archive type test. The first recognised
                // member ends the whole search.
                if (findBookForPath(memberPath, book, budget, archive.second)) {
                    return true;
                }
            } else if (archive.second + 1 < FolivantArchiveBudget::MaxDepth) {
                // Nested archives wait until the members of the current one are done. If MaxDepth
                // were 3, archives at depths 0, 1 and 2 would be opened, and one inside depth 2
                // would be left out.
                queue.emplace_back(memberPath, archive.second + 1);
            }
        }
    }
    return false;
}

void Folivant::openBook(const KXSharedPtr<BookRecord> &book) {
    openBookInternal(book);
}

void Folivant::openBookInternal(const KXSharedPtr<BookRecord> &book) {
    if (book.isNull()) {
        return;
    }
    // The readers' first pass reads on to the page the book opens at.
    const ReadingPosition opening = BookTextView::loadOpeningPosition(*book);

    // The page starts counted at an earlier opening. Without them the
    // table and the total of the book shown before must go too: they
    // would number this book's pages with another book's starts.
    std::vector<PagePosition> starts;
    bool (*readStarts)(int, std::vector<PagePosition> &) =
        FolivantHooks::installed().readPageStarts;
    // A missing hook, a failed read and an empty list all lead to the branch that clears the
    // table.
    if (readStarts != nullptr && readStarts(book->id(), starts) && !starts.empty()) {
        // The state, the table and the total describe the same book and have to change together.
        myPageIndexState = 1;
        pageStartTable() = QVector<PagePosition>(starts.begin(), starts.end());
        BookPageCount = static_cast<int>(starts.size());
    } else {
        myPageIndexState = 0;
        pageStartTable().clear();
        BookPageCount = 0;
    }

    // Comes before buildModel(), so that the text is laid out with this book's font, margins and
    // spacing.
    applyReadingSettings();
    buildModel(book, opening.paragraph);
    int (*menuLevel)() = FolivantHooks::installed().menuLevel;
    if (menuLevel == nullptr || menuLevel() == 0) {
        // The title is rewritten only without a menu level or at level 0. The path matters for
        // files whose title is taken from their name; the device path is preferred when there is
        // one.
        book->setTitle(
            repairedTitle(*book, myDevicePath.empty() ? book->filePath() : myDevicePath));
    }
}

// Copies the device's settings into the style and view options. Missing values are also written
// back into the shared settings, so the device side sees the same numbers the style was given.
void Folivant::applyReadingSettings() {
    DeviceReadingSettingsValues &settings = DeviceReadingSettings;
    FVTextStyle &style = FVTextStyle::instance();
    // Used here as the line spacing in percent; 0 or less stands for unset and becomes 100.
    if (settings.perPageSize <= 0) {
        settings.perPageSize = 100;
    }
    style.lineSpacingPercentOption.setValue(settings.perPageSize);
    if (settings.leftMargin <= 0) {
        settings.leftMargin = 22;
    }
    ReadingViewOptions &view = ReadingViewOptions::instance();
    // The device's three margin steps; any other stored value keeps the
    // margins as they are.
    static const int margins[][2] = {{22, 4}, {42, 14}, {62, 24}};
    for (const auto &margin : margins) {
        // A left margin of 42 sets 42 and 14. A value of 30 matches no row, so neither option is
        // touched.
        if (settings.leftMargin == margin[0]) {
            view.leftMarginOption.setValue(margin[0]);
            view.rightMarginOption.setValue(margin[1]);
        }
    }
    KXTextStyleRegistry::instance().autoHyphenationOption.setValue(settings.autoHyphenation != 0);
    style.boldOption.setValue(settings.bold != 0);
    style.italicOption.setValue(settings.italic != 0);
    const FolivantHooks &hooks = FolivantHooks::installed();
    // The device font is asked for only when the book has none stored, so a book's own choice
    // wins.
    if (settings.fontName.empty() && hooks.defaultFont != nullptr) {
        if (hooks.defaultFont->empty()) {
            *hooks.defaultFont = "msyh";
        }
        settings.fontName = *hooks.defaultFont;
    }
    // Without device fonts a book without a stored font keeps the style's.
    if (!settings.fontName.empty()) {
        style.fontFamilyOption.setValue(settings.fontName);
    }
    // Run only after weight, slant and font family are in the style, since the widths depend on
    // them.
    prepareCharWidthTables();
    // A book without a size first takes the device's default, which may itself be 0.
    if (settings.zoomIndex <= 0 && hooks.defaultZoom != nullptr) {
        settings.zoomIndex = *hooks.defaultZoom;
    }
    if (hooks.defaultZoom != nullptr) {
        // Brings the size to a step the device has widths for: a default of 0 becomes 24 here.
        // Without the defaultZoom hook, a stored size is used as it is.
        settings.zoomIndex = deviceFontSizeStep(settings.zoomIndex);
    }
    if (settings.zoomIndex > 0) {
        style.fontSizeOption.setValue(settings.zoomIndex);
    } else {
        // Neither the book nor the device names a size: the book keeps the
        // style's, and the device measures its lines at that size too (a
        // size of 0 would give its ideographs no width).
        settings.zoomIndex = style.fontSizeOption.value();
    }
}

// The result is above 0 for any input, negative ones included, as long as the row sizes are.
int Folivant::deviceFontSizeStep(int size) {
    // The reading menu offers only the sizes the device keeps widths for; a
    // book without a size (the factory defaultzoom is 0) opens at the
    // factory step, and a size between the steps, which only an older
    // version could store, at the nearest step (the smaller of two as near).
    static const int FACTORY_SIZE = 24;
    if (size <= 0) {
        return FACTORY_SIZE;
    }
    int best = FACTORY_SIZE;
    for (const int step : KXCharWidthTables::ROW_SIZES) {
        // The second test settles a tie in favour of the smaller step. If 20 and 24 were
        // neighbouring steps, 22 would be 2 away from both and give 20, although the search starts
        // from 24.
        if (std::abs(step - size) < std::abs(best - size) ||
            (std::abs(step - size) == std::abs(best - size) && step < best)) {
            best = step;
        }
    }
    return best;
}

std::string Folivant::repairedTitle(const BookRecord &book, const std::string &path) {
    const std::string &encoding = book.encoding();
    if (encoding == "UTF-16" || encoding == "UTF-16BE") {
        // Titles read from such files are not trusted: the file's name.
        const std::size_t slash = path.rfind('/');
        // Takes what follows the last slash and then cuts the last extension only:
        // "/books/a.old.txt" gives "a.old". A path without a slash is used whole.
        std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
        const std::size_t dot = name.rfind('.');
        if (dot != std::string::npos) {
            name.erase(dot);
        }
        return name;
    }
    std::string title = book.title();
    // Line breaks would split the title on the screen. Working byte by byte is fine in UTF-8,
    // where these two values do not occur inside a longer character. "A\r\nB" gets two spaces.
    for (char &c : title) {
        if (c == '\n' || c == '\r') {
            c = ' ';
        }
    }
    cleanUtf8String(title);
    return title;
}

// The shared reading state has to be cleared before the model is built, or reading would carry on
// from the resume point of the book before. openingParagraph says how far to read before showing
// anything.
void Folivant::buildModel(const KXSharedPtr<BookRecord> &book, int openingParagraph) {
    BookPartlyRead = 0;
    BookReadBlocks = 0;
    BookResumeOffset = 0;
    BookResumeSkipsLineFeed = false;
    // The new model is complete before the old one is destroyed. runPasses() below goes on reading
    // only if BookPartlyRead is set again after this reset.
    myBookModel = std::make_unique<BookModel>(book);
    // The page the book opens at must be read before it can be shown.
    runPasses(book, openingParagraph);
    // The hyphenation rules for the book's language are loaded before the view gets the text to
    // lay out.
    KXTextHyphenator::instance().load(book->language());
    // The views must be given the new models here, because the model they had belonged to the
    // previous book.
    myBookTextView->setModel(myBookModel->bookTextModel(), book);
    myBookTextView->setContentsModel(myBookModel->contentsModel());
    myContentsView->setModel(myBookModel->contentsModel());
    // When the text mode is already on, setMode() returns early and asks for no repaint, which is
    // why openFile() calls refreshWindow() itself.
    showBookTextView();
}

void Folivant::reloadBook(const KXSharedPtr<BookRecord> &book) {
    if (book.isNull()) {
        return;
    }
    // With an opening paragraph of 0, further passes run only while the text has no paragraph at
    // all. Settings and page starts stay as they are.
    buildModel(book, 0);
}

// Reads whatever is left of the current book and returns true when nothing remains unread. Without
// a book, only the flag decides.
bool Folivant::finishReading() {
    const KXSharedPtr<BookRecord> &book = myBookTextView->book();
    if (myBookModel == nullptr || book.isNull()) {
        return BookPartlyRead == 0;
    }
    // A negative paragraph sets no goal, so the passes run to the end of the book.
    return runPasses(book, -1);
}

bool Folivant::runPasses(const KXSharedPtr<BookRecord> &book, int untilParagraph) {
    // A reference into the model that the passes add to, so paragraphCount() grows from one pass
    // to the next.
    const KXTextModel &text = *myBookModel->bookTextModel();
    const KXFile file(book->filePath());
    // Each pass ends further on (past more bytes or more parts); one that
    // does not would repeat itself forever.
    std::size_t resumedAt = 0;
    // Starts below zero so that a book with 0 parts read still counts as having moved on and gets
    // its first pass.
    int partsRead = -1;
    // Three conditions keep the loop going: something is unread, the last pass got further, and
    // the wanted paragraph is not there yet. For paragraph 120 it reads until 121 paragraphs
    // exist. A pass that ends at offset 5000 when the one before also ended there, with no new
    // part read, stops the loop.
    while (BookPartlyRead != 0 && (BookResumeOffset > resumedAt || BookReadBlocks > partsRead) &&
           (untilParagraph < 0 || static_cast<int>(text.paragraphCount()) <= untilParagraph)) {
        resumedAt = BookResumeOffset;
        partsRead = BookReadBlocks;
        // When the plugin fails, reading ends here and the paragraphs read so far stay in the
        // model.
        if (!KXBookModelHooks::installed().readWithPlugin(file, *myBookModel)) {
            break;
        }
    }
    return BookPartlyRead == 0;
}

void Folivant::saveReadingState() {
    const KXSharedPtr<BookRecord> book = myBookTextView->book();
    // Before a book has been set there is no position to store.
    if (book.isNull()) {
        return;
    }
    myBookTextView->saveState();
    myBookTextView->saveReadingState();
}

void Folivant::showBookTextView() {
    setMode(BookTextMode);
}

void Folivant::refreshWindow() {
    // Raised first, so that a repaint run by either call below already finds the request.
    EngineRepaintPending = 1;
    KXApplication::refreshWindow();
    void (*repaint)() = FolivantHooks::installed().repaintEngineView;
    if (repaint != nullptr) {
        repaint();
    }
}

// Fills one shelf entry with author, size and cover key, and may store a record and a cover on the
// way. The shared shelf variables work as extra arguments and results of getBookForFile(), so
// their order around that call must be kept.
void Folivant::readShelfBookInfo(const QString &qtPath, FolivantShelfInfo &info, int kind) {
    const std::string lowerPath = qtPath.toLower().toStdString();
    // 2 for the page-image formats and 1 for all others; it goes back to 0 at the end, so that
    // later openings are not taken for shelf lookups.
    ShelfInfoMode = folivantIsPageImage(lowerPath) ? 2 : 1;
    // This id and the two flags below are cleared now and read again after getBookForFile(); a
    // value left from the previous file would otherwise be taken for this one.
    currentFileId = 0;
    ShelfInfoKind = kind;
    DescriptionReadFailed = 0;
    BookRecordStored = 0;
    const std::string path = folivantFileName(qtPath);
    const KXFile file(path);
    info.coverKey = 0;
    // Stays only when the book has no authors or its description could not be read.
    info.author += "Unknown Author";
    info.fileSize = static_cast<long long>(file.size());
    int changed = 0;
    // Also makes this the opened book, so openCreatedBookForDevice() can follow without another
    // lookup.
    myOpenedBook = getBookForFile(file.path(), true);
    if (!myOpenedBook.isNull()) {
        if (DescriptionReadFailed == 0 && !myOpenedBook->authors().empty()) {
            std::string authors;
            for (const KXSharedPtr<AuthorRecord> &author : myOpenedBook->authors()) {
                // The separator goes between names only: two authors give "A, B".
                if (!authors.empty()) {
                    authors += ", ";
                }
                authors += author->displayName();
            }
            info.author = authors;
        }
        const FolivantHooks &hooks = FolivantHooks::installed();
        const QString database = folivantCoverDatabase(path, lowerPath);
        // Covers are handled only for a kind other than 0, with a lookup hook, and when the
        // database file already exists; none is created here.
        if (kind != 0 && hooks.findBookCover != nullptr && QFile::exists(database)) {
            if (hooks.findBookCover(currentFileId, database) > 0) {
                // A cover already stored is found again by its file id, so nothing is unpacked and
                // changed stays 0.
                info.coverKey = currentFileId;
            } else if (ShelfInfoMode == 1 && !folivantEndsWith(lowerPath, ".txt")) {
                // Only formats that are not page images, and not plain text, are asked for a cover
                // of their own.
                const KXSharedPtr<FormatPlugin> plugin =
                    FormatPluginRegistry::instance().plugin(file, false);
                KXSharedPtr<KXImage> cover;
                if (!plugin.isNull() && plugin->tryOpen(file.path()).empty()) {
                    cover = plugin->coverImage(*myOpenedBook);
                }
                // A missing cover or a missing image manager gives null data, which the cast below
                // passes on as null, so one test covers every failed step.
                const KXSharedPtr<KXImageData> data =
                    cover.isNull() || !KXImageManager::hasInstance()
                        ? KXSharedPtr<KXImageData>()
                        : KXImageManager::Instance().imageData(*cover);
                const auto *qtData = dynamic_cast<const KXQtImageData *>(data.get());
                if (qtData != nullptr && qtData->image() != nullptr) {
                    QByteArray picture;
                    QBuffer buffer(&picture);
                    buffer.open(QIODevice::WriteOnly);
                    // The picture is encoded as BMP in memory. The key and the changed flag are
                    // set only when that worked and there is a hook to store it, so a key does not
                    // point to a cover that was not handed over.
                    if (qtData->image()->save(&buffer, "BMP") && hooks.insertBookCover != nullptr) {
                        changed = 1;
                        info.coverKey = currentFileId;
                        hooks.insertBookCover(currentFileId, picture, database);
                    }
                }
            }
        }
    }
    ShelfInfoMode = 0;
    // 1 when a book record was stored or a cover was added, otherwise 0.
    info.changed = BookRecordStored != 0 ? 1 : changed;
}

void Folivant::loadDocumentState(const QString &qtPath) {
    const KXFile file(folivantFileName(qtPath));
    ShelfInfoMode = 100;
    DocStateLoadingFlag = 100;
    // The returned record is dropped; the call is made with the two flags raised around it, and
    // the settings are used only afterwards. Both flags go back to 0 before the first possible
    // return.
    getBookForFile(file.path(), true);
    DocStateLoadingFlag = 0;
    ShelfInfoMode = 0;
    // At a bookmark the viewers' zoom and reflow are left alone.
    if (ReadingWindowHooks::atBookmark()) {
        return;
    }
    const FolivantHooks &hooks = FolivantHooks::installed();
    const DeviceReadingSettingsValues &settings = DeviceReadingSettings;
    // This type uses only its own zoom value and returns before the reflow and zoom hooks below.
    // An index up to 5 is passed on; a larger one, such as a text size of 24, becomes 1.
    if (ReadingWindowHooks::ebookType() == 1) {
        if (hooks.djvuZoomIndex != nullptr) {
            *hooks.djvuZoomIndex = settings.zoomIndex <= 5 ? settings.zoomIndex : 1;
        }
        return;
    }
    // Here perPageSize is a switch: 1 turns reflow on and any other value turns it off, so the 100
    // that applyReadingSettings() uses as a line spacing means off.
    if (hooks.kitReflow != nullptr) {
        *hooks.kitReflow = settings.perPageSize == 1 ? 1 : 0;
    }
    // The same limit of 5 applies, but a larger index falls back to 0 here instead of 1.
    if (hooks.kitZoomIndex != nullptr) {
        *hooks.kitZoomIndex = settings.zoomIndex <= 5 ? settings.zoomIndex : 0;
    }
}
