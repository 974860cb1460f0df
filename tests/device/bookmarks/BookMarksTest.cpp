/*
 * Tests the screen that lists the books with bookmarks, its author and tag lists from a database,
 * and the way it works with the detail screen. A test writes its tree or database, builds the
 * screen with open() and presses keys; the rows it opens are recorded in opened, its other
 * requests in calls. SystemCurStatusFlag, BookMarksListMode and BOOKSTACK are set before open(),
 * since they choose what the screen shows. Deletions are judged by the files and the two index
 * files.
 */
#include <gtest/gtest.h>

#include <QLabel>

#include <memory>

#include "BookMarkDescription.h"
#include "BookMarks.h"
#include "BookmarkScreensFixture.h"
#include "FileLabel.h"

namespace {

class BookMarksScreenTest : public BookmarkScreensTest {
protected:
    // n books on the card, book i (1-based) "book<i>.txt" with i mod 3 + 1
    // bookmarks.
    QList<BookmarkScreensBook> someBooks(int n) const {
        QList<BookmarkScreensBook> list;
        for (int i = 1; i <= n; ++i) {
            BookmarkScreensBook book{books(), QStringLiteral("book%1.txt").arg(i), {}};
            // Books 1 to 6 get 2, 3, 1, 2, 3 and 1 bookmarks, so their first bookmark files are
            // numbered 1, 3, 6, 7, 9 and 12.
            for (int m = 0; m <= i % 3; ++m) {
                book.marks << BookmarkScreensMark{QStringLiteral("%1,0,0,%2").arg(i).arg(m + 1),
                                                  QStringLiteral("2"),
                                                  QStringLiteral("mark %1 of %2").arg(m).arg(i)};
            }
            list << book;
        }
        return list;
    }

    // Opening rebuilds the bookmark list from the files, so the tree has to be written first, and
    // a list written by hand has to be written afterwards.
    std::unique_ptr<BookMarks> open() {
        auto screen = std::make_unique<BookMarks>();
        return screen;
    }

    // The row counts from 0 on the current page, so the same row shows another book after a page
    // turn.
    static QString caption(const BookMarks &screen, int row) {
        return screen.rowCell(row)->captionLabel->text();
    }
    static QString detail(const BookMarks &screen, int row) {
        return screen.rowCell(row)->detailLabel->text();
    }
};

// The bookmark list of the books (bookmark files numbered over all of them)
// without the sections of the keys left out.
QStringList bookMarksExpectedList(const QList<BookmarkScreensBook> &list,
                                  const QStringList &leftOut) {
    QStringList lines;
    int serial = 0;
    for (const BookmarkScreensBook &book : list) {
        const QString key = book.fileName.section(QLatin1Char('.'), 0, 0);
        QStringList section{key + QLatin1Char(':')};
        for (int m = 0; m < book.marks.size(); ++m) {
            // A bookmark takes four lines: folder, file name, marker and an empty line. The number
            // goes up for books that are left out too, as the files that remain keep the numbers
            // they had.
            section << book.folder << BookmarkScreensTest::bmkName(book.fileName, ++serial)
                    << QStringLiteral("0") << QString();
        }
        section << QStringLiteral("End") + key + QLatin1Char(':') << QString();
        // Book 3 of someBooks gives "book3:", the four lines of book3.6.bmk, "Endbook3:" and an
        // empty line. A book without bookmarks has no section at all.
        if (!leftOut.contains(key) && !book.marks.isEmpty()) {
            lines << section;
        }
    }
    return lines;
}

} // namespace

TEST_F(BookMarksScreenTest, BooksWithBookmarksArePagedNineARow) {
    useCatalogue("en");
    writeTree(someBooks(10));
    // The screen takes over the status with its own value 2 and leaves the one it was opened from,
    // here 0, in tmpSystemStatus.
    SystemCurStatusFlag = 0;
    auto screen = open();
    EXPECT_EQ(2, SystemCurStatusFlag);
    EXPECT_EQ(0, tmpSystemStatus);
    EXPECT_EQ(10, screen->items());
    EXPECT_EQ(2, screen->pages());
    EXPECT_EQ(QStringLiteral("Bookmarks"), screen->title()->text());
    EXPECT_EQ(QStringLiteral("1/2"), screen->pageNumber()->text());
    EXPECT_EQ(QStringLiteral("book1.txt"), caption(*screen, 0));
    // Book 1 has 1 mod 3 + 1 = 2 bookmarks; book 3 has one and so gets the singular word.
    EXPECT_EQ(QStringLiteral("2 Bookmarks"), detail(*screen, 0));
    EXPECT_EQ(QStringLiteral("book3.txt"), caption(*screen, 2));
    EXPECT_EQ(QStringLiteral("1 Bookmark"), detail(*screen, 2));
    // Row 8 is the last of the nine rows, and with ten books it is filled on page 1.
    EXPECT_FALSE(screen->rowMark(8)->isHidden());
    EXPECT_EQ(nullptr, screen->rowBookmarkIcon(0)); // tile layout: no bookmark icons
    EXPECT_FALSE(screen->menuIcon()->isHidden());

    press(screen.get(), 14);
    EXPECT_EQ(2, screen->page());
    EXPECT_EQ(QStringLiteral("2/2"), screen->pageNumber()->text());
    EXPECT_EQ(QStringLiteral("book10.txt"), caption(*screen, 0));
    for (int r = 1; r < BookMarks::kRows; ++r) {
        // The eight rows after book 10 must be cleared, or they would still name books of page 1.
        EXPECT_TRUE(caption(*screen, r).isEmpty()) << r;
        EXPECT_TRUE(screen->rowMark(r)->isHidden()) << r;
    }
    EXPECT_EQ(1, UiNeedDelayFresh);
    // Item 11 of 10: nothing opens.
    press(screen.get(), 12);
    // Key 12 is row 2, so on page 2 the item is 9 + 2 = 11. The number is kept although there is
    // no such book.
    EXPECT_EQ(11, screen->item());
    EXPECT_TRUE(opened.isEmpty());
    // Paging wraps: forward from page 2 to page 1, then back from page 1 to page 2.
    press(screen.get(), 14);
    EXPECT_EQ(1, screen->page());
    press(screen.get(), 15);
    EXPECT_EQ(2, screen->page());
    press(screen.get(), 11);
    EXPECT_EQ(QStringList{"close"}, calls);
}

TEST_F(BookMarksScreenTest, ListLayoutAndEmptyList) {
    BOOKSTACK = 1;
    useCatalogue("ru");
    writeTree({});
    auto screen = open();
    EXPECT_EQ(0, screen->pages());
    EXPECT_EQ(QStringLiteral("Файл отсутствует!"), screen->pageNumber()->text());
    EXPECT_EQ(QStringLiteral("Закладки"), screen->title()->text());
    EXPECT_EQ(80, screen->rowCell(0)->x());
    ASSERT_NE(nullptr, screen->rowBookmarkIcon(0));
    // The list layout makes an icon for the row, but hides it while the row has no book.
    EXPECT_TRUE(screen->rowBookmarkIcon(0)->isHidden());
    press(screen.get(), 4);
    press(screen.get(), 14);
    // The page stays 1 although pages() is 0, so code that uses the page cannot rely on it being
    // within the count.
    EXPECT_EQ(1, screen->page());
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(BookMarksScreenTest, RowOpensTheDetailScreenOfItsBook) {
    writeTree(someBooks(4));
    auto screen = open();
    press(screen.get(), 6); // row 3: book3, bookmarks 4 (book1 2, book2 3... serials)
    // The 1 says that the detail screen is entered from this list; the text after it is the book's
    // key, without the suffix.
    EXPECT_EQ(QStringList{"1 book3"}, opened);
    // book1 has 2 bookmarks, book2 3: book3's first bookmark is the sixth file.
    EXPECT_EQ(QStringLiteral("book3.6.bmk"), bookMarkDescriptionBmkName);
    EXPECT_EQ(books(), bookMarkDescriptionBmkDir);
    EXPECT_EQ(3, screen->item());
    press(screen.get(), 5);
    // The menu of this list is number 5, while the detail screen asks for menu 7.
    EXPECT_EQ(QStringList{"menu 5"}, calls);
}

TEST_F(BookMarksScreenTest, DeletingTwoMarkedBooksRemovesExactlyTheirBookmarks) {
    const QList<BookmarkScreensBook> all = someBooks(6);
    writeTree(all);
    // Books 1 to 4 hold 2 + 3 + 1 + 2 = 8 bookmarks, so the first of book 5 is number 9. Checked
    // now, because a wrong number would later pass as a deleted file.
    const QString book5First = books() + "/" + bmkName("book5.txt", 9);
    ASSERT_TRUE(QFileInfo::exists(book5First));
    auto screen = open();
    screen->selectForDelete();
    EXPECT_FALSE(screen->confirm()->isHidden());
    EXPECT_FALSE(screen->done()->isHidden());
    EXPECT_TRUE(screen->refresh()->isHidden());
    EXPECT_EQ(QStringLiteral(":/image/unselete1.png"), screen->rowMarkPicture(0));
    press(screen.get(), 9);  // row 5
    press(screen.get(), 12); // row 2
    press(screen.get(), 6);  // row 3, marked
    press(screen.get(), 6);  // and unmarked
    EXPECT_EQ(QStringLiteral(":/image/selete.png"), screen->rowMarkPicture(4));
    EXPECT_EQ(QStringLiteral(":/image/unselete1.png"), screen->rowMarkPicture(2));
    // The entries are item numbers counted from 1, in the order they were marked and not in the
    // order of the list; 3 was taken out by the second press.
    EXPECT_EQ((QList<QString>{"5", "2"}), screen->selectedEntries());
    // While books are being selected a row key marks its book and must not open it.
    EXPECT_TRUE(opened.isEmpty());
    press(screen.get(), 10);

    // The file index and the bookmark list must equal those of a tree
    // written without books 2 and 5's bookmarks, byte for byte.
    QStringList bookEntries;
    QStringList markEntries;
    int serial = 0;
    for (const BookmarkScreensBook &book : all) {
        const bool gone = book.fileName == QLatin1String("book2.txt") ||
                          book.fileName == QLatin1String("book5.txt");
        // The book's own record stays in the file index even when its bookmarks go, for just the
        // bookmark files are deleted.
        bookEntries << book.folder << book.fileName << QStringLiteral("0") << QString();
        for (int m = 0; m < book.marks.size(); ++m) {
            // Counted for the deleted books too: the files of books 3, 4 and 6 are not renumbered.
            const QString name = bmkName(book.fileName, ++serial);
            EXPECT_EQ(!gone, QFileInfo::exists(book.folder + "/" + name)) << name.toStdString();
            if (!gone) {
                markEntries << book.folder << name << QStringLiteral("0") << QString();
            }
        }
        EXPECT_TRUE(QFileInfo::exists(book.folder + "/" + book.fileName));
    }
    EXPECT_EQ(linesBytes(indexLines(bookEntries, markEntries)),
              RecordsTestRoot::read(RecordsTestRoot::etc("/fileopeninfo")));
    EXPECT_EQ(linesBytes(bookMarksExpectedList(all, {"book2", "book5"})),
              RecordsTestRoot::read(RecordsTestRoot::etc("/bookmarksinfo")));
    // The count is the file index's.
    EXPECT_EQ(markEntries.size() / 4, fileOpenInfoCategories[BookmarksCategoryIndex].count);
    EXPECT_EQ(4, screen->items());
    EXPECT_EQ(1, screen->page());
    EXPECT_EQ(0, screen->selection());
    EXPECT_EQ(0, screen->selectionCount());
    EXPECT_TRUE(screen->confirm()->isHidden());
    EXPECT_FALSE(screen->refresh()->isHidden());
    EXPECT_EQ(QStringLiteral(":/image/button6.png"), screen->rowMarkPicture(0));
}

TEST_F(BookMarksScreenTest, ConfirmingAnEmptySelectionTouchesNothing) {
    writeTree(someBooks(3));
    auto screen = open();
    // Taken after open(), which may write the index files itself, so that the comparison covers
    // the confirmation alone.
    const auto before = snapshot({});
    screen->selectForDelete();
    press(screen.get(), 10);
    EXPECT_EQ(before, snapshot({}));
    // Confirming ends the selection even when nothing was marked.
    EXPECT_EQ(0, screen->selection());
    EXPECT_EQ(3, screen->items());
}

// A bookmark list that names folders, "/", the book itself, a link, a
// folder named like a bookmark and a bookmark outside the storages removes
// none of them, nor anything else of the tree.
TEST_F(BookMarksScreenTest, DamagedBookmarkListTouchesNothingElse) {
    writeTree({{books(), QStringLiteral("novel.txt"), {{"1,0,0,1", "2", "start"}}}});
    RecordsTestRoot::write(books() + "/sub/inner.txt", "inner");
    // Real bookmark files that the damaged list does not name, this one and the one of novel.txt,
    // must survive as well.
    RecordsTestRoot::write(books() + "/sub/inner.1.bmk", "inner bookmark");
    RecordsTestRoot::write(root.etc("/outside.1.bmk"), "outside");
    QDir().mkpath(books() + "/folder.1.bmk");
    RecordsTestRoot::write(root.top("/target.txt"), "target");
    // Both the link and the file it points to belong to the tree that is compared, so neither may
    // go.
    ASSERT_TRUE(QFile::link(root.top("/target.txt"), books() + "/link.1.bmk"));
    auto screen = open();
    const QString list = RecordsTestRoot::etc("/bookmarksinfo");
    // Records of four lines: folder, name, marker, an empty line.
    const QStringList damaged[] = {
        {"/", ""},
        {books(), "sub"},
        {books(), "novel.txt"},
        {"/", "mnt"},
        {books(), "folder.1.bmk"},
        {books(), "link.1.bmk"},
        {root.etc(), "outside.1.bmk"},
        {books() + "/sub/..", "sub"},
        {books() + "/sub/x/../..", "novel.txt"},
    };
    // The section has a valid frame, key line and end line, so the screen takes it for the
    // bookmarks of "novel" and works through its records.
    QStringList lines{"novel:"};
    for (const QStringList &record : damaged) {
        lines << record << "0"
              << "";
    }
    lines << "Endnovel:"
          << "";
    // Written after the screen was opened, since opening rebuilds the list and would replace these
    // records.
    RecordsTestRoot::writeLines(list, lines);
    // The list itself is left out of both snapshots, as the deletion may rewrite it.
    const auto before = snapshot({list});
    screen->selectForDelete();
    // Marks the first book, "novel", and key 10 then confirms, which sends each damaged record
    // through the deletion.
    press(screen.get(), 4);
    press(screen.get(), 10);
    EXPECT_EQ(before, snapshot({list}));
}

TEST_F(BookMarksScreenTest, AuthorAndSeriesListsOfTheShelfDatabase) {
    useCatalogue("en");
    sqlite(RecordsTestRoot::folivant("/books.db"),
           "CREATE TABLE Authors(author_id INTEGER PRIMARY KEY, name TEXT, sort_key TEXT);"
           "CREATE TABLE Tags(tag_id INTEGER PRIMARY KEY, name TEXT);"
           "INSERT INTO Authors VALUES(3, 'Zola', 'zola');"
           "INSERT INTO Authors VALUES(7, 'Unknown Author', 'unknown');"
           "INSERT INTO Authors VALUES(9, 'Чехов', 'chekhov');"
           "INSERT INTO Tags VALUES(2, 'Sea stories');"
           "INSERT INTO Tags VALUES(4, 'Crime');");
    // Status 1 with mode 1 lists the authors of books.db; mode 2 lists its tags.
    SystemCurStatusFlag = 1;
    BookMarksListMode = 1;
    {
        auto screen = open();
        EXPECT_EQ(1, tmpSystemStatus);
        EXPECT_EQ(QStringLiteral("Author"), screen->title()->text());
        ASSERT_EQ(3, screen->items());
        // The names keep the order of their ids, 3, 7 and 9. The sort keys would put "chekhov"
        // first.
        EXPECT_EQ(QStringLiteral("Zola"), caption(*screen, 0));
        EXPECT_EQ(QStringLiteral("Unknown Author"), caption(*screen, 1));
        EXPECT_EQ(QStringLiteral("Чехов"), caption(*screen, 2));
        EXPECT_TRUE(detail(*screen, 0).isEmpty());
        EXPECT_FALSE(screen->rowIcon(0)->isHidden());
        EXPECT_TRUE(screen->rowIcon(3)->isHidden());
        EXPECT_EQ(nullptr, screen->menuIcon());
        press(screen.get(), 12);
        EXPECT_EQ(QStringList{"1 Unknown Author"}, opened);
        // The row's database id is passed on in this global, as the name alone does not identify
        // the author to the detail screen.
        EXPECT_EQ(7, bookMarkDescriptionItemId);
        press(screen.get(), 5); // no menu in the author list
        EXPECT_TRUE(calls.isEmpty());
    }
    // Set again because building a screen changes this flag.
    SystemCurStatusFlag = 1;
    BookMarksListMode = 2;
    {
        auto screen = open();
        EXPECT_EQ(QStringLiteral("Type"), screen->title()->text());
        ASSERT_EQ(2, screen->items());
        EXPECT_EQ(QStringLiteral("Sea stories"), caption(*screen, 0));
        EXPECT_EQ(QStringLiteral("Crime"), caption(*screen, 1));
        press(screen.get(), 12);
        EXPECT_EQ(4, bookMarkDescriptionItemId);
    }
    // From a screen without a books database: an empty author list.
    SystemCurStatusFlag = 0;
    BookMarksListMode = 1;
    auto screen = open();
    EXPECT_EQ(QStringLiteral("Publisher"), screen->title()->text());
    EXPECT_EQ(0, screen->items());
    EXPECT_EQ(QStringLiteral("No File!"), screen->pageNumber()->text());
}

TEST_F(BookMarksScreenTest, UnknownAuthorInRussian) {
    useCatalogue("ru");
    sqlite(RecordsTestRoot::folivant("/newspaper.db"),
           "CREATE TABLE Authors(author_id INTEGER PRIMARY KEY, name TEXT, sort_key TEXT);"
           "INSERT INTO Authors VALUES(1, 'Unknown Author', 'u');");
    SystemCurStatusFlag = 6;
    BookMarksListMode = 1;
    auto screen = open();
    EXPECT_EQ(QStringLiteral("Publisher"), screen->title()->text());
    // The stored name "Unknown Author" is replaced by the catalogue's word; other names are shown
    // as they are stored. Status 6 reads newspaper.db.
    EXPECT_EQ(QStringLiteral("неизвестен"), caption(*screen, 0));
}

TEST_F(BookMarksScreenTest, BarFollowsTheMusicAndTheStatus) {
    writeTree({});
    auto screen = open();
    EXPECT_TRUE(screen->musicMark()->isHidden());
    // The mark needs three things at once: music playing, no delayed refresh and the status of
    // this screen. Each step below removes one obstacle, and the mark appears at the last.
    playing = 1;
    UiNeedDelayFresh = 1;
    screen->update_slot(0);
    EXPECT_TRUE(screen->musicMark()->isHidden());
    UiNeedDelayFresh = 0;
    // Status 3 belongs to the detail screen, so the list must leave its bar alone while that one
    // is in front.
    SystemCurStatusFlag = 3;
    screen->update_slot(0);
    EXPECT_TRUE(screen->musicMark()->isHidden());
    SystemCurStatusFlag = 2;
    screen->update_slot(0);
    EXPECT_FALSE(screen->musicMark()->isHidden());
}

// The program makes both screens through the frame's factories, and the
// menu's actions reach them through the frame's pointers.
TEST_F(BookMarksScreenTest, FactoriesAndMenuActions) {
    writeTree(someBooks(12));
    // A copy of the factories, put back at the end so that later tests do not get the ones
    // installed here.
    const auto saved = ScreenOpeners::screenFactories;
    installBookmarkScreens();
    std::unique_ptr<QWidget> list(ScreenOpeners::makeScreen(2));
    auto *screen = qobject_cast<BookMarks *>(list.get());
    ASSERT_NE(nullptr, screen);
    // The menu actions find the screen through this pointer, so it is set before the first of them
    // is called.
    BookMarksWidget = screen;
    // Twelve books at nine a page make two pages, so 2 is the last valid page.
    bookMarksGotoPage(2);
    EXPECT_EQ(2, screen->page());
    bookMarksGotoPage(3); // beyond the last page: unchanged
    EXPECT_EQ(2, screen->page());
    bookMarksSelectForDelete();
    EXPECT_EQ(4, screen->selection());
    // A factory takes just the screen number, so the detail screen gets its origin and its book
    // from these two globals.
    bookMarkDescriptionEnterFrom = 2;
    bookMarkDescriptionBookPath = books() + "/book4.txt";
    std::unique_ptr<QWidget> detail(ScreenOpeners::makeScreen(3));
    auto *description = qobject_cast<BookMarkDescription *>(detail.get());
    ASSERT_NE(nullptr, description);
    EXPECT_EQ(2, description->enteredFrom());
    EXPECT_EQ(QStringLiteral("book4"), description->bookKey());
    EXPECT_EQ(2, description->entries());
    BookMarkDescriptionWidget = description;
    bookMarkDescriptionSelectForDelete();
    EXPECT_EQ(4, description->selection());
    // The pointers are cleared before the screens they point to are destroyed at the end of the
    // test.
    BookMarkDescriptionWidget = nullptr;
    BookMarksWidget = nullptr;
    ScreenOpeners::screenFactories = saved;
}

// The default return from the detail screen pops its status and makes the
// list of books with bookmarks read the files again; the default close of
// the list pops its own.
TEST_F(BookMarksScreenTest, DefaultReturnAndClose) {
    QList<BookmarkScreensBook> list = someBooks(3);
    writeTree(list);
    SystemCurStatusFlag = 0;
    // Each push saves the status that the next screen replaces: 0 before the list sets 2, and 2
    // before the detail screen sets 3. Return and close then take them back in reverse.
    pushScreenStatusOnly();
    auto screen = open();
    BookMarksWidget = screen.get();
    pushScreenStatusOnly();
    auto detail = std::make_unique<BookMarkDescription>(1, QStringLiteral("book2"));
    BookMarkDescriptionWidget = detail.get();
    EXPECT_EQ(3, SystemCurStatusFlag);
    // Book 2 goes while the list is covered, so the list still holds three books until the return
    // makes it read again.
    list.removeAt(1);
    writeTree(list);
    // savedHooks holds the default actions, which are called directly here because the recorded
    // calls would not run them.
    savedHooks.returnToBookMarks();
    EXPECT_EQ(2, SystemCurStatusFlag);
    EXPECT_EQ(2, screen->items());
    EXPECT_EQ(QStringLiteral("book3.txt"), caption(*screen, 1));
    savedHooks.closeBookMarks();
    EXPECT_EQ(0, SystemCurStatusFlag);
    BookMarkDescriptionWidget = nullptr;
    BookMarksWidget = nullptr;
}
