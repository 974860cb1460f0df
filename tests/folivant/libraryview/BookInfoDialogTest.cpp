/*
 * Opens BookInfoDialog on a described book, lets a script edit its entries and then checks what
 * was stored. Results are read with a separate sqlite3 process, so the tests see what reached the
 * database file and not just the objects in memory. The script runs inside the dialog's run(), and
 * its return value stands for accepting or cancelling. Checks on which entries are visible
 * therefore sit in the script, while checks on saved data come after it.
 */
#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>
#include <string>
#include <vector>

#include "BookInfoDialog.h"
#include "KXOptionsDialog.h"
#include "LibraryViewTestSupport.h"
#include "ScriptedDialogManager.h"

namespace {

// The sqlite3 command on books.db: its output for one statement or command.
std::string bookInfoDialogTestSqlite(const std::string &database, const std::string &statement) {
    // The arguments go to the program as a list, without a shell, so quotes and percent signs in
    // the SQL need no escaping.
    QProcess process;
    process.start("sqlite3", QStringList() << QString::fromStdString(database)
                                           << QString::fromStdString(statement));
    // Waits at most ten seconds. If the program cannot be started the result is an empty string,
    // not an error, so a test that compares two outputs must first make sure one is not empty.
    process.waitForFinished(10000);
    return process.readAllStandardOutput().toStdString();
}

class BookInfoDialogTest : public testing::Test {
protected:
    void SetUp() override {
        manager = &ScriptedDialogManager::install();
        // Alpha starts with one author and no series. Other is there to give the library a second
        // author, which the author lists must offer.
        library.describe({{"Alpha", {"Ann Abel"}, "", 0, {"Fiction"}},
                          {"Other", {"Bob Brown"}, "Bob Saga", 1, {}}});
        book = library.find("Alpha");
        // A fatal failure here keeps the test body from running with a null book.
        ASSERT_FALSE(book.isNull());
        // The flag is global and could still be set from an earlier test.
        EncodingChangedFlag = 0;
    }
    void TearDown() override { KXDialogManager::deleteInstance(); }

    std::string sql(const std::string &statement) const {
        return bookInfoDialogTestSqlite(library.scope.databasePath(), statement);
    }
    // The script must be in the manager before the dialog runs, as it is called from there. The
    // result is true when the dialog was accepted.
    bool run(const ScriptedOptionsScript &script) {
        manager->optionsScript = script;
        BookInfoDialog dialog(book);
        return dialog.dialog()->run();
    }
    // Types a text into a combo entry as the user would.
    static void type(ScriptedOptionView &view, const std::string &text) {
        view.shownText = text;
        // Setting the text alone tells the entry nothing. This call is what makes entries react,
        // such as the series number appearing once a title is typed. The entry has to be a combo
        // entry, as the cast is not checked.
        static_cast<KXComboOptionEntry *>(view.entry().get())->onValueEdited(text);
    }
    // Visibility of the first count entries, in order. The tab must hold at least that many.
    static std::vector<bool> shown(ScriptedDialogContent &tab, std::size_t count) {
        std::vector<bool> result;
        for (std::size_t i = 0; i < count; ++i) {
            result.push_back(tab.view(i).entry()->isVisible());
        }
        return result;
    }

    LibraryViewTestLibrary library;
    ScriptedDialogManager *manager = nullptr;
    KXSharedPtr<BookRecord> book;
};

TEST_F(BookInfoDialogTest, AcceptedEditsAreSavedInBooksDb) {
    // The rounds build on each other. In the second one the book already has the series Saga, so
    // the number is visible before anything is typed, which is what the check on number != 0
    // expects.
    for (int number : {0, 100}) {
        SCOPED_TRACE(number);
        ASSERT_TRUE(run([&](ScriptedOptionsDialog &dialog) {
            // Compares the first four tabs and leaves room for more after them.
            EXPECT_EQ((std::vector<std::string>{"Common", "Authors", "Series", "Tags"}),
                      std::vector<std::string>(dialog.tabKeys.begin(), dialog.tabKeys.begin() + 4));
            dialog.tab("Common").view(1).shownText = "New Title";
            ScriptedDialogContent &authors = dialog.tab("Authors");
            // Entry 0 keeps Ann Abel, so the typed names give Ann, Cy, Ann. The first place of a
            // repeated name counts: Ann is stored as 1 and Cy as 2.
            type(authors.view(1), "Cy Cole");
            type(authors.view(2), "Ann Abel"); // twice: kept once
            ScriptedDialogContent &series = dialog.tab("Series");
            // Without a series the number is hidden; typing a title shows it.
            EXPECT_EQ(number != 0, series.view(1).entry()->isVisible());
            type(series.view(0), "Saga");
            EXPECT_TRUE(series.view(1).entry()->isVisible());
            series.view(1).shownNumber = number;
            ScriptedDialogContent &tags = dialog.tab("Tags");
            // The path is typed twice but the book gets one tag, and the query sees its last part,
            // Modern. The parent Poetry is not linked to the book itself.
            type(tags.view(1), "Poetry/Modern");
            type(tags.view(2), "Poetry/Modern");
            return true;
        }));
        // Found by file name, since the title is the value under test. The later queries can then
        // rely on the new title.
        EXPECT_EQ("New Title\n", sql("SELECT title FROM Books b JOIN Files f USING (file_id) "
                                     "WHERE f.name LIKE '%Alpha.txt'"));
        EXPECT_EQ("Ann Abel|1\nCy Cole|2\n",
                  sql("SELECT a.name, ba.author_index FROM BookAuthor ba JOIN Authors a "
                      "USING (author_id) JOIN Books b USING (book_id) WHERE b.title = 'New Title' "
                      "ORDER BY ba.author_index"));
        // IFNULL makes a missing number read as 0, so the round with 0 passes whether the column
        // holds 0 or NULL.
        EXPECT_EQ(
            "Saga|" + std::to_string(number) + "\n",
            sql("SELECT s.name, IFNULL(bs.book_index, 0) FROM BookSeries bs JOIN Series s "
                "USING (series_id) JOIN Books b USING (book_id) WHERE b.title = 'New Title'"));
        EXPECT_EQ("Fiction\nModern\n",
                  sql("SELECT t.name FROM BookTag bt JOIN Tags t USING (tag_id) JOIN Books b "
                      "USING (book_id) WHERE b.title = 'New Title' ORDER BY t.name"));
    }
    EXPECT_EQ(std::vector<std::string>(2, "InfoDialog"), manager->optionsKeys);
}

TEST_F(BookInfoDialogTest, CancelChangesNothing) {
    // The dump is the whole database as text, so a stray write to any table would show, not just
    // one to this book's rows.
    const std::string before = sql(".dump");
    // Without this check two empty outputs from a failed sqlite3 call would compare equal below.
    ASSERT_NE("", before);
    EXPECT_FALSE(run([](ScriptedOptionsDialog &dialog) {
        dialog.tab("Common").view(1).shownText = "Lost";
        type(dialog.tab("Authors").view(0), "");
        type(dialog.tab("Series").view(0), "Lost Saga");
        return false;
    }));
    EXPECT_EQ(before, sql(".dump"));
    // The book object is shared with the dialog, so it too must be untouched, not just the
    // database.
    EXPECT_EQ("Alpha", book->title());
    ASSERT_EQ(1u, book->authors().size());
    EXPECT_EQ("Ann Abel", book->authors()[0]->displayName());
    EXPECT_EQ("", book->seriesTitle());
    EXPECT_EQ(0, EncodingChangedFlag);
}

TEST_F(BookInfoDialogTest, OneEmptyAuthorEntryStaysOnShow) {
    // The result is not needed: the script cancels, and the checks are made while the dialog is
    // up.
    run([&](ScriptedOptionsDialog &dialog) {
        ScriptedDialogContent &authors = dialog.tab("Authors");
        EXPECT_EQ(64u, authors.views().size());
        // Ann Abel fills entry 0, and entry 1 is the empty one offered for another author.
        EXPECT_EQ((std::vector<bool>{true, true, false, false}), shown(authors, 4));
        type(authors.view(1), "B");
        EXPECT_EQ((std::vector<bool>{true, true, true, false}), shown(authors, 4));
        type(authors.view(1), "Bo"); // an empty one is on show already
        EXPECT_EQ((std::vector<bool>{true, true, true, false}), shown(authors, 4));
        // Now entry 0 is empty and entry 1 holds Bo, so entry 2 is no longer needed as the free
        // one.
        type(authors.view(0), ""); // the other empty one goes
        EXPECT_EQ((std::vector<bool>{true, true, false, false}), shown(authors, 4));
        // Filling up to the last entry shows nothing past it.
        type(authors.view(0), "A");
        // Goes upward because filling an entry brings the next one on show. At 63, the last of the
        // 64, there is no next one to show.
        for (std::size_t i = 2; i < 64; ++i) {
            type(authors.view(i), "X" + std::to_string(i));
        }
        EXPECT_TRUE(authors.view(63).entry()->isVisible());
        // The list: library authors, then the entry's own value when new.
        EXPECT_EQ(authors.view(0).shownValues.back(), "Bob Brown");
        // Entry 1 opened with an empty value, which is no library author and so is added at the
        // end. Ann Abel is one already, so the list of entry 0 still ends with Bob Brown.
        EXPECT_EQ(std::string(), authors.view(1).shownValues.back());
        return false;
    });
}

TEST_F(BookInfoDialogTest, EncodingInForceIsKept) {
    struct Case {
        std::string encoding;
        std::size_t commonEntries; // file, title, language, [set,] encoding
    };
    // The set entry is left out for "auto" alone; a name the collection does not know still gets
    // it.
    const Case cases[] = {{"auto", 4}, {"x-klingon", 5}, {"CP1251", 5}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.encoding);
        book->setEncoding(c.encoding);
        BookLibrary::instance().updateBook(book);
        // Cleared after the encoding is put in place, so that what is checked later comes from the
        // dialog alone.
        EncodingChangedFlag = 0;
        ASSERT_TRUE(run([&](ScriptedOptionsDialog &dialog) {
            EXPECT_EQ(c.commonEntries, dialog.tab("Common").views().size());
            return true;
        }));
        // The stored spelling survives: CP1251 must not turn into windows-1251, although the
        // dialog marks that encoding.
        EXPECT_EQ(c.encoding, book->encoding());
        EXPECT_EQ(0, EncodingChangedFlag);
    }
}

} // namespace
