#include <gtest/gtest.h>

#include <QPixmap>

#include "EinkGlobals.h"
#include "FavouriteFile.h"
#include "FavouriteRecentTestSupport.h"
#include "MainTimer.h"
#include "MainWindow.h"

namespace {

// n favourite books b1.txt ... on the card.
std::vector<QString> favouriteFileTestBooks(int n) {
    return favouriteRecentBooks(RecordsTestRoot::card(QStringLiteral("/books")),
                                QStringLiteral("b"), n);
}

QStringList favouriteFileTestNames() {
    return favouriteRecentNames(QStringLiteral("/favouritesfileinfo"), 4);
}

} // namespace

TEST(FavouriteFileTest, PagesNineFavouritesWithWrapAround) {
    struct Case {
        int favourites;
        std::vector<int> keys;
        int page;
        int filled;
        const char *pageText;
    };
    const Case cases[] = {
        {9, {}, 1, 9, "1/1"},        {10, {}, 1, 9, "1/2"},       {10, {14}, 2, 1, "2/2"},
        {10, {14, 14}, 1, 9, "1/2"}, {10, {15}, 2, 1, "2/2"},     {12, {14}, 2, 3, "2/2"},
        {0, {}, 1, 0, "No File!"},   {0, {15}, 0, 0, "No File!"}, {0, {14}, 1, 0, "No File!"},
    };
    for (const Case &c : cases) {
        FavouriteRecentScope scope;
        favouriteRecentWriteFavourites(favouriteFileTestBooks(c.favourites));
        FavouriteFile screen;
        EXPECT_EQ(SystemCurStatusFlag, FavouriteFile::Status);
        EXPECT_EQ(screen.titleText(), QStringLiteral("Favorites"));
        EXPECT_EQ(screen.count(), c.favourites);
        for (int key : c.keys) {
            favouriteRecentKey(screen, key);
            EXPECT_EQ(UiFreshMode, 0);
            EXPECT_EQ(UiNeedDelayFresh, 1);
            EXPECT_EQ(SlotpressBusy, 0);
        }
        EXPECT_EQ(screen.page(), c.page) << c.favourites;
        EXPECT_EQ(favouriteRecentFilledRows(screen), c.filled) << c.favourites;
        EXPECT_EQ(screen.pageText(), QLatin1String(c.pageText)) << c.favourites;
    }
}

TEST(FavouriteFileTest, RowsShowTheNameAndWhereTheFileLies) {
    FavouriteRecentScope scope;
    // The records hold names as UTF-8 text, as the File Explorer reads
    // them: a Latin-1 letter is no byte of its own.
    favouriteRecentWriteFavourites({RecordsTestRoot::card(QStringLiteral("/books/book.fb2.zip")),
                                    RecordsTestRoot::card(QStringLiteral("/Novel.TXT")),
                                    RecordsTestRoot::flash(QStringLiteral("/a/README")),
                                    RecordsTestRoot::flash(QStringLiteral("/Война.fb2")),
                                    RecordsTestRoot::card(QStringLiteral("/DCIM/holiday.JPG")),
                                    RecordsTestRoot::card(QStringLiteral("/Café/Zażółć.txt"))});
    {
        FavouriteFile screen;
        EXPECT_EQ(screen.rowCaption(0), QStringLiteral("book.fb2.zip"));
        EXPECT_EQ(screen.rowDetail(0), QStringLiteral("/sd/books"));
        EXPECT_EQ(screen.rowDetail(1), QStringLiteral("/sd"));
        EXPECT_EQ(screen.rowDetail(2), QStringLiteral("/flash/a"));
        EXPECT_EQ(screen.rowCaption(3), QStringLiteral("Война.fb2"));
        EXPECT_EQ(screen.rowDetail(3), QStringLiteral("/flash"));
        EXPECT_EQ(screen.rowCaption(5), QStringLiteral("Zażółć.txt"));
        EXPECT_EQ(screen.rowDetail(5), QStringLiteral("/sd/Café"));
        EXPECT_FALSE(screen.iconShown(0));
    }
    BOOKSTACK = 1;
    FavouriteFile screen;
    EXPECT_EQ(screen.rowCaption(0), QStringLiteral("book.fb2"));
    EXPECT_EQ(screen.iconPicture(0), QStringLiteral(":/image/unknowfile.png"));
    EXPECT_EQ(screen.rowCaption(1), QStringLiteral("Novel"));
    EXPECT_EQ(screen.iconPicture(1), QStringLiteral(":/image/txt.png"));
    for (const char *picture : {":/image/txt.png", ":/image/unknowfile.png",
                                ":/image/white_favourites.png", ":/image/jpg.png"}) {
        EXPECT_FALSE(QPixmap(QLatin1String(picture)).isNull()) << picture;
    }
    EXPECT_EQ(screen.rowCaption(2), QStringLiteral("README"));
    EXPECT_EQ(screen.iconPicture(2), QStringLiteral(":/image/unknowfile.png"));
    EXPECT_EQ(screen.rowCaption(3), QStringLiteral("Война"));
    EXPECT_EQ(screen.iconPicture(4), QStringLiteral(":/image/jpg.png"));
    EXPECT_TRUE(screen.iconShown(0));
    EXPECT_FALSE(screen.iconShown(6));
}

TEST(FavouriteFileTest, OpensEachFavouriteByItsKind) {
    FavouriteRecentScope scope;
    const QString folder = RecordsTestRoot::card(QStringLiteral("/fav"));
    const char *const names[] = {"photo.JPG", "scan.tif",  "shop.vqk", "song.mp3", "photo.jpeg",
                                 "scan.TIFF", "paper.vqs", "book.fb2", "gone.txt"};
    std::vector<QString> paths;
    for (const char *name : names) {
        paths.push_back(folder + QLatin1Char('/') + QLatin1String(name));
        if (QLatin1String(name) != QLatin1String("gone.txt")) {
            RecordsTestRoot::write(paths.back(), "x");
        }
    }
    favouriteRecentWriteFavourites(paths);
    // The music file's index entry, which the screen marks as opened.
    RecordsTestRoot::writeLines(RecordsTestRoot::etc(QStringLiteral("/fileopeninfo")),
                                {QStringLiteral("Music:"), folder, QStringLiteral("song.mp3"),
                                 QStringLiteral("0"), QString(), QStringLiteral("EndMusic:")});
    FavouriteFile screen;
    for (int key : NineRowListScreen::RowKeys) {
        favouriteRecentKey(screen, key);
    }
    const QString f = folder + QLatin1Char('/');
    EXPECT_EQ(scope.recorder.calls,
              QStringList({QStringLiteral("picture ") + f + "photo.JPG",
                           QStringLiteral("book ") + folder + "|scan.tif",
                           QStringLiteral("package ") + f + "|shop.vqk",
                           QStringLiteral("music ") + folder + "|song.mp3",
                           QStringLiteral("book ") + folder + "|photo.jpeg",
                           QStringLiteral("picture ") + f + "scan.TIFF",
                           QStringLiteral("package ") + f + "|paper.vqs",
                           QStringLiteral("book ") + folder + "|book.fb2",
                           QStringLiteral("message 46 The file is not exist!!!")}));
    EXPECT_EQ(scope.recorder.lastParent, &screen);
    // The book in row 7 placed the busy marker beside its row.
    EXPECT_EQ(HomeMarkPosition, 9);
    EXPECT_EQ(
        RecordsTestRoot::readLines(RecordsTestRoot::etc(QStringLiteral("/fileopeninfo"))).at(3),
        QStringLiteral("1"));
    // The missing favourite stays, and a second press shows the message again.
    EXPECT_EQ(screen.count(), 9);
    favouriteRecentKey(screen, 3);
    EXPECT_EQ(scope.recorder.calls.size(), 10);
    EXPECT_EQ(scope.recorder.calls.last(), QStringLiteral("message 46 The file is not exist!!!"));
    EXPECT_EQ(screen.page(), 1);
}

TEST(FavouriteFileTest, DeletesExactlyTheMarkedFavourites) {
    FavouriteRecentScope scope;
    const std::vector<QString> books = favouriteFileTestBooks(12);
    favouriteRecentWriteFavourites(books);
    FavouriteFile screen;
    FavouriteFileWidget = &screen;
    FavouriteFile::selectForDelete();
    EXPECT_EQ(screen.mode(), 4);
    EXPECT_TRUE(screen.selectionBarShown());
    EXPECT_EQ(screen.markPicture(0), QStringLiteral(":/image/unselete1.png"));
    favouriteRecentKey(screen, 4);  // b1
    favouriteRecentKey(screen, 6);  // b3
    favouriteRecentKey(screen, 14); // page 2, marks kept
    favouriteRecentKey(screen, 12); // b11
    favouriteRecentKey(screen, 15);
    EXPECT_EQ(screen.markPicture(2), QStringLiteral(":/image/selete.png"));
    favouriteRecentKey(screen, 4); // b1 unmarked
    EXPECT_EQ(screen.selectionCount(), 2);
    EXPECT_EQ(screen.selection(), QStringList({books[2], books[10]}));
    // Nothing opened while marking.
    EXPECT_TRUE(scope.recorder.calls.isEmpty());
    favouriteRecentKey(screen, 10);
    EXPECT_EQ(favouriteFileTestNames(),
              QStringList({"b1.txt", "b2.txt", "b4.txt", "b5.txt", "b6.txt", "b7.txt", "b8.txt",
                           "b9.txt", "b10.txt", "b12.txt"}));
    EXPECT_EQ(screen.count(), 10);
    EXPECT_EQ(screen.mode(), 0);
    EXPECT_EQ(screen.page(), 1);
    EXPECT_EQ(screen.pageText(), QStringLiteral("1/2"));
    EXPECT_FALSE(screen.selectionBarShown());
    EXPECT_EQ(screen.markPicture(0), QStringLiteral(":/image/button6.png"));

    // Key 10 with nothing marked only ends the mode.
    const QByteArray before =
        RecordsTestRoot::read(RecordsTestRoot::etc(QStringLiteral("/favouritesfileinfo")));
    FavouriteFile::gotoPageOfWidget(2);
    FavouriteFile::selectForDelete();
    favouriteRecentKey(screen, 10);
    EXPECT_EQ(RecordsTestRoot::read(RecordsTestRoot::etc(QStringLiteral("/favouritesfileinfo"))),
              before);
    EXPECT_EQ(screen.mode(), 0);
    EXPECT_EQ(screen.page(), 1);
}

TEST(FavouriteFileTest, CountIsReadAgainFromTheFileAfterRemoval) {
    FavouriteRecentScope scope;
    // The same book listed twice: one mark takes both records away.
    const std::vector<QString> books = favouriteFileTestBooks(3);
    favouriteRecentWriteFavourites({books[0], books[1], books[0], books[2]});
    FavouriteFile screen;
    EXPECT_EQ(screen.count(), 4);
    screen.startSelection(4);
    favouriteRecentKey(screen, 4);
    favouriteRecentKey(screen, 10);
    EXPECT_EQ(favouriteFileTestNames(), QStringList({"b2.txt", "b3.txt"}));
    EXPECT_EQ(screen.count(), 2);
    EXPECT_EQ(favouriteRecentFilledRows(screen), 2);

    // Every favourite removed: the empty list.
    screen.startSelection(4);
    favouriteRecentKey(screen, 4);
    favouriteRecentKey(screen, 12);
    favouriteRecentKey(screen, 10);
    EXPECT_EQ(screen.count(), 0);
    EXPECT_EQ(screen.pageText(), QStringLiteral("No File!"));
    EXPECT_EQ(favouriteRecentFilledRows(screen), 0);
}

TEST(FavouriteFileTest, KeysBackMenuAndUpdateSlot) {
    FavouriteRecentScope scope;
    favouriteRecentWriteFavourites(favouriteFileTestBooks(2));
    pushScreenStatusOnly();
    FavouriteFile screen;
    favouriteRecentKey(screen, 5);
    EXPECT_EQ(scope.recorder.calls, QStringList({QStringLiteral("menu 22")}));
    // Key 16 chooses nothing and leaves the key busy for the polling timer.
    favouriteRecentKey(screen, 16);
    EXPECT_EQ(SlotpressBusy, 1);
    EXPECT_EQ(scope.recorder.calls.size(), 1);

    // The update slot acts only while the favourites are in front.
    UiNeedDelayFresh = 0;
    UiFreshMode = 5;
    SystemCurStatusFlag = 20;
    screen.update_slot(0);
    EXPECT_EQ(UiFreshMode, 5);
    SystemCurStatusFlag = FavouriteFile::Status;
    screen.update_slot(0);
    EXPECT_EQ(UiFreshMode, 2);

    int signalled = -1;
    QObject::connect(&screen, &NineRowListScreen::update_signal, [&](int v) { signalled = v; });
    favouriteRecentKey(screen, 11);
    EXPECT_EQ(SystemCurStatusFlag, HomeScreenStatus);
    EXPECT_EQ(SystemMenuStep, 0);
    EXPECT_EQ(signalled, 1);
    EXPECT_EQ(UiFreshMode, 0);
    EXPECT_EQ(SlotpressBusy, 0);
}

// The records name files as the device does (below the card and flash mount points):
// such a favourite shows its storage and opens the file below the device root.
TEST(FavouriteFileTest, DevicePathsShowTheirStorageAndOpen) {
    FavouriteRecentScope scope;
    const QString card = QString::fromStdString(DeviceRoot::sdCardMountPoint());
    const QString flash = QString::fromStdString(DeviceRoot::flashMountPoint());
    RecordsTestRoot::write(RecordsTestRoot::card(QStringLiteral("/Photos/p.jpg")), "x");
    RecordsTestRoot::write(RecordsTestRoot::flash(QStringLiteral("/books/d.fb2")), "x");
    favouriteRecentWriteFavourites({card + QStringLiteral("/Photos/p.jpg"),
                                    flash + QStringLiteral("/books/d.fb2"),
                                    card + QStringLiteral("/gone.txt")});
    FavouriteFile screen;
    EXPECT_EQ(screen.rowDetail(0), QStringLiteral("/sd/Photos"));
    EXPECT_EQ(screen.rowDetail(1), QStringLiteral("/flash/books"));
    EXPECT_EQ(screen.rowDetail(2), QStringLiteral("/sd"));
    for (int row = 0; row < 3; ++row) {
        favouriteRecentKey(screen, NineRowListScreen::RowKeys[row]);
    }
    EXPECT_EQ(scope.recorder.calls,
              QStringList({QStringLiteral("picture ") + card + "/Photos/p.jpg",
                           QStringLiteral("book ") + flash + "/books|d.fb2",
                           QStringLiteral("message 46 The file is not exist!!!")}));
}
