// kxtool read: opens a book as the reading application does and reads it
// with the device's keys.
//
//     kxtool read FILE [--keys K1,K2,...] [--search TEXT] [--png DIR]
//                 [--state-dir DIR] [--first-page]
//
// The book record and the reading state live in the books database under
// DIR (by default the device root's). After the opening and after each key
// it prints the page start as "paragraph:word:char" and the page number.
// A number is a device key code, handled as the reading window hands it to
// the reading application: "13" turns a page forward, "14" back, "7" shows
// the contents (then "2" to "11" pick a row of the list and go there), "8"
// finds --search TEXT, "16" and "15" step to the next and previous hit,
// "9" goes to the page number given by --search, "12" leaves a secondary
// view. Words run the book view directly: "home", "undo" and "redo" move
// through the position history; "search" finds --search TEXT from the page
// shown, "next" and "previous" step through its hits. --png writes every
// page shown as DIR/read-NNNN.png. At the end the reading state is saved,
// so that reading the same file again with the same folder resumes there,
// with the page starts counted the first time (the PageRef rows of the
// books database) instead of counting again. --first-page stops once the
// first page is shown, before the rest of the book is read (nothing is
// saved then).

#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "BookTextView.h"
#include "BooksDB.h"
#include "DeviceReadingSettings.h"
#include "FVTextStyle.h"
#include "Folivant.h"
#include "FolivantHooks.h"
#include "KXApplication.h"
#include "KXApplicationHooks.h"
#include "KXDevicePageCount.h"
#include "KXLibrary.h"
#include "KXNullViewWidget.h"
#include "KXPageHooks.h"
#include "KXQtPaintContext.h"
#include "KXTextAreaController.h"
#include "KXTextModel.h"
#include "KXTextParagraphCursorCache.h"
#include "KXTextViewHooks.h"
#include "KXViewHooks.h"
#include "KxCommand.h"
#include "KxLayoutHooks.h"
#include "LibraryHooks.h"
#include "PageStartTable.h"
#include <sqlite3.h>

namespace {

struct KxReadOptions {
    std::string path;
    std::vector<std::string> keys;
    std::string search;
    std::string pngFolder;
    std::string stateFolder;
    bool firstPageOnly = false;
};

bool kxReadParse(const std::vector<std::string> &args, KxReadOptions &options) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string &arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg == "--keys" && hasValue) {
            const std::string &list = args[++i];
            std::size_t from = 0;
            while (from <= list.size()) {
                const std::size_t comma = list.find(',', from);
                const std::string key = list.substr(from, comma - from);
                if (!key.empty()) {
                    options.keys.push_back(key);
                }
                if (comma == std::string::npos) {
                    break;
                }
                from = comma + 1;
            }
        } else if (arg == "--search" && hasValue) {
            options.search = args[++i];
        } else if (arg == "--png" && hasValue) {
            options.pngFolder = args[++i];
        } else if (arg == "--state-dir" && hasValue) {
            options.stateFolder = args[++i];
        } else if (arg == "--first-page") {
            options.firstPageOnly = true;
        } else if (options.path.empty() && !arg.empty() && arg[0] != '-') {
            options.path = arg;
        } else {
            return false;
        }
    }
    return !options.path.empty();
}

// The reading window's part: its page and key fields, its menu level and
// the text of its input dialog.
struct KxReadWindow {
    int currentPage = 1;
    int handleMode = 0;
    int contentsPage = 0;
    int contentsEntry = 0;
    int menuLevel = 0;
    QString input;
};

KxReadWindow &kxReadWindow() {
    static KxReadWindow window;
    return window;
}

void kxReadInstallWindow() {
    KXApplicationHooks &keys = KXApplicationHooks::installed();
    keys.handleMode = [] { return &kxReadWindow().handleMode; };
    keys.contentsPage = [] { return &kxReadWindow().contentsPage; };
    keys.contentsEntry = [] { return &kxReadWindow().contentsEntry; };
    keys.menuLevel = &kxReadWindow().menuLevel;
    keys.contentsViewEntryCount = [] {
        Folivant *application = Folivant::instance();
        const BookModel *model = application != nullptr ? application->bookModel() : nullptr;
        return model == nullptr || model->contentsModel().isNull()
                   ? 0
                   : model->contentsModel()->paragraphCount();
    };
    KXTextViewHooks::installed().currentPage = [] { return &kxReadWindow().currentPage; };
    ReadingWindowHooks::installed().currentPage = [] { return &kxReadWindow().currentPage; };
    FolivantHooks::installed().inputText = [] { return kxReadWindow().input; };
}

// A device key as the reading window hands it on: the page keys move the
// window's page first, a pick in the contents list closes the list.
void kxReadDeviceKey(Folivant &application, int code) {
    KxReadWindow &window = kxReadWindow();
    window.handleMode = code;
    const bool picksContents =
        window.menuLevel == KXApplication::ContentsMenuLevel && code > 1 && code <= 11;
    if (!picksContents && code == KXApplication::PageForwardKey &&
        window.currentPage < BookPageCount) {
        ++window.currentPage;
    } else if (!picksContents && code == KXApplication::PageBackwardKey && window.currentPage > 1) {
        --window.currentPage;
    }
    application.doActionByDeviceKey(code);
    if (picksContents || (code == 12 && application.mode() == Folivant::BookTextMode)) {
        window.menuLevel = 0;
        window.contentsPage = 0;
    }
    const int page = KXTextView::devicePageOf(application.bookTextView().startPosition());
    if (page > 0 && code != KXApplication::PageForwardKey &&
        code != KXApplication::PageBackwardKey) {
        window.currentPage = page;
    }
}

// The page starts of a book as the device keeps them: PageRef rows of the
// books database, in the order they were written.
std::string kxReadBooksDatabase() {
    return KXLibrary::UserDirectory + "/" + BooksDB::BooksFileName;
}

bool kxReadPageStarts(int bookId, std::vector<PagePosition> &starts) {
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(kxReadBooksDatabase().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) !=
        SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    sqlite3_stmt *query = nullptr;
    bool ok = sqlite3_prepare_v2(db, "SELECT segment,word,_char FROM PageRef WHERE book_id = ?", -1,
                                 &query, nullptr) == SQLITE_OK;
    if (ok) {
        sqlite3_bind_int(query, 1, bookId);
        while (sqlite3_step(query) == SQLITE_ROW) {
            starts.push_back(PagePosition{sqlite3_column_int(query, 0),
                                          sqlite3_column_int(query, 1),
                                          sqlite3_column_int(query, 2)});
        }
    }
    sqlite3_finalize(query);
    sqlite3_close(db);
    return ok;
}

void kxReadStorePageStarts(int bookId) {
    sqlite3 *db = nullptr;
    if (sqlite3_open(kxReadBooksDatabase().c_str(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        return;
    }
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(db, "DELETE FROM PageRef WHERE book_id = ?", -1, &statement, nullptr) ==
        SQLITE_OK) {
        sqlite3_bind_int(statement, 1, bookId);
        sqlite3_step(statement);
    }
    sqlite3_finalize(statement);
    statement = nullptr;
    if (sqlite3_prepare_v2(db, "INSERT INTO PageRef (book_id,segment,word,_char) VALUES (?,?,?,?)",
                           -1, &statement, nullptr) == SQLITE_OK) {
        for (const PagePosition &start : pageStartTable()) {
            sqlite3_bind_int(statement, 1, bookId);
            sqlite3_bind_int(statement, 2, start.paragraph);
            sqlite3_bind_int(statement, 3, start.word);
            sqlite3_bind_int(statement, 4, start.character);
            sqlite3_step(statement);
            sqlite3_reset(statement);
        }
    }
    sqlite3_finalize(statement);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

KXPaintContext *kxReadPaintContext() {
    auto *context = new KXQtPaintContext();
    context->setSize(600, 800);
    return context;
}

// Runs one key; false for a key this tool does not know.
bool kxReadKey(const std::string &key, const KxReadOptions &options, Folivant &application) {
    BookTextView &view = application.bookTextView();
    if (!key.empty() && key.find_first_not_of("0123456789") == std::string::npos) {
        const int code = std::atoi(key.c_str());
        if (key.size() > 2 || code < 2 || code > 16) {
            return false;
        }
        kxReadWindow().input = QString::fromStdString(options.search);
        kxReadDeviceKey(application, code);
    } else if (key == "home") {
        view.scrollToHome();
    } else if (key == "undo") {
        view.undo();
    } else if (key == "redo") {
        view.redo();
    } else if (key == "search") {
        view.searchText(options.search, true, false, false, false);
    } else if (key == "next") {
        view.findNextHit();
    } else if (key == "previous") {
        view.findPreviousHit();
    } else {
        return false;
    }
    return true;
}

// Prints where the page shown starts and its number on out; writes its
// picture.
bool kxReadShow(BookTextView &view, const KxReadOptions &options, int &shown, FILE *out) {
    // The view the application shows (the book text, or its contents or a
    // footnote) is drawn, as the reading window's paint would.
    Folivant *application = Folivant::instance();
    const KXSharedPtr<KXView> shownView =
        application != nullptr ? application->currentView() : KXSharedPtr<KXView>();
    view.paint();
    if (!shownView.isNull() && shownView.get() != &view) {
        shownView->paint();
    }
    if (!options.pngFolder.empty()) {
        char file[32];
        std::snprintf(file, sizeof file, "/read-%04d.png", ++shown);
        const QPixmap *pixmap = static_cast<KXQtPaintContext &>(view.context()).pixmap();
        if (pixmap == nullptr ||
            !pixmap->toImage().save(QString::fromLocal8Bit((options.pngFolder + file).c_str()),
                                    "PNG")) {
            kxFail("cannot write " + options.pngFolder + file);
            return false;
        }
    }
    const ReadingPosition start = view.startPosition();
    std::fprintf(out, "%d:%d:%d page %d of %d\n", start.paragraph, start.word, start.character,
                 KXTextView::devicePageOf(start), BookPageCount);
    return true;
}

int runRead(const std::vector<std::string> &args) {
    KxReadOptions options;
    if (!kxReadParse(args, options)) {
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "kxtool";
    static char *argv[] = {name, nullptr};
    QGuiApplication toolkit(argc, argv);
    // The engine prints its diagnostics on standard output: they go to
    // standard error, standard output keeps the positions alone.
    std::fflush(stdout);
    FILE *out = fdopen(dup(STDOUT_FILENO), "w");
    if (out == nullptr) {
        return kxFail("cannot write the positions");
    }
    dup2(STDERR_FILENO, STDOUT_FILENO);
    if (!options.pngFolder.empty() &&
        !QDir().mkpath(QString::fromLocal8Bit(options.pngFolder.c_str()))) {
        return kxFail("cannot make " + options.pngFolder);
    }

    KXViewHooks::installed().createPaintContext = &kxReadPaintContext;
    kxReadInstallWindow();
    kxInstallLayoutHooks(options.path);
    auto application = std::make_unique<Folivant>();
    application->setViewWidget(KXSharedPtr<KXViewWidget>(new KXNullViewWidget()));
    application->setView(application->initialView());
    if (!options.stateFolder.empty()) {
        KXLibrary::UserDirectory = options.stateFolder;
    }
    LibraryHooks::install();
    if (!BooksDB::instance().open()) {
        return kxFail("cannot open the books database in " + KXLibrary::UserDirectory);
    }
    // The book's font: the base style's family, or the toolkit's default.
    FVTextStyle &style = FVTextStyle::instance();
    static std::string family;
    family = style.fontFamilyOption.value();
    if (family.empty()) {
        family = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family().toStdString();
        style.fontFamilyOption.setValue(family);
    }
    KXPageHooks &pageHooks = KXPageHooks::installed();
    pageHooks.deviceFontName = [](int) { return family; };
    pageHooks.bookFontName = &family;
    installPageStartTable();

    FolivantHooks::installed().readPageStarts = &kxReadPageStarts;
    application->openFileForDevice(options.path);
    if (application->openedBook().isNull()) {
        return kxFail("cannot open " + options.path);
    }
    if (options.firstPageOnly) {
        int shown = 0;
        const int result = kxReadShow(application->bookTextView(), options, shown, out) ? 0 : 1;
        std::fflush(out);
        std::_Exit(result);
    }
    if (!application->finishReading()) {
        return kxFail("reading stopped before the end of " + options.path);
    }
    BookTextView &view = application->bookTextView();
    if (application->pageIndexState() == 0) {
        // The device counts the pages once the book is read, a CHM book's
        // topic by topic from the open book's contents entries.
        const KxLayoutModelScope layoutModel(application->bookModel());
        const ReadingPosition at = view.startPosition();
        view.setHistoryLocked(true);
        KXDevicePageCount::recalculatePages(view);
        view.jumpToPosition(at.paragraph, at.word, at.character);
        view.setHistoryLocked(false);
        application->setPageIndexState(2);
        kxReadStorePageStarts(application->openedBook()->id());
    }
    kxReadWindow().currentPage = std::max(1, KXTextView::devicePageOf(view.startPosition()));
    int shown = 0;
    int result = kxReadShow(view, options, shown, out) ? 0 : 1;
    for (const std::string &key : options.keys) {
        if (result != 0) {
            break;
        }
        if (!kxReadKey(key, options, *application)) {
            result = kxFail("unknown key " + key);
            break;
        }
        std::fprintf(out, "key %s: ", key.c_str());
        if (!kxReadShow(view, options, shown, out)) {
            result = 1;
        }
    }
    application->saveReadingState();
    application.reset();
    KXTextParagraphCursorCache::clear();
    std::fflush(stdout);
    if (std::fclose(out) != 0) {
        return kxFail("cannot write the positions");
    }
    return result;
}

const KxCommand readCommand("read",
                            "FILE [--keys K1,K2,...] [--search TEXT] [--png DIR] [--state-dir DIR]",
                            "opens a book as the reading application does and pages it", runRead);

} // namespace
