#include "Folivant.h"

#include "BookRecordUtil.h"
#include "BookTextView.h"
#include "FolivantHooks.h"
#include "KXBookModelHooks.h"
#include "KXFile.h"
#include "KXPaintContext.h"
#include "KXTextHyphenator.h"
#include "KXTextModel.h"
#include "KXViewHooks.h"
#include "PageStartTable.h"
#include "ReadingPassState.h"

namespace {

int folivantApplicationMode() {
    Folivant *application = Folivant::instance();
    return application != nullptr ? application->mode() : 0;
}

} // namespace

Folivant *Folivant::instance() {
    return dynamic_cast<Folivant *>(KXApplication::Instance());
}

Folivant::Folivant() : KXApplication("Folivant") {
    myBookTextView = std::make_unique<BookTextView>(*context());
    KXViewHooks::installed().applicationMode = &folivantApplicationMode;
}

Folivant::~Folivant() {
    myBookTextView.reset();
    if (KXViewHooks::installed().applicationMode == &folivantApplicationMode) {
        KXViewHooks::installed().applicationMode = nullptr;
    }
}

void Folivant::openFile(const std::string &path) {
    const KXSharedPtr<BookRecord> book = createBookForFile(path);
    if (!book.isNull()) {
        openBook(book);
        refreshWindow();
    }
}

void Folivant::openFileForDevice(const std::string &path) {
    myDevicePath = path;
    if (!myDevicePath.empty()) {
        const KXSharedPtr<BookRecord> book = createBookForFile(myDevicePath);
        if (!book.isNull()) {
            myOpenedBook = book;
        }
    }
    openBook(myOpenedBook);
}

KXSharedPtr<BookRecord> Folivant::createBookForFile(const std::string &path) {
    return getBookForFile(path, true);
}

void Folivant::openBook(const KXSharedPtr<BookRecord> &book) {
    openBookInternal(book);
}

void Folivant::openBookInternal(const KXSharedPtr<BookRecord> &book) {
    if (book.isNull()) {
        return;
    }
    // The readers' first pass reads on to the page the book opens at.
    const ReadingPosition opening = BookTextView::openingPosition(*book);
    SavedParagraphIndex = opening.paragraph;

    // The page starts counted at an earlier opening. Without them the
    // table and the total of the book shown before must go too: they
    // would number this book's pages with another book's starts.
    std::vector<PagePosition> starts;
    bool (*readStarts)(int, std::vector<PagePosition> &) =
        FolivantHooks::installed().readPageStarts;
    if (readStarts != nullptr && readStarts(book->id(), starts) && !starts.empty()) {
        myPageIndexState = 1;
        pageStartTable() = QVector<PagePosition>(starts.begin(), starts.end());
        BookPageCount = static_cast<int>(starts.size());
    } else {
        myPageIndexState = 0;
        pageStartTable().clear();
        BookPageCount = 0;
    }

    buildModel(book, opening.paragraph);
}

void Folivant::buildModel(const KXSharedPtr<BookRecord> &book, int openingParagraph) {
    BookPartlyRead = 0;
    BookReadBlocks = 0;
    BookResumeOffset = 0;
    BookResumeSkipsLineFeed = false;
    myBookModel = std::make_unique<BookModel>(book);
    // The page the book opens at must be read before it can be shown.
    runPasses(book, openingParagraph);
    KXTextHyphenator::instance().load(book->language());
    myBookTextView->setModel(myBookModel->bookTextModel(), book);
    myBookTextView->setContentsModel(myBookModel->contentsModel());
    showBookTextView();
}

void Folivant::reloadBook(const KXSharedPtr<BookRecord> &book) {
    if (book.isNull()) {
        return;
    }
    buildModel(book, 0);
}

bool Folivant::finishReading() {
    const KXSharedPtr<BookRecord> &book = myBookTextView->book();
    if (myBookModel == nullptr || book.isNull()) {
        return BookPartlyRead == 0;
    }
    return runPasses(book, -1);
}

bool Folivant::runPasses(const KXSharedPtr<BookRecord> &book, int untilParagraph) {
    const KXTextModel &text = *myBookModel->bookTextModel();
    const KXFile file(book->filePath());
    // Each pass ends further on (past more bytes or more parts); one that
    // does not would repeat itself forever.
    std::size_t resumedAt = 0;
    int partsRead = -1;
    while (BookPartlyRead != 0 && (BookResumeOffset > resumedAt || BookReadBlocks > partsRead) &&
           (untilParagraph < 0 || static_cast<int>(text.paragraphCount()) <= untilParagraph)) {
        resumedAt = BookResumeOffset;
        partsRead = BookReadBlocks;
        if (!KXBookModelHooks::installed().readWithPlugin(file, *myBookModel)) {
            break;
        }
    }
    return BookPartlyRead == 0;
}

void Folivant::saveReadingState() {
    const KXSharedPtr<BookRecord> book = myBookTextView->book();
    if (book.isNull()) {
        return;
    }
    myBookTextView->saveState();
    myBookTextView->saveReadingState();
}

void Folivant::showBookTextView() {
    myMode = BookTextMode;
}

void Folivant::refreshWindow() {
    void (*repaint)() = FolivantHooks::installed().repaintEngineView;
    if (repaint != nullptr) {
        repaint();
    }
}
