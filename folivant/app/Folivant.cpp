#include "Folivant.h"

#include <deque>
#include <utility>
#include <vector>

#include "BookRecordUtil.h"
#include "BookTextView.h"
#include "BooksDB.h"
#include "FolivantHooks.h"
#include "FormatPlugin.h"
#include "FormatPluginRegistry.h"
#include "KXBookModelHooks.h"
#include "KXDir.h"
#include "KXFile.h"
#include "KXPaintContext.h"
#include "KXTextHyphenator.h"
#include "KXTextModel.h"
#include "KXUnicodeUtil.h"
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
        createBookForFile(myDevicePath);
    }
    openBook(myOpenedBook);
}

KXSharedPtr<BookRecord> Folivant::createBookForFile(const std::string &path) {
    KXSharedPtr<BookRecord> book;
    FolivantArchiveBudget budget;
    if (findBookForPath(path, book, budget, 0) && !book.isNull()) {
        myOpenedBook = book;
    }
    return book;
}

bool Folivant::findBookForPath(const std::string &path, KXSharedPtr<BookRecord> &book,
                               FolivantArchiveBudget &budget, int depth) {
    const KXFile file(path);
    const KXSharedPtr<FormatPlugin> plugin = FormatPluginRegistry::instance().plugin(file, false);
    if (!plugin.isNull()) {
        if (plugin->tryOpen(path).empty()) {
            book = getBookForFile(file.path(), true);
            if (!book.isNull()) {
                BooksDB::instance().addToBookList(*book);
            }
        }
        return true;
    }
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
        budget.bytes += archiveFile.size();
        if (budget.bytes > FolivantArchiveBudget::MaxBytes) {
            return false;
        }
        const KXSharedPtr<KXDir> directory = archiveFile.openDirectory(false);
        if (directory.isNull()) {
            continue;
        }
        std::vector<std::string> names;
        directory->collectFiles(names, true);
        for (const std::string &name : names) {
            if (++budget.members > FolivantArchiveBudget::MaxMembers) {
                return false;
            }
            const std::string memberPath = directory->itemPath(name);
            const KXFile member(memberPath);
            if ((member.archiveType() & 0xff00) == 0) {
                if (findBookForPath(memberPath, book, budget, archive.second)) {
                    return true;
                }
            } else if (archive.second + 1 < FolivantArchiveBudget::MaxDepth) {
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
    int (*menuLevel)() = FolivantHooks::installed().menuLevel;
    if (menuLevel == nullptr || menuLevel() == 0) {
        book->setTitle(
            repairedTitle(*book, myDevicePath.empty() ? book->filePath() : myDevicePath));
    }
}

std::string Folivant::repairedTitle(const BookRecord &book, const std::string &path) {
    const std::string &encoding = book.encoding();
    if (encoding == "UTF-16" || encoding == "UTF-16BE") {
        // Titles read from such files are not trusted: the file's name.
        const std::size_t slash = path.rfind('/');
        std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
        const std::size_t dot = name.rfind('.');
        if (dot != std::string::npos) {
            name.erase(dot);
        }
        return name;
    }
    std::string title = book.title();
    for (char &c : title) {
        if (c == '\n' || c == '\r') {
            c = ' ';
        }
    }
    cleanUtf8String(title);
    return title;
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
