// Every hook table the engine and the reading application read of the
// layers above them is filled by the installers the programs run: quillo's
// start-up (quilloInstallHooks, quilloInstallScreens) and kxtool's layout
// installer. A field nobody installs answers its neutral value forever and
// the feature behind it silently does nothing on the device (CHM books
// stuck on their first topic, headings without the book's line spacing), so
// a field left empty must be named below with its reason.
//
// Each table is listed whole: its size must be its listed fields' size, so a
// field added later does not compile here until it is listed, installed or
// named as empty on purpose. Filled is not enough: each field is then held
// to the cell or the function the programs mean it to reach (a strip reading
// a flag nobody sets is filled too), every hook table the sources declare is
// walked or named, and the setter hooks outside the tables are checked.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QTextCodec>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <sqlite3.h>
#include <unistd.h>

#include "BackgroundThreads.h"
#include "BoardControl.h"
#include "BookModel.h"
#include "BookRecord.h"
#include "BookTextView.h"
#include "BookmarkScreenHooks.h"
#include "BooksDBPalmTypeCache.h"
#include "CharWidthTable.h"
#include "ContentsFallbackMetrics.h"
#include "ContentsModel.h"
#include "DeviceControl.h"
#include "DevicePaths.h"
#include "DeviceRoot.h"
#include "Dictionary.h"
#include "EinkGlobals.h"
#include "FileInfoManage.h"
#include "FrameStorageEvents.h"
#include "InputMenu.h"
#include "KXAbstractLanguageOptionEntry.h"
#include "KXFSManager.h"
#include "KXLibrary.h"
#include "KXQtApplicationWindow.h"
#include "KXQtFSManager.h"
#include "KXQtPaintContext.h"
#include "KXWordMarkGlobals.h"
#include "ListWindowHooks.h"
#include "MainTimer.h"
#include "MainWindow.h"
#include "PageStartTable.h"
#include "PageViewState.h"
#include "PalmTypeCache.h"
#include "ReadingBookmarks.h"
#include "ReadingCovers.h"
#include "ReadingLayoutInstall.h"
#include "ReadingViewOptions.h"
#include "ScreenStatus.h"
#include "SystemClock.h"
#include "SystemStatusInfo.h"
#include "TxtBookReader.h"

#include "BookTextViewHooks.h"
#include "DeviceReadingSettings.h"
#include "Ebook_Function.h"
#include "FVTextStyle.h"
#include "FileSystemFlush.h"
#include "Folivant.h"
#include "FolivantHooks.h"
#include "FormatBookHooks.h"
#include "KXApplicationHooks.h"
#include "KXBookModelHooks.h"
#include "KXPageHooks.h"
#include "KXTextArea.h"
#include "KXTextAreaHooks.h"
#include "KXTextFullStyleDecoration.h"
#include "KXTextStyleHooks.h"
#include "KXTextViewHooks.h"
#include "KXViewHooks.h"
#include "KxLayoutHooks.h"
#include "LanguageDetector.h"
#include "LibraryViewHooks.h"
#include "QuilloHooks.h"
#include "QuilloScreens.h"
#include "ReadingBridge.h"
#include "ReadingMenuHooks.h"
#include "ReadingPassState.h"
#include "ReadingWindowGlobals.h"
#include "ReadingWindowInstall.h"
#include "ScratchDeviceRoot.h"

namespace {

// The installers open the books, state and network databases under the
// device's /data: the program's tests run on a device root of their own,
// kept until the storage flushes they asked for have ended.
const testing::Environment *const hooksTestScratchRoot = testing::AddGlobalTestEnvironment(
    new ScratchDeviceRoot("quillo-hooks-root-", [] { FileSystemFlush::waitIdle(60000); }));

// One field as the walk saw it at the moment it ran. The entry holds a copy of the answer and no
// pointer into the table, so a walk taken while the hooks are installed can still be judged after
// releaseReadingApplication() has emptied the tables.
struct HookField {
    // The name as the macros print it, "KXPage::contentsModel" or "Dictionary::Hooks::runInput".
    // The lists below use another spelling for the first kind, so compare with them through
    // hookName().
    std::string name;
    // False for a null pointer and for an empty std::function alike. True says only that something
    // is installed; what it reaches is the business of wiringChecks().
    bool filled;
};

// The first argument does two jobs: it is printed into the name, and with "Hooks" pasted on it is
// the variable that holds the table. HOOK(KXPage, htmBookFlag) gives the name
// "KXPage::htmBookFlag" and tests (KXPageHooks).htmBookFlag, so the macro works only where a
// reference of that name is in scope, as in hookWalk(). Comparing with nullptr fits raw pointers
// and std::function, so one macro serves both sorts of table.
#define HOOK(table, field)                                                                         \
    HookField {                                                                                    \
#table "::" #field, (table##Hooks).field != nullptr                                        \
    }

// A table nested in its class: "Dictionary::Hooks::runInput".
#define NESTED_HOOK(owner, field)                                                                  \
    HookField {                                                                                    \
#owner "::Hooks::" #field, (owner::hooks()).field != nullptr                               \
    }

// The size of a table of pointers with COUNT fields.
#define POINTER_TABLE(Type, count)                                                                 \
    static_assert(sizeof(Type) == (count) * sizeof(void *),                                        \
                  #Type " has a field the walk does not list")
// The same guard for tables whose fields are std::function objects. It measures with
// std::function<void()> and so counts on a std::function having one size whatever its signature. A
// table that mixed raw pointers and std::function fields would fit neither macro.
#define FUNCTION_TABLE(Type, count)                                                                \
    static_assert(sizeof(Type) == (count) * sizeof(std::function<void()>),                         \
                  #Type " has a field the walk does not list")

// The counts must agree with the HOOK lines in hookWalk(). Where a pointer takes 8 bytes, this
// table is 64 bytes; a ninth field makes it 72 and stops the build. Raise the count and add the
// HOOK line together: the assert compares sizes only, so a raised count alone compiles and leaves
// the new field out of the walk.
POINTER_TABLE(KXApplicationHooks, 8);
POINTER_TABLE(KXViewHooks, 9);
POINTER_TABLE(KXTextAreaHooks, 1);
POINTER_TABLE(KXBookModelHooks, 10);
POINTER_TABLE(KXPageHooks, 8);
POINTER_TABLE(KXTextStyleHooks, 2);
POINTER_TABLE(KXTextViewHooks, 19);
POINTER_TABLE(FolivantHooks, 11);
POINTER_TABLE(FormatBookHooks, 13);
POINTER_TABLE(LibraryViewHooks, 7);
POINTER_TABLE(BookTextViewHooks, 4);
POINTER_TABLE(ReadingPassHooks, 5);
POINTER_TABLE(ReadingWindowHooks, 3);
// From here on the fields are std::function objects. They have no address that a check could
// compare directly, which is why their checks go through sameTarget() or sameDefault(), or run the
// function and look at its effect.
FUNCTION_TABLE(ReadingMenuHooks, 3);
FUNCTION_TABLE(ReadingBridgeHooks, 9);
FUNCTION_TABLE(Dictionary::Hooks, 3);
FUNCTION_TABLE(ListWindowHooks, 6);
FUNCTION_TABLE(BookmarkScreenHooks, 9);

// The device tables' own defaults, as they are before any installer runs:
// a field quillo keeps is held to its table's default.
const ListWindowHooks listWindowDefaults = listWindowHooks();
// Like listWindowDefaults, a copy made while the program's globals are set up, before a test body
// can run an installer. clearHookTables() puts the copies back and sameDefault() compares with
// them, so they must not be taken later, when quillo's functions could already be in the tables.
const BookmarkScreenHooks bookmarkScreenDefaults = bookmarkScreenHooks();

// Every field of every table, as the installed tables hold it now.
std::vector<HookField> hookWalk() {
    // Each reference carries the name of its table's type, because HOOK builds that very name. The
    // initializer still finds the type, since the lookup of a name before :: passes over
    // variables. After the declaration the plain name means the reference for the rest of this
    // function, so the type cannot be named plainly below it.
    const KXApplicationHooks &KXApplicationHooks = KXApplicationHooks::installed();
    const KXViewHooks &KXViewHooks = KXViewHooks::installed();
    const KXTextAreaHooks &KXTextAreaHooks = KXTextAreaHooks::installed();
    const KXBookModelHooks &KXBookModelHooks = KXBookModelHooks::installed();
    const KXPageHooks &KXPageHooks = KXPageHooks::installed();
    const KXTextStyleHooks &KXTextStyleHooks = KXTextStyleHooks::installed();
    const KXTextViewHooks &KXTextViewHooks = KXTextViewHooks::installed();
    const FolivantHooks &FolivantHooks = FolivantHooks::installed();
    const FormatBookHooks &FormatBookHooks = FormatBookHooks::installed();
    const LibraryViewHooks &LibraryViewHooks = LibraryViewHooks::instance();
    const BookTextViewHooks &BookTextViewHooks = BookTextViewHooks::installed();
    const ReadingPassHooks &ReadingPassHooks = ReadingPassHooks::installed();
    const ReadingWindowHooks &ReadingWindowHooks = ReadingWindowHooks::installed();
    const ReadingMenuHooks &ReadingMenuHooks = ReadingMenuHooks::installed();
    // This table is a static member of Ebook_Function and not reached through an accessor like its
    // neighbours. The local name must still be ReadingBridgeHooks, or the HOOK(ReadingBridge, ...)
    // lines below would not compile.
    const ReadingBridgeHooks &ReadingBridgeHooks = Ebook_Function::hooks;
    const ListWindowHooks &ListWindowHooks = listWindowHooks();
    const BookmarkScreenHooks &BookmarkScreenHooks = bookmarkScreenHooks();
    return {
        HOOK(KXApplication, handleMode),
        HOOK(KXApplication, contentsPage),
        HOOK(KXApplication, contentsEntry),
        HOOK(KXApplication, menuLevel),
        HOOK(KXApplication, showMenuLevel),
        HOOK(KXApplication, contentsViewEntryCount),
        HOOK(KXApplication, plainTextContentsCount),
        HOOK(KXApplication, showMessageDialog),

        HOOK(KXView, applicationMode),
        HOOK(KXView, fontSize),
        HOOK(KXView, fontIndex),
        HOOK(KXView, charWidths),
        HOOK(KXView, measureUncoveredChar),
        HOOK(KXView, paintRequest),
        HOOK(KXView, keyBusy),
        HOOK(KXView, decodeExitFlag),
        HOOK(KXView, createPaintContext),

        HOOK(KXTextArea, linkFocus),

        HOOK(KXBookModel, bookFilePath),
        HOOK(KXBookModel, bookLanguage),
        HOOK(KXBookModel, readWithPlugin),
        HOOK(KXBookModel, mainModelRowSize),
        HOOK(KXBookModel, fb2BookFlag),
        HOOK(KXBookModel, plainTextBookFlag),
        HOOK(KXBookModel, contentsEntryCount),
        HOOK(KXBookModel, textLineCount),
        HOOK(KXBookModel, lastContentsLine),
        HOOK(KXBookModel, contentsEntryAdded),

        HOOK(KXPage, deviceFontName),
        HOOK(KXPage, bookFontName),
        HOOK(KXPage, pageStartTable),
        HOOK(KXPage, pageTurnFreshCount),
        HOOK(KXPage, htmBookFlag),
        HOOK(KXPage, contentsModel),
        HOOK(KXPage, showWaitingMessage),
        HOOK(KXPage, pageTurnedByCount),

        HOOK(KXTextStyle, htmlFamilyBookFlag),
        HOOK(KXTextStyle, bookLineSpacing),

        HOOK(KXTextView, pageStartCount),
        HOOK(KXTextView, pageStartAt),
        HOOK(KXTextView, bookPageCount),
        HOOK(KXTextView, pageTableState),
        HOOK(KXTextView, pageNumberStale),
        HOOK(KXTextView, pageCountPending),
        HOOK(KXTextView, requestPageCount),
        HOOK(KXTextView, currentPage),
        HOOK(KXTextView, refreshRequest),
        HOOK(KXTextView, repaintReadingWindow),
        HOOK(KXTextView, isCurrentPageBookmarked),
        HOOK(KXTextView, bookInfoDisplay),
        HOOK(KXTextView, indicatorDetailsHidden),
        HOOK(KXTextView, bookInformation),
        HOOK(KXTextView, bookTextView),
        HOOK(KXTextView, showBookTextView),
        HOOK(KXTextView, usbConnected),
        HOOK(KXTextView, batteryIconPath),
        HOOK(KXTextView, currentTime),

        HOOK(Folivant, readPageStarts),
        HOOK(Folivant, repaintEngineView),
        HOOK(Folivant, menuLevel),
        HOOK(Folivant, defaultFont),
        HOOK(Folivant, defaultZoom),
        HOOK(Folivant, inputText),
        HOOK(Folivant, findBookCover),
        HOOK(Folivant, insertBookCover),
        HOOK(Folivant, djvuZoomIndex),
        HOOK(Folivant, kitZoomIndex),
        HOOK(Folivant, kitReflow),

        HOOK(FormatBook, bookEncoding),
        HOOK(FormatBook, setBookEncoding),
        HOOK(FormatBook, setBookLanguage),
        HOOK(FormatBook, setBookTitle),
        HOOK(FormatBook, addBookAuthor),
        HOOK(FormatBook, bookTitle),
        HOOK(FormatBook, bookAuthorCount),
        HOOK(FormatBook, removeAllAuthors),
        HOOK(FormatBook, removeAllTags),
        HOOK(FormatBook, addBookTag),
        HOOK(FormatBook, bookSeriesTitle),
        HOOK(FormatBook, bookSeriesIndex),
        HOOK(FormatBook, setBookSeries),

        HOOK(LibraryView, refreshWindow),
        HOOK(LibraryView, currentBookPath),
        HOOK(LibraryView, color),
        HOOK(LibraryView, mode),
        HOOK(LibraryView, setMode),
        HOOK(LibraryView, openBook),
        HOOK(LibraryView, createBookForFile),

        HOOK(BookTextView, followInternalHyperlink),
        HOOK(BookTextView, isDictionarySupported),
        HOOK(BookTextView, openInDictionary),
        HOOK(BookTextView, openingBookmark),

        HOOK(ReadingPass, processEvents),
        HOOK(ReadingPass, takeInput),
        HOOK(ReadingPass, cardDetectState),
        HOOK(ReadingPass, interfaceLanguageIndex),
        HOOK(ReadingPass, steadySeconds),

        HOOK(ReadingWindow, openEbookType),
        HOOK(ReadingWindow, openAtBookmark),
        HOOK(ReadingWindow, currentPage),

        HOOK(ReadingMenu, lookupForReader),
        HOOK(ReadingMenu, openMusicPlaylist),
        HOOK(ReadingMenu, showBookmarksOfOpenBook),

        HOOK(ReadingBridge, initReadingEngine),
        HOOK(ReadingBridge, openEbook),
        HOOK(ReadingBridge, startDecoding),
        HOOK(ReadingBridge, countPagesAndSaveState),
        HOOK(ReadingBridge, autoRefreshPages),
        HOOK(ReadingBridge, closeBook),
        HOOK(ReadingBridge, releaseBooksDatabase),
        HOOK(ReadingBridge, openBookAtBookmark),
        HOOK(ReadingBridge, refreshBookmarks),

        NESTED_HOOK(Dictionary, runInput),
        NESTED_HOOK(Dictionary, sdCardRemoved),
        NESTED_HOOK(Dictionary, stoppedBySdCard),

        HOOK(ListWindow, getShelfBookInfo),
        HOOK(ListWindow, runMenu),
        HOOK(ListWindow, ensureCoverDatabases),
        HOOK(ListWindow, listPackages),
        HOOK(ListWindow, showUpdateMessage),
        HOOK(ListWindow, syncFileSystems),

        HOOK(BookmarkScreen, openBookMarkDescription),
        HOOK(BookmarkScreen, closeBookMarks),
        HOOK(BookmarkScreen, returnToBookMarks),
        HOOK(BookmarkScreen, openEbook),
        HOOK(BookmarkScreen, openBookAtBookmark),
        HOOK(BookmarkScreen, refreshBookmarks),
        HOOK(BookmarkScreen, getShelfBookInfo),
        HOOK(BookmarkScreen, openPackage),
        HOOK(BookmarkScreen, runMainMenu),
    };
}

// The fields quillo leaves empty on purpose, each with its reason.
const std::set<std::string> &emptyOnPurpose() {
    // Spell an entry as hookName() returns it, with "Hooks" in the table's name. The list is held
    // to both sides by QuilloFillsEveryHookField: a listed field that turns out to be installed
    // fails the test, and so does a listed name that the walk does not know.
    // EveryHookFieldReachesItsCell passes over the fields named here.
    static const std::set<std::string> fields = {
        // The engine's own page-start table is the reading application's:
        // the application keeps none of its own, and every count, jump and
        // store goes through the engine's.
        "KXPageHooks::pageStartTable",
        // The system's steady clock is the device's; the tests put a clock
        // of their own here to pass a load's time limit at once.
        "ReadingPassHooks::steadySeconds",
        // Empty, the reading window asks its own dictionary; the tests put a
        // stand-in here.
        "ReadingMenuHooks::lookupForReader",
        // Empty, the dictionary's search runs its input line modally itself;
        // the tests put a stand-in here to type a word.
        "Dictionary::Hooks::runInput",
    };
    return fields;
}

// Puts the walked tables back to their state before any installer ran, so that a test sees what
// its own installers fill and not what an earlier test left behind. A table that joins the walk
// needs its line here too, or its fields could look filled from the run before. Hooks set outside
// these tables, such as the language detector's function and the Palm type cache, are not touched.
void clearHookTables() {
    KXApplicationHooks::installed() = KXApplicationHooks();
    KXViewHooks::installed() = KXViewHooks();
    KXTextAreaHooks::installed() = KXTextAreaHooks();
    KXBookModelHooks::installed() = KXBookModelHooks();
    KXPageHooks::installed() = KXPageHooks();
    KXTextStyleHooks::installed() = KXTextStyleHooks();
    KXTextViewHooks::installed() = KXTextViewHooks();
    FolivantHooks::installed() = FolivantHooks();
    FormatBookHooks::installed() = FormatBookHooks();
    LibraryViewHooks::instance() = LibraryViewHooks();
    BookTextViewHooks::installed() = BookTextViewHooks();
    ReadingPassHooks::installed() = ReadingPassHooks();
    ReadingWindowHooks::installed() = ReadingWindowHooks();
    ReadingMenuHooks::installed() = ReadingMenuHooks();
    Ebook_Function::hooks = ReadingBridgeHooks();
    Dictionary::hooks() = Dictionary::Hooks();
    // The device's two tables go back to the copies taken at start-up and not to freshly made
    // ones. Those copies are also what sameDefault() compares with, so a field that quillo leaves
    // alone matches by construction, and a difference means that an installer replaced it.
    listWindowHooks() = listWindowDefaults;
    bookmarkScreenHooks() = bookmarkScreenDefaults;
}

// Brings a walked field to the spelling that emptyOnPurpose(), wiredByTheRuns() and wiringChecks()
// use as their key. The macro prints the short table name, so without this step no lookup in those
// lists would find an ordinary field.
std::string hookName(const HookField &field) {
    // "KXPage::contentsModel" names KXPageHooks::contentsModel; a nested
    // table's fields are named whole.
    if (field.name.find("::Hooks::") != std::string::npos) {
        return field.name;
    }
    // The first "::" parts the table from the field. For "KXPage::contentsModel" it stands at 6,
    // so the pieces are "KXPage", "Hooks" and "::contentsModel", which join to
    // "KXPageHooks::contentsModel".
    const std::size_t colons = field.name.find("::");
    return field.name.substr(0, colons) + "Hooks" + field.name.substr(colons);
}

// What quillo installs by the time a book is read: its start-up's
// installers, the engine start-up its loader runs, and the reading
// application the first opening makes.
void runQuilloInstallers() {
    // Starts from cleared tables, so that a field found filled afterwards was filled by the calls
    // below. Every call of this function in the tests is followed by releaseReadingApplication(),
    // which takes down what the last step made.
    clearHookTables();
    quilloInstallHooks();
    quilloInstallScreens();
    // The engine's start-up is itself reached through a hook, so it can run only once
    // quilloInstallHooks() has filled that field: calling an empty std::function throws
    // std::bad_function_call.
    Ebook_Function::hooks.initReadingEngine();
    // Called for its effect; the value it returns is not needed. Several checks ask
    // Folivant::instance() for its mode and its text view, so the application has to exist before
    // wiringChecks() are run.
    ReadingBridge::engineApplication();
}

// The counterpart of runQuilloInstallers(). The application is deleted first and the tables are
// cleared last, so a hook called during the deletion still finds its function. The pointer is set
// to null so that it does not name a deleted object, and a second call is harmless because
// deleting null does nothing. Take a hookWalk() before this call if its answers are about the
// installed state.
void releaseReadingApplication() {
    delete EngineAppPtr;
    EngineAppPtr = nullptr;
    clearHookTables();
}

// What each field must reach. A field pointing at a cell is compared with
// the cell by address; a function is run once against the state it reads
// or writes. Presence alone lets a do-nothing installer through (a contents
// model that is always empty, a strip reading a flag nobody sets).
struct Wiring {
    // The reading window the window's own fields answer for.
    KXQtApplicationWindow *window = nullptr;
    // A record shared by the checks that read or write a book's details. They run one after
    // another on the same object, so a check that reads a value first puts it there, and a check
    // that counts authors or tags first empties the list. It stays null in the kxtool test, whose
    // checks do not touch it.
    KXSharedPtr<BookRecord> book;
};

using WiringCheck = std::function<std::string(Wiring &)>;

// Like the other helpers here, answers an empty text when the hook is right and the reason when it
// is not. Field and Cell are deduced apart, so a hook may point at a more const or differently
// typed view of the variable.
template <typename Field, typename Cell> std::string sameCell(Field *field, Cell *cell) {
    if (field == nullptr) {
        return "empty";
    }
    // Both sides become const volatile void pointers, which accept whatever qualifiers the cell
    // has and leave only the address to compare. A cell that happens to hold the same value at
    // another address is therefore reported.
    return static_cast<const volatile void *>(field) == static_cast<const volatile void *>(cell)
               ? std::string()
               : std::string("points at another cell");
}

// For hooks that are plain function pointers. The single template parameter forces the hook and
// the expected function to have the very same pointer type, so a changed signature stops the build
// instead of failing the test.
template <typename Function> std::string sameFunction(Function field, Function function) {
    if (field == nullptr) {
        return "empty";
    }
    return field == function ? std::string() : std::string("calls another function");
}

// For std::function hooks that should hold a plain function. The function is compared, not run,
// which suits work such as counting pages or closing a book that has nothing to act on here.
template <typename Signature, typename Function>
std::string sameTarget(const std::function<Signature> &field, Function *function) {
    if (!field) {
        return "empty";
    }
    // target() answers null unless the std::function holds exactly a pointer of this type. A
    // lambda that only forwards to the right function is therefore reported as another function;
    // if an installer starts using one, the field needs a check by effect instead.
    Function *const *target = field.template target<Function *>();
    return target != nullptr && *target == function ? std::string()
                                                    : std::string("calls another function");
}

// A field quillo keeps at its table's default: the same function, told by
// its type (each lambda has its own) and, for a plain function, its address.
template <typename Signature>
std::string sameDefault(const std::function<Signature> &field,
                        const std::function<Signature> &fallback) {
    // Empty is tested before the types are compared, because an empty std::function reports the
    // type void and would otherwise be described as calling another function.
    if (!field) {
        return "empty";
    }
    // Each lambda expression has a type of its own, so a different type means different code. What
    // a lambda has captured is not compared.
    if (field.target_type() != fallback.target_type()) {
        return "calls another function";
    }
    using Plain = Signature *;
    // All plain functions of one signature share one target type, so for them the type test above
    // proves nothing and the addresses must be compared. For a lambda target() gives null here and
    // the matching type is enough. When plain is not null, kept is not null either, since both
    // have the same target type.
    const Plain *plain = field.template target<Plain>();
    const Plain *kept = fallback.template target<Plain>();
    return plain == nullptr || *plain == *kept ? std::string()
                                               : std::string("calls another function");
}

// Turns a condition into the form a WiringCheck returns: empty when it held, else the words to
// print after the field's name. It lets a check end in one return that tells an uninstalled hook
// from a wrong one.
std::string expect(bool held, const char *what) {
    return held ? std::string() : std::string(what);
}

// A copy of a book with two authors, at a device path below the test's own
// root: the shelves name books by their device paths.
QString wiringAuthorsBook() {
    // The file is written at the host path that DeviceRoot::map() gives, while the caller gets the
    // unmapped device path, which is the form the shelf hooks are asked with. Keep the two apart:
    // the literal path returned below and the folder mapped here must name the same place.
    const std::string folder = DeviceRoot::map("/tmp/hooks-shelf");
    std::filesystem::create_directories(folder);
    std::error_code error;
    // overwrite_existing makes each call lay the original book down again, which also undoes an
    // edit by wiringCorrectAuthorsBook(). A check that wants to read the edited copy must
    // therefore not call this function in between. The error_code overload keeps a failed copy
    // from throwing.
    std::filesystem::copy_file(QUILLO_TEST_DATA "/formats/xmlfamily/book.fb2", folder + "/book.fb2",
                               std::filesystem::copy_options::overwrite_existing, error);
    return QStringLiteral("/tmp/hooks-shelf/book.fb2");
}

// The authors the book names in its own description (Mara Quillfeather,
// Tobias J. Reed), where the tables' defaults know none.
bool namesTheBookAuthors(const QString &authors) {
    // Both names are asked for, so a reading that gives only the first author does not pass.
    // "Quillfeather" is also found inside "Quillfeathers", so this test cannot tell the original
    // from the corrected edition; the bookmark check looks for the longer name itself.
    return authors.contains(QLatin1String("Quillfeather")) &&
           authors.contains(QLatin1String("Reed"));
}

// The flash's cover database for books, laid from the factory's master
// when the flash has none yet: the shelves read and store a book's cover
// there, and the id a screen is given must be the row's.
std::string wiringCoverDatabase() {
    // The path is a host path below the flash folder of the test's root. A database already there
    // is left as it is, so covers stored by an earlier reading keep their rows and ids. The path
    // is returned whether or not the copy worked, and wiringCoverIds() finds no ids in a file it
    // cannot open.
    const std::string folder = DeviceRoot::flash() + "/quillocover";
    const std::string database = folder + "/bookcover.db";
    std::error_code error;
    if (!std::filesystem::exists(database)) {
        std::filesystem::create_directories(folder, error);
        std::filesystem::copy_file(DevicePaths::factoryCovers() + "/bookcover.db", database, error);
    }
    return database;
}

// The book ids of the covers the database holds, as sqlite reads them.
std::set<int> wiringCoverIds() {
    // Reads through a connection of its own and not through the program's code, so that an id
    // handed out by a hook is held against what the file really contains. The result is an empty
    // set when the database does not open or has no BookCover table.
    std::set<int> ids;
    sqlite3 *db = nullptr;
    // Read-only, so that opening a missing file fails instead of creating an empty database in its
    // place.
    if (sqlite3_open_v2(wiringCoverDatabase().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT book_id FROM BookCover", -1, &statement, nullptr) ==
            SQLITE_OK) {
            while (sqlite3_step(statement) == SQLITE_ROW) {
                ids.insert(sqlite3_column_int(statement, 0));
            }
        }
        // Reached also when the statement did not compile; sqlite3_finalize() accepts the null
        // pointer that is left then. The statement has to be finalized before the close below,
        // because sqlite3_close() refuses a connection that still has one.
        sqlite3_finalize(statement);
    }
    // Stands outside the test of the opening, because sqlite normally hands back a handle even
    // when opening failed, and that handle has to be released as well. Closing a null handle does
    // nothing.
    sqlite3_close(db);
    return ids;
}

// The book's cover on the flash, stored as the face list stores it (its
// reading stores the cover the book carries); 0 when none was stored.
int wiringStoredCoverId() {
    // The database has to lie in place before the book is read, since it is this reading that
    // stores the cover in it.
    wiringCoverDatabase();
    ShelfBookInfo listed;
    listWindowHooks().getShelfBookInfo(wiringAuthorsBook(), listed, 1);
    // An id counts only if the table has a row for it. A reading that hands back an id without
    // having stored the cover gives 0, the same answer as no id at all.
    return wiringCoverIds().count(listed.bookId) != 0 ? listed.bookId : 0;
}

// The copy of wiringAuthorsBook() rewritten as an edition that spells its
// first author's name Quillfeathers.
bool wiringCorrectAuthorsBook() {
    // Works on the copy below the test's root, not on the shared test data. It expects
    // wiringAuthorsBook() to have laid the original there: in a missing or already corrected file
    // the searched name is not found and the answer is false.
    const std::string path = DeviceRoot::map("/tmp/hooks-shelf/book.fb2");
    std::string text;
    {
        // The inner block closes the reading stream before the same file is opened again with
        // trunc for writing.
        std::ifstream in(path, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The tag in front and the "<" behind pin the match to a whole last name, so the same word
    // elsewhere in the book is left alone.
    const std::string name = "<last-name>Quillfeather<";
    const std::size_t at = text.find(name);
    if (at == std::string::npos) {
        return false;
    }
    // The searched text is 24 characters long and ends in "<", so at + 23 is the place of that "<"
    // and the letter goes in just before it: "<last-name>Quillfeather<" becomes
    // "<last-name>Quillfeathers<". The file grows by one byte, so its size differs from the
    // original's as well.
    text.insert(at + name.size() - 1, "s");
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return bool(out);
}

// Measures the file at the moment of the call, at its mapped host path. Ask only after
// wiringAuthorsBook() has laid the copy, because QFileInfo gives 0 for a file that does not exist.
qint64 wiringAuthorsBookSize() {
    return QFileInfo(QString::fromStdString(DeviceRoot::map("/tmp/hooks-shelf/book.fb2"))).size();
}

// A clock of its own, so that the strip's time is seen to be the board's
// and not the host's.
class WiringClock : public SystemClock {
public:
    // Builds 4 March 2021, 03:07 as a local time, so a reader that converts the milliseconds back
    // to local time gets hour 3 and minute 7 whatever time zone the host is set to. The hour and
    // the minute differ, so a hook that swaps them is noticed too.
    int64_t nowMsecsSinceEpoch() override {
        return QDateTime(QDate(2021, 3, 4), QTime(3, 7)).toMSecsSinceEpoch();
    }
    bool setLocalTime(int, int, int, int, int, int) override { return false; }
};

// The fields that only an open book, a modal dialog or another screen can
// show doing their work: the scripted runs named beside each see that, and
// the walk holds them to being installed.
const std::map<std::string, std::string> &wiredByTheRuns() {
    // The keys are spelled as hookName() returns them. The tests use the keys alone; the text
    // behind each is for the reader and names what the field does and, after the colon, the run
    // that shows it. A field belongs either here or in wiringChecks(): standing in both, or in
    // neither, is reported by EveryHookFieldReachesItsCell.
    static const std::map<std::string, std::string> fields = {
        {"KXApplicationHooks::showMenuLevel", "draws the window's menu: reading-goto-page-menu"},
        {"KXApplicationHooks::contentsViewEntryCount", "an open book's contents: contents"},
        {"KXApplicationHooks::showMessageDialog", "a modal message: dictionary-off"},
        {"KXBookModelHooks::readWithPlugin", "reads a book: every book run"},
        {"ReadingPassHooks::takeInput",
         "a key taken while a book opened again far into it is read: reading-deep-keys"},
        {"KXPageHooks::showWaitingMessage", "a modal message while pages are counted: count-back"},
        {"KXTextViewHooks::repaintReadingWindow", "repaints the open window: every page turn"},
        {"KXTextViewHooks::isCurrentPageBookmarked", "the open book's bookmarks: bookmarks"},
        {"KXTextViewHooks::bookInformation",
         "the open book's record and cover: no run opens the box yet"},
        {"FolivantHooks::readPageStarts", "the books database's pages: book-state"},
        {"FolivantHooks::repaintEngineView", "repaints the open window: bookmarks"},
        {"LibraryViewHooks::currentBookPath",
         "the open book: the engine's library views, which no screen shows"},
        {"LibraryViewHooks::openBook",
         "opens a book from the engine's library views, which no screen shows"},
        {"BookTextViewHooks::followInternalHyperlink", "follows a link of a book: links"},
        {"BookTextViewHooks::isDictionarySupported", "the dictionary setting: dictionary"},
        {"BookTextViewHooks::openInDictionary", "opens the dictionary panel: dictionary"},
        {"ReadingMenuHooks::openMusicPlaylist", "opens the playlist screen: music runs"},
        {"ReadingMenuHooks::showBookmarksOfOpenBook", "opens the bookmarks screen: bookmarks"},
        {"ReadingBridgeHooks::openEbook", "opens a book: every book run"},
        {"BookmarkScreenHooks::openBookMarkDescription", "a book's bookmarks: bookmarks"},
        {"BookmarkScreenHooks::openEbook", "opens a book at a bookmark: bookmarks"},
        {"BookmarkScreenHooks::openBookAtBookmark",
         "moves the open book to a bookmark: reading-bookmarks"},
        {"BookmarkScreenHooks::refreshBookmarks",
         "the open book's bookmarks read again once its bookmarks screen is left by back: no "
         "run leaves it so yet"},
        {"BookmarkScreenHooks::runMainMenu",
         "the bookmark screens' pop-up menu: no run opens it yet"},
    };
    return fields;
}

// One check for each field that can be judged without an open book or a dialog. A check reads the
// installed table when it is called, not when this map is built, so the same checks serve quillo's
// installers and kxtool's. They run in the order of hookWalk(), not in the order of this map. A
// check that changes a global has to put it back or leave it neutral before it returns, because
// the next one runs on the same state.
const std::map<std::string, WiringCheck> &wiringChecks() {
    using W = Wiring;
    static const std::map<std::string, WiringCheck> checks = {
        {"KXApplicationHooks::handleMode",
         [](W &w) -> std::string {
             // This cell is a member of the reading window, which comes and goes, so the hook is a
             // function that gives the address when asked. The answer is compared with the window
             // of the Wiring, which the test has also put into ReadingWindowPtr.
             auto *f = KXApplicationHooks::installed().handleMode;
             return f == nullptr ? "empty" : sameCell(f(), &w.window->handleMode);
         }},
        {"KXApplicationHooks::contentsPage",
         [](W &w) -> std::string {
             auto *f = KXApplicationHooks::installed().contentsPage;
             return f == nullptr ? "empty" : sameCell(f(), &w.window->contentsPage);
         }},
        {"KXApplicationHooks::contentsEntry",
         [](W &w) -> std::string {
             auto *f = KXApplicationHooks::installed().contentsEntry;
             return f == nullptr ? "empty" : sameCell(f(), &w.window->contentsEntry);
         }},
        {"KXApplicationHooks::menuLevel",
         [](W &) -> std::string {
             // A global lives as long as the program, so here the hook holds the cell's address
             // itself and nothing has to be called. Most of the sameCell() checks below are of
             // this kind.
             return sameCell(KXApplicationHooks::installed().menuLevel, &DecodeMenuLevel);
         }},
        {"KXApplicationHooks::plainTextContentsCount",
         [](W &) -> std::string {
             // The same cell that KXBookModelHooks::contentsEntryCount must reach. The two tables
             // have to agree on it, or the count kept through one would not be the count read
             // through the other.
             return sameCell(KXApplicationHooks::installed().plainTextContentsCount,
                             &ContentsEntryCount);
         }},

        {"KXViewHooks::applicationMode",
         [](W &) -> std::string {
             return sameFunction(KXViewHooks::installed().applicationMode, &Folivant::runningMode);
         }},
        {"KXViewHooks::fontSize",
         [](W &) -> std::string {
             return sameCell(KXViewHooks::installed().fontSize, &DevFontSize);
         }},
        {"KXViewHooks::fontIndex",
         [](W &) -> std::string {
             return sameCell(KXViewHooks::installed().fontIndex, &BookFontIndex);
         }},
        {"KXViewHooks::charWidths",
         [](W &) -> std::string {
             return sameCell(KXViewHooks::installed().charWidths, &CharWidthTable);
         }},
        {"KXViewHooks::measureUncoveredChar",
         [](W &) -> std::string {
             // Held by its address and not measured, so the check needs neither a font nor a
             // character for which CharWidthTable has no width.
             return sameFunction(KXViewHooks::installed().measureUncoveredChar,
                                 &ContentsFallbackMetrics::width);
         }},
        {"KXViewHooks::paintRequest",
         [](W &) -> std::string {
             return sameCell(KXViewHooks::installed().paintRequest, &EnginePaintRequest);
         }},
        {"KXViewHooks::keyBusy",
         [](W &) -> std::string {
             return sameCell(KXViewHooks::installed().keyBusy, &SlotpressBusy);
         }},
        {"KXViewHooks::decodeExitFlag",
         [](W &) -> std::string {
             return sameCell(KXViewHooks::installed().decodeExitFlag, &DecodeExitFlag);
         }},
        {"KXViewHooks::createPaintContext",
         [](W &) -> std::string {
             return sameFunction(KXViewHooks::installed().createPaintContext,
                                 &createQtPaintContext);
         }},

        {"KXTextAreaHooks::linkFocus",
         [](W &w) -> std::string {
             auto *f = KXTextAreaHooks::installed().linkFocus;
             return f == nullptr ? "empty" : sameCell(f(), &w.window->linkFocus);
         }},

        {"KXBookModelHooks::bookFilePath",
         [](W &w) -> std::string {
             auto *f = KXBookModelHooks::installed().bookFilePath;
             return f == nullptr ? "empty" : expect(f(*w.book) == w.book->filePath(), "no path");
         }},
        {"KXBookModelHooks::bookLanguage",
         [](W &w) -> std::string {
             auto *f = KXBookModelHooks::installed().bookLanguage;
             // The record was made with "en", so "cs" can only come back if the hook reads this
             // record's present language and not a fixed or earlier one.
             w.book->setLanguage("cs");
             return f == nullptr ? "empty" : expect(f(*w.book) == "cs", "not the record's");
         }},
        {"KXBookModelHooks::mainModelRowSize",
         [](W &) -> std::string {
             return sameCell(KXBookModelHooks::installed().mainModelRowSize, &TextModelRowSize);
         }},
        {"KXBookModelHooks::fb2BookFlag",
         [](W &) -> std::string {
             return sameCell(KXBookModelHooks::installed().fb2BookFlag, &Fb2FileFlag);
         }},
        {"KXBookModelHooks::plainTextBookFlag",
         [](W &) -> std::string {
             return sameCell(KXBookModelHooks::installed().plainTextBookFlag, &PlainTextBookFlag);
         }},
        {"KXBookModelHooks::contentsEntryCount",
         [](W &) -> std::string {
             return sameCell(KXBookModelHooks::installed().contentsEntryCount, &ContentsEntryCount);
         }},
        {"KXBookModelHooks::textLineCount",
         [](W &) -> std::string {
             return sameCell(KXBookModelHooks::installed().textLineCount, &TextLineCount);
         }},
        {"KXBookModelHooks::lastContentsLine",
         [](W &) -> std::string {
             return sameCell(KXBookModelHooks::installed().lastContentsLine, &LastContentsLine);
         }},
        {"KXBookModelHooks::contentsEntryAdded",
         [](W &) -> std::string {
             return sameCell(KXBookModelHooks::installed().contentsEntryAdded, &ContentsEntryAdded);
         }},

        {"KXPageHooks::deviceFontName",
         [](W &) -> std::string {
             auto *f = KXPageHooks::installed().deviceFontName;
             // The hook counts the fonts from 0 while the settings count from 1, so index 2 must
             // give EbookFontName3. The name put there for the probe is taken out again before the
             // result is judged, whatever the hook answered.
             const QString saved = systemStatusInfo.EbookFontName3;
             systemStatusInfo.EbookFontName3 = QStringLiteral("Probe Serif");
             const std::string name = f != nullptr ? f(2) : std::string();
             systemStatusInfo.EbookFontName3 = saved;
             return f == nullptr ? "empty" : expect(name == "Probe Serif", "not the third font");
         }},
        {"KXPageHooks::bookFontName",
         [](W &) -> std::string {
             return sameCell(KXPageHooks::installed().bookFontName,
                             &DeviceReadingSettings.fontName);
         }},
        {"KXPageHooks::pageTurnFreshCount",
         [](W &) -> std::string {
             return sameCell(KXPageHooks::installed().pageTurnFreshCount, &PageTurnFreshCount);
         }},
        {"KXPageHooks::htmBookFlag",
         [](W &) -> std::string {
             return sameCell(KXPageHooks::installed().htmBookFlag, &HtmFileFlag);
         }},
        {"KXPageHooks::contentsModel",
         [](W &) -> std::string {
             return sameFunction(KXPageHooks::installed().contentsModel, &readingContentsModel);
         }},
        {"KXPageHooks::pageTurnedByCount",
         [](W &) -> std::string {
             return sameFunction(KXPageHooks::installed().pageTurnedByCount,
                                 &readingPageTurnedByCount);
         }},

        {"KXTextStyleHooks::htmlFamilyBookFlag",
         [](W &) -> std::string {
             return sameCell(KXTextStyleHooks::installed().htmlFamilyBookFlag, &ChmOrHtmFileFlag);
         }},
        {"KXTextStyleHooks::bookLineSpacing",
         [](W &) -> std::string {
             // The cell's name does not tell its use: perPageSize holds the line spacing in
             // percent. TheOpenBookReachesTheLayout sets it to 140 and expects a line space of
             // 1.4.
             return sameCell(KXTextStyleHooks::installed().bookLineSpacing,
                             &DeviceReadingSettings.perPageSize);
         }},

        {"KXTextViewHooks::pageStartCount",
         [](W &) -> std::string {
             auto *f = KXTextViewHooks::installed().pageStartCount;
             // Keeps the whole table aside, since the hook reads the real one. Three blank entries
             // then give a count that the hook can have only from there; -1 stands for a hook that
             // is not installed.
             const QVector<PagePosition> saved = pageStartTable();
             pageStartTable() = QVector<PagePosition>(3);
             const int count = f != nullptr ? f() : -1;
             pageStartTable() = saved;
             return f == nullptr ? "empty" : expect(count == 3, "not the page-start table's");
         }},
        {"KXTextViewHooks::pageStartAt",
         [](W &) -> std::string {
             auto *f = KXTextViewHooks::installed().pageStartAt;
             const QVector<PagePosition> saved = pageStartTable();
             pageStartTable() = QVector<PagePosition>(3);
             // The middle entry of three is filled with three different numbers. An index off by
             // one meets a blank entry, and a hook that mixes up paragraph, word and character
             // gives the numbers in the wrong order; both fail against 4, 5, 6.
             pageStartTable()[1].paragraph = 4;
             pageStartTable()[1].word = 5;
             pageStartTable()[1].character = 6;
             const ReadingPosition start = f != nullptr ? f(1) : ReadingPosition();
             pageStartTable() = saved;
             return f == nullptr ? "empty"
                                 : expect(start == ReadingPosition(4, 5, 6), "not the entry");
         }},
        {"KXTextViewHooks::bookPageCount",
         [](W &) -> std::string {
             return sameCell(KXTextViewHooks::installed().bookPageCount, &BookPageCount);
         }},
        {"KXTextViewHooks::pageTableState",
         [](W &) -> std::string {
             return sameCell(KXTextViewHooks::installed().pageTableState, &PageCountState);
         }},
        {"KXTextViewHooks::pageNumberStale",
         [](W &) -> std::string {
             // The two names are unlike each other, so the link is easy to lose: the engine's mark
             // for an outdated page number is the cell PositionJumpFlag. The pageCountPending
             // check that follows ties another such pair, with ZoomMenuExitFlag.
             return sameCell(KXTextViewHooks::installed().pageNumberStale, &PositionJumpFlag);
         }},
        {"KXTextViewHooks::pageCountPending",
         [](W &) -> std::string {
             return sameCell(KXTextViewHooks::installed().pageCountPending, &ZoomMenuExitFlag);
         }},
        {"KXTextViewHooks::requestPageCount",
         [](W &) -> std::string {
             auto *f = KXTextViewHooks::installed().requestPageCount;
             // Set to 0 first, so that the 5 looked for below must have been written by the hook.
             // It is put back to 0 before the result is judged, and no request to the main timer
             // outlives the check.
             TimerNeedFresh = 0;
             if (f != nullptr) {
                 f();
             }
             const bool asked = TimerNeedFresh == 5;
             TimerNeedFresh = 0;
             return f == nullptr ? "empty" : expect(asked, "the main timer is not asked");
         }},
        {"KXTextViewHooks::currentPage",
         [](W &w) -> std::string {
             auto *f = KXTextViewHooks::installed().currentPage;
             // ReadingWindowHooks::currentPage must give this same member. Both tables hand out
             // the window's page cell, so a page turned through one is seen through the other.
             return f == nullptr ? "empty" : sameCell(f(), &w.window->m_currentPage);
         }},
        {"KXTextViewHooks::refreshRequest",
         [](W &) -> std::string {
             return sameCell(KXTextViewHooks::installed().refreshRequest, &EngineRepaintPending);
         }},
        {"KXTextViewHooks::bookInfoDisplay",
         [](W &) -> std::string {
             return sameCell(KXTextViewHooks::installed().bookInfoDisplay, &BookInfoDisplayFlag);
         }},
        // The reading menu's Page Status switch.
        {"KXTextViewHooks::indicatorDetailsHidden",
         [](W &) -> std::string {
             return sameCell(KXTextViewHooks::installed().indicatorDetailsHidden,
                             &DisplayOptionToggle);
         }},
        {"KXTextViewHooks::bookTextView",
         [](W &) -> std::string {
             auto *f = KXTextViewHooks::installed().bookTextView;
             // The cast to KXTextView comes before the comparison on purpose of the address: a
             // base class part may lie at another address than the whole object, and sameCell()
             // compares bare addresses once both sides are void pointers.
             return f == nullptr ? "empty"
                                 : sameCell(f(), static_cast<KXTextView *>(
                                                     &Folivant::instance()->bookTextView()));
         }},
        {"KXTextViewHooks::showBookTextView",
         [](W &) -> std::string {
             auto *f = KXTextViewHooks::installed().showBookTextView;
             // Leaves the text mode first, because a hook that does nothing would pass if the
             // application were in BookTextMode already. Afterwards the application is in
             // BookTextMode again when the hook works, the state that the library view checks also
             // leave behind.
             Folivant::instance()->setMode(Folivant::LibraryMode);
             if (f != nullptr) {
                 f();
             }
             return f == nullptr ? "empty"
                                 : expect(Folivant::instance()->mode() == Folivant::BookTextMode,
                                          "the book text view is not shown");
         }},
        {"KXTextViewHooks::usbConnected",
         [](W &) -> std::string {
             return sameCell(KXTextViewHooks::installed().usbConnected, &usbConnectFlag);
         }},
        {"KXTextViewHooks::batteryIconPath",
         [](W &) -> std::string {
             auto *f = KXTextViewHooks::installed().batteryIconPath;
             const int saved = BatteryLevel;
             BatteryLevel = 2;
             const std::string path = f != nullptr ? f() : std::string();
             BatteryLevel = saved;
             // The hook has to follow the picture set chosen at present. A null set stands for the
             // built-in batteryImages, and the level, 2 during the call, is the index in either of
             // them.
             const char *const *set = BatteryImageSet.load();
             const std::string expected = set != nullptr ? set[2] : batteryImages[2];
             return f == nullptr ? "empty" : expect(path == expected, "not the level's picture");
         }},
        {"KXTextViewHooks::currentTime",
         [](W &) -> std::string {
             auto *f = KXTextViewHooks::installed().currentTime;
             WiringClock clock;
             // The replacement lasts only for the one call. It must be taken out before the
             // return, since the clock is a local object and the program would otherwise keep a
             // pointer to it after it is gone.
             SystemClock::setInstance(&clock);
             int hour = -1;
             int minute = -1;
             if (f != nullptr) {
                 f(hour, minute);
             }
             SystemClock::setInstance(nullptr);
             return f == nullptr ? "empty"
                                 : expect(hour == 3 && minute == 7, "not the board's clock");
         }},

        {"FolivantHooks::menuLevel",
         [](W &) -> std::string {
             auto *f = FolivantHooks::installed().menuLevel;
             // This hook returns the level itself and not an address, so it is tested by value: 7
             // goes into the window's variable and must come out of the hook. The other menuLevel
             // hook, of KXApplicationHooks, is held to the same variable by address.
             DecodeMenuLevel = 7;
             const int level = f != nullptr ? f() : -1;
             DecodeMenuLevel = 0;
             return f == nullptr ? "empty" : expect(level == 7, "not the window's menu level");
         }},
        {"FolivantHooks::defaultFont",
         [](W &) -> std::string {
             // The hook points at a std::string while the setting is a QString, so there is no
             // shared cell to compare. EveryHookFieldReachesItsCell sets the font to "Probe Sans"
             // only while the installers run and then restores it, so the text expected here is
             // the one taken over at installation. Run without that preparation, this check fails.
             const std::string *font = FolivantHooks::installed().defaultFont;
             return font == nullptr ? "empty"
                                    : expect(*font == "Probe Sans", "not the device setting");
         }},
        {"FolivantHooks::defaultZoom",
         [](W &) -> std::string {
             return sameCell(FolivantHooks::installed().defaultZoom, &systemStatusInfo.defaultzoom);
         }},
        {"FolivantHooks::inputText",
         [](W &) -> std::string {
             auto *f = FolivantHooks::installed().inputText;
             // The hook has to read the input bar's text when it is called, long after
             // installation. The text is cleared again so that the probe word does not stay in the
             // bar.
             InputMenuText = QStringLiteral("probe");
             const QString text = f != nullptr ? f() : QString();
             InputMenuText.clear();
             return f == nullptr ? "empty" : expect(text == "probe", "not the input bar's text");
         }},
        {"FolivantHooks::findBookCover",
         [](W &) -> std::string {
             return sameFunction(FolivantHooks::installed().findBookCover, &ReadingCovers::find);
         }},
        {"FolivantHooks::insertBookCover",
         [](W &) -> std::string {
             return sameFunction(FolivantHooks::installed().insertBookCover,
                                 &ReadingCovers::insert);
         }},
        {"FolivantHooks::djvuZoomIndex",
         [](W &) -> std::string {
             return sameCell(FolivantHooks::installed().djvuZoomIndex, &BookZoomIndex);
         }},
        {"FolivantHooks::kitZoomIndex",
         [](W &) -> std::string {
             // The zoom of the DjVu books and the zoom of the kit are two cells, BookZoomIndex and
             // zoomindex. Exchanging them in the installer would leave both hooks filled and of
             // the right kind; only the comparison of addresses shows it.
             return sameCell(FolivantHooks::installed().kitZoomIndex, &zoomindex);
         }},
        {"FolivantHooks::kitReflow",
         [](W &) -> std::string {
             return sameCell(FolivantHooks::installed().kitReflow, &PdfreflowFlag);
         }},

        {"FormatBookHooks::bookEncoding",
         [](W &w) -> std::string {
             auto *f = FormatBookHooks::installed().bookEncoding;
             w.book->setEncoding("KOI8-R");
             return f == nullptr ? "empty" : expect(f(*w.book) == "KOI8-R", "not the record's");
         }},
        {"FormatBookHooks::setBookEncoding",
         [](W &w) -> std::string {
             auto *f = FormatBookHooks::installed().setBookEncoding;
             if (f != nullptr) {
                 // The record holds "utf-8" from its making, or "KOI8-R" after the check before
                 // this one, so "windows-1250" can be there only if the hook stored it.
                 f(*w.book, "windows-1250");
             }
             return f == nullptr ? "empty"
                                 : expect(w.book->encoding() == "windows-1250", "not stored");
         }},
        {"FormatBookHooks::setBookLanguage",
         [](W &w) -> std::string {
             auto *f = FormatBookHooks::installed().setBookLanguage;
             // A record without a language takes any code.
             const KXSharedPtr<BookRecord> fresh =
                 BookRecord::create(w.book->filePath(), 0, "", "", "");
             if (f != nullptr) {
                 f(*fresh, "pl");
             }
             return f == nullptr ? "empty" : expect(fresh->language() == "pl", "not stored");
         }},
        {"FormatBookHooks::setBookTitle",
         [](W &w) -> std::string {
             auto *f = FormatBookHooks::installed().setBookTitle;
             if (f != nullptr) {
                 f(*w.book, "Set Title");
             }
             return f == nullptr ? "empty" : expect(w.book->title() == "Set Title", "not stored");
         }},
        {"FormatBookHooks::addBookAuthor",
         [](W &w) -> std::string {
             auto *f = FormatBookHooks::installed().addBookAuthor;
             // The list is emptied first, so a size of 1 means that this hook added one author,
             // whatever earlier checks left in the shared record.
             w.book->removeAllAuthors();
             if (f != nullptr) {
                 f(*w.book, "Ann Probe", "probe ann");
             }
             return f == nullptr ? "empty"
                                 : expect(w.book->authors().size() == 1, "no author added");
         }},
        {"FormatBookHooks::bookTitle",
         [](W &w) -> std::string {
             auto *f = FormatBookHooks::installed().bookTitle;
             w.book->setTitle("Read Title");
             return f == nullptr ? "empty" : expect(f(*w.book) == "Read Title", "not the record's");
         }},
        {"FormatBookHooks::bookAuthorCount",
         [](W &w) -> std::string {
             auto *f = FormatBookHooks::installed().bookAuthorCount;
             // Empties the list and adds two authors through the record itself, so the expected 2
             // does not depend on the checks that ran before, and a hook that merely tells whether
             // there is an author does not pass.
             w.book->removeAllAuthors();
             w.book->addAuthorByName("Cy Probe", "probe cy");
             w.book->addAuthorByName("Di Probe", "probe di");
             return f == nullptr ? "empty" : expect(f(*w.book) == 2, "not the record's");
         }},
        {"FormatBookHooks::removeAllAuthors",
         [](W &w) -> std::string {
             auto *f = FormatBookHooks::installed().removeAllAuthors;
             // Gives the hook something to remove. On a list that was already empty, a hook that
             // does nothing would pass.
             w.book->addAuthorByName("Bo Probe", "probe bo");
             if (f != nullptr) {
                 f(*w.book);
             }
             return f == nullptr ? "empty" : expect(w.book->authors().empty(), "authors kept");
         }},
        {"FormatBookHooks::removeAllTags",
         [](W &w) -> std::string {
             auto *f = FormatBookHooks::installed().removeAllTags;
             // As with the authors, a tag is put in first so that the empty list seen afterwards
             // is the hook's doing.
             w.book->addTagByName("Probe/Tag");
             if (f != nullptr) {
                 f(*w.book);
             }
             return f == nullptr ? "empty" : expect(w.book->tags().empty(), "tags kept");
         }},
        {"FormatBookHooks::addBookTag",
         [](W &w) -> std::string {
             auto *f = FormatBookHooks::installed().addBookTag;
             w.book->removeAllTags();
             if (f != nullptr) {
                 f(*w.book, "Probe/Added");
             }
             return f == nullptr ? "empty" : expect(w.book->tags().size() == 1, "no tag added");
         }},
        {"FormatBookHooks::bookSeriesTitle",
         [](W &w) -> std::string {
             auto *f = FormatBookHooks::installed().bookSeriesTitle;
             w.book->setSeries("Probe Series", 3);
             return f == nullptr ? "empty"
                                 : expect(f(*w.book) == "Probe Series", "not the record's");
         }},
        {"FormatBookHooks::bookSeriesIndex",
         [](W &w) -> std::string {
             auto *f = FormatBookHooks::installed().bookSeriesIndex;
             w.book->setSeries("Probe Series", 3);
             return f == nullptr ? "empty" : expect(f(*w.book) == 3, "not the record's");
         }},
        {"FormatBookHooks::setBookSeries",
         [](W &w) -> std::string {
             auto *f = FormatBookHooks::installed().setBookSeries;
             if (f != nullptr) {
                 // Both values differ from the "Probe Series" and 3 that the reading checks put
                 // into the same record, so a hook that stores only the title or only the index is
                 // found out.
                 f(*w.book, "Set Series", 9);
             }
             return f == nullptr ? "empty"
                                 : expect(w.book->seriesTitle() == "Set Series" &&
                                              w.book->indexInSeries() == 9,
                                          "not stored");
         }},

        {"LibraryViewHooks::refreshWindow",
         [](W &) -> std::string {
             auto *f = LibraryViewHooks::instance().refreshWindow;
             // Lowered before the call, so the 1 looked for below comes from the hook, and lowered
             // again after it, so the repaint that was asked for is not left pending.
             EngineRepaintPending = 0;
             if (f != nullptr) {
                 f();
             }
             const bool asked = EngineRepaintPending == 1;
             EngineRepaintPending = 0;
             return f == nullptr ? "empty" : expect(asked, "the window is not refreshed");
         }},
        {"LibraryViewHooks::color",
         [](W &) -> std::string {
             auto *f = LibraryViewHooks::instance().color;
             const KXColor expected = ReadingViewOptions::instance().backgroundColorOption.value();
             return f == nullptr ? "empty"
                                 : expect(f("Background") == expected, "not the options'");
         }},
        {"LibraryViewHooks::mode",
         [](W &) -> std::string {
             auto *f = LibraryViewHooks::instance().mode;
             // The mode is set on the application directly and read back through the hook; the
             // setMode check goes the other way round. Each of the two uses the hook for one
             // direction only, so a matching pair of wrong hooks cannot hide each other.
             Folivant::instance()->setMode(Folivant::LibraryMode);
             const int mode = f != nullptr ? f() : -1;
             Folivant::instance()->setMode(Folivant::BookTextMode);
             return f == nullptr ? "empty"
                                 : expect(mode == Folivant::LibraryMode, "not the application's");
         }},
        {"LibraryViewHooks::setMode",
         [](W &) -> std::string {
             auto *f = LibraryViewHooks::instance().setMode;
             // The walk runs the mode check just before this one, and that leaves the application
             // in BookTextMode. The LibraryMode found afterwards is therefore the hook's work.
             if (f != nullptr) {
                 f(Folivant::LibraryMode);
             }
             const int mode = Folivant::instance()->mode();
             Folivant::instance()->setMode(Folivant::BookTextMode);
             return f == nullptr ? "empty"
                                 : expect(mode == Folivant::LibraryMode, "the mode is not set");
         }},
        {"LibraryViewHooks::createBookForFile",
         [](W &) -> std::string {
             auto *f = LibraryViewHooks::instance().createBookForFile;
             const std::string path = QUILLO_TEST_DATA "/formats/chm/harbour.chm";
             const KXSharedPtr<BookRecord> made = f != nullptr ? f(path) : nullptr;
             return f == nullptr ? "empty"
                                 : expect(!made.isNull() && made->filePath() == path,
                                          "no record for the file");
         }},

        {"BookTextViewHooks::openingBookmark",
         [](W &) -> std::string {
             auto *f = BookTextViewHooks::installed().openingBookmark;
             if (f == nullptr) {
                 return std::string("empty");
             }
             // Three different numbers show that the paragraph, word and character are not mixed
             // up. The second half sets the paragraph alone to -1, which must be enough for the
             // hook to answer that the opening has no position, although the word and the
             // character still hold 4 and 5. The -1 is left in place, so no opening position stays
             // set.
             OpenPositionParagraph = 3;
             OpenPositionWord = 4;
             OpenPositionChar = 5;
             ReadingPosition position;
             const bool taken = f(position);
             OpenPositionParagraph = -1;
             const bool none = !f(position);
             return expect(taken && position == ReadingPosition(3, 4, 5) && none,
                           "not the opening's position");
         }},

        {"ReadingPassHooks::processEvents",
         [](W &) -> std::string {
             auto *f = ReadingPassHooks::installed().processEvents;
             bool ran = false;
             QTimer::singleShot(0, [&ran] { ran = true; });
             if (f != nullptr) {
                 f();
             }
             QCoreApplication::processEvents();
             return f == nullptr ? "empty" : expect(ran, "events are not processed");
         }},
        {"ReadingPassHooks::cardDetectState",
         [](W &) -> std::string {
             auto *f = ReadingPassHooks::installed().cardDetectState;
             return f == nullptr ? "empty"
                                 : expect(f() == BoardControl::state(DeviceControl::SdDetect, 0),
                                          "not the card slot's");
         }},
        {"ReadingPassHooks::interfaceLanguageIndex",
         [](W &) -> std::string {
             auto *f = ReadingPassHooks::installed().interfaceLanguageIndex;
             const uint8_t saved = systemStatusInfo.flag_lang;
             // The hook returns the number of the language, read from the settings at the call.
             // The former value goes back before the result is judged.
             systemStatusInfo.flag_lang = 1;
             const int language = f != nullptr ? f() : -1;
             systemStatusInfo.flag_lang = saved;
             return f == nullptr ? "empty" : expect(language == 1, "not the interface's");
         }},

        {"ReadingWindowHooks::openEbookType",
         [](W &) -> std::string {
             auto *f = ReadingWindowHooks::installed().openEbookType;
             const int saved = OpenEbookType;
             OpenEbookType = 2;
             const int type = f != nullptr ? f() : -1;
             OpenEbookType = saved;
             return f == nullptr ? "empty" : expect(type == 2, "not the open type");
         }},
        {"ReadingWindowHooks::openAtBookmark",
         [](
             W &) -> std::
                      string {
                          auto *f = ReadingWindowHooks::installed().openAtBookmark;
                          // The flag is tried in both states. The first call must answer yes while
                          // it is 1, and the second call, in the return below, must answer no once
                          // it is 0, so a hook with a fixed answer fails on one side.
                          OpenAtLocationFlag = 1;
                          const bool at = f != nullptr && f();
                          OpenAtLocationFlag = 0;
                          return f == nullptr ? "empty"
                                              : expect(at && !f(), "not the opening's flag");
                      }},
        {"ReadingWindowHooks::currentPage",
         [](W &w) -> std::
                      string {
                          auto *f = ReadingWindowHooks::installed().currentPage;
                          return f == nullptr ? "empty" : sameCell(f(), &w.window->m_currentPage);
                      }},

        {"ReadingBridgeHooks::initReadingEngine",
         [](
             W &) -> std::
                      string {
                          // Works on a copy of the std::function, so the one being run stays alive
                          // even if the call assigns to the table it came from.
                          const std::function<void()> f = Ebook_Function::hooks.initReadingEngine;
                          const LibraryViewHooks saved = LibraryViewHooks::instance();
                          // Empties the library view table so that the start-up's own part in
                          // filling it can be seen. One field, mode, is enough as the sign. The
                          // saved table is put back afterwards, because the walk has other fields
                          // of it to check.
                          LibraryViewHooks::instance() = LibraryViewHooks();
                          if (f) {
                              f();
                          }
                          const bool library = LibraryViewHooks::instance().mode != nullptr;
                          LibraryViewHooks::instance() = saved;
                          return !f ? "empty"
                                    : expect(library, "the library views are not installed");
                      }},
        {"ReadingBridgeHooks::startDecoding",
         [](
             W &) -> std::
                      string {
                          const std::function<void()> f = Ebook_Function::hooks.startDecoding;
                          // Raised first, because a hook that does nothing would pass with the
                          // flag already down. The flag must be 0 when the call returns, or the
                          // next book would start out marked as failed.
                          DecodeExitFlag = 1;
                          if (f) {
                              f();
                          }
                          return !f ? "empty"
                                    : expect(DecodeExitFlag == 0, "the failure flag stays up");
                      }},
        {"ReadingBridgeHooks::countPagesAndSaveState",
         [](
             W &) -> std::
                      string {
                          // From here to refreshBookmarks the bridge's fields are held only to the
                          // function they store. That function is not called, since no book is
                          // open for it to work on.
                          return sameTarget(Ebook_Function::hooks.countPagesAndSaveState,
                                            &ReadingBridge::countPagesAndSaveState);
                      }},
        {"ReadingBridgeHooks::autoRefreshPages",
         [](
             W &) -> std::
                      string {
                          return sameTarget(Ebook_Function::hooks.autoRefreshPages,
                                            &ReadingBridge::autoRefreshPages);
                      }},
        {"ReadingBridgeHooks::closeBook",
         [](
             W &) -> std::
                      string {
                          return sameTarget(Ebook_Function::hooks.closeBook,
                                            &ReadingBridge::closeBook);
                      }},
        {"ReadingBridgeHooks::releaseBooksDatabase",
         [](
             W &) -> std::
                      string {
                          return sameTarget(Ebook_Function::hooks.releaseBooksDatabase,
                                            &ReadingBridge::releaseBooksDatabase);
                      }},
        {"ReadingBridgeHooks::openBookAtBookmark",
         [](
             W &) -> std::
                      string {
                          return sameTarget(Ebook_Function::hooks.openBookAtBookmark,
                                            &openBookAtBookmark);
                      }},
        {"ReadingBridgeHooks::refreshBookmarks",
         [](
             W &) -> std::
                      string {
                          return sameTarget(Ebook_Function::hooks.refreshBookmarks,
                                            &refreshOpenBookBookmarks);
                      }},

        // The shelves and the bookmark screens show what the reading
        // window knows of a book: its authors from its own description.
        {"ListWindowHooks::getShelfBookInfo",
         [](W &)
             -> std::
                 string {
                     const auto &read = listWindowHooks().getShelfBookInfo;
                     if (!read) {
                         return "empty";
                     }
                     ShelfBookInfo info;
                     // The first reading is for the authors and the size. The comparison with the
                     // file's size catches a hook that fills in the names but leaves the rest of
                     // the entry at its defaults.
                     read(wiringAuthorsBook(), info, 1);
                     if (!namesTheBookAuthors(info.author) ||
                         info.fileSize != int(wiringAuthorsBookSize())) {
                         return "does not give the book's authors and size";
                     }
                     // The face list's id is the row of the cover the
                     // book carries, stored by this very reading or one
                     // before.
                     wiringCoverDatabase();
                     // Reads once more now that the cover database has been laid. The reading
                     // above may have come before there was a database, with nowhere to store the
                     // cover, so its id proves nothing.
                     read(wiringAuthorsBook(), info, 1);
                     // An id of 0 stands for no cover. A number alone is not trusted either: the
                     // table must have a row with that id.
                     return expect(info.bookId != 0 && wiringCoverIds().count(info.bookId) != 0,
                                   "does not give the id of the book's stored cover");
                 }},
        {"ListWindowHooks::runMenu",
         [](
             W &) -> std::
                      string {
                          // This field and the four after it stay the functions that the table
                          // brings with it. Should quillo come to install one of its own, the
                          // check here has to change to a comparison with that function or to a
                          // test of its effect.
                          return sameDefault(listWindowHooks().runMenu, listWindowDefaults.runMenu);
                      }},
        {"ListWindowHooks::ensureCoverDatabases",
         [](
             W &) -> std::
                      string {
                          return sameDefault(listWindowHooks().ensureCoverDatabases,
                                             listWindowDefaults.ensureCoverDatabases);
                      }},
        {"ListWindowHooks::listPackages",
         [](
             W &) -> std::
                      string {
                          return sameDefault(listWindowHooks().listPackages,
                                             listWindowDefaults.listPackages);
                      }},
        {"ListWindowHooks::showUpdateMessage",
         [](
             W &) -> std::
                      string {
                          return sameDefault(listWindowHooks().showUpdateMessage,
                                             listWindowDefaults.showUpdateMessage);
                      }},
        {"ListWindowHooks::syncFileSystems",
         [](
             W &) -> std::
                      string {
                          return sameDefault(listWindowHooks().syncFileSystems,
                                             listWindowDefaults.syncFileSystems);
                      }},

        {"BookmarkScreenHooks::closeBookMarks",
         [](
             W &) -> std::
                      string {
                          // The bookmark screens keep three defaults: this one, returnToBookMarks
                          // and openPackage. They are held to the copy taken before any installer
                          // ran.
                          return sameDefault(bookmarkScreenHooks().closeBookMarks,
                                             bookmarkScreenDefaults.closeBookMarks);
                      }},
        {"BookmarkScreenHooks::returnToBookMarks",
         [](
             W &) -> std::
                      string {
                          return sameDefault(bookmarkScreenHooks().returnToBookMarks,
                                             bookmarkScreenDefaults.returnToBookMarks);
                      }},
        {"BookmarkScreenHooks::openPackage",
         [](
             W &) -> std::
                      string {
                          return sameDefault(bookmarkScreenHooks().openPackage,
                                             bookmarkScreenDefaults.openPackage);
                      }},
        {"BookmarkScreenHooks::getShelfBookInfo",
         [](
             W &) -> std::
                      string {
                          const auto &read = bookmarkScreenHooks().getShelfBookInfo;
                          if (!read) {
                              return "empty";
                          }
                          // Has the face list store the cover first, so the detail list has a row
                          // to find. This goes through the list window's own getShelfBookInfo,
                          // which must be installed as well: without it the call would throw
                          // std::bad_function_call.
                          const int stored = wiringStoredCoverId();
                          if (stored == 0) {
                              return "the face list stored no cover for the book";
                          }
                          BookmarkBookInfo info;
                          read(wiringAuthorsBook(), info);
                          if (!namesTheBookAuthors(info.authors) ||
                              info.size != wiringAuthorsBookSize()) {
                              return "does not give the book's authors and size";
                          }
                          // The two screens must name the same row. An id that merely exists in
                          // the table would not do, since it could belong to another book's cover.
                          if (info.coverId != stored) {
                              return "does not give the id of the book's stored cover";
                          }
                          // A corrected edition in the file's place is read
                          // again for the detail list.
                          if (!wiringCorrectAuthorsBook()) {
                              return "the book could not be rewritten";
                          }
                          BookmarkBookInfo corrected;
                          // The path is written out here because wiringAuthorsBook() would copy
                          // the original back over the corrected file. The answer goes into a new
                          // BookmarkBookInfo, so names left from the first reading cannot be
                          // mistaken for a fresh one.
                          read(QStringLiteral("/tmp/hooks-shelf/book.fb2"), corrected);
                          // The longer spelling does not occur in the names of the original book,
                          // so finding it shows that the file was read again and that the earlier
                          // answer for the same path was not repeated.
                          return expect(corrected.authors.contains(QLatin1String("Quillfeathers")),
                                        "does not read the changed book's authors");
                      }},

        // The dictionary's search stops when the card went while its input
        // line was up: the card handling has left for the home screen, and
        // the pop-up menu is closed with it.
        {"Dictionary::Hooks::sdCardRemoved",
         [](
             W &) -> std::
                      string {
                          const auto &removed = Dictionary::hooks().sdCardRemoved;
                          if (!removed) {
                              return "empty";
                          }
                          const uint8_t saved = SdChangeFlag.load();
                          // Asked once with the flag up and once with it down. The hook must say
                          // yes and then no, so neither an answer that is fixed nor one remembered
                          // from the first call passes.
                          SdChangeFlag = 1;
                          const bool whenChanged = removed();
                          SdChangeFlag = 0;
                          const bool whenKept = removed();
                          SdChangeFlag = saved;
                          return expect(whenChanged && !whenKept,
                                        "does not follow the card change");
                      }},
        {"Dictionary::Hooks::stoppedBySdCard",
         [](
             W &) -> std::
                      string {
                          const auto &stopped = Dictionary::hooks().stoppedBySdCard;
                          if (!stopped) {
                              return "empty";
                          }
                          const int32_t saved = setMenuFlag;
                          // Any value but 0 would do as the state to leave. The hook must bring it
                          // to 0, and the value is read into after before the saved one goes back.
                          setMenuFlag = 3;
                          stopped();
                          const int32_t after = setMenuFlag;
                          setMenuFlag = saved;
                          return expect(after == 0, "leaves the pop-up menu state as it was");
                      }},
    };
    return checks;
}

// Every field of the walk reaches what the programs mean it to: quillo's
// installers run, a bare reading window stands for the open one, and each
// field is checked against its cell or by one thing it does.
TEST(QuilloHooksTest, EveryHookFieldReachesItsCell) {
    // The probe font is in the settings only while the installers run. The defaultFont check
    // relies on this: it finds "Probe Sans" although the setting has its old value again by then.
    const QString savedFont = systemStatusInfo.defaultfont;
    systemStatusInfo.defaultfont = QStringLiteral("Probe Sans");
    runQuilloInstallers();
    systemStatusInfo.defaultfont = savedFont;
    Wiring wiring;
    wiring.window = new KXQtApplicationWindow(nullptr);
    // The window is made known after the installers have run. The hooks for its members must
    // therefore look it up when they are called; one that took the address at installation would
    // not give this window's cells.
    ReadingWindowPtr = wiring.window;
    wiring.book =
        BookRecord::create(QUILLO_TEST_DATA "/formats/chm/harbour.chm", 0, "utf-8", "en", "Probe");
    // Collects the findings by field name and reports them after the clean-up below, sorted by
    // name and with one entry a field. A later finding on the same field replaces an earlier one.
    std::map<std::string, std::string> faults;
    for (const HookField &field : hookWalk()) {
        const std::string name = hookName(field);
        // Fields that are meant to be empty have nothing to reach. That they really are empty is
        // seen to by QuilloFillsEveryHookField.
        if (emptyOnPurpose().count(name) != 0) {
            continue;
        }
        const auto check = wiringChecks().find(name);
        const bool byRuns = wiredByTheRuns().count(name) != 0;
        // A field with neither a check nor a run is a finding of its own. This makes a new field a
        // decision: it needs an entry in wiringChecks(), in wiredByTheRuns() or in
        // emptyOnPurpose().
        if (check == wiringChecks().end()) {
            if (!byRuns) {
                faults[name] = "has no wiring check and is named by no run";
            }
            continue;
        }
        if (byRuns) {
            faults[name] = "is both checked here and left to the runs";
        }
        const std::string fault = check->second(wiring);
        if (!fault.empty()) {
            faults[name] = fault;
        }
    }
    // The window goes first, while the application and the hooks it was used with still exist, and
    // ReadingWindowPtr is cleared so that it does not point at the deleted window.
    delete wiring.window;
    ReadingWindowPtr = nullptr;
    clearScreenStatus();
    releaseReadingApplication();
    for (const auto &fault : faults) {
        ADD_FAILURE() << fault.first << ": " << fault.second;
    }
    std::set<std::string> walked;
    // Walks a second time, after the tables were cleared. That does no harm, because only the
    // names are wanted and they do not depend on what is installed. The two loops below use them
    // to find entries for fields that were renamed or removed.
    for (const HookField &field : hookWalk()) {
        walked.insert(hookName(field));
    }
    for (const auto &check : wiringChecks()) {
        EXPECT_EQ(walked.count(check.first), 1u) << check.first << " is no field of the walk";
    }
    for (const auto &run : wiredByTheRuns()) {
        EXPECT_EQ(walked.count(run.first), 1u) << run.first << " is no field of the walk";
    }
}

// The hooks the engine takes through a setter or a global of its own,
// outside the tables: each reaches what quillo means it to, or is named
// here with its reason.
TEST(QuilloHooksTest, SetterHooksReachTheirImplementations) {
    // The values are gathered while everything is installed, and the expectations come after the
    // clean-up. A failing expectation therefore leaves no installed hooks behind.
    runQuilloInstallers();
    // The language detector follows the interface language.
    const LanguageDetector::InterfaceLanguageFunction language =
        LanguageDetector::interfaceLanguageFunction();
    const uint8_t savedLanguage = systemStatusInfo.flag_lang;
    // Probes the function as the ReadingPassHooks::interfaceLanguageIndex check does: the setting
    // is changed to 1 after installation and the function must follow. The -1 for a missing
    // function cannot be taken for a language of the probe.
    systemStatusInfo.flag_lang = 1;
    const int interfaceLanguage = language != nullptr ? language() : -1;
    systemStatusInfo.flag_lang = savedLanguage;
    // The Palm type cache is the books database's, not the in-memory one
    // every tool starts with.
    const bool palmInDatabase =
        dynamic_cast<BooksDBPalmTypeCache *>(&PalmTypeCache::installed()) != nullptr;
    const QTextCodec *utf8 = Utf8TextCodec;
    releaseReadingApplication();
    // clearHookTables() does not cover this cache, so it is replaced here with an empty pointer.
    // Whether the installed one was the database's has been noted above, before this step.
    PalmTypeCache::install(KXSharedPtr<PalmTypeCache>());
    EXPECT_EQ(interfaceLanguage, 1) << "LanguageDetector's interface language is not the device's";
    EXPECT_TRUE(palmInDatabase) << "PalmTypeCache is not the books database's";
    // Named, not checked:
    // - KXAbstractLanguageOptionEntry::setLanguageNameFunction: quillo's
    //   engine start-up installs LanguageList::languageName, which names a
    //   code as the entry's own fallback does (the resource tree's
    //   "language" entries), so no behaviour tells the two apart.
    // - Utf8TextCodec: nothing installs it; the word marks then take the
    //   toolkit's own UTF-8 codec, which is the one the device means.
    EXPECT_EQ(utf8, nullptr) << "Utf8TextCodec is installed now: check what it reaches";
}

// Holds the walk and emptyOnPurpose() against each other in both directions: a field is either
// installed or listed as empty, and not both. What an installed field reaches is left to
// EveryHookFieldReachesItsCell.
TEST(QuilloHooksTest, QuilloFillsEveryHookField) {
    runQuilloInstallers();
    // Must be taken before the release, which clears the tables. The entries are copies, so they
    // can be judged afterwards.
    const std::vector<HookField> walk = hookWalk();
    releaseReadingApplication();
    std::set<std::string> seen;
    for (const HookField &field : walk) {
        const std::string name = hookName(field);
        seen.insert(name);
        EXPECT_TRUE(field.filled || emptyOnPurpose().count(name) != 0)
            << name << " is installed nowhere";
        EXPECT_FALSE(field.filled && emptyOnPurpose().count(name) != 0)
            << name << " is installed now: take it off the list of empty fields";
    }
    // Without this a misspelled name, or one whose field has been removed, would stay in the list
    // unnoticed, since the loop above looks only at names that the walk has.
    for (const std::string &name : emptyOnPurpose()) {
        EXPECT_EQ(seen.count(name), 1u) << name << " is no field of the walk";
    }
    // The language detector's one hook is a function of its own, outside
    // the tables: detection follows the interface language.
    runQuilloInstallers();
    const bool languageInstalled = LanguageDetector::interfaceLanguageFunction() != nullptr;
    releaseReadingApplication();
    EXPECT_TRUE(languageInstalled) << "LanguageDetector's interface language is installed nowhere";
}

// The tables themselves: every hook table declared in the sources is one
// the walk lists, or is named below with its reason, so that a new table
// cannot go unwalked.
TEST(QuilloHooksTest, EveryHookTableIsWalked) {
    // Written out a second time and compared with the tables that hookWalk() really covers.
    // Dropping all of a table's HOOK lines, or walking a new table without naming it here, makes
    // the two sets differ.
    const std::set<std::string> walked = {
        "KXApplicationHooks", "KXViewHooks",         "KXTextAreaHooks",    "KXBookModelHooks",
        "KXPageHooks",        "KXTextStyleHooks",    "KXTextViewHooks",    "FolivantHooks",
        "FormatBookHooks",    "LibraryViewHooks",    "BookTextViewHooks",  "ReadingPassHooks",
        "ReadingWindowHooks", "ReadingMenuHooks",    "ReadingBridgeHooks", "Dictionary::Hooks",
        "ListWindowHooks",    "BookmarkScreenHooks",
    };
    std::set<std::string> fieldTables;
    for (const HookField &field : hookWalk()) {
        const std::string name = hookName(field);
        // Cuts at the last "::" and so keeps a nested table whole: "Dictionary::Hooks::runInput"
        // gives "Dictionary::Hooks", and "KXPageHooks::contentsModel" gives "KXPageHooks".
        fieldTables.insert(name.substr(0, name.rfind("::")));
    }
    EXPECT_EQ(fieldTables, walked);
    // Tables between the device's own screens and services, below the
    // program: their installers are the screens' (quilloInstallScreens
    // fills them), and the scripted runs of each screen go through them.
    // LibraryHooks is no table but the installer of record access.
    const std::map<std::string, std::string> outside = {
        {"CategoryDatabaseHooks", "the category records' schema: the records' tests"},
        {"FavouriteRecentHooks", "the favourites and recent lists: favourites-recent"},
        {"FileScreenHooks", "the file explorer's openings: files"},
        {"LibraryHooks", "an installer, not a table: its fields are FormatBookHooks'"},
        {"MenuDialogHooks", "the pop-up menu's screens: menu-card"},
        {"MusicFrameHooks", "the music screens: the music runs"},
        {"NetworkScreenHooks", "the network screens: the network runs"},
        {"PictureScreenHooks", "the picture screens: the photos runs"},
        {"SettingsFrameHooks", "the settings screens: the settings runs"},
        {"StorePackageHooks", "the store package reader: the store runs"},
        {"InfoLines::Hooks", "the records' failed writes: the records' tests"},
        {"WifiJoin::Hooks", "the Wi-Fi joining: the network runs"},
        {"WifiPower::Hooks", "the Wi-Fi power: the network runs"},
        {"Modem3G::Hooks", "the 3G modem: the network runs"},
    };
    const std::filesystem::path top = std::filesystem::path(QUILLO_SOURCE_DIR);
    // Matches a struct whose name ends in Hooks, or is just Hooks, with the opening brace on the
    // same line. A forward declaration such as "struct KXPageHooks;" is passed over. Keep the
    // brace on the line of the name and the table a struct, or the scan will not see it.
    const std::regex table(R"(^\s*struct\s+([A-Za-z0-9_]*Hooks)\s*\{)");
    std::set<std::string> declared;
    // The folders are searched with everything below them, and the loop after this takes headers
    // only. A table declared in a .cpp file is not found by this test.
    for (const char *folder : {"platform", "kestrix", "folivant", "device", "tools"}) {
        for (const auto &entry : std::filesystem::recursive_directory_iterator(top / folder)) {
            if (entry.path().extension() != ".h") {
                continue;
            }
            std::ifstream in(entry.path());
            std::string line;
            std::smatch match;
            while (std::getline(in, line)) {
                if (std::regex_search(line, match, table)) {
                    // A nested table is named by its header's class.
                    const std::string name = match[1];
                    // The header's file name stands for the class, so "struct Hooks" in
                    // Dictionary.h is noted as "Dictionary::Hooks". A class with a nested table
                    // has to live in a header of its own name for the two lists above to match.
                    declared.insert(name == "Hooks" ? entry.path().stem().string() + "::Hooks"
                                                    : name);
                }
            }
        }
    }
    // Stops here if nothing was read, for example with a wrong source folder. Otherwise the first
    // loop would pass without having looked at a table, and the next two would report every name.
    ASSERT_FALSE(declared.empty()) << "no header read under " << top;
    for (const std::string &name : declared) {
        EXPECT_TRUE(walked.count(name) != 0 || outside.count(name) != 0)
            << name << " is a hook table the walk does not list";
    }
    // The other direction: a table that was renamed or removed must leave the lists too, so that
    // they describe the sources as they are.
    for (const std::string &name : walked) {
        EXPECT_EQ(declared.count(name), 1u) << name << " is declared nowhere";
    }
    for (const auto &name : outside) {
        EXPECT_EQ(declared.count(name.first), 1u) << name.first << " is declared nowhere";
    }
}

// What the reading window holds of the open book reaches the layout through
// what quillo installs: the line spacing the reading menu sets (headings,
// epigraphs, poems and cites keep it, as body text does), the model's row
// size, and the layout-failure flag the book view stops painting at.
TEST(QuilloHooksTest, TheOpenBookReachesTheLayout) {
    // Only quilloInstallHooks() is run here, without the screens and without the reading
    // application. What this test looks at must therefore be in place after that first step alone.
    clearHookTables();
    quilloInstallHooks();
    const KXSharedPtr<KXTextStyle> base = FVTextStyle::sharedInstance();
    const KXTextFullStyleDecoration heading("Header 1", 8, 1, 2, 8, 8, 0, 0, 0, 0, 0, 0.0, 0);
    // The style is made once, before the loop changes the spacing. The expected values can come
    // out only if lineSpace() looks the setting up through the hook at each call and does not keep
    // the number from its making.
    const KXSharedPtr<KXTextStyle> decorated = heading.createDecoratedStyle(base);
    const DeviceReadingSettingsValues saved = DeviceReadingSettings;
    // The setting is in percent and the style answers a factor: 100 gives 1.0, 140 gives 1.4 and
    // 180 gives 1.8. With the bookLineSpacing hook missing the answer would not follow the three
    // values.
    for (const int percent : {100, 140, 180}) {
        DeviceReadingSettings.perPageSize = percent;
        EXPECT_DOUBLE_EQ(decorated->lineSpace(), percent / 100.0) << percent;
    }
    DeviceReadingSettings = saved;

    // Tells the program which book is being read, by its path. The lines below look at two
    // results: the row size worked out from the file's size and the mark for a CHM book.
    setReadingBookKind(QStringLiteral(QUILLO_TEST_DATA "/formats/chm/harbour.chm"));
    const QFileInfo book(QStringLiteral(QUILLO_TEST_DATA "/formats/chm/harbour.chm"));
    // Whole-number arithmetic on the file's size in bytes: a file of 50000 bytes would give (50000
    // + 100000) / 100 = 1500. A file of no size would still give 1000.
    EXPECT_EQ(KXBookModelHooks::mainRowSize(), (book.size() + 100000) / 100);
    EXPECT_TRUE(KXPageHooks::isChmBook());

    // The hook gives the flag's address, so the pointer stays good for the rest of the test and
    // shows what each step below does to the flag.
    unsigned char *failed = KXViewHooks::installed().decodeExitFlag;
    ASSERT_NE(failed, nullptr);
    KXTextArea::raiseDecodeExitFlag();
    EXPECT_EQ(*failed, 1);
    // The next book's decoding starts with the flag down, on the device
    // (no window is open here, so nothing is decoded) and in kxtool.
    Ebook_Function::hooks.startDecoding();
    EXPECT_EQ(*failed, 0);
    // Raised a second time, because startDecoding() has just lowered it. Now it is
    // setReadingBookKind() that must bring it down, as the step which begins a book where there is
    // no reading window.
    KXTextArea::raiseDecodeExitFlag();
    setReadingBookKind(QStringLiteral(QUILLO_TEST_DATA "/formats/chm/privet.chm"));
    EXPECT_EQ(*failed, 0);
    clearHookTables();
}

namespace {

// One text a statement answers on the file, read by a connection of the
// test's own ("" when it fails).
std::string hooksTestAnswer(const std::string &path, const char *sql) {
    // Opened read-only, so that asking about a missing database cannot create one, which would
    // upset the search for stray files. Only the first column of the first row is given back.
    sqlite3 *db = nullptr;
    std::string text;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_text(statement, 0) != nullptr) {
            // The text belongs to the statement and is gone once that is finalized, so it is
            // copied into the string here.
            text = reinterpret_cast<const char *>(sqlite3_column_text(statement, 0));
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return text;
}

} // namespace

// A category database made through the program's schema hook (a package
// opened from its shelf, before or after a book) is the only file it
// writes: no state.db or network.db beside it, in the engine's user folder
// or at the root the folder names while it is not set yet, and a store book
// registered in it is there with its author and series.
TEST(QuilloHooksTest, ACategoryDatabaseIsMadeWithoutTheReadingStateFiles) {
    clearHookTables();
    quilloInstallHooks();
    // The file-system manager of the engine's start-up, which comes first.
    if (!KXFSManager::hasInstance()) {
        // Installed only when no manager is there yet, and not taken out at the end, so a later
        // test in the same program may find it in place.
        KXFSManager::installInstance(new KXQtFSManager());
    }
    // mkdtemp() writes the generated name over the six X characters, so it needs the string's own
    // writable buffer and root holds the real folder name afterwards.
    std::string root = testing::TempDir() + "quillo-schema-XXXXXX";
    ASSERT_NE(mkdtemp(&root[0]), nullptr);
    const std::string savedRoot = DeviceRoot::root();
    const std::string savedUser = KXLibrary::UserDirectory;
    // From here the device's paths lie below the new folder. The database folder is asked for only
    // after this, or it would name a place in the root shared by the other tests.
    DeviceRoot::setRoot(root);
    const std::string folder = DevicePaths::booksDatabaseFolder();
    const std::string user = root + "/engine-user";
    std::filesystem::create_directories(folder);
    std::filesystem::create_directories(user);
    // The engine's user folder is a separate, empty folder inside the same root. A database that
    // the engine puts there is then found by the search below.
    KXLibrary::UserDirectory = user;
    ASSERT_TRUE(FileInfoManage::hooks.createSchema != nullptr);
    const std::string database = folder + "/newspaper.db";
    // Makes the tables that the registration writes to, so it has to come first. The answer tells
    // whether the schema could be made.
    EXPECT_TRUE(FileInfoManage::hooks.createSchema(QString::fromStdString(database)));
    FileInfoManage().registerBooksInCategoryDatabase(
        QString::fromStdString(root + "/sim/card/News/daily.vqk"), {QStringLiteral("Ann Lee")},
        QStringLiteral("daily.vqk"), QStringLiteral("News"), QString::fromStdString(database));
    // Joins the book with its author and its tag, so one line of text proves the three records and
    // both links between them. The series given to the registration, "News", is found here as the
    // tag. If a link were missing, the query would have no row and the answer would be empty.
    EXPECT_EQ(hooksTestAnswer(database, "SELECT b.title || '/' || a.name || '/' || s.name FROM "
                                        "Books b, BookAuthor ba, Authors a, BookTag bt, Tags s "
                                        "WHERE ba.book_id = b.book_id AND a.author_id = "
                                        "ba.author_id AND bt.book_id = b.book_id AND s.tag_id = "
                                        "bt.tag_id"),
              "daily.vqk/Ann Lee/News");
    // The databases made: newspaper.db, with its log and the log's index.
    for (const auto &entry : std::filesystem::recursive_directory_iterator(root)) {
        const std::string path = entry.path().string();
        if (entry.is_regular_file() && path.find(".db") != std::string::npos) {
            // rfind() with position 0 finds only a match at the very start, which makes this a
            // test for the prefix. "newspaper.db-wal" and "newspaper.db-shm" pass, while a
            // "state.db" or "network.db" anywhere below the root fails with its path printed.
            EXPECT_EQ(path.rfind(database, 0), 0u) << path;
        }
    }
    // The registration asked for a flush, whose thread writes the board's
    // log into this root: finished before the root goes.
    BackgroundThreads::finishAll();
    // The user folder and the root are put back before the temporary folder is deleted, so the
    // program's settings do not name a folder that no longer exists.
    KXLibrary::UserDirectory = savedUser;
    DeviceRoot::setRoot(savedRoot);
    std::error_code error;
    std::filesystem::remove_all(root, error);
    EXPECT_FALSE(error) << error.message();
    clearHookTables();
}

// kxtool lays books out without the reading window: its layout installer
// must give the engine what the device's layout reads of the open book.
TEST(QuilloHooksTest, KxtoolFillsTheLayoutHooks) {
    // The tables are cleared first, so nothing that quillo's installers put there in another test
    // can stand in for what kxtool should install itself.
    clearHookTables();
    kxInstallLayoutHooks(QUILLO_TEST_DATA "/formats/chm/harbour.chm");

    // The fields that the layout needs when there is no window. The test asks nothing of the other
    // fields, filled or not. A name added here needs an entry in wiringChecks() as well, because
    // the loop below looks it up with at(), which throws for an unknown key.
    const std::set<std::string> layout = {
        "KXPageHooks::htmBookFlag",
        "KXPageHooks::contentsModel",
        "KXBookModelHooks::fb2BookFlag",
        "KXBookModelHooks::mainModelRowSize",
        "KXTextStyleHooks::htmlFamilyBookFlag",
        "KXTextStyleHooks::bookLineSpacing",
        "KXViewHooks::decodeExitFlag",
    };
    std::set<std::string> seen;
    for (const HookField &field : hookWalk()) {
        const std::string name = hookName(field);
        if (layout.count(name) != 0) {
            seen.insert(name);
            EXPECT_TRUE(field.filled) << name << " is not installed by kxtool";
        }
    }
    // Shows that each name in the list was met in the walk. A misspelled or removed field would
    // otherwise be skipped without a word by the loop above.
    EXPECT_EQ(seen, layout);
    // The same cells the device's layout reads, and the contents of the
    // model kxtool lays out.
    Wiring wiring;
    // Runs the same checks that quillo's hooks pass, so the tool and the device are held to the
    // same cells. The Wiring stays empty, which is enough because these checks compare the
    // addresses of globals and use neither the window nor the book.
    for (const std::string &name : layout) {
        // Left out because its check asks for quillo's readingContentsModel function. Here the
        // hook is judged by its answer instead: it must give the contents of the model being laid
        // out, as the block below tests.
        if (name == "KXPageHooks::contentsModel") {
            continue;
        }
        EXPECT_EQ(wiringChecks().at(name)(wiring), "") << name << " in kxtool";
    }
    const KXSharedPtr<BookRecord> record =
        BookRecord::create(QUILLO_TEST_DATA "/formats/chm/harbour.chm", 0, "utf-8", "en", "Probe");
    {
        // The model is declared before the scope that points at it. Local objects are destroyed in
        // reverse order, so the scope ends while the model still exists.
        BookModel model(record);
        const KxLayoutModelScope scope(&model);
        const ContentsModel *contents = KXPageHooks::installed().contentsModel != nullptr
                                            ? KXPageHooks::installed().contentsModel()
                                            : nullptr;
        EXPECT_NE(contents, nullptr) << "kxtool's contents model is not the laid-out book's";
        // Compares identity and not content: the hook must hand out the very object that the model
        // owns. A copy with equal entries, or the contents of another book, would fail.
        EXPECT_EQ(static_cast<const void *>(contents),
                  static_cast<const void *>(model.contentsModel().get()));
    }
    // The book is noted as the reading window notes it: a CHM book, whose
    // pages are counted topic by topic.
    EXPECT_TRUE(KXPageHooks::isChmBook());
    const QFileInfo book(QStringLiteral(QUILLO_TEST_DATA "/formats/chm/harbour.chm"));
    // The same sum as in TheOpenBookReachesTheLayout, for the same book. Equal row sizes in both
    // programs are part of what makes the tool lay the book out as the device does.
    EXPECT_EQ(KXBookModelHooks::mainRowSize(), (book.size() + 100000) / 100);
    clearHookTables();
}

} // namespace
