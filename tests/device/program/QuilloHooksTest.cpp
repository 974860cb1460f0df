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
// named as empty on purpose.

#include <gtest/gtest.h>

#include <QFileInfo>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "BookTextViewHooks.h"
#include "DeviceReadingSettings.h"
#include "Ebook_Function.h"
#include "FVTextStyle.h"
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

namespace {

struct HookField {
    std::string name;
    bool filled;
};

#define HOOK(table, field)                                                                         \
    HookField {                                                                                    \
#table "::" #field, (table##Hooks).field != nullptr                                        \
    }

// The size of a table of pointers with COUNT fields.
#define POINTER_TABLE(Type, count)                                                                 \
    static_assert(sizeof(Type) == (count) * sizeof(void *),                                        \
                  #Type " has a field the walk does not list")
#define FUNCTION_TABLE(Type, count)                                                                \
    static_assert(sizeof(Type) == (count) * sizeof(std::function<void()>),                         \
                  #Type " has a field the walk does not list")

POINTER_TABLE(KXApplicationHooks, 8);
POINTER_TABLE(KXViewHooks, 9);
POINTER_TABLE(KXTextAreaHooks, 1);
POINTER_TABLE(KXBookModelHooks, 10);
POINTER_TABLE(KXPageHooks, 7);
POINTER_TABLE(KXTextStyleHooks, 2);
POINTER_TABLE(KXTextViewHooks, 19);
POINTER_TABLE(FolivantHooks, 11);
POINTER_TABLE(FormatBookHooks, 12);
POINTER_TABLE(LibraryViewHooks, 7);
POINTER_TABLE(BookTextViewHooks, 4);
POINTER_TABLE(ReadingPassHooks, 4);
POINTER_TABLE(ReadingWindowHooks, 3);
FUNCTION_TABLE(ReadingMenuHooks, 3);
FUNCTION_TABLE(ReadingBridgeHooks, 9);

// Every field of every table, as the installed tables hold it now.
std::vector<HookField> hookWalk() {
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
    const ReadingBridgeHooks &ReadingBridgeHooks = Ebook_Function::hooks;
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
    };
}

// The fields quillo leaves empty on purpose, each with its reason.
const std::set<std::string> &emptyOnPurpose() {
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
    };
    return fields;
}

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
}

std::string hookName(const HookField &field) {
    // "KXPage::contentsModel" names KXPageHooks::contentsModel.
    const std::size_t colons = field.name.find("::");
    return field.name.substr(0, colons) + "Hooks" + field.name.substr(colons);
}

// What quillo installs by the time a book is read: its start-up's
// installers, the engine start-up its loader runs, and the reading
// application the first opening makes.
void runQuilloInstallers() {
    clearHookTables();
    quilloInstallHooks();
    quilloInstallScreens();
    Ebook_Function::hooks.initReadingEngine();
    ReadingBridge::engineApplication();
}

void releaseReadingApplication() {
    delete EngineAppPtr;
    EngineAppPtr = nullptr;
    clearHookTables();
}

TEST(QuilloHooksTest, QuilloFillsEveryHookField) {
    runQuilloInstallers();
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

// What the reading window holds of the open book reaches the layout through
// what quillo installs: the line spacing the reading menu sets (headings,
// epigraphs, poems and cites keep it, as body text does), the model's row
// size, and the layout-failure flag the book view stops painting at.
TEST(QuilloHooksTest, TheOpenBookReachesTheLayout) {
    clearHookTables();
    quilloInstallHooks();
    const KXSharedPtr<KXTextStyle> base = FVTextStyle::sharedInstance();
    const KXTextFullStyleDecoration heading("Header 1", 8, 1, 2, 8, 8, 0, 0, 0, 0, 0, 0.0, 0);
    const KXSharedPtr<KXTextStyle> decorated = heading.createDecoratedStyle(base);
    const DeviceReadingSettingsValues saved = DeviceReadingSettings;
    for (const int percent : {100, 140, 180}) {
        DeviceReadingSettings.perPageSize = percent;
        EXPECT_DOUBLE_EQ(decorated->lineSpace(), percent / 100.0) << percent;
    }
    DeviceReadingSettings = saved;

    setReadingBookKind(QStringLiteral(QUILLO_TEST_DATA "/formats/chm/harbour.chm"));
    const QFileInfo book(QStringLiteral(QUILLO_TEST_DATA "/formats/chm/harbour.chm"));
    EXPECT_EQ(KXBookModelHooks::mainRowSize(), (book.size() + 100000) / 100);
    EXPECT_TRUE(KXPageHooks::isChmBook());

    unsigned char *failed = KXViewHooks::installed().decodeExitFlag;
    ASSERT_NE(failed, nullptr);
    KXTextArea::raiseDecodeExitFlag();
    EXPECT_EQ(*failed, 1);
    // The next book's decoding starts with the flag down, on the device
    // (no window is open here, so nothing is decoded) and in kxtool.
    Ebook_Function::hooks.startDecoding();
    EXPECT_EQ(*failed, 0);
    KXTextArea::raiseDecodeExitFlag();
    setReadingBookKind(QStringLiteral(QUILLO_TEST_DATA "/formats/chm/privet.chm"));
    EXPECT_EQ(*failed, 0);
    clearHookTables();
}

// kxtool lays books out without the reading window: its layout installer
// must give the engine what the device's layout reads of the open book.
TEST(QuilloHooksTest, KxtoolFillsTheLayoutHooks) {
    clearHookTables();
    kxInstallLayoutHooks(QUILLO_TEST_DATA "/formats/chm/harbour.chm");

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
    EXPECT_EQ(seen, layout);
    // The book is noted as the reading window notes it: a CHM book, whose
    // pages are counted topic by topic.
    EXPECT_TRUE(KXPageHooks::isChmBook());
    const QFileInfo book(QStringLiteral(QUILLO_TEST_DATA "/formats/chm/harbour.chm"));
    EXPECT_EQ(KXBookModelHooks::mainRowSize(), (book.size() + 100000) / 100);
    clearHookTables();
}

} // namespace
