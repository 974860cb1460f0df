/*
 * Drives the recent-books screen with device keys over record files in a scratch root, and checks
 * paging, opening, removal and copying to the favourites. Most tests write the records first,
 * build the screen, send keys through favouriteRecentKey and then compare the screen's state with
 * the files on disk. Whatever the screen hands to other screens goes to the scope's recorder
 * instead. A scope must therefore outlive the screen and be declared before it.
 */
#include <gtest/gtest.h>

#include <QPixmap>

#include "EinkGlobals.h"
#include "FavouriteFileInfoHandle.h"
#include "FavouriteRecentTestSupport.h"
#include "MainTimer.h"
#include "MainWindow.h"
#include "RecentFile.h"
#include "RecentFileInfoHandle.h"

namespace {

// n recent books r1.txt ... (r1 the newest), on the flash.
std::vector<QString> recentFileTestBooks(int n) {
    return favouriteRecentBooks(RecordsTestRoot::flash(QStringLiteral("/books")),
                                QStringLiteral("r"), n);
}

} // namespace

TEST(RecentFileTest, ElevenRecordsOnTwoPages) {
    FavouriteRecentScope scope;
    const std::vector<QString> books = recentFileTestBooks(11);
    favouriteRecentWriteRecent(books);
    // The records have to be on disk before this line: the title, page text and rows are expected
    // right after construction, with no separate load call.
    RecentFile screen;
    EXPECT_EQ(SystemCurStatusFlag, RecentFile::Status);
    EXPECT_EQ(screen.titleText(), QStringLiteral("Recent Books"));
    // Nine rows fit on a page, so 11 records need two pages, and the second one holds 11 - 9 = 2
    // rows.
    EXPECT_EQ(screen.pageText(), QStringLiteral("1/2"));
    EXPECT_EQ(favouriteRecentFilledRows(screen), 9);
    EXPECT_EQ(screen.rowCaption(0), QStringLiteral("r1.txt"));
    EXPECT_EQ(screen.rowDetail(0), QStringLiteral("/flash/books"));
    favouriteRecentKey(screen, 15); // wraps to the last page
    EXPECT_EQ(screen.page(), 2);
    EXPECT_EQ(screen.pageText(), QStringLiteral("2/2"));
    EXPECT_EQ(favouriteRecentFilledRows(screen), 2);
    EXPECT_EQ(screen.rowCaption(0), QStringLiteral("r10.txt"));
    // item() counts from 1 through the whole list, not within the page: the top row of page 2 is 9
    // + 1 = 10.
    EXPECT_EQ(screen.item(), 10);
    // On page 2 only the two top rows act; key 16 is the top row.
    for (int key : {4, 16, 12, 6, 2, 9, 8, 7, 13, 3}) {
        // Of these ten keys only three open a book: 4 and 16 both act on the top row (r10) and 12
        // on the second (r11). The others belong to rows that are empty on this page and must
        // record no call.
        favouriteRecentKey(screen, key);
        // Both flags are checked after every key, so a key on an empty row has to leave them in
        // the same state as one that opens a book.
        EXPECT_EQ(UiNeedDelayFresh, 1);
        EXPECT_EQ(SlotpressBusy, 0);
    }
    const QString folder = RecordsTestRoot::flash(QStringLiteral("/books"));
    EXPECT_EQ(scope.recorder.calls, QStringList({QStringLiteral("book ") + folder + "|r10.txt",
                                                 QStringLiteral("book ") + folder + "|r10.txt",
                                                 QStringLiteral("book ") + folder + "|r11.txt"}));
    EXPECT_EQ(HomeMarkPosition, 3);
    favouriteRecentKey(screen, 14); // wraps to page 1
    EXPECT_EQ(screen.page(), 1);
    // Opening changed nothing in the list.
    EXPECT_EQ(favouriteRecentNames(QStringLiteral("/recentfileinfo"), 5).size(), 11);
    // The recorder's runMainMenu hook notes the kind and returns 0, so no real menu runs.
    favouriteRecentKey(screen, 5);
    EXPECT_EQ(scope.recorder.calls.last(), QStringLiteral("menu 9"));
}

TEST(RecentFileTest, EmptyListAndRowLooks) {
    FavouriteRecentScope scope;
    {
        // Nothing has been written to the scratch root yet, so this screen starts without any
        // records.
        RecentFile screen;
        EXPECT_EQ(screen.pageText(), QStringLiteral("No File!"));
        EXPECT_EQ(favouriteRecentFilledRows(screen), 0);
        // A row key, both paging keys and the confirming key: on an empty list none of them may
        // open anything or fail on a missing record.
        for (int key : {4, 14, 15, 10}) {
            favouriteRecentKey(screen, key);
        }
        // The static functions of RecentFile reach the screen through this global. It is set by
        // hand because the screen is built directly and not by an opener.
        RecentFileWidget = &screen;
        RecentFile::gotoPageOfWidget(1);
        EXPECT_EQ(favouriteRecentFilledRows(screen), 0);
        EXPECT_TRUE(scope.recorder.calls.isEmpty());
    }
    favouriteRecentWriteRecent({RecordsTestRoot::card(QStringLiteral("/Story.Of.Life.fb2")),
                                RecordsTestRoot::flash(QStringLiteral("/books/README")),
                                RecordsTestRoot::flash(QStringLiteral("/x/Book.PDF"))});
    // With BOOKSTACK at 1 the captions lose their file suffix, where the previous test, at 0,
    // expects "r1.txt". It is set before the screen is built, as the rows are filled by then.
    BOOKSTACK = 1;
    RecentFile screen;
    // Only the last suffix is cut, so the dots inside the name stay. README has no suffix and is
    // shown whole, with the icon for unknown files.
    EXPECT_EQ(screen.rowCaption(0), QStringLiteral("Story.Of.Life"));
    EXPECT_EQ(screen.iconPicture(0), QStringLiteral(":/image/fb2.png"));
    // The name ends in ".PDF": the suffix is matched to its icon without regard to case.
    EXPECT_EQ(screen.iconPicture(2), QStringLiteral(":/image/pdf.png"));
    EXPECT_FALSE(QPixmap(QStringLiteral(":/image/white_recent.png")).isNull());
    EXPECT_EQ(screen.rowDetail(0), QStringLiteral("/sd"));
    EXPECT_EQ(screen.rowCaption(1), QStringLiteral("README"));
    EXPECT_EQ(screen.iconPicture(1), QStringLiteral(":/image/unknowfile.png"));
    EXPECT_EQ(screen.rowDetail(2), QStringLiteral("/flash/x"));
    EXPECT_TRUE(screen.iconShown(2));
}

TEST(RecentFileTest, RemovesExactlyRecordsSixAndThree) {
    FavouriteRecentScope scope;
    favouriteRecentWriteRecent(recentFileTestBooks(11));
    RecentFile screen;
    RecentFileWidget = &screen;
    RecentFile::selectForDelete();
    EXPECT_TRUE(screen.selectionBarShown());
    // The row keys do not follow the rows in numeric order: 4, 12, 6 and 2 are rows one to four,
    // and 8 is row six.
    favouriteRecentKey(screen, 8); // record 6
    favouriteRecentKey(screen, 6); // record 3
    // Marked, unmarked and marked again: listed once.
    favouriteRecentKey(screen, 12);
    favouriteRecentKey(screen, 12);
    favouriteRecentKey(screen, 12);
    favouriteRecentKey(screen, 12);
    // Four presses of key 12 are two full toggles, so record 2 ends unmarked and is absent. The
    // selection keeps the order of marking and is not sorted.
    EXPECT_EQ(screen.selection(), QStringList({"6", "3"}));
    EXPECT_EQ(screen.selectionCount(), 2);
    favouriteRecentKey(screen, 10);
    // The numbers refer to the list as it was when marked, whatever their order. If record 3 were
    // removed first and 6 then looked up in the shortened list, r7 would be lost instead of r6.
    EXPECT_EQ(favouriteRecentNames(QStringLiteral("/recentfileinfo"), 5),
              QStringList({"r1.txt", "r2.txt", "r4.txt", "r5.txt", "r7.txt", "r8.txt", "r9.txt",
                           "r10.txt", "r11.txt"}));
    EXPECT_EQ(screen.count(), 9);
    EXPECT_EQ(screen.mode(), 0);
    EXPECT_EQ(screen.page(), 1);
    // 11 - 2 = 9 records fill exactly one page, so the second page disappears.
    EXPECT_EQ(screen.pageText(), QStringLiteral("1/1"));
    EXPECT_FALSE(screen.selectionBarShown());
    EXPECT_TRUE(scope.recorder.calls.isEmpty());

    // Every record marked: the list is left empty.
    RecentFile::selectForDelete();
    for (int key : NineRowListScreen::RowKeys) {
        favouriteRecentKey(screen, key);
    }
    favouriteRecentKey(screen, 10);
    EXPECT_EQ(recentFileInfoHandle.countRecentFiles(nullptr), 0);
    EXPECT_EQ(screen.pageText(), QStringLiteral("No File!"));
    EXPECT_EQ(screen.mode(), 0);
}

TEST(RecentFileTest, AddsMarkedBooksToTheFavouritesOnce) {
    FavouriteRecentScope scope;
    const std::vector<QString> books = recentFileTestBooks(4);
    favouriteRecentWriteRecent(books);
    // r2 is a favourite already.
    favouriteRecentWriteFavourites({books[1]});
    RecentFile screen;
    RecentFileWidget = &screen;
    RecentFile::selectForFavourite();
    favouriteRecentKey(screen, 4);  // r1
    favouriteRecentKey(screen, 12); // r2
    favouriteRecentKey(screen, 2);  // r4
    // In this mode the selection holds full paths, while the delete mode holds record numbers.
    EXPECT_EQ(screen.selection(), QStringList({books[0], books[1], books[3]}));
    // The marked books are taken in order and each new one goes to the front: {r2} becomes {r1,
    // r2}, r2 is skipped, and r4 gives {r4, r1, r2}.
    favouriteRecentKey(screen, 10);
    // The book marked last comes first; r2 is not added a second time.
    EXPECT_EQ(favouriteRecentNames(QStringLiteral("/favouritesfileinfo"), 4),
              QStringList({"r4.txt", "r1.txt", "r2.txt"}));
    const QStringList lines =
        RecordsTestRoot::readLines(RecordsTestRoot::etc(QStringLiteral("/favouritesfileinfo")));
    EXPECT_EQ(lines.mid(0, 4),
              QStringList({RecordsTestRoot::flash(QStringLiteral("/books")), "r4.txt",
                           RecordsTestRoot::flash(QStringLiteral("/books")), ""}));
    // The list itself is unchanged; adding again adds nothing.
    EXPECT_EQ(screen.count(), 4);
    RecentFile::selectForFavourite();
    favouriteRecentKey(screen, 4);
    favouriteRecentKey(screen, 10);
    EXPECT_EQ(favouriteRecentNames(QStringLiteral("/favouritesfileinfo"), 4).size(), 3);
}

TEST(RecentFileTest, SwitchingBetweenDeleteAndFavouritesStartsAfresh) {
    FavouriteRecentScope scope;
    favouriteRecentWriteRecent(recentFileTestBooks(5));
    // The whole file is kept as bytes, so that any rewriting shows up later, not just a changed
    // name.
    const QByteArray recent =
        RecordsTestRoot::read(RecordsTestRoot::etc(QStringLiteral("/recentfileinfo")));
    RecentFile screen;
    // Numbers marked for deletion never become favourites...
    screen.startSelection(4);
    favouriteRecentKey(screen, 4);
    favouriteRecentKey(screen, 12);
    screen.startSelection(7);
    // Mode 4 marks record numbers and mode 7 marks paths, so a change of mode must drop the marks.
    // Otherwise "1" and "2" would be taken for book paths.
    EXPECT_EQ(screen.selectionCount(), 0);
    EXPECT_EQ(screen.markPicture(0), QStringLiteral(":/image/unselete1.png"));
    favouriteRecentKey(screen, 10);
    // read() gives "<missing>" for a file that does not exist: confirming with nothing marked must
    // not even create the favourites file.
    EXPECT_EQ(RecordsTestRoot::read(RecordsTestRoot::etc(QStringLiteral("/favouritesfileinfo"))),
              QByteArray("<missing>"));
    // ...and books marked for the favourites are never removed.
    screen.startSelection(7);
    favouriteRecentKey(screen, 6);
    screen.startSelection(4);
    favouriteRecentKey(screen, 10);
    EXPECT_EQ(RecordsTestRoot::read(RecordsTestRoot::etc(QStringLiteral("/recentfileinfo"))),
              recent);
    // The same mode chosen again keeps its marks.
    screen.startSelection(4);
    favouriteRecentKey(screen, 2);
    screen.startSelection(4);
    EXPECT_EQ(screen.selection(), QStringList({"4"}));
}

TEST(RecentFileTest, CountIsReadAgainFromTheFileAfterRemoval) {
    FavouriteRecentScope scope;
    favouriteRecentWriteRecent(recentFileTestBooks(11));
    RecentFile screen;
    // A book opened from the menu's search while the list is open adds a
    // record of its own.
    FileInfoRecord opened;
    opened.fileDir = RecordsTestRoot::card(QStringLiteral("/new"));
    opened.fileName = QStringLiteral("n.txt");
    // This goes straight to the file, which now has 12 records, while the screen was built when
    // there were 11.
    recentFileInfoHandle.addRecentFileRecord(opened);
    screen.startSelection(4);
    favouriteRecentKey(screen, 4);
    favouriteRecentKey(screen, 12);
    favouriteRecentKey(screen, 10);
    EXPECT_EQ(recentFileInfoHandle.countRecentFiles(nullptr), 10);
    // Two of the 12 records are gone, which leaves 10 on two pages. Subtracting from the screen's
    // earlier count would give 11 - 2 = 9 and "1/1".
    EXPECT_EQ(screen.count(), 10);
    EXPECT_EQ(screen.pageText(), QStringLiteral("1/2"));
}
