#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../kestrix/text/area/FixedWidthPaintContext.h"
#include "BookModel.h"
#include "BookRecord.h"
#include "BookTextView.h"
#include "BooksDB.h"
#include "BooksDBTestScope.h"
#include "KXBookModelHooks.h"
#include "KXBooleanOption.h"
#include "KXFile.h"
#include "KXIntegerOption.h"
#include "KXTextModel.h"
#include "KXTextParagraphCursorCache.h"
#include "KXTextViewHooks.h"
#include "PlainTextFormatOptions.h"
#include "ReadingPassState.h"

namespace {

// A plain-text book of numbered lines in the test's user folder, known to
// the books database, read through its format plug-in.
class BookTextViewTestBook {
public:
    BookTextViewTestBook(const BooksDBTestScope &scope, const std::string &name, int lines) {
        const std::string path = scope.root() + "/" + name;
        std::string text;
        for (int i = 0; i < lines; ++i) {
            text += "Line " + std::to_string(i) + " of the book " + name + ".\n";
        }
        BooksDBTestScope::writeFile(path, text);
        // One paragraph a line, no sections.
        PlainTextFormatOptions format(path);
        format.initialized.setValue(true);
        format.breakType.setValue(PlainTextFormatOptions::BREAK_AT_LINE_END);
        format.createContentsTable.setValue(false);
        record = BookRecord::createForFile(path);
        if (!record.isNull()) {
            BooksDB::instance().storeBook(record);
            // Every reading pass, as the reading window runs them.
            BookPartlyRead = 0;
            BookReadBlocks = 0;
            SavedParagraphIndex = 0;
            BookResumeOffset = 0;
            model = std::make_unique<BookModel>(record);
            for (int pass = 0; pass < 100 && BookPartlyRead != 0; ++pass) {
                KXBookModelHooks::installed().readWithPlugin(KXFile(path), *model);
            }
        }
    }

    KXSharedPtr<BookRecord> record;
    std::unique_ptr<BookModel> model;
};

// The view over a fresh book; jumps are laid out at once.
class BookTextViewTestReader {
public:
    BookTextViewTestReader() : view(context) {}
    ~BookTextViewTestReader() { KXTextParagraphCursorCache::clear(); }

    void open(const BookTextViewTestBook &book) {
        view.setModel(book.model->bookTextModel(), book.record);
        view.prepareArea();
    }
    int paragraph() const { return view.startPosition().paragraph; }

    FixedWidthPaintContext context;
    BookTextView view;
};

void bookTextViewTestClearState() {
    for (const char *name : {"Paragraph", "Word", "Char", "PositionInBuffer", "BookId"}) {
        KXIntegerOption("state", "LastState", name, 0).setValue(0);
    }
    KXBooleanOption("state", "LastState", "Valid", false).setValue(false);
}

} // namespace

TEST(BookTextViewTest, HistoryStepsThroughJumpsAsUndoAndRedo) {
    // Each step: 'g' N jumps to paragraph N, 'u' undoes, 'r' redoes; then
    // the paragraph shown and whether undo and redo are offered.
    struct Step {
        char op;
        int paragraph;
        int shown;
        bool canUndo;
        bool canRedo;
    };
    struct Case {
        const char *name;
        std::vector<Step> steps;
    };
    const std::vector<Case> cases = {
        {"no jump yet", {{'u', 0, 0, false, false}}},
        {"one jump and back", {{'g', 100, 100, true, false}, {'u', 0, 0, false, true}}},
        {"back and forward again",
         {{'g', 100, 100, true, false},
          {'g', 200, 200, true, false},
          {'u', 0, 100, true, true},
          {'u', 0, 0, false, true},
          {'r', 0, 100, true, true},
          {'r', 0, 200, true, false}}},
        {"a jump after undo drops the pages ahead",
         {{'g', 100, 100, true, false},
          {'g', 200, 200, true, false},
          {'u', 0, 100, true, true},
          {'g', 300, 300, true, false},
          {'u', 0, 100, true, true},
          {'u', 0, 0, false, true}}},
        {"redo without undo does nothing",
         {{'g', 100, 100, true, false}, {'r', 0, 100, true, false}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        BooksDBTestScope scope;
        bookTextViewTestClearState();
        BookTextViewTestBook book(scope, "history.txt", 400);
        ASSERT_FALSE(book.record.isNull());
        BookTextViewTestReader reader;
        reader.open(book);
        ASSERT_EQ(0, reader.paragraph());
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const Step &step = c.steps[i];
            SCOPED_TRACE("step " + std::to_string(i));
            if (step.op == 'g') {
                reader.view.gotoParagraph(step.paragraph);
            } else if (step.op == 'u') {
                reader.view.undo();
            } else {
                reader.view.redo();
            }
            reader.view.prepareArea();
            EXPECT_EQ(step.shown, reader.paragraph());
            EXPECT_EQ(step.canUndo, reader.view.canUndo());
            EXPECT_EQ(step.canRedo, reader.view.canRedo());
        }
    }
}

TEST(BookTextViewTest, HistoryKeepsTheLastTwentyPagesLeft) {
    BooksDBTestScope scope;
    bookTextViewTestClearState();
    BookTextViewTestBook book(scope, "long.txt", 400);
    BookTextViewTestReader reader;
    reader.open(book);
    ASSERT_GE(book.model->bookTextModel()->paragraphCount(), 400);
    for (int p = 1; p <= 30; ++p) {
        reader.view.gotoParagraph(p * 10);
        reader.view.prepareArea();
    }
    ASSERT_EQ(BookTextView::MaxStackSize, reader.view.positionStack().size());
    // The pages left were 0, 10, ... 290: the last twenty start at 100.
    EXPECT_EQ(100, reader.view.positionStack().front().paragraph);
    EXPECT_EQ(20, reader.view.stackIndex());
}

TEST(BookTextViewTest, ReopeningRestoresThePositionAndTheHistory) {
    BooksDBTestScope scope;
    bookTextViewTestClearState();
    BookTextViewTestBook book(scope, "resume.txt", 400);
    {
        BookTextViewTestReader reader;
        reader.open(book);
        reader.view.gotoParagraph(120);
        reader.view.prepareArea();
        reader.view.gotoParagraph(250);
        reader.view.prepareArea();
        // Leaving the book moves its state into the database.
    }
    EXPECT_FALSE(KXBooleanOption("state", "LastState", "Valid", false).value());
    ReadingPosition stored;
    ASSERT_TRUE(BooksDB::instance().readReadingPosition(*book.record, stored));
    EXPECT_EQ(250, stored.paragraph);

    BookTextViewTestBook again(scope, "resume.txt", 400);
    ASSERT_EQ(book.record->id(), again.record->id());
    BookTextViewTestReader reader;
    reader.open(again);
    EXPECT_EQ(250, reader.paragraph());
    reader.view.undo();
    reader.view.prepareArea();
    EXPECT_EQ(120, reader.paragraph());
    reader.view.undo();
    reader.view.prepareArea();
    EXPECT_EQ(0, reader.paragraph());
    reader.view.redo();
    reader.view.prepareArea();
    EXPECT_EQ(120, reader.paragraph());
}

TEST(BookTextViewTest, UnsavedStateOfAnotherBookNeverMovesThisOne) {
    BooksDBTestScope scope;
    bookTextViewTestClearState();
    BookTextViewTestBook first(scope, "first.txt", 400);
    BookTextViewTestBook second(scope, "second.txt", 400);
    // The first book was read to paragraph 300 and the run ended before its
    // state was moved into the database.
    KXIntegerOption("state", "LastState", "Paragraph", 0).setValue(300);
    KXIntegerOption("state", "LastState", "BookId", 0).setValue(first.record->id());
    KXBooleanOption("state", "LastState", "Valid", false).setValue(true);
    {
        BookTextViewTestReader reader;
        reader.open(second);
        EXPECT_EQ(0, reader.paragraph());
    }
    ReadingPosition stored;
    BooksDB::instance().readReadingPosition(*second.record, stored);
    EXPECT_EQ(0, stored.paragraph);

    // A state moved once is not moved again over the saved position.
    BookTextViewTestReader reader;
    reader.open(first);
    reader.view.gotoParagraph(200);
    reader.view.prepareArea();
    reader.view.moveStateToDatabase(*first.record);
    reader.view.moveStateToDatabase(*first.record);
    ASSERT_TRUE(BooksDB::instance().readReadingPosition(*first.record, stored));
    EXPECT_EQ(200, stored.paragraph);
}

// The window on a later page while the state still reads the text's start
// (it was not saved for this page yet): the move writes nothing and keeps
// the state, so the move after the next save stores the page's position.
TEST(BookTextViewTest, SkippedMoveKeepsTheState) {
    BooksDBTestScope scope;
    bookTextViewTestClearState();
    BookTextViewTestBook book(scope, "later.txt", 400);
    BooksDB::instance().writeReadingPosition(*book.record, ReadingPosition(120, 0, 0));
    static int page = 5;
    const KXTextViewHooks saved = KXTextViewHooks::installed();
    KXTextViewHooks::installed().currentPage = [] { return &page; };
    KXIntegerOption("state", "LastState", "BookId", 0).setValue(book.record->id());
    KXBooleanOption("state", "LastState", "Valid", false).setValue(true);
    {
        BookTextViewTestReader reader;
        reader.view.moveStateToDatabase(*book.record);
    }
    KXTextViewHooks::installed() = saved;
    ReadingPosition stored;
    ASSERT_TRUE(BooksDB::instance().readReadingPosition(*book.record, stored));
    EXPECT_EQ(120, stored.paragraph);
    EXPECT_TRUE(KXBooleanOption("state", "LastState", "Valid", false).value());
    EXPECT_EQ(book.record->id(), KXIntegerOption("state", "LastState", "BookId", 0).value());

    KXIntegerOption("state", "LastState", "Paragraph", 0).setValue(240);
    BookTextViewTestReader reader;
    reader.view.moveStateToDatabase(*book.record);
    ASSERT_TRUE(BooksDB::instance().readReadingPosition(*book.record, stored));
    EXPECT_EQ(240, stored.paragraph);
    EXPECT_FALSE(KXBooleanOption("state", "LastState", "Valid", false).value());
}
