/*
 * Tests the file browser on a scratch flash and card: paging, opening files by kind, marking for
 * delete, favourites, copy and cut, and the way in from the storage choice. FilesTestScope
 * supplies the two storages and records in scope.calls what would have been opened or shown as a
 * message. Keys drive the screens, and their meaning depends on the browser's mode: a row key
 * opens in OpenMode and marks in the marking modes, while key 10 ends the marking. The screens
 * share global state, namely the status stack, the widget pointers and the marks in fileManage, so
 * tests set it up before use and clean up after themselves.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QTranslator>

#include "DialogResources.h"
#include "Ebook_Function.h"
#include "EinkGlobals.h"
#include "FavouriteFileInfoHandle.h"
#include "FileBrowser.h"
#include "FileBrowserActions.h"
#include "FileInfoRecord.h"
#include "FilePaste.h"
#include "FilePictureOpener.h"
#include "FileScreens.h"
#include "FilesTestSupport.h"
#include "MemorySelect.h"
#include "PhotoView.h"
#include "ScreenOpeners.h"
#include "ScreenStatus.h"
#include "SearchGlobals.h"
#include "StandInScreen.h"

namespace {

// The key is handled before sendEvent() returns, so a test can check the screen right away.
void fileBrowserTestKey(QWidget &screen, int key) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(&screen, &event);
}

// Row keys of rows 0 to 8.
const int kFileBrowserTestRowKeys[9] = {4, 12, 6, 2, 9, 8, 7, 13, 3};

// A row counts as filled when it has a path, so a short last page gives fewer than nine.
int fileBrowserTestFilled(const FileBrowser &browser) {
    int n = 0;
    for (int i = 0; i < 9; ++i) {
        n += browser.rowPath(i).isEmpty() ? 0 : 1;
    }
    return n;
}

// A flash with three folders and seventeen files, a bookmark file and a
// hidden file that the browser does not show.
void fileBrowserTestTwentyEntries() {
    // These are device paths. QDir works on the real disk and needs host() around them, while
    // write() takes them as they are.
    const QString flash = FilesTestScope::flash();
    // Made in the order b, A, c, so that the listing A, b, c shows sorting and not the order of
    // creation.
    for (const char *folder : {"/b-dir", "/A-dir", "/c-dir"}) {
        // A failed ASSERT leaves just this helper, which has to return void for it; the calling
        // test goes on.
        ASSERT_TRUE(QDir().mkpath(FilesTestScope::host(flash + folder)));
    }
    for (int i = 0; i < 17; ++i) {
        // Two digits with a leading zero, f00 to f16, make the order by name the same as the order
        // by number.
        FilesTestScope::write(flash + QStringLiteral("/f%1.txt").arg(i, 2, 10, QLatin1Char('0')),
                              "x");
    }
    FilesTestScope::write(flash + "/novel.bmk", "mark");
    FilesTestScope::write(flash + "/.hidden", "h");
}

// The status stack as the storage choice leaves it when it opens the
// browser.
void fileBrowserTestHome() {
    // The pushed status is what the browser goes back to when it closes from its top folder, so it
    // must be on the stack before the browser is made.
    clearScreenStatus();
    SystemCurStatusFlag = MemorySelect::kStatus;
    pushScreenStatusOnly();
}

} // namespace

TEST(FileBrowserTest, PagesNineEntriesFoldersFirstWithWrapAround) {
    FilesTestScope scope;
    fileBrowserTestTwentyEntries();
    fileBrowserTestHome();
    FileBrowser browser(FilesTestScope::flash());
    EXPECT_EQ(FileBrowser::kStatus, SystemCurStatusFlag);
    // Three folders and seventeen files; the bookmark and the hidden file are not counted. At nine
    // to a page that makes 9 + 9 + 2, three pages.
    ASSERT_EQ(20, browser.entries().size());
    EXPECT_EQ((QStringList{"A-dir", "b-dir", "c-dir", "f00.txt"}), browser.entries().mid(0, 4));
    EXPECT_FALSE(browser.entries().contains("novel.bmk"));
    EXPECT_EQ(3, browser.pages());
    EXPECT_EQ("1/3", browser.pageNumberLabel()->text());
    EXPECT_EQ("Folder", browser.detailLabel(0)->text());
    EXPECT_EQ(":/image/filebrowser-folder.png", browser.iconPicture(2));
    EXPECT_EQ(":/image/filebrowser-file.png", browser.iconPicture(3));
    // The name alone could point at nothing, so this checks that the picture was really loaded.
    EXPECT_FALSE(browser.iconLabel(3)->pixmap(Qt::ReturnByValue).isNull());
    EXPECT_EQ("1 B", browser.detailLabel(3)->text());

    struct Step {
        int key;
        int page;
        int filled;
        const char *first;
    };
    // Page 1 holds the three folders and f00 to f05, page 2 f06 to f14, page 3 f15 and f16. Key 14
    // goes on and wraps from 3 to 1; key 15 goes back and wraps from 1 to 3.
    const Step steps[] = {{14, 2, 9, "f06.txt"},
                          {14, 3, 2, "f15.txt"},
                          {14, 1, 9, "A-dir"},
                          {15, 3, 2, "f15.txt"},
                          {15, 2, 9, "f06.txt"}};
    for (const Step &s : steps) {
        fileBrowserTestKey(browser, s.key);
        EXPECT_EQ(s.page, browser.page());
        EXPECT_EQ(s.filled, fileBrowserTestFilled(browser));
        EXPECT_EQ(FilesTestScope::flash() + "/" + s.first, browser.rowPath(0));
    }
    // There is no page 4, so the call changes nothing and page 2 stays.
    browser.gotoPage(4);
    EXPECT_EQ(2, browser.page());
    browser.gotoPage(3);
    EXPECT_EQ(3, browser.page());
    EXPECT_EQ("3/3", browser.pageNumberLabel()->text());

    // An empty folder.
    ASSERT_TRUE(QDir().mkpath(FilesTestScope::host(FilesTestScope::card("/empty"))));
    browser.UpdateFileBrowserShow(FilesTestScope::card("/empty"), 1);
    // An empty folder has no page at all, not one empty page.
    EXPECT_EQ(0, browser.pages());
    EXPECT_EQ("No File!", browser.pageNumberLabel()->text());
    EXPECT_EQ(0, fileBrowserTestFilled(browser));
    // The page shown before had a picture in row 0, so this proves that old rows are cleared.
    EXPECT_TRUE(browser.iconPicture(0).isEmpty());
}

TEST(FileBrowserTest, RowsEnterFoldersAndOpenFilesByKind) {
    FilesTestScope scope;
    const QString card = FilesTestScope::card();
    // One file for each kind. A name without an extension is opened as a book, and the capitals in
    // photo.JPG check that the case of an extension does not matter.
    FilesTestScope::write(card + "/books/novel.fb2", "<FictionBook/>");
    FilesTestScope::write(card + "/books/song.mp3", "ID3");
    FilesTestScope::write(card + "/books/shop.vqk", "pack");
    FilesTestScope::write(card + "/books/notes", "no extension");
    ASSERT_TRUE(QImage(8, 6, QImage::Format_RGB32)
                    .save(FilesTestScope::host(card + "/books/photo.JPG"), "JPG"));
    fileBrowserTestHome();
    FileBrowser browser(card);
    ASSERT_EQ(QStringList{"books"}, browser.entries());
    fileBrowserTestKey(browser, kFileBrowserTestRowKeys[0]);
    EXPECT_EQ(card + "/books", browser.currentFolder());
    ASSERT_EQ((QStringList{"notes", "novel.fb2", "photo.JPG", "shop.vqk", "song.mp3"}),
              browser.entries());
    // Row 2, the photo, is left for later because it opens a view over the browser and changes the
    // status stack.
    for (int row : {0, 1, 3, 4}) {
        fileBrowserTestKey(browser, kFileBrowserTestRowKeys[row]);
    }
    const QString books = card + "/books";
    // The order is that of the key presses. A package is recorded with its name first and its
    // folder ending in a slash, unlike books and music.
    EXPECT_EQ((QStringList{"book " + books + " notes", "book " + books + " novel.fb2",
                           "package shop.vqk " + books + "/", "music " + books + " song.mp3"}),
              scope.calls);

    // The picture: the single-picture view over the browser.
    scope.calls.clear();
    const int depth = SystemMenuStep;
    fileBrowserTestKey(browser, kFileBrowserTestRowKeys[2]);
    auto *view = qobject_cast<PhotoView *>(ViewImageWidget);
    ASSERT_NE(nullptr, view);
    EXPECT_EQ(FilesTestScope::host(books + "/photo.JPG"), view->photoPath());
    // Opening the view pushes one status: the stack is one deeper, and its top entry is the
    // browser, to which the view would return.
    EXPECT_EQ(depth + 1, SystemMenuStep);
    EXPECT_EQ(FileBrowser::kStatus, SystemUpStatusFlag[SystemMenuStep - 1]);
    EXPECT_EQ(19, SystemUpStatusFlag[ScreenStatusDepth - 1]);
    // The view is not closed by a key here, so the test undoes its push by hand. Otherwise the
    // Back keys at the end would start from the wrong status.
    popScreenStatus();
    SystemCurStatusFlag = FileBrowser::kStatus;

    // Linked folders: entered when they lead to a folder on a storage.
    FilesTestScope::link(FilesTestScope::host(card), books + "/to-card");
    // One link leads to a storage and the other outside both, to tell the two cases apart.
    FilesTestScope::link(RecordsTestRoot::etc(), books + "/to-etc");
    browser.readCurrentDir(books);
    ASSERT_EQ((QStringList{"to-card", "to-etc", "notes", "novel.fb2", "photo.JPG", "shop.vqk",
                           "song.mp3"}),
              browser.entries());
    browser.UpdateFileBrowserShow(books, 1);
    // Row 1 is to-etc: the browser stays where it is, and the empty scope.calls below shows that
    // no message is given.
    fileBrowserTestKey(browser, kFileBrowserTestRowKeys[1]);
    EXPECT_EQ(books, browser.currentFolder());
    fileBrowserTestKey(browser, kFileBrowserTestRowKeys[0]);
    // The path keeps the name of the link, while the entries are those of the folder it leads to.
    EXPECT_EQ(books + "/to-card", browser.currentFolder());
    EXPECT_EQ(QStringList{"books"}, browser.entries());
    browser.UpdateFileBrowserShow(books, 1);
    // Removing a link leaves its target alone. With both gone song.mp3 is in row 4 again, where
    // the last part of the test expects it; with them it was in row 6.
    ASSERT_TRUE(QFile::remove(FilesTestScope::host(books + "/to-card")));
    ASSERT_TRUE(QFile::remove(FilesTestScope::host(books + "/to-etc")));
    browser.readCurrentDir(books);
    browser.UpdateFileBrowserShow(books, 1);
    EXPECT_TRUE(scope.calls.isEmpty()) << scope.calls.join("; ").toStdString();

    // A file gone since the folder was listed.
    ASSERT_TRUE(QFile::remove(FilesTestScope::host(books + "/song.mp3")));
    // The folder is not read again after the removal, so the row still names the file, and
    // pressing it gives message 17 instead of a player.
    fileBrowserTestKey(browser, kFileBrowserTestRowKeys[4]);
    EXPECT_EQ(QStringList{"message 17"}, scope.calls);

    // Back goes up a folder, and from the top closes the browser.
    fileBrowserTestKey(browser, 11);
    EXPECT_EQ(card, browser.currentFolder());
    EXPECT_EQ(FileBrowser::kStatus, SystemCurStatusFlag);
    fileBrowserTestKey(browser, 11);
    EXPECT_EQ(MemorySelect::kStatus, SystemCurStatusFlag);
    // Closing the browser does not free the picture view. The pointer is cleared too, so that no
    // later test finds a deleted widget.
    delete ViewImageWidget;
    ViewImageWidget = nullptr;
}

TEST(FileBrowserTest, PictureOpenerRefusesPicturesAboveTheLimit) {
    FilesTestScope scope;
    const QString card = FilesTestScope::card();
    struct Case {
        int width;
        int height;
        bool opens;
    };
    // Each side is checked alone, with the other at 4: a width of 2591 opens and 2592 does not, a
    // height of 1943 opens and 1944 does not. The area plays no part, as these pictures are all
    // small in it.
    const Case cases[] = {{2591, 4, true}, {2592, 4, false}, {4, 1943, true}, {4, 1944, false}};
    for (const Case &c : cases) {
        scope.calls.clear();
        // Every case starts from an empty stack, so the depth checked below is 1 after an opened
        // picture and 0 after a refused one.
        clearScreenStatus();
        SystemCurStatusFlag = FileBrowser::kStatus;
        const QString path = card + QStringLiteral("/p%1x%2.png").arg(c.width).arg(c.height);
        // One bit per pixel keeps the wide pictures small. A new QImage has undefined contents,
        // hence the fill.
        QImage picture(c.width, c.height, QImage::Format_Mono);
        picture.fill(0);
        ASSERT_TRUE(picture.save(FilesTestScope::host(path), "PNG"));
        EXPECT_EQ(c.opens, openFilePicture(path)) << c.width << "x" << c.height;
        EXPECT_EQ(c.opens ? QStringList() : QStringList{"message 16"}, scope.calls);
        EXPECT_EQ(c.opens ? 1 : 0, SystemMenuStep);
        EXPECT_EQ(c.opens, ViewImageWidget != nullptr);
        // Also needed between cases: a view left from one that opened would make the next refusal
        // look like a success.
        delete ViewImageWidget;
        ViewImageWidget = nullptr;
    }
    clearScreenStatus();
}

TEST(FileBrowserTest, MarkedEntriesAreDeletedWithKeyTen) {
    FilesTestScope scope;
    fileBrowserTestTwentyEntries();
    const QString flash = FilesTestScope::flash();
    FilesTestScope::write(flash + "/A-dir/inside.txt", "in");
    fileBrowserTestHome();
    FileBrowser browser(flash);
    // Marks left from a copy elsewhere are not deleted unseen.
    fileManage.toggleMark(FilesTestScope::card("/precious.txt"));
    // Entering the mode has to drop older marks, because key 10 would otherwise delete files that
    // are not on this screen.
    browser.setHandleMode(FileBrowser::DeleteMode);
    EXPECT_TRUE(fileManage.markedPaths().isEmpty());
    // The browser is not shown in the test, so isVisible() would be false for any label;
    // isVisibleTo() asks whether it would show with its parent.
    EXPECT_TRUE(browser.markLabel(0)->isVisibleTo(&browser));

    // Rows 0, 4 and 5 marked; row 4 unmarked again; on page 2, row 0.
    for (int row : {0, 4, 5, 4}) {
        // Row 0 is A-dir, row 4 f01.txt and row 5 f02.txt. The second press on row 4 takes its
        // mark off, so f01.txt must survive.
        fileBrowserTestKey(browser, kFileBrowserTestRowKeys[row]);
    }
    // Marks have to last over a page turn; row 0 then means f06.txt.
    fileBrowserTestKey(browser, 14);
    fileBrowserTestKey(browser, kFileBrowserTestRowKeys[0]);
    EXPECT_EQ((QStringList{flash + "/A-dir", flash + "/f02.txt", flash + "/f06.txt"}),
              fileManage.markedPaths());
    // In this mode key 10 deletes what is marked, clears the marks and returns to OpenMode.
    fileBrowserTestKey(browser, 10);
    EXPECT_EQ(FileBrowser::OpenMode, browser.mode());
    EXPECT_TRUE(fileManage.markedPaths().isEmpty());
    // 20 entries less the three marked. A-dir goes although it has a file in it.
    EXPECT_EQ(17, browser.entries().size());
    for (const char *gone : {"/A-dir", "/f02.txt", "/f06.txt"}) {
        EXPECT_FALSE(FilesTestScope::exists(flash + gone)) << gone;
    }
    for (const char *kept : {"/f01.txt", "/f03.txt", "/f05.txt", "/b-dir", "/novel.bmk"}) {
        EXPECT_TRUE(FilesTestScope::exists(flash + kept)) << kept;
    }
    EXPECT_FALSE(browser.markLabel(0)->isVisibleTo(&browser));
    EXPECT_TRUE(scope.calls.isEmpty());
}

TEST(FileBrowserTest, MarkedFilesGoToTheFavouritesOnce) {
    FilesTestScope scope;
    fileBrowserTestTwentyEntries();
    const QString flash = FilesTestScope::flash();
    fileBrowserTestHome();
    FileBrowser browser(flash);
    // The second round marks the same files again, and the count has to stay at 2 and not grow to
    // 4.
    for (int round = 0; round < 2; ++round) {
        browser.setHandleMode(FileBrowser::FavouriteMode);
        // Row 0 is a folder: it takes no mark.
        EXPECT_FALSE(browser.markLabel(0)->isVisibleTo(&browser));
        // The rows are A-dir, f00.txt and f05.txt; the folder is pressed on purpose, to see that
        // it is left out of the marks.
        for (int row : {0, 3, 8}) {
            fileBrowserTestKey(browser, kFileBrowserTestRowKeys[row]);
        }
        EXPECT_EQ((QStringList{flash + "/f00.txt", flash + "/f05.txt"}), fileManage.markedPaths());
        fileBrowserTestKey(browser, 10);
        EXPECT_EQ(FileBrowser::OpenMode, browser.mode());
        int count = 0;
        favouriteFileInfoHandle.countFavouriteFiles(count);
        EXPECT_EQ(2, count) << round;
    }
    FileInfoRecord newest;
    // Record 1 is the newest: f05.txt was marked after f00.txt.
    favouriteFileInfoHandle.readFavouriteFileRecord(newest, 1);
    EXPECT_EQ(flash, newest.fileDir);
    EXPECT_EQ("f05.txt", newest.fileName);
}

TEST(FileBrowserTest, CopyAndMoveThroughTheBrowserRefusingAMoveIntoItself) {
    FilesTestScope scope;
    const QString flash = FilesTestScope::flash();
    const QString card = FilesTestScope::card();
    FilesTestScope::write(flash + "/a.txt", "alpha");
    FilesTestScope::write(flash + "/shelf/inner/b.txt", "beta");
    fileBrowserTestHome();
    // FileBrowserActions reach the browser through the global FileBrowserWidget, so it must be set
    // before the first action. The test owns the browser and deletes it at the end.
    auto *browser = new FileBrowser(flash);
    FileBrowserWidget = browser;
    FilePaste &paste = fileManage.filePaste();
    ASSERT_EQ((QStringList{"shelf", "a.txt"}), browser->entries());

    // Copy a.txt to the card: marked in mode 2, key 10 ends the marking,
    // the paste goes into the folder shown.
    FileBrowserActions::copy();
    EXPECT_EQ(FileBrowser::CopyMode, browser->mode());
    fileBrowserTestKey(*browser, kFileBrowserTestRowKeys[1]);
    // Unlike in DeleteMode, key 10 keeps the marks here, because the paste still needs them.
    fileBrowserTestKey(*browser, 10);
    EXPECT_EQ(FileBrowser::OpenMode, browser->mode());
    EXPECT_EQ(QStringList{flash + "/a.txt"}, fileManage.markedPaths());
    // The size of the marked files in bytes: "alpha" has five.
    EXPECT_EQ(5, fileManage.CopyFileSize);
    browser->UpdateFileBrowserShow(card, 1);
    FileBrowserActions::paste();
    EXPECT_EQ(QStringList{"message 19"}, scope.calls);
    // The list shows the new file without being read again by the test, so the paste refreshes the
    // browser.
    EXPECT_EQ(QStringList{"a.txt"}, browser->entries());
    EXPECT_EQ("alpha", FilesTestScope::read(card + "/a.txt"));
    EXPECT_EQ("alpha", FilesTestScope::read(flash + "/a.txt"));

    // Cut the shelf and paste it into its own inner folder: refused.
    browser->UpdateFileBrowserShow(flash, 1);
    // A cut starts with no marks; a.txt, left from the copy, would otherwise be moved along with
    // the shelf.
    FileBrowserActions::cut();
    EXPECT_EQ(FileBrowser::CutMode, browser->mode());
    EXPECT_TRUE(fileManage.markedPaths().isEmpty());
    fileBrowserTestKey(*browser, kFileBrowserTestRowKeys[0]);
    fileBrowserTestKey(*browser, 10);
    // Back in OpenMode, the same key now enters folders: first shelf, then inner.
    fileBrowserTestKey(*browser, kFileBrowserTestRowKeys[0]);
    fileBrowserTestKey(*browser, kFileBrowserTestRowKeys[0]);
    EXPECT_EQ(flash + "/shelf/inner", browser->currentFolder());
    // The result is Pasted for this refused move too, so the refusal has to be read from the disk:
    // b.txt is in its place and no shelf appears inside inner.
    EXPECT_EQ(FilePaste::Pasted, paste.paste(browser->currentFolder()));
    EXPECT_EQ(QStringList{"b.txt"}, browser->entries());
    EXPECT_EQ("beta", FilesTestScope::read(flash + "/shelf/inner/b.txt"));
    EXPECT_FALSE(FilesTestScope::exists(flash + "/shelf/inner/shelf"));
    // And straight through the file operations, which refuse it too.
    EXPECT_FALSE(fileManage.pasteMoveFile(flash + "/shelf", flash + "/shelf/inner"));

    // The same cut pasted onto the card moves it.
    paste.cut();
    fileManage.toggleMark(flash + "/shelf");
    browser->UpdateFileBrowserShow(card, 1);
    EXPECT_EQ(FilePaste::Pasted, paste.paste(browser->currentFolder()));
    EXPECT_EQ((QStringList{"shelf", "a.txt"}), browser->entries());
    EXPECT_FALSE(FilesTestScope::exists(flash + "/shelf"));
    // The whole tree arrives, not just the top folder, and the check before it shows that nothing
    // is left at the source.
    EXPECT_EQ("beta", FilesTestScope::read(card + "/shelf/inner/b.txt"));

    // A new folder in the folder shown; a page of the menu.
    FileBrowserActions::newFolder(QStringLiteral("Novels"));
    EXPECT_EQ((QStringList{"Novels", "shelf", "a.txt"}), browser->entries());
    // A name that leads out of the folder shown is turned down.
    EXPECT_FALSE(browser->newFolder(QStringLiteral("../up")));
    // Three entries fill one page, so a jump to page 2 leaves page 1 showing.
    FileBrowserActions::gotoPage(2);
    EXPECT_EQ(1, browser->page());
    // The marking modes of the menu.
    const struct {
        void (*action)();
        int mode;
    } modes[] = {{&FileBrowserActions::selectForDelete, FileBrowser::DeleteMode},
                 {&FileBrowserActions::selectMode5, 5},
                 {&FileBrowserActions::selectMode6, 6},
                 {&FileBrowserActions::selectForFavourite, FileBrowser::FavouriteMode}};
    // Each action is run while the mode of the one before is still on, so a mode can be changed
    // without ending it first.
    for (const auto &m : modes) {
        m.action();
        EXPECT_EQ(m.mode, browser->mode());
    }
    // Cleared before the delete, so that the actions below find no browser and not a dead one.
    FileBrowserWidget = nullptr;
    delete browser;
    // Without a browser the actions do nothing.
    FileBrowserActions::paste();
    FileBrowserActions::selectForDelete();
}

TEST(FileBrowserTest, TheStorageChoiceOpensTheBrowserAndTheFrameMakesBoth) {
    FilesTestScope scope;
    FilesTestScope::write(FilesTestScope::flash("/f.txt"), "x");
    clearScreenStatus();
    // Registers the makers of both screens; makeScreen() below depends on it.
    installFileScreens();
    // Puts the starting status under the storage choice, which is where its key 11 has to lead at
    // the end.
    pushScreenStatusOnly();
    QWidget *choice = ScreenOpeners::makeScreen(MemorySelect::kStatus);
    ASSERT_NE(nullptr, qobject_cast<MemorySelect *>(choice));
    EXPECT_EQ(MemorySelect::kStatus, SystemCurStatusFlag);

    // Set to 1 beforehand, so that the 0 checked below must come from choosing the flash.
    FileBrowserStorage = 1;
    fileBrowserTestKey(*choice, MemorySelect::kFlashKey);
    auto *browser = qobject_cast<FileBrowser *>(FileBrowserWidget);
    ASSERT_NE(nullptr, browser);
    EXPECT_EQ(0, FileBrowserStorage);
    EXPECT_EQ(FilesTestScope::flash(), browser->currentFolder());
    EXPECT_EQ(QStringList{"f.txt"}, browser->entries());
    EXPECT_EQ(FileBrowser::kStatus, SystemCurStatusFlag);
    UiNeedDelayFresh = 0;
    // A value other than 0, so that the full refresh on the way back can be seen.
    UiFreshMode = 2;
    fileBrowserTestKey(*browser, 11);
    EXPECT_EQ(MemorySelect::kStatus, SystemCurStatusFlag);
    // The choice comes back with a full refresh.
    EXPECT_EQ(0, UiFreshMode);

    // No card in the slot of the scratch board.
    if (!MemorySelect::cardPresent()) {
        fileBrowserTestKey(*choice, MemorySelect::kCardKey);
        EXPECT_EQ(QStringList{"message 3"}, scope.calls);
        EXPECT_EQ(browser, FileBrowserWidget);
    }
    fileBrowserTestKey(*choice, 11);
    EXPECT_EQ(HomeScreenStatus, SystemCurStatusFlag);

    // Books go to the reading window, which takes host folders.
    fileScreenHooks().openEbook = nullptr;
    installFileScreens();
    QStringList opened;
    Ebook_Function::hooks.openEbook = [&opened](const QString &folder, const QString &name,
                                                QWidget *) { opened << folder + "|" + name; };
    fileScreenHooks().openEbook(FilesTestScope::card("/books"), QStringLiteral("a.txt"));
    // The folder was given as a device path and arrives as a host path; the file name is
    // unchanged.
    EXPECT_EQ(QStringList{FilesTestScope::host(FilesTestScope::card("/books")) + "|a.txt"}, opened);
    // The hook refers to the local list opened, so it must be gone before this test returns.
    Ebook_Function::hooks.openEbook = nullptr;

    QWidget *made = ScreenOpeners::makeScreen(FileBrowser::kStatus);
    ASSERT_NE(nullptr, qobject_cast<FileBrowser *>(made));
    // Made without the storage choice, the browser starts at the flash.
    EXPECT_EQ(FilesTestScope::flash(), static_cast<FileBrowser *>(made)->rootFolder());
    delete made;
    delete FileBrowserWidget;
    FileBrowserWidget = nullptr;
    delete choice;
    // The table of makers is shared by all tests, so the two entries added here are taken out
    // again.
    ScreenOpeners::screenFactories.erase(MemorySelect::kStatus);
    ScreenOpeners::screenFactories.erase(FileBrowser::kStatus);
    clearScreenStatus();
}

TEST(FileBrowserTest, ScreenTextsAreInTheCatalogues) {
    recordsTestApplication();
    // The catalogues are read from built-in resources, so these have to be ready before load().
    ensureDialogResources();
    QTranslator russian;
    ASSERT_TRUE(russian.load(QStringLiteral(":/translations/quillo_ru.qm")));
    // The translator is asked directly and not installed, so the language of the program does not
    // matter. The first argument is the class the text belongs to; the same text under another
    // class would not be found.
    EXPECT_EQ(QStringLiteral("Внутренняя память"),
              russian.translate("MemorySelect", "Internal Memory"));
    EXPECT_EQ(QStringLiteral("Папка"), russian.translate("FileBrowser", "Folder"));
    QTranslator english;
    ASSERT_TRUE(english.load(QStringLiteral(":/translations/quillo_en.qm")));
    // The English catalogue also replaces texts. The source text is the key, so it has to match to
    // the letter, with its colon and exclamation marks.
    EXPECT_EQ(QStringLiteral("The file could not be pasted"),
              english.translate("FileManage", "Warning:pasting File fail!!!"));
}
