#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>

#include <memory>

#include "BookShelf.h"
#include "FileLabel.h"
#include "FrameStorageEvents.h"
#include "MainTimer.h"
#include "MainWindow.h"
#include "ShelvesTestSupport.h"

namespace {

std::unique_ptr<BookShelf> bookShelfTestOpen() {
    pushScreenStatus(1);
    return std::make_unique<BookShelf>();
}

} // namespace

TEST(BookShelfTest, pagesOfNineRowsWithTheirLocations) {
    ShelvesTestScope scope;
    QStringList paths = ShelvesTestScope::books(23);
    paths[9] = searchTestPath(QStringLiteral("@sd/a.b.epub"));
    paths[10] = searchTestPath(QStringLiteral("@flash/novels/README"));
    paths[11] = searchTestPath(QStringLiteral("@flash/Book.PDF"));
    paths[12] = searchTestPath(QStringLiteral("@sd2/x.txt"));
    ShelvesTestScope::writeBooks(paths);
    auto shelf = bookShelfTestOpen();
    EXPECT_EQ(3, shelf->pageCount);
    EXPECT_EQ(1, shelf->curPage);
    EXPECT_EQ(QStringLiteral("1/3"), shelf->pageLabel->text());
    EXPECT_EQ(searchTestPath(QStringLiteral("@sd/books/book1.txt")), shelf->latestPath);
    EXPECT_EQ(QStringLiteral("book1.txt /sd/books"), ShelvesTestScope::rows(*shelf).value(0));
    ShelvesTestScope::press(shelf.get(), 14);
    EXPECT_EQ(
        (QStringList{QStringLiteral("a.b.epub /sd/"), QStringLiteral("README /flash/novels"),
                     QStringLiteral("Book.PDF /flash/"), QStringLiteral("x.txt /sd/"),
                     QStringLiteral("book14.txt /sd/books"), QStringLiteral("book15.txt /sd/books"),
                     QStringLiteral("book16.txt /sd/books"), QStringLiteral("book17.txt /sd/books"),
                     QStringLiteral("book18.txt /sd/books")}),
        ShelvesTestScope::rows(*shelf));
    ShelvesTestScope::press(shelf.get(), 14);
    EXPECT_EQ(3, shelf->curPage);
    EXPECT_EQ(19, shelf->curItem);
    EXPECT_EQ(QStringLiteral("3/3"), shelf->pageLabel->text());
    EXPECT_EQ(5, ShelvesTestScope::rows(*shelf).size());
    // Both ends wrap.
    ShelvesTestScope::press(shelf.get(), 14);
    EXPECT_EQ(1, shelf->curPage);
    ShelvesTestScope::press(shelf.get(), 15);
    EXPECT_EQ(3, shelf->curPage);
    EXPECT_EQ(1, UiNeedDelayFresh);
    EXPECT_EQ(0, SlotpressBusy);
}

TEST(BookShelfTest, rowKeysOpenTheirBooks) {
    ShelvesTestScope scope;
    ShelvesTestScope::writeBooks(ShelvesTestScope::books(12));
    auto shelf = bookShelfTestOpen();
    // Key 4 is the top row, key 3 the ninth; key 5 is the menu.
    ShelvesTestScope::press(shelf.get(), 4);
    ShelvesTestScope::press(shelf.get(), 3);
    EXPECT_EQ(10, HomeMarkPosition);
    ShelvesTestScope::press(shelf.get(), 14);
    ShelvesTestScope::press(shelf.get(), 12);
    EXPECT_EQ(3, HomeMarkPosition);
    // A row without a book does nothing.
    ShelvesTestScope::press(shelf.get(), 8);
    EXPECT_EQ(15, shelf->curItem);
    ShelvesTestScope::press(shelf.get(), 5);
    ShelvesTestScope::press(shelf.get(), 17);
    // Key 10 repaints with a full refresh, key 16 only asks for a delayed
    // one.
    UiFreshMode = 2;
    ShelvesTestScope::press(shelf.get(), 10);
    EXPECT_EQ(0, UiFreshMode);
    UiNeedDelayFresh = 0;
    ShelvesTestScope::press(shelf.get(), 16);
    EXPECT_EQ(1, UiNeedDelayFresh);
    EXPECT_EQ(2, UiFreshMode);
    EXPECT_EQ(
        (QStringList{QStringLiteral("openEbook @sd/books|book1.txt"),
                     QStringLiteral("openEbook @sd/books|book9.txt"),
                     QStringLiteral("openEbook @sd/books|book11.txt"), QStringLiteral("menu 8")}),
        scope.calls());
}

TEST(BookShelfTest, reopensOnThePageLastShown) {
    ShelvesTestScope scope;
    ShelvesTestScope::writeBooks(ShelvesTestScope::books(23));
    struct Case {
        const char *latest;
        int page;
    };
    // No latest-book file, one naming nothing, a vanished file, a file no
    // longer listed, and listed books.
    QFile::remove(RecordPaths::latestFileInfo());
    EXPECT_EQ(1, bookShelfTestOpen()->curPage);
    for (const Case &c : {Case{"", 1}, Case{"@sd/books/gone.txt", 1}, Case{"@sd/other.txt", 1},
                          Case{"@sd/books/book10.txt", 2}, Case{"@sd/books/book23.txt", 3}}) {
        if (qstrcmp(c.latest, "@sd/other.txt") == 0) {
            RecordsTestRoot::write(RecordsTestRoot::card(QStringLiteral("/other.txt")), "x");
        }
        ShelvesTestScope::writeLatest(searchTestPath(QString::fromUtf8(c.latest)));
        EXPECT_EQ(c.page, bookShelfTestOpen()->curPage) << c.latest;
    }
    // Back writes the first book of the page shown; the next shelf opens
    // there, and the status stack is back at home.
    clearScreenStatus();
    auto shelf = bookShelfTestOpen();
    EXPECT_EQ(3, shelf->curPage);
    ShelvesTestScope::press(shelf.get(), 15);
    ShelvesTestScope::press(shelf.get(), 11);
    EXPECT_EQ(0, SystemCurStatusFlag);
    EXPECT_EQ(0, SystemMenuStep);
    EXPECT_EQ(searchTestPath(QStringLiteral("@sd/books/book10.txt")),
              fileOpenInfoHandle.readValueAfterKeyLine(RecordPaths::latestFileInfo(),
                                                       QStringLiteral("Books:")));
    EXPECT_EQ(2, bookShelfTestOpen()->curPage);
}

TEST(BookShelfTest, anEmptyOrUnreadableIndexShowsNoRows) {
    ShelvesTestScope scope;
    ShelvesTestScope::writeBooks({});
    // The shelf also completes the card's cover databases.
    RecordsTestRoot::write(RecordsTestRoot::factoryCovers(QStringLiteral("/bookcover.db")), "db");
    SdCardnotPluginFlag = 0;
    auto shelf = bookShelfTestOpen();
    EXPECT_EQ(QByteArray("db"), RecordsTestRoot::read(RecordsTestRoot::card(
                                    QStringLiteral("/quillocover/bookcover.db"))));
    EXPECT_EQ(0, shelf->pageCount);
    EXPECT_EQ(QStringLiteral("No File!"), shelf->pageLabel->text());
    EXPECT_TRUE(ShelvesTestScope::rows(*shelf).isEmpty());
    ShelvesTestScope::press(shelf.get(), 14);
    EXPECT_EQ(1, shelf->curPage);
    ShelvesTestScope::press(shelf.get(), 15);
    EXPECT_EQ(0, shelf->curPage);
    ShelvesTestScope::press(shelf.get(), 4);
    EXPECT_TRUE(scope.calls().isEmpty());
    // The count says 10 books but the index is gone: empty rows, nothing
    // opens.
    fileOpenInfoCategories[1].count = 10;
    QFile::remove(RecordPaths::fileOpenInfo());
    auto lost = bookShelfTestOpen();
    EXPECT_EQ(2, lost->pageCount);
    EXPECT_TRUE(ShelvesTestScope::rows(*lost).isEmpty());
    ShelvesTestScope::press(lost.get(), 4);
    EXPECT_TRUE(scope.calls().isEmpty());
}

TEST(BookShelfTest, markedBooksJoinTheFavouritesOnce) {
    ShelvesTestScope scope;
    ShelvesTestScope::writeBooks(ShelvesTestScope::books(23));
    RecordsTestRoot::write(RecordPaths::favouritesFileInfo(),
                           shelvesTestBytes("@sd/books\nbook20.txt\n@sd/books\n\n"));
    auto shelf = bookShelfTestOpen();
    shelf->selectForFavourite();
    EXPECT_FALSE(shelf->confirmLabel->isHidden());
    EXPECT_TRUE(shelf->refreshLabel->isHidden());
    ShelvesTestScope::press(shelf.get(), 12); // book 2
    ShelvesTestScope::press(shelf.get(), 14); // page 2
    ShelvesTestScope::press(shelf.get(), 6);  // book 12
    ShelvesTestScope::press(shelf.get(), 15);
    EXPECT_EQ(1, shelf->curPage);
    ShelvesTestScope::press(shelf.get(), 12); // book 2 again: unmarked
    ShelvesTestScope::press(shelf.get(), 2);  // book 4
    ShelvesTestScope::press(shelf.get(), 15); // page 3
    ShelvesTestScope::press(shelf.get(), 12); // book 20, already a favourite
    EXPECT_EQ(3, shelf->selectedCount);
    EXPECT_TRUE(scope.calls().isEmpty());
    ShelvesTestScope::press(shelf.get(), 10);
    EXPECT_EQ(shelvesTestBytes("@sd/books\nbook4.txt\n@sd/books\n\n"
                               "@sd/books\nbook12.txt\n@sd/books\n\n"
                               "@sd/books\nbook20.txt\n@sd/books\n\n"),
              RecordsTestRoot::read(RecordPaths::favouritesFileInfo()));
    EXPECT_EQ(0, shelf->selectMode);
    EXPECT_EQ(1, shelf->curPage);
    EXPECT_FALSE(shelf->selectFlags.made());
    EXPECT_TRUE(shelf->confirmLabel->isHidden());
    // Marking again starts with clear marks; 10 with nothing marked only
    // ends the mode.
    shelf->selectForFavourite();
    EXPECT_FALSE(shelf->selectFlags.isMarked(3));
    ShelvesTestScope::press(shelf.get(), 10);
    EXPECT_EQ(0, shelf->selectMode);
    EXPECT_EQ(3, RecordsTestRoot::readLines(RecordPaths::favouritesFileInfo())
                         .count(searchTestPath(QStringLiteral("@sd/books"))) /
                     2);
}

TEST(BookShelfTest, marksOfAShrunkOrGrownIndexStartAfresh) {
    ShelvesTestScope scope;
    ShelvesTestScope::writeBooks(ShelvesTestScope::books(12));
    auto shelf = bookShelfTestOpen();
    shelf->selectForFavourite();
    ShelvesTestScope::press(shelf.get(), 4);
    EXPECT_EQ(12, shelf->selectFlags.size());
    // The index is rebuilt meanwhile with more books: the marks are made
    // again for the new count before any is read or written.
    ShelvesTestScope::writeBooks(ShelvesTestScope::books(40));
    shelf->pageCount = 5;
    shelf->gotoPage(5);
    EXPECT_EQ(40, shelf->selectFlags.size());
    EXPECT_EQ(0, shelf->selectedCount);
    ShelvesTestScope::press(shelf.get(), 4); // book 37
    EXPECT_TRUE(shelf->selectFlags.isMarked(36));
    ShelvesTestScope::writeBooks(ShelvesTestScope::books(3));
    ShelvesTestScope::press(shelf.get(), 4); // beyond the books now: nothing
    EXPECT_EQ(1, shelf->selectedCount);
    ShelvesTestScope::press(shelf.get(), 10);
    EXPECT_EQ(shelvesTestBytes("@sd/books\nbook37.txt\n@sd/books\n\n"),
              RecordsTestRoot::read(RecordPaths::favouritesFileInfo()));
}

TEST(BookShelfTest, statusRefreshOnlyWhileInFront) {
    ShelvesTestScope scope;
    ShelvesTestScope::writeBooks(ShelvesTestScope::books(2));
    auto shelf = bookShelfTestOpen();
    struct Case {
        int status;
        uint8_t delayed;
        int playingNow;
        bool musicShown;
    };
    for (const Case &c :
         {Case{1, 0, 1, true}, Case{1, 0, 0, false}, Case{7, 0, 1, false}, Case{1, 1, 1, false}}) {
        shelf->musicMarkLabel->hide();
        SystemCurStatusFlag = c.status;
        UiNeedDelayFresh = c.delayed;
        playing = c.playingNow;
        UiFreshMode = 0;
        shelf->update_slot(0);
        EXPECT_EQ(c.musicShown, !shelf->musicMarkLabel->isHidden()) << c.status << c.delayed;
        EXPECT_EQ(c.status == 1 && c.delayed == 0 ? 2 : 0, UiFreshMode);
    }
    playing = 0;
}
