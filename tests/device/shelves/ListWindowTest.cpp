/*
 * Drives the list shelf through its slots and keys on a scratch device, then checks its widgets,
 * the globals and the calls recorded for its neighbours. Typically a test writes the books' index
 * or hands over a package list, opens the shelf, presses keys and looks at the page, the rows and
 * what was opened. Entries count from 1 across the whole shelf while row widgets are indexed from
 * 0, so entry 12 of the plain list is row 1 of page 2. Much of the state lives in globals, which
 * must be set before the shelf acts on them.
 */
#include <gtest/gtest.h>

#include <QDir>

#include "FileLabel.h"
#include "ListWindowTestSupport.h"
#include "ListWindowText.h"
#include "RussianCatalogue.h"
#include "ShelfScreens.h"

TEST(ListWindowTest, StartsAsBusyMarkerBesideTheHomeRow) {
    ListWindowTestScope scope;
    // The marker's y is 12 plus 67 for each home row: row 3 gives 12 + 201 = 213, row 11 gives 12
    // + 737 = 749.
    for (const auto &[row, y] : std::vector<std::pair<int, int>>{{0, 12}, {3, 213}, {11, 749}}) {
        HomeMarkPosition = row;
        SystemCurStatusFlag = 1;
        ListWindow shelf;
        EXPECT_EQ(shelf.geometry(), QRect(520, y, 34, 34)) << row;
        EXPECT_EQ(UiFreshRect.y, y);
        EXPECT_EQ(shelf.curItem, 1);
        EXPECT_EQ(shelf.viewMode, 0);
        // The shelf is not shown in these tests, so isVisible would be false throughout;
        // isVisibleTo tells what would be seen if the shelf were shown.
        EXPECT_TRUE(shelf.busyIconLabel->isVisibleTo(&shelf));
        EXPECT_FALSE(shelf.rowCells[0]->isVisibleTo(&shelf));
        // The constructor leaves only the small marker; this slot turns the same widget into the
        // full 600 by 800 shelf.
        shelf.ListWindow_slot();
        EXPECT_EQ(shelf.geometry(), QRect(0, 0, 600, 800));
        EXPECT_FALSE(shelf.busyIconLabel->isVisibleTo(&shelf));
        EXPECT_EQ(UiFreshMode, 0);
    }
}

TEST(ListWindowTest, DrawsPagesOfTheBooksSection) {
    ListWindowTestScope scope;
    // Ten rows a page: 23 books fill two pages and leave three rows for the third.
    const QStringList paths = scope.writeBooks(ListWindowTestScope::card("/books"), 23, true);
    auto shelf = scope.open(1);
    EXPECT_EQ(shelf->pageCount, 3);
    EXPECT_EQ(shelf->curPage, 1);
    struct Case {
        int page;
        int rows;
        int curItem;
        const char *label;
    };
    // Starts on the short page, so the rows hidden there must come back on page 2. curItem is the
    // first entry of the page, (page - 1) * 10 + 1, which gives 21 for page 3.
    for (const Case &c : {Case{3, 3, 21, "3/3"}, Case{2, 10, 11, "2/3"}, Case{1, 10, 1, "1/3"}}) {
        shelf->curPage = c.page;
        shelf->UpdateListWindowShow(c.page);
        EXPECT_EQ(shelf->rowsOnPage, c.rows) << c.page;
        EXPECT_EQ(shelf->curItem, c.curItem);
        EXPECT_EQ(shelf->pageLabel->text(), QLatin1String(c.label));
        EXPECT_EQ(ListWindowTestScope::shownRows(*shelf), c.rows);
        for (int i = 0; i < ListWindow::RowCount; ++i) {
            const bool filled = i < c.rows;
            EXPECT_EQ(shelf->rowStorageIcons[i]->isVisibleTo(shelf.get()), filled) << i;
            EXPECT_EQ(shelf->rowIcons[i]->isVisibleTo(shelf.get()), filled) << i;
            EXPECT_FALSE(shelf->rowOpenMarks[i]->isVisibleTo(shelf.get())) << i;
            EXPECT_EQ(shelf->rowCells[i]->captionLabel->text(),
                      filled ? QStringLiteral("n%1").arg(c.curItem + i) : QString());
            EXPECT_EQ(shelf->rowCells[i]->detailLabel->text(),
                      filled ? QStringLiteral("Author Unknown Author") : QString());
        }
        // Drawing a page records its first entry as the latest one, which is what a later opening
        // goes by.
        EXPECT_EQ(scope.latest(QStringLiteral("Books:")), paths[c.curItem - 1]);
    }
    // A page outside the shelf changes nothing but the row count.
    shelf->UpdateListWindowShow(4);
    EXPECT_EQ(shelf->rowsOnPage, 0);
    EXPECT_EQ(shelf->curItem, 1);
    EXPECT_EQ(shelf->pageLabel->text(), QLatin1String("1/3"));
}

TEST(ListWindowTest, RowsShowCaptionKindStorageAndOpenedMark) {
    ListWindowTestScope scope;
    const QString card = ListWindowTestScope::card();
    const QString flash = ListWindowTestScope::flash();
    // The last list holds the opened markers. "01" counts as opened while "abc" and an empty
    // marker do not, so a plain comparison with "1" would fail here. The folder card + "2" has no
    // slash after the card's path and still gets the card's picture.
    scope.writeBooks({card, card + "2", flash + "/novels", card + "/x", flash},
                     {"a.b.epub", "README", "Book.PDF", "x.txt", "y.fb2"}, false,
                     {"0", "1", "abc", "", "01"});
    // Only README gets an author of its own; the other rows show the scope's default, with the
    // word Author put in front by the shelf.
    scope.bookInfo = [](const QString &path, ShelfBookInfo &info) {
        if (path.endsWith(QLatin1String("README"))) {
            info.author = QStringLiteral("Jane Roe");
        }
    };
    auto shelf = scope.open(1);
    struct Case {
        const char *caption;
        const char *icon;
        const char *storage;
        bool opened;
        const char *detail;
    };
    // README has no dot, so its caption and its kind picture are empty, though its other columns
    // are filled. Book.PDF shows that the ending is matched whatever its case.
    const Case cases[] = {
        {"a.b", ":/image/epub.png", ":/image/sd3.png", false, "Author Unknown Author"},
        {"", "", ":/image/sd3.png", true, "Author Jane Roe"},
        {"Book", ":/image/pdf.png", ":/image/flash.png", false, "Author Unknown Author"},
        {"x", ":/image/txt.png", ":/image/sd3.png", false, "Author Unknown Author"},
        {"y", ":/image/fb2.png", ":/image/flash.png", true, "Author Unknown Author"},
    };
    for (int i = 0; i < 5; ++i) {
        const Case &c = cases[i];
        EXPECT_EQ(shelf->rowCells[i]->captionLabel->text(), QLatin1String(c.caption)) << i;
        EXPECT_EQ(ListWindow::pictureOf(shelf->rowIcons[i]), QLatin1String(c.icon)) << i;
        EXPECT_EQ(ListWindow::pictureOf(shelf->rowStorageIcons[i]), QLatin1String(c.storage)) << i;
        EXPECT_EQ(shelf->rowOpenMarks[i]->isVisibleTo(shelf.get()), c.opened) << i;
        EXPECT_EQ(shelf->rowCells[i]->detailLabel->text(), QLatin1String(c.detail)) << i;
        EXPECT_EQ(ListWindow::pictureOf(shelf->rowMarks[i]), QLatin1String(":/image/button6.png"));
    }
    EXPECT_TRUE(scope.calls.messages.isEmpty());
}

TEST(ListWindowTest, BuildingBookInformationTellsTheUserOncePerPage) {
    ListWindowTestScope scope;
    scope.writeBooks(ListWindowTestScope::card(), 4);
    // The first book needs no new information and the other three do. So the message must not hang
    // on the first row, and it appears once although the file systems are synced three times, once
    // for each book built.
    scope.bookInfo = [](const QString &path, ShelfBookInfo &info) {
        info.newInfo = path.endsWith(QLatin1String("n1.epub")) ? 0 : 1;
    };
    auto shelf = scope.open(1);
    EXPECT_EQ(scope.calls.messages, QStringList{QStringLiteral("Update Data,please waiting...")});
    EXPECT_EQ(scope.calls.syncs, 3);
}

TEST(ListWindowTest, EmptyOrUnreadableShelvesShowNoRows) {
    {
        ListWindowTestScope scope;
        // No books still writes the section's heading and end, so this is an empty section and not
        // a broken index.
        scope.writeBooks(ListWindowTestScope::card(), 0);
        scope.writeLatest(QStringLiteral("kept"));
        auto shelf = scope.open(1);
        EXPECT_EQ(shelf->pageCount, 0);
        EXPECT_EQ(shelf->pageLabel->text(), QLatin1String("No File!"));
        EXPECT_EQ(shelf->rowsOnPage, 0);
        EXPECT_EQ(ListWindowTestScope::shownRows(*shelf), 0);
        // Nothing was drawn, so the latest entry written before must survive the opening.
        EXPECT_EQ(scope.latest(QStringLiteral("Books:")), QLatin1String("kept"));
        // Page keys on an empty shelf draw nothing either.
        ListWindowTestScope::key(*shelf, 15);
        EXPECT_EQ(shelf->curPage, 0);
        ListWindowTestScope::key(*shelf, 14);
        EXPECT_EQ(shelf->curPage, 1);
        EXPECT_EQ(ListWindowTestScope::shownRows(*shelf), 0);
        // A package shelf without packages.
        auto news = scope.open(6);
        EXPECT_EQ(news->pageLabel->text(), QLatin1String("No File!"));
        EXPECT_EQ(news->entryCount, 0);
    }
    {
        // The index counted 23 books but cannot be read now.
        ListWindowTestScope scope;
        scope.writeBooks(ListWindowTestScope::card(), 23);
        QFile::remove(RecordsTestRoot::etc(QStringLiteral("/fileopeninfo")));
        // A folder now stands where the index file was, so opening it for reading fails. The count
        // of 23 stays in memory, which is why pageCount is still 3 while the page has no rows.
        QDir().mkpath(RecordsTestRoot::etc(QStringLiteral("/fileopeninfo")));
        auto shelf = scope.open(1);
        EXPECT_EQ(shelf->pageCount, 3);
        EXPECT_EQ(shelf->rowsOnPage, 0);
        EXPECT_EQ(ListWindowTestScope::shownRows(*shelf), 0);
        // Key 5 belongs to the first row, which would open entry 1 if the index could be read.
        ListWindowTestScope::key(*shelf, 5);
        EXPECT_TRUE(scope.calls.books.empty());
        // Nor can its entries be marked for the favourites.
        shelf->selectForFavourite();
        ListWindowTestScope::key(*shelf, 5);
        EXPECT_EQ(shelf->selectedCount, 0);
        EXPECT_TRUE(shelf->selectedPaths.isEmpty());
    }
}

TEST(ListWindowTest, ReopensOnThePageLastDrawn) {
    struct Case {
        const char *latest; // "" none, "31" entry 31, "gone" a vanished file, "missing" no file
        int page;
        int curItem;
    };
    // Entry 31 opens page 4, since page 4 starts at 31. Entry 23 opens page 3 with curItem 21: the
    // page is found again, but the item is the first of that page.
    for (const Case &c : {Case{"31", 4, 31}, Case{"23", 3, 21}, Case{"", 1, 1}, Case{"gone", 1, 1},
                          Case{"missing", 1, 1}}) {
        ListWindowTestScope scope;
        const QStringList paths = scope.writeBooks(ListWindowTestScope::card("/b"), 45, true);
        const QString latest = QLatin1String(c.latest);
        if (latest == QLatin1String("gone")) {
            // This path is neither in the index nor on the disk, so the shelf falls back to page
            // 1.
            scope.writeLatest(ListWindowTestScope::card("/b/gone.epub"));
        } else if (latest == QLatin1String("missing")) {
            QFile::remove(RecordsTestRoot::etc(QStringLiteral("/latestfileinfo")));
        } else if (!latest.isEmpty()) {
            scope.writeLatest(paths[latest.toInt() - 1]);
        }
        auto shelf = scope.open(1);
        EXPECT_EQ(shelf->curPage, c.page) << c.latest;
        EXPECT_EQ(shelf->curItem, c.curItem) << c.latest;
    }
}

TEST(ListWindowTest, PackageShelfReopensOnItsPackage) {
    ListWindowTestScope scope;
    QStringList packages;
    for (int i = 1; i <= 25; ++i) {
        packages << ListWindowTestScope::card(QStringLiteral("/p%1.vqk").arg(i));
        ListWindowTestScope::make(packages.last());
    }
    // Index 13 is p14, which lies on page 2 among p11 to p20.
    scope.writeLatest(QString(), packages[13]);
    auto shelf = scope.open(6, packages);
    EXPECT_EQ(shelf->curPage, 2);
    EXPECT_EQ(shelf->rowsOnPage, 10);
    // The list keeps the order it was given. Sorted by name, p1 would be followed by p10 to p19
    // and this row would show p19.
    EXPECT_EQ(shelf->rowCells[0]->captionLabel->text(), QLatin1String("p11"));
    EXPECT_EQ(shelf->rowCells[0]->detailLabel->text(), QString());
    EXPECT_EQ(ListWindow::pictureOf(shelf->rowIcons[0]), QLatin1String(":/image/vqk.png"));
    // The page that was just drawn has replaced p14 by its own first entry, p11.
    EXPECT_EQ(scope.latest(QStringLiteral("Newspaper:")), packages[10]);
    // Package rows have no author line, and the plain list does not ask for book information about
    // them.
    EXPECT_TRUE(scope.calls.infoPaths.isEmpty());
    ListWindowTestScope::key(*shelf, 14);
    EXPECT_EQ(shelf->rowsOnPage, 5);
}

TEST(ListWindowTest, RowKeysOpenTheEntryOfTheirView) {
    ListWindowTestScope scope;
    const QString folder = ListWindowTestScope::card("/b");
    scope.writeBooks(folder, 23);
    auto shelf = scope.open(1);
    struct Case {
        int view;
        int page;
        int key;
        int curItem; // 0: the key is no row key of the view
        int busyRow; // -1: nothing opens
    };
    // Plain list: page 2 starts at 11, so key 13, row 9, is entry 19. View 1 has five entries a
    // page on every second row: page 2 starts at 6, and key 12, row 3, is its second entry, 7.
    // View 2 starts on row 2, so key 4 is entry 1 and key 12 is entry 2. Entry 27 is past the 23
    // books: curItem still moves there, but nothing opens.
    const Case cases[] = {
        {0, 2, 13, 19, 9}, {0, 2, 3, 20, 10}, {0, 2, 6, 14, 4}, {0, 3, 8, 27, -1}, {1, 2, 12, 7, 3},
        {1, 2, 4, 0, -1},  {2, 1, 4, 1, 2},   {2, 1, 12, 2, 3}, {2, 1, 5, 0, -1},
    };
    for (const Case &c : cases) {
        // View and page are set without drawing; the key handler works out the entry from these
        // two fields alone.
        shelf->viewMode = c.view;
        shelf->curPage = c.page;
        // No book has this number, so a key that is no row key can be seen to leave curItem as it
        // was.
        shelf->curItem = 100;
        scope.calls.books.clear();
        ListWindowTestScope::key(*shelf, c.key);
        EXPECT_EQ(shelf->curItem, c.curItem == 0 ? 100 : c.curItem) << c.view << " " << c.key;
        if (c.busyRow < 0) {
            EXPECT_TRUE(scope.calls.books.empty()) << c.key;
            continue;
        }
        ASSERT_EQ(scope.calls.books.size(), 1u) << c.key;
        EXPECT_EQ(scope.calls.books[0].folder, folder);
        EXPECT_EQ(scope.calls.books[0].fileName, QStringLiteral("n%1.epub").arg(c.curItem));
        // Counted from 1, and noted at the moment the book was opened.
        EXPECT_EQ(scope.calls.books[0].busyRow, c.busyRow);
        EXPECT_EQ(UiNeedDelayFresh, 1);
    }
}

TEST(ListWindowTest, PageKeysWrapAround) {
    ListWindowTestScope scope;
    scope.writeBooks(ListWindowTestScope::card(), 35);
    auto shelf = scope.open(1);
    // Back from page 1 goes to the last page, 4, where 35 books leave five rows; forward from
    // there returns to page 1.
    ListWindowTestScope::key(*shelf, 15);
    EXPECT_EQ(shelf->curPage, 4);
    EXPECT_EQ(shelf->rowsOnPage, 5);
    ListWindowTestScope::key(*shelf, 14);
    EXPECT_EQ(shelf->curPage, 1);
    ListWindowTestScope::key(*shelf, 14);
    EXPECT_EQ(shelf->curPage, 2);
    EXPECT_EQ(shelf->curItem, 11);
    EXPECT_EQ(UiFreshMode, 0);
    // Key 10 opens the shelf's pop-up menu; key 17 does nothing.
    ListWindowTestScope::key(*shelf, 10);
    ListWindowTestScope::key(*shelf, 17);
    // The 30 is the number this shelf hands to the menu, not its kind, which is 1. The single
    // entry also shows that key 17 opened no menu.
    EXPECT_EQ(scope.calls.menus, std::vector<int>{30});
    EXPECT_EQ(shelf->curPage, 2);
}

TEST(ListWindowTest, PackagesOpenByTheirEndingFromTheirOwnPath) {
    ListWindowTestScope scope;
    const QString folder = ListWindowTestScope::card("/store/");
    // A name that is no UTF-8 still opens itself.
    const QString odd = QFile::decodeName(QByteArray("caf\xe9.vqk"));
    const QStringList packages{folder + "A.VQK", folder + "b.Pdf", folder + "c.txt", folder + odd};
    // Packages ending in .vqk on a shelf of kind 29: the ending decides how an entry opens, not
    // the shelf it stands on.
    auto shelf = scope.open(29, packages);
    // Keys 5, 4, 12 and 6 are rows 1 to 4. The third, c.txt, opens nothing, so four keys lead to
    // two packages and one book.
    ListWindowTestScope::key(*shelf, 5);
    ListWindowTestScope::key(*shelf, 4);
    ListWindowTestScope::key(*shelf, 12);
    ListWindowTestScope::key(*shelf, 6);
    ASSERT_EQ(scope.calls.packages.size(), 2u);
    EXPECT_EQ(scope.calls.packages[0].folder, folder);
    EXPECT_EQ(scope.calls.packages[0].fileName, QLatin1String("A.VQK"));
    EXPECT_EQ(scope.calls.packages[1].fileName, odd);
    ASSERT_EQ(scope.calls.books.size(), 1u);
    // The folder is handed on with its closing slash, as the search gave it, unlike the folders in
    // the books' index.
    EXPECT_EQ(scope.calls.books[0].folder, folder);
    EXPECT_EQ(scope.calls.books[0].fileName, QLatin1String("b.Pdf"));
    EXPECT_EQ(scope.calls.books[0].busyRow, 2);
}

TEST(ListWindowTest, MarkedEntriesJoinTheFavouritesOnce) {
    ListWindowTestScope scope;
    const QString folder = ListWindowTestScope::card("/b");
    scope.writeBooks(folder, 23);
    const QString favourites = RecordsTestRoot::etc(QStringLiteral("/favouritesfileinfo"));
    // A favourite takes four lines: folder, name, the folder again and an empty line.
    RecordsTestRoot::writeLines(favourites, {folder, "n20.epub", folder, QString()});
    auto shelf = scope.open(1);
    // From here until key 10, row keys mark and unmark entries instead of opening them, and the
    // flags hold one place for each of the 23 books.
    shelf->selectForFavourite();
    EXPECT_TRUE(shelf->selectFlags.made());
    EXPECT_EQ(shelf->selectFlags.size(), 23);
    EXPECT_TRUE(shelf->confirmLabel->isVisibleTo(shelf.get()));
    EXPECT_FALSE(shelf->menuIconLabel->isVisibleTo(shelf.get()));
    EXPECT_EQ(ListWindow::pictureOf(shelf->rowMarks[0]), QLatin1String(":/image/unselete1.png"));
    ListWindowTestScope::key(*shelf, 12); // entry 3
    EXPECT_EQ(ListWindow::pictureOf(shelf->rowMarks[2]), QLatin1String(":/image/selete.png"));
    ListWindowTestScope::key(*shelf, 14);
    ListWindowTestScope::key(*shelf, 4); // entry 12
    ListWindowTestScope::key(*shelf, 14);
    ListWindowTestScope::key(*shelf, 4); // entry 22
    ListWindowTestScope::key(*shelf, 4); // entry 22 again: unmarked
    ListWindowTestScope::key(*shelf, 3); // entry 30: beyond the shelf
    ListWindowTestScope::key(*shelf, 5); // entry 21
    ListWindowTestScope::key(*shelf, 15);
    ListWindowTestScope::key(*shelf, 15);
    // Back on page 1 after visiting the other two, the mark must be drawn again from the flags.
    EXPECT_EQ(ListWindow::pictureOf(shelf->rowMarks[2]), QLatin1String(":/image/selete.png"));
    ListWindowTestScope::key(*shelf, 12); // entry 3 unmarked
    ListWindowTestScope::key(*shelf, 2);  // entry 5
    // Entry 20 is a favourite already.
    ListWindowTestScope::key(*shelf, 14);
    ListWindowTestScope::key(*shelf, 3);
    // Left marked are 12, 21, 5 and 20. Entries 3 and 22 were unmarked by a second press, and
    // entry 30 does not exist.
    EXPECT_EQ(shelf->selectedCount, 4);
    EXPECT_TRUE(scope.calls.books.empty());
    // While marking, key 10 confirms and leaves the mode; outside it the same key opens the menu.
    ListWindowTestScope::key(*shelf, 10);
    EXPECT_EQ(shelf->selectMode, 0);
    EXPECT_FALSE(shelf->selectFlags.made());
    EXPECT_EQ(shelf->curPage, 2);
    EXPECT_EQ(ListWindow::pictureOf(shelf->rowMarks[0]), QLatin1String(":/image/button6.png"));
    EXPECT_FALSE(shelf->confirmLabel->isVisibleTo(shelf.get()));
    EXPECT_TRUE(shelf->menuIconLabel->isVisibleTo(shelf.get()));
    QStringList expected;
    // New favourites go in front one after another, so marking 12, 21, 5 gives 5, 21, 12 in the
    // file. Entry 20 was there already and keeps its place without a second record.
    for (const char *name : {"n5.epub", "n21.epub", "n12.epub", "n20.epub"}) {
        expected << folder << QLatin1String(name) << folder << QString();
    }
    EXPECT_EQ(RecordsTestRoot::readLines(favourites), expected);
    // Key 10 with nothing marked only ends the mode.
    shelf->selectForFavourite();
    ListWindowTestScope::key(*shelf, 10);
    EXPECT_EQ(shelf->selectMode, 0);
    EXPECT_EQ(RecordsTestRoot::readLines(favourites), expected);
}

TEST(ListWindowTest, MarksOutliveViewSwitchesAndRestartForAnotherList) {
    ListWindowTestScope scope;
    const QString folder = ListWindowTestScope::card("/b");
    scope.writeBooks(folder, 23);
    auto shelf = scope.open(1);
    shelf->selectForFavourite();
    ListWindowTestScope::key(*shelf, 12); // entry 3
    shelf->menu_slot(1);                  // face list: entry 3 is slot 2, row 4
    EXPECT_EQ(shelf->viewMode, 1);
    // Five entries a page in this view, so 23 books take five pages.
    EXPECT_EQ(shelf->pageCount, 5);
    EXPECT_EQ(ListWindow::pictureOf(shelf->rowMarks[4]), QLatin1String(":/image/selete.png"));
    // Row 2 belongs to entry 2 here, so a mark tied to the row instead of the entry would show up
    // wrongly.
    EXPECT_EQ(ListWindow::pictureOf(shelf->rowMarks[2]), QLatin1String(":/image/unselete1.png"));
    shelf->menu_slot(1); // face roll: entry 3 is slot 2, row mark 3
    EXPECT_EQ(shelf->viewMode, 2);
    EXPECT_EQ(ListWindow::pictureOf(shelf->rowMarks[3]), QLatin1String(":/image/selete.png"));
    // Only choice 1 changes the view; choice 2 leaves it as it is.
    shelf->menu_slot(2);
    EXPECT_EQ(shelf->viewMode, 2);
    shelf->menu_slot(1);
    EXPECT_EQ(shelf->viewMode, 0);
    EXPECT_EQ(shelf->selectedPaths, QList<QString>{folder + "/n3.epub"});

    // The index grew between drawings: rows past the marks' size draw
    // unmarked and cannot be marked; a reload starts the marks afresh.
    scope.writeBooks(folder, 40);
    // writeBooks has just set the count to 40. Putting it back to 23 leaves the file longer than
    // the count by which the marks were sized.
    fileOpenInfoCategories[1].count = 23;
    shelf->curPage = 3;
    shelf->UpdateListWindowShow(3);
    // The rows follow the file, so page 3 is full although the count would allow only three.
    EXPECT_EQ(shelf->rowsOnPage, 10);
    ListWindowTestScope::key(*shelf, 3); // entry 30: beyond the 23 counted
    EXPECT_EQ(shelf->selectedCount, 1);
    fileOpenInfoCategories[1].count = 40;
    // Sizes the marks by the new count and drops the old ones, but the marking mode goes on, so
    // the next row key marks and does not open.
    shelf->reloadList();
    shelf->curPage = 4;
    shelf->UpdateListWindowShow(4);
    EXPECT_EQ(shelf->selectFlags.size(), 40);
    EXPECT_TRUE(shelf->selectedPaths.isEmpty());
    EXPECT_EQ(shelf->selectedCount, 0);
    ListWindowTestScope::key(*shelf, 3); // entry 40
    EXPECT_EQ(shelf->selectedPaths, QList<QString>{folder + "/n40.epub"});
}

TEST(ListWindowTest, BackPopsTheStatusAndWritesNothing) {
    ListWindowTestScope scope;
    scope.writeBooks(ListWindowTestScope::card(), 3);
    auto shelf = scope.open(1);
    // One status lies on the stack and both of its first places hold 0, so going back must lead to
    // status 0 and step 0.
    SystemMenuStep = 1;
    SystemUpStatusFlag[0] = 0;
    SystemUpStatusFlag[1] = 0;
    const QString before = scope.latest(QStringLiteral("Books:"));
    // The signal is expected to carry 1, so -1 tells a signal that did not come.
    int signalled = -1;
    QObject::connect(shelf.get(), &ListWindow::update_signal,
                     [&signalled](int v) { signalled = v; });
    ListWindowTestScope::key(*shelf, 11);
    EXPECT_EQ(SystemCurStatusFlag, 0);
    EXPECT_EQ(SystemMenuStep, 0);
    EXPECT_EQ(signalled, 1);
    EXPECT_EQ(UiFreshMode, 0);
    EXPECT_EQ(scope.latest(QStringLiteral("Books:")), before);
}

TEST(ListWindowTest, StatusRefreshOnlyOnAShelf) {
    ListWindowTestScope scope;
    auto shelf = scope.open(30);
    EXPECT_EQ(shelf->titleLabel->text(), QLatin1String("MyLife"));
    UiNeedDelayFresh = 0;
    UiFreshMode = 0;
    shelf->update_slot(0);
    EXPECT_EQ(UiFreshMode, 2);
    // Cleared again, or the 2 from the first call would hide whether the second one asked for a
    // refresh. Status 20 is none of the shelves, so update_slot must leave it at 0.
    UiFreshMode = 0;
    SystemCurStatusFlag = 20;
    shelf->update_slot(0);
    EXPECT_EQ(UiFreshMode, 0);
}

TEST(ListWindowTest, TheShelfItemsMakeTheListShelfWithBookStackOne) {
    ListWindowTestScope scope;
    installListWindowScreens();
    installShelfScreens();
    for (int status : {1, 6, 29, 30}) {
        BOOKSTACK = 1;
        SystemCurStatusFlag = status;
        // makeScreen picks the screen by the status and BOOKSTACK as they are now, so both are set
        // first. The caller owns the widget.
        std::unique_ptr<QWidget> screen(ScreenOpeners::makeScreen(status));
        auto *shelf = qobject_cast<ListWindow *>(screen.get());
        ASSERT_NE(shelf, nullptr) << status;
        EXPECT_EQ(shelf->shelfKind(), status);
        BOOKSTACK = 0;
        screen.reset(ScreenOpeners::makeScreen(status));
        EXPECT_EQ(qobject_cast<ListWindow *>(screen.get()), nullptr) << status;
    }
    // The factories are static and would outlive this test, so what was installed above is taken
    // out again.
    ShelfScreens::listWindowFactory = nullptr;
    for (int status : {1, 6, 29, 30, 26}) {
        ScreenOpeners::screenFactories.erase(status);
    }
}

TEST(ListWindowTest, NamesShowAsTextWhateverFormTheyWereReadIn) {
    const QString book = QString::fromUtf8("Книга");
    struct Case {
        QString stored;
        QString shown;
    };
    const Case cases[] = {
        {QStringLiteral("plain"), QStringLiteral("plain")},
        // One character a byte of the UTF-8 form, as the device stores it.
        {QString::fromLatin1(book.toUtf8()), book},
        // Already text: kept, also when its Latin-1 bytes are no UTF-8.
        {book, book},
        {QString::fromUtf8("café"), QString::fromUtf8("café")},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(listWindowShown(c.stored), c.shown);
    }
    // The caption ends at the last dot. Without a dot there is no caption at all, while the
    // extension is the whole name.
    EXPECT_EQ(listWindowCaption(QStringLiteral("a.b.epub")), QLatin1String("a.b"));
    EXPECT_EQ(listWindowCaption(QStringLiteral("report")), QString());
    EXPECT_EQ(listWindowExtension(QStringLiteral("report")), QLatin1String("report"));
}

// The books' list reads its title as the shelf does, in Russian with the
// Russian catalogue.
TEST(ListWindowTest, RussianBookTitle) {
    ListWindowTestScope scope;
    // Loaded before the shelf is made and kept until the test ends. The check that follows keeps a
    // missing catalogue from looking like a wrong title.
    const RussianCatalogue russian;
    ASSERT_TRUE(russian.loaded());
    auto shelf = scope.open(1);
    EXPECT_EQ(QString::fromUtf8("Книги"), shelf->titleLabel->text());
}
