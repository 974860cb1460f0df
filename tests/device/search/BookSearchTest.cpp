/*
 * Drives the search dialog the way a user does: a scripted text answers the input, key presses
 * turn pages or pick rows, and the tests then look at the captions, the menu globals and the calls
 * made to a recording opener. The opener is installed through the global searchResultOpener, and
 * the open dialog is reached through BookSearchPtr, which is null once the dialog has closed.
 * Closing only posts the deletion of the dialog, so the tests deliver the deferred deletions
 * themselves.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QPointer>

#include "../menu/MenuTestSupport.h"
#include "../records/RecordsTestRoot.h"
#include "BookSearch.h"
#include "EinkGlobals.h"
#include "MainTimer.h"
#include "MenuGlobals.h"
#include "MenuTextInput.h"
#include "RecordPaths.h"
#include "ScreenStatus.h"
#include "SearchGlobals.h"
#include "SearchTestPaths.h"
#include "SimulatedBoard.h"

namespace {

// Notes each request as one string, so a test can compare the method, the arguments and their
// order at once. openPackage takes the file name before the folder, unlike openEbook and
// setMusicName, and its string keeps that order: "openPackage report.txt|@flash/p/" once the mount
// point is written as "@flash".
class BookSearchTestOpener : public SearchResultOpener {
public:
    QStringList calls;
    void openEbook(const QString &folder, const QString &fileName) override {
        calls << QStringLiteral("openEbook ") + folder + QLatin1Char('|') + fileName;
    }
    void setMusicName(const QString &folder, const QString &fileName) override {
        calls << QStringLiteral("setMusicName ") + folder + QLatin1Char('|') + fileName;
    }
    void openPhotoView(const QString &path) override {
        calls << QStringLiteral("openPhotoView ") + path;
    }
    void openBookMarkDescription(int kind, const QString &path) override {
        // The number is filled in before the path is appended, so a percent sign in a path is not
        // taken for a place marker.
        calls << QStringLiteral("openBookMarkDescription %1 ").arg(kind) + path;
    }
    void openPackage(const QString &fileName, const QString &folder) override {
        calls << QStringLiteral("openPackage ") + fileName + QLatin1Char('|') + folder;
    }
};

class BookSearchTest : public ::testing::Test {
protected:
    // Puts the shared globals into a known state before each test. SystemCurStatusFlag gets the
    // value 5 so that a test can tell whether the list screen's status came back after the input
    // closed.
    void SetUp() override {
        searchResultOpener = &opener;
        FileBrowserStorage = 1;
        clearScreenStatus();
        SystemCurStatusFlag = 5;
        MenuFlag = 0;
    }
    // The global pointer is cleared because the opener is a member and dies with the fixture. The
    // deferred deletions are delivered here because no event loop runs to do it, and a dialog left
    // over would otherwise reach the next test.
    void TearDown() override {
        searchResultOpener = nullptr;
        closeSearchMenu();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        clearScreenStatus();
    }
    // Creates an empty file at a path relative to the card. The folders come first, since opening
    // a QFile does not create them. A failed assertion leaves only this helper, not the test that
    // called it.
    void touch(const QString &name) {
        const QString path = root.card(QStringLiteral("/") + name);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // Unlike touch, takes a full path, and turns "@sd" and "@flash" in the text into the mount
    // points before writing it as UTF-8.
    void write(const QString &hostPath, const QString &text) {
        QFile file(hostPath);
        QDir().mkpath(QFileInfo(file.fileName()).path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(searchTestPath(text).toUtf8());
    }
    // The menu's search entry: the search runs while the dialog is built.
    BookSearch *search(const QString &typed) {
        // The answer has to be in place before the menu opens, because the input is asked for
        // during that call. The result is null when the search closed itself.
        scope.answers = QStringList{typed};
        openSearchMenu();
        return BookSearchPtr;
    }

    MenuTestScope scope;
    RecordsTestRoot root;
    BookSearchTestOpener opener;
};

} // namespace

// Thirteen files in books and other.txt beside that folder make 14 results. At six rows a page
// that is three pages, the last holding two results.
TEST_F(BookSearchTest, ThirteenResultsMakeThreePagesTurnedByKeys14And15) {
    for (int i = 1; i <= 13; ++i) {
        // Padding to two digits makes byte order agree with number order; without it r10.txt would
        // come before r2.txt.
        touch(QStringLiteral("books/r%1.txt").arg(i, 2, 10, QLatin1Char('0')));
    }
    touch(QStringLiteral("other.txt"));
    BookSearch *dialog = search(QStringLiteral("R"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->geometry(), QRect(75, 131, 450, 536));
    // The status of the list screen is back once the input has closed.
    EXPECT_EQ(SystemCurStatusFlag, 5);
    EXPECT_EQ(SystemMenuStep, 0);
    EXPECT_EQ(dialog->headerText(), QStringLiteral("Search: R"));
    EXPECT_EQ(dialog->results().size(), 14); // other.txt holds an r too
    EXPECT_EQ(dialog->pageText(), QStringLiteral("1/3"));
    EXPECT_EQ(dialog->rowCaption(0), QStringLiteral("r01.txt"));
    EXPECT_EQ(dialog->rowDetail(0), QStringLiteral("/sd/books"));
    EXPECT_EQ(dialog->rowCaption(5), QStringLiteral("r06.txt"));
    struct Step {
        int key;
        const char *page;
        const char *first;
        const char *last; // row 5
    } steps[] = {{14, "2/3", "r07.txt", "r12.txt"},
                 {14, "3/3", "r13.txt", ""},
                 {14, "1/3", "r01.txt", "r06.txt"},
                 {15, "3/3", "r13.txt", ""},
                 {15, "2/3", "r07.txt", "r12.txt"}};
    // Each step starts from the page the previous one left. Turning wraps both ways: key 14 goes
    // from 3/3 to 1/3 and key 15 from 1/3 to 3/3. Page 3 has no result for row 5, hence the empty
    // caption.
    for (const Step &s : steps) {
        menuTestPress(dialog, s.key);
        EXPECT_EQ(dialog->pageText(), QLatin1String(s.page));
        EXPECT_EQ(dialog->rowCaption(0), QLatin1String(s.first));
        EXPECT_EQ(dialog->rowCaption(5), QLatin1String(s.last));
        EXPECT_EQ(UiFreshMode, 2);
        EXPECT_EQ(SlotpressBusy, 0);
    }
    // From 2/3 back to 3/3. other.txt lies directly on the card and comes after the files of the
    // books folder, so it is the 14th result and stands in row 1.
    menuTestPress(dialog, 14);
    EXPECT_EQ(dialog->rowCaption(1), QStringLiteral("other.txt"));
    EXPECT_EQ(dialog->rowDetail(1), QStringLiteral("/sd/"));
    // Row keys without a result open nothing and keep the dialog.
    menuTestPress(dialog, 2 + 7); // key 9: row 2, empty
    menuTestPress(dialog, 13);
    EXPECT_TRUE(opener.calls.isEmpty());
    EXPECT_EQ(BookSearchPtr, dialog);
    // Keys 11, 3 and 5 do nothing.
    for (int key : {11, 3, 5, 16, 17}) {
        menuTestPress(dialog, key);
    }
    EXPECT_EQ(BookSearchPtr, dialog);
    // The first row of page 3 opens the 13th result as a book beside row 0.
    menuTestPress(dialog, 6);
    EXPECT_EQ(opener.calls,
              QStringList{searchTestPath(QStringLiteral("openEbook @sd/books|r13.txt"))});
    // A book or photo result sets the mark to its row plus 4, so row 0 gives 4.
    EXPECT_EQ(OpeningMarkRow, 4);
    EXPECT_EQ(BookSearchPtr, nullptr);
    // BookSearchPtr is already null here, but the object lives until its posted deletion is
    // delivered. The QPointer turns null only when the dialog is really destroyed.
    QPointer<BookSearch> gone(dialog);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(gone.isNull());
}

// The same files and lists serve every case; the kind put into MenuFlag decides which source is
// searched, and the extension of the result decides which opener is called. The row keys from top
// to bottom are 6, 2, 9, 8, 7 and 13.
TEST_F(BookSearchTest, AResultOpensByTheMenusKindAndTheFilesKind) {
    // Six matching files fill exactly one page, so each can be picked without turning. The capital
    // extensions .VQK and .JPG check that the file's kind is found whatever the case.
    touch(QStringLiteral("a/Report.VQK"));
    touch(QStringLiteral("a/report.1.bmk"));
    touch(QStringLiteral("a/report.mp3"));
    touch(QStringLiteral("a/report.JPG"));
    touch(QStringLiteral("a/report.fb2"));
    touch(QStringLiteral("a/report.xyz"));
    write(RecordPaths::bookmarksInfo(),
          QStringLiteral("report:\n@sd/a\nreport.1.bmk\n0\n\nEndreport:\n\n"));
    // No file is created for this line, so the package result comes from the list alone.
    write(RecordPaths::packageList(), QStringLiteral("@flash/p/report.txt\n"));
    struct Case {
        int kind;
        int key;
        const char *call;
        int markRow;
    } cases[] = {
        // Folder results in byte order: Report.VQK, report.1.bmk, report.JPG,
        // report.fb2, report.mp3, report.xyz.
        {0, 6, "openPackage Report.VQK|@sd/a/", -1},
        // A file of no category goes to the reading window, which says
        // whether it reads it, as the file explorer's rows do.
        {0, 2, "openEbook @sd/a|report.1.bmk", 5},
        {0, 9, "openPhotoView @sd/a/report.JPG", 6},
        {0, 8, "openEbook @sd/a|report.fb2", 7},
        {0, 7, "setMusicName @sd/a|report.mp3", -1},
        {0, 13, "openEbook @sd/a|report.xyz", 9},
        {5, 6, "openBookMarkDescription 1 @sd/a/report.1.bmk", -1},
        {23, 6, "openPackage report.txt|@flash/p/", -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " key " << c.key);
        opener.calls.clear();
        // The loop resets the mark to -1, so a -1 afterwards means that opening the result left it
        // untouched.
        OpeningMarkRow = -1;
        // Has to be set before the search, which runs while the dialog is being built.
        MenuFlag = uint8_t(c.kind);
        BookSearch *dialog = search(QStringLiteral("REPORT"));
        ASSERT_NE(dialog, nullptr);
        menuTestPress(dialog, c.key);
        // Joining the calls checks their number as well: no call gives an empty string, and a
        // second one would add a part after a semicolon.
        EXPECT_EQ(opener.calls.join(QLatin1Char(';')), searchTestPath(QLatin1String(c.call)));
        EXPECT_EQ(OpeningMarkRow, c.markRow);
        // The dialog closes whether or not the result had an opener.
        EXPECT_EQ(BookSearchPtr, nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Qt treats a null and an empty string as equal but can tell them apart, so both are typed. Either
// way the dialog is gone when the menu call returns.
TEST_F(BookSearchTest, CancelledOrEmptyInputClosesAndNothingFoundSaysSo) {
    touch(QStringLiteral("a.txt"));
    for (const QString &typed : {QString(), QStringLiteral("")}) {
        EXPECT_EQ(search(typed), nullptr);
        EXPECT_EQ(SearchClosedFlag, 1);
        EXPECT_EQ(SystemCurStatusFlag, 5);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // With nothing found, row 0 shows a message although there are zero pages. Keys 14 and 15 then
    // have no page to turn to, and key 6 lands on the message, which must not be opened as a
    // result.
    BookSearch *dialog = search(QStringLiteral("zzz"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->rowCaption(0), QStringLiteral("No File!"));
    EXPECT_EQ(dialog->pages(), 0);
    EXPECT_EQ(dialog->pageText(), QString());
    for (int key : {14, 15, 6}) {
        menuTestPress(dialog, key);
    }
    EXPECT_TRUE(opener.calls.isEmpty());
    // Key 12 searches again; key 4 leaves with a full refresh.
    scope.answers = QStringList{QStringLiteral("A.T")};
    // The new search reuses the open dialog and replaces its empty results. "A.T" finds a.txt
    // because the first three characters match once case is ignored.
    menuTestPress(dialog, 12);
    EXPECT_EQ(dialog->results(), QStringList{searchTestPath(QStringLiteral("@sd/a.txt"))});
    EXPECT_EQ(dialog->pageText(), QStringLiteral("1/1"));
    EXPECT_EQ(dialog->headerText(), QStringLiteral("Search: A.T"));
    EXPECT_EQ(SystemCurStatusFlag, 5);
    // A value other than 0, so the 0 checked below shows that key 4 reset it.
    setMenuFlag = 2;
    menuTestPress(dialog, 4);
    EXPECT_EQ(BookSearchPtr, nullptr);
    EXPECT_EQ(setMenuFlag, 0);
    EXPECT_EQ(UiFreshMode, 0);
}

TEST_F(BookSearchTest, ACardChangeDuringTheFirstInputNeverShowsTheDialog) {
    touch(QStringLiteral("a.txt"));
    // The card state is set before the menu opens, so that the write inside the input is a change.
    SimulatedBoard::writeState("sd_detect", "1");
    // Stands in for the text input and flips the card state while the input is open. It then
    // accepts "a", which would find a.txt, so the missing dialog comes from the card change and
    // not from an empty result.
    menuDialogHooks().textInput = [](int, const QString &, QString &text) {
        SimulatedBoard::writeState("sd_detect", "0");
        text = QStringLiteral("a");
        return true;
    };
    openSearchMenu();
    EXPECT_EQ(BookSearchPtr, nullptr);
    EXPECT_EQ(setMenuFlag, 0);
    EXPECT_EQ(UiFreshMode, 0);
}
