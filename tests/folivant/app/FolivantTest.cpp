/*
 * Runs the reading application on plain text books and archives made or found for the tests, and
 * checks what it shows against what the databases hold. A scope object puts test hooks in place of
 * the reading window's, writes the books and makes the application; when it goes it puts back the
 * hooks and empties the shared page tables. A test writes its books first, then starts the
 * application, opens a file and reads the outcome from the view, the page table or a query. Page
 * starts are handed over under the book's id, which is known once the book has been opened.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../../kestrix/text/area/FixedWidthPaintContext.h"
#include "BookTextView.h"
#include "BooksDB.h"
#include "BooksDBTestScope.h"
#include "DeviceReadingSettings.h"
#include "DeviceRoot.h"
#include "FVTextStyle.h"
#include "Folivant.h"
#include "FolivantHooks.h"
#include "KXBooleanOption.h"
#include "KXIntegerOption.h"
#include "KXLibrary.h"
#include "KXTextModel.h"
#include "KXTextParagraphCursorCache.h"
#include "KXViewHooks.h"
#include "PageStartTable.h"
#include "PlainTextFormatOptions.h"
#include "ScratchDeviceRoot.h"

// Opening books writes the covers database under the device's flash: this program's tests run on a
// device root of their own.
namespace {
// Registered while the program's statics are set up, so the device root stands before the first
// test runs. Googletest owns the environment from here on and deletes it.
const testing::Environment *const folivantTestScratchRoot =
    testing::AddGlobalTestEnvironment(new ScratchDeviceRoot("quillo-folivant-root-"));
} // namespace

namespace {

// Page starts by book id. The hook below is a free function without state of its own, so the rows
// a test sets up have to be reachable from outside any test object.
std::map<int, std::vector<PagePosition>> &folivantTestPageRefs() {
    static std::map<int, std::vector<PagePosition>> rows;
    return rows;
}

// A book without rows still answers true and leaves the vector as it came: "nothing counted yet"
// is a successful read, not a failed one.
bool folivantTestReadPageStarts(int bookId, std::vector<PagePosition> &starts) {
    const auto found = folivantTestPageRefs().find(bookId);
    if (found != folivantTestPageRefs().end()) {
        starts = found->second;
    }
    return true;
}

KXPaintContext *folivantTestPaintContext() {
    return new FixedWidthPaintContext();
}

// The reading window's side: a paint context for the engine, stored page
// starts, a fresh reading state; everything put back afterwards.
class FolivantTestScope {
public:
    // The installed view hooks are copied in the initializer list, before the body overwrites one
    // of them; the destructor needs that copy.
    FolivantTestScope() : mySavedView(KXViewHooks::installed()) {
        KXViewHooks::installed().createPaintContext = &folivantTestPaintContext;
        FolivantHooks::installed() = FolivantHooks();
        FolivantHooks::installed().readPageStarts = &folivantTestReadPageStarts;
        folivantTestPageRefs().clear();
        // The options outlast a test, so a position left in this group is zeroed and marked not
        // valid before the next application can see it.
        for (const char *name : {"Paragraph", "Word", "Char", "PositionInBuffer", "BookId"}) {
            KXIntegerOption("state", "LastState", name, 0).setValue(0);
        }
        KXBooleanOption("state", "LastState", "Valid", false).setValue(false);
    }
    // The body empties state shared by the whole process. The members follow in reverse order of
    // declaration: the application goes first and the database scope last, so the application does
    // not outlive its databases.
    ~FolivantTestScope() {
        KXTextParagraphCursorCache::clear();
        FolivantHooks::installed() = FolivantHooks();
        KXViewHooks::installed() = mySavedView;
        pageStartTable().clear();
        BookPageCount = 0;
    }

    // A plain text of numbered lines, one paragraph a line.
    std::string book(const std::string &name, int lines) {
        const std::string path = books.root() + "/" + name;
        std::string text;
        for (int i = 0; i < lines; ++i) {
            text += "Line " + std::to_string(i) + " of " + name + ".\n";
        }
        BooksDBTestScope::writeFile(path, text);
        myBooks.push_back(path);
        return path;
    }

    // The application as the reading window makes it, in the test's user
    // folder; it starts with an options store of its own, into which the
    // books' layouts go again.
    Folivant &start() {
        // The old application must be gone before the new one is made: a plain assignment would
        // construct the second while the first still lived.
        myApplication.reset();
        myApplication = std::make_unique<Folivant>();
        // Set after the construction, so that the test's folder holds whatever the constructor
        // leaves there.
        KXLibrary::UserDirectory = books.userDirectory();
        for (const std::string &path : myBooks) {
            PlainTextFormatOptions format(path);
            format.initialized.setValue(true);
            // Breaking at line ends makes a paragraph of a line, which lets the tests use line
            // numbers as paragraph numbers, as in the jumps to 420 and 150.
            format.breakType.setValue(PlainTextFormatOptions::BREAK_AT_LINE_END);
            format.createContentsTable.setValue(false);
        }
        return *myApplication;
    }
    // The run ends: the application goes.
    void stop() { myApplication.reset(); }

    // Declared first, so it is built before the other members and destroyed after them. Public
    // because tests query the databases through it.
    BooksDBTestScope books;

private:
    KXViewHooks mySavedView;
    std::vector<std::string> myBooks;
    std::unique_ptr<Folivant> myApplication;
};

// The area is prepared before the position is read, so a jump asked for just before is laid out
// and the answer is the paragraph at the top of the page.
int folivantTestParagraph(Folivant &application) {
    application.bookTextView().prepareArea();
    return application.bookTextView().startPosition().paragraph;
}

} // namespace

TEST(FolivantTest, OpeningReadsTheWholeBookAndResumesWhereTheReaderLeft) {
    FolivantTestScope scope;
    const std::string path = scope.book("novel.txt", 500);
    int bookId = 0;
    {
        // The first run ends with this block. Its application has to be gone before the position
        // is read back, so that what follows rests on stored data.
        Folivant &application = scope.start();
        application.openFileForDevice(path);
        ASSERT_FALSE(application.openedBook().isNull());
        bookId = application.openedBook()->id();
        EXPECT_NE(0, bookId);
        EXPECT_EQ(Folivant::BookTextMode, application.mode());
        EXPECT_TRUE(application.finishReading());
        // At least 500, not exactly: the book has 500 lines, and the test does not fix whether the
        // model adds a paragraph of its own.
        ASSERT_GE(application.bookModel()->bookTextModel()->paragraphCount(), 500);
        EXPECT_EQ(0, folivantTestParagraph(application));
        application.bookTextView().gotoParagraph(420);
        EXPECT_EQ(420, folivantTestParagraph(application));
        // Saved after the page at 420 has been laid out by the check above; the application is
        // stopped after the save.
        application.saveReadingState();
        scope.stop();
    }
    ReadingPosition stored;
    // Read straight from the database, without an application, which separates a position that was
    // not saved from one that was saved but not resumed.
    KXSharedPtr<BookRecord> record = BooksDB::instance().readBook(path);
    ASSERT_FALSE(record.isNull());
    ASSERT_TRUE(BooksDB::instance().readReadingPosition(*record, stored));
    EXPECT_EQ(420, stored.paragraph);

    // A new run: the first pass reads on to the saved page, which shows.
    Folivant &application = scope.start();
    application.openFileForDevice(path);
    EXPECT_EQ(420, folivantTestParagraph(application));
    // One step back leads to paragraph 0, where the reader was before the jump to 420, although
    // the application that made the jump is gone.
    application.bookTextView().undo();
    EXPECT_EQ(0, folivantTestParagraph(application));
}

TEST(FolivantTest, PageStartsComeFromTheDatabaseAndNeverFromTheBookBefore) {
    FolivantTestScope scope;
    const std::string counted = scope.book("counted.txt", 100);
    const std::string fresh = scope.book("fresh.txt", 100);
    Folivant &application = scope.start();
    application.openFileForDevice(counted);
    ASSERT_FALSE(application.openedBook().isNull());
    // The first opening found no page starts; the device counted them.
    EXPECT_EQ(0, application.pageIndexState());
    // Stands in for the device's count: three pages, starting at paragraphs 0 and 30 and at word 2
    // of paragraph 60. The id exists only after the opening above, hence the second opening below
    // to have the rows read.
    folivantTestPageRefs()[application.openedBook()->id()] = {{0, 0, 0}, {30, 0, 0}, {60, 2, 0}};

    application.openFileForDevice(counted);
    EXPECT_EQ(1, application.pageIndexState());
    EXPECT_EQ(3, BookPageCount);
    ASSERT_EQ(3, pageStartTable().size());
    // The table counts from 0, so index 2 is the third page. Its word 2 shows that the whole
    // position is carried over, not just the paragraph.
    EXPECT_EQ(60, pageStartTable()[2].paragraph);
    EXPECT_EQ(2, pageStartTable()[2].word);

    // This book has no rows and the hook leaves the vector untouched, so a table or count not
    // cleared on opening would still show the three pages of the other book.
    application.openFileForDevice(fresh);
    EXPECT_EQ(0, application.pageIndexState());
    EXPECT_EQ(0, BookPageCount);
    EXPECT_TRUE(pageStartTable().isEmpty());

    // An empty path opens the book opened last again; a file that cannot
    // be read keeps it.
    application.openFileForDevice("");
    EXPECT_EQ(fresh, application.openedBook()->filePath());
    application.openFileForDevice(scope.books.root() + "/missing.txt");
    EXPECT_EQ(fresh, application.openedBook()->filePath());
}

TEST(FolivantTest, SavingTheReadingStateWritesTheFilesRow) {
    FolivantTestScope scope;
    const std::string path = scope.book("settings.txt", 200);
    Folivant &application = scope.start();
    application.openFileForDevice(path);
    ASSERT_FALSE(application.openedBook().isNull());
    // The text style is a shared instance, so the spacing found here is kept and put back after
    // the save.
    const int spacing = FVTextStyle::instance().lineSpacingPercentOption.value();
    FVTextStyle::instance().lineSpacingPercentOption.setValue(120);
    FVTextStyle::instance().boldOption.setValue(true);
    FVTextStyle::instance().italicOption.setValue(false);
    DeviceReadingSettings.zoomIndex = 28;
    DeviceReadingSettings.fontName = "serif";
    ASSERT_TRUE(application.finishReading());
    application.bookTextView().gotoParagraph(150);
    // Called for its effect, the result is not needed: it lays out the page at 150, which makes
    // that the position to be saved.
    folivantTestParagraph(application);
    application.saveReadingState();
    // The live settings are changed back before the row is read. The values checked below can then
    // have come only from the save.
    FVTextStyle::instance().boldOption.setValue(false);
    FVTextStyle::instance().lineSpacingPercentOption.setValue(spacing);
    DeviceReadingSettings = DeviceReadingSettingsValues();

    // The row as the sqlite3 command shows it.
    EXPECT_EQ("120|28|serif|22|1|0",
              scope.books.scalar("SELECT perpagesize || '|' || zoomindex || '|' || fontname || "
                                 "'|' || leftmargin || '|' || bold || '|' || italic FROM Files "
                                 "WHERE name = 'settings.txt'"));
    ReadingPosition stored;
    // The position is not part of the row above; it is stored and read on its own.
    ASSERT_TRUE(BooksDB::instance().readReadingPosition(*application.openedBook(), stored));
    EXPECT_EQ(150, stored.paragraph);
}

TEST(FolivantTest, BooksOpenFromArchivesWithinTheSearchLimits) {
    FolivantTestScope scope;
    Folivant &application = scope.start();
    const std::string data = std::string(QUILLO_TEST_DATA) + "/app/";
    // A colon in a path steps into an archive. "shelf.tar.gz:books/inner.zip:story.txt" goes
    // through two: the zip inside the tar.gz, then the text inside the zip.
    struct Case {
        const char *file;
        const char *member; // empty: no book found
    };
    const std::vector<Case> cases = {
        // The first member a plug-in reads, not the first member.
        {"story.zip", "story.zip:text/story.txt"},
        // A zip inside a tar.gz.
        {"shelf.tar.gz", "shelf.tar.gz:books/inner.zip:story.txt"},
        // Nested deeper than the search goes.
        {"deep.zip", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        const KXSharedPtr<BookRecord> book = application.createBookForFile(data + c.file);
        // The case without a book ends here, since there is no record to compare or open.
        if (std::string(c.member).empty()) {
            EXPECT_TRUE(book.isNull());
            continue;
        }
        ASSERT_FALSE(book.isNull());
        EXPECT_EQ(data + c.member, book->filePath());
        // Opened by the archive's path, not the member's: the application has to find the readable
        // member itself, as createBookForFile did above.
        application.openFileForDevice(data + c.file);
        ASSERT_TRUE(application.finishReading());
        EXPECT_GE(application.bookModel()->bookTextModel()->paragraphCount(), 1);
        // The record has been made and the book opened by now, yet it must stand in the list once,
        // not twice.
        EXPECT_EQ("1", scope.books.scalar("SELECT count(*) FROM State.BookList WHERE book_id = " +
                                          std::to_string(book->id())));
    }
}

TEST(FolivantTest, TitlesAreOneLineOfUtf8OrTheFileNameOfAUtf16Book) {
    // The title is what the record carries, shown is what the reader gets to see. With a UTF-16
    // encoding the title is passed over and the path supplies the name.
    struct Case {
        const char *encoding;
        const char *title;
        std::string path;
        const char *shown;
    };
    const std::string card = DeviceRoot::sdCardMountPoint();
    // CR and LF become a space apiece, so "A\r\nB" shows two spaces. Bytes that are not UTF-8 are
    // dropped, which leaves the spaces on both sides of them. For a file name the folder goes,
    // then the last extension: "novel.part1.txt" gives "novel.part1", and the dot in the folder
    // "a.b" does not cut "story".
    const std::vector<Case> cases = {
        {"UTF-8", "A\r\nB", card + "/a.txt", "A  B"},
        {"UTF-8", "Bad \xff\xfe byte", card + "/a.txt", "Bad  byte"},
        {"windows-1251", "Plain", card + "/a.txt", "Plain"},
        {"UTF-16", "ignored", card + "/a.b/story", "story"},
        {"UTF-16BE", "ignored", card + "/novel.part1.txt", "novel.part1"},
        // Names outside Latin-1 stay whole.
        {"UTF-16", "ignored", card + "/\xe6\x98\xa5\xe6\x9c\x9b.txt", "\xe6\x98\xa5\xe6\x9c\x9b"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        const KXSharedPtr<BookRecord> book =
            BookRecord::create(c.path, 0, c.encoding, "en", c.title);
        EXPECT_EQ(c.shown, Folivant::repairedTitle(*book, c.path));
    }
}

TEST(FolivantTest, ReloadingKeepsThePageStartsAndShowsTheBookText) {
    FolivantTestScope scope;
    const std::string path = scope.book("reload.txt", 100);
    Folivant &application = scope.start();
    application.openFileForDevice(path);
    ASSERT_FALSE(application.openedBook().isNull());
    // Two page starts under the book's id; the opening that follows reads them, so there is
    // something for the reload to keep.
    folivantTestPageRefs()[application.openedBook()->id()] = {{0, 0, 0}, {40, 0, 0}};
    application.openFileForDevice(path);
    ASSERT_EQ(1, application.pageIndexState());
    const BookModel *before = application.bookModel();

    // Leaves the text first, so that the return to it is the work of the reload. The new encoding
    // gives the reload a reason to build another model.
    application.setMode(Folivant::ContentsMode);
    application.openedBook()->setEncoding("KOI8-R");
    application.reloadBook(application.openedBook());
    EXPECT_NE(before, application.bookModel());
    EXPECT_EQ(Folivant::BookTextMode, application.mode());
    EXPECT_EQ(1, application.pageIndexState());
    EXPECT_EQ(2, BookPageCount);
    EXPECT_EQ(2, pageStartTable().size());

    // Nothing to reload: everything stays.
    const BookModel *reloaded = application.bookModel();
    // A null record is a request without a book: the same model object has to remain, not an equal
    // new one.
    application.reloadBook(KXSharedPtr<BookRecord>());
    EXPECT_EQ(reloaded, application.bookModel());
}
