/*
 * Tests the screen that lists one book's bookmarks or one author's books. The usual order is
 * writeTree, then openBook, then press, after which a test compares the labels, the files and the
 * calls list, where the requests made by the screen are recorded; an empty calls list means that a
 * key asked for nothing. Globals such as tmpSystemStatus, BookMarksListMode and BOOKSTACK choose
 * what a screen shows, so they are set before it is built.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QLabel>

#include <memory>

#include "BookFace_AT.h"
#include "BookMarkDescription.h"
#include "BookMarkInfoHandle.h"
#include "BookmarkScreensFixture.h"
#include "FileLabel.h"

namespace {

class BookMarkDescriptionScreenTest : public BookmarkScreensTest {
protected:
    // A book with n bookmarks; bookmark m (0-based) at page 10 + m.
    BookmarkScreensBook bookWithMarks(const QString &fileName, int n) const {
        BookmarkScreensBook book{books(), fileName, {}};
        for (int m = 0; m < n; ++m) {
            // The four numbers differ from one bookmark to the next, so a mix-up shows: bookmark 1
            // has "101,1,2,11", that is page 11, and the note "note 1".
            book.marks << BookmarkScreensMark{
                QStringLiteral("%1,%2,%3,%4").arg(100 + m).arg(m).arg(2 * m).arg(10 + m),
                QStringLiteral("2"), QStringLiteral("note %1").arg(m)};
        }
        return book;
    }

    // The screen of a book, as the bookmarks list opens it (the list has
    // rebuilt the bookmark list first).
    std::unique_ptr<BookMarkDescription> openBook(const QString &key, int from = 1) {
        // The tree must be written before this call, so that the rebuilt list names its bookmarks.
        // The key is the book's name without its suffix.
        bookMarkInfoHandle.ReadWriteAllBookMarksInfo();
        return std::make_unique<BookMarkDescription>(from, key);
    }

    // The row is a place on the current page, not a bookmark number: after a page turn row 0 holds
    // the fifth bookmark.
    static QString caption(const BookMarkDescription &screen, int row) {
        return screen.row(row)->captionLabel->text();
    }
};

// A small picture as a BMP file's bytes.
QByteArray bookMarkDescriptionBmp(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::gray);
    QByteArray bytes;
    // The buffer writes into bytes, so the same picture can go into a file or, as hex, into a
    // database.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

} // namespace

TEST_F(BookMarkDescriptionScreenTest, CaptionsOfReflowableKitAndDjvuBookmarks) {
    // bookmarkCaption is static, so these cases need no tree or screen, just the catalogue that
    // supplies the words.
    useCatalogue("en");
    // For text books the page is the fourth of four comma fields: "1,2,,17" gives 17 although a
    // field is empty, while one field or five leave the page blank. For PDF and DjVu names four
    // fields joined by "@" give the page and the zoom; a bare "17" is the page itself and the zoom
    // is left out. Note the two spaces before ZoomSize in the first group and the single one in
    // the second.
    const struct {
        const char *book;
        const char *pages;
        const char *zoom;
        const char *caption;
    } cases[] = {
        {"novel.txt", "120,3,0,17", "2", "Description-Page 17  ZoomSize:2"},
        {"novel.txt", "17", "2", "Description-Page   ZoomSize:2"},
        {"novel.fb2", "1,2,,17", "4", "Description-Page 17  ZoomSize:4"},
        {"noext", "1,2,3,17,5", "1", "Description-Page   ZoomSize:1"},
        {"Manual.PDF", "0@1.5@x@17", "3", "Description-Page 17 ZoomSize:3"},
        {"manual.pdf", "17", "3", "Description-Page 17"},
        {"scan.djvu", "17", "1", "Description-Page 17"},
        {"scan.djv", "a@b@c@9", "1", "Description-Page 9 ZoomSize:1"},
        {"scan.iw44", "9", "1", "Description-Page 9"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(QString::fromUtf8(c.caption),
                  BookMarkDescription::bookmarkCaption(QString::fromUtf8(c.book),
                                                       QString::fromUtf8(c.pages),
                                                       QString::fromUtf8(c.zoom)))
            << c.book << " " << c.pages;
    }
}

TEST_F(BookMarkDescriptionScreenTest, NoteSearchAppendsMatchingBookmarksInOrder) {
    useCatalogue("en");
    BookmarkScreensBook novel = bookWithMarks(QStringLiteral("novel.txt"), 4);
    // Bookmarks 1 and 3 hold the word as searched. Bookmark 2 differs in case and must not match,
    // and its note is set last to show that the result follows the order of the bookmarks.
    novel.marks[1].description = QStringLiteral("the Storm begins");
    novel.marks[3].description = QStringLiteral("after the Storm");
    novel.marks[2].description = QStringLiteral("a storm, lower case");
    writeTree({bookWithMarks(QStringLiteral("other.txt"), 2), novel});
    auto screen = openBook(QStringLiteral("novel"));
    // Both lists start with an entry of their own, which proves that the search appends and does
    // not clear what the caller has collected.
    QStringList paths{QStringLiteral("kept")};
    QStringList pages{QStringLiteral("kept")};
    screen->searchNotes(QStringLiteral("Storm"), paths, pages);
    const QString book = books() + QStringLiteral("/novel.txt");
    // The two lists run in parallel: the book's path is repeated for each match so that paths and
    // pages keep the same indexes.
    EXPECT_EQ((QStringList{QStringLiteral("kept"), book, book}), paths);
    EXPECT_EQ((QStringList{QStringLiteral("kept"), novel.marks[1].pages, novel.marks[3].pages}),
              pages);
    // Emptied so that a search without a match can be seen to add nothing to either list.
    paths.clear();
    pages.clear();
    screen->searchNotes(QStringLiteral("nowhere"), paths, pages);
    EXPECT_TRUE(paths.isEmpty());
    EXPECT_TRUE(pages.isEmpty());
}

TEST_F(BookMarkDescriptionScreenTest, RussianCaption) {
    useCatalogue("ru");
    // The catalogue changes the words and nothing else: 17 is again the fourth field, and the two
    // spaces stay.
    EXPECT_EQ(QStringLiteral("Страница 17  Шрифт:2"),
              BookMarkDescription::bookmarkCaption("novel.txt", "120,3,0,17", "2"));
}

TEST_F(BookMarkDescriptionScreenTest, BookmarksOfABookFourAPage) {
    useCatalogue("en");
    BookmarkScreensBook novel = bookWithMarks(QStringLiteral("novel.txt"), 5);
    // Without this the first bookmark would show page 10; a 17 in the caption proves that the text
    // comes from this bookmark's own fields.
    novel.marks[0].pages = QStringLiteral("120,3,0,17");
    // The second book's two bookmarks must stay out of the count, which would otherwise be 7.
    writeTree({bookWithMarks(QStringLiteral("other.txt"), 2), novel});
    auto screen = openBook(QStringLiteral("novel"));
    EXPECT_EQ(3, SystemCurStatusFlag);
    EXPECT_EQ(5, screen->entries());
    // Five entries at four a page make two pages, the second with one entry.
    EXPECT_EQ(2, screen->pages());
    EXPECT_EQ(QStringLiteral("novel.txt"), screen->title()->text());
    EXPECT_EQ(QStringLiteral("Bookmarks"), screen->heading()->text());
    EXPECT_EQ(QStringLiteral("1/2"), screen->pageNumber()->text());
    EXPECT_EQ(QStringLiteral("Description-Page 17  ZoomSize:2"), caption(*screen, 0));
    EXPECT_EQ(QStringLiteral("note 0"), screen->row(0)->detailLabel->text());
    // Row 3 holds bookmark 3, whose page is 10 + 3 = 13; after the page turn row 0 holds bookmark
    // 4 with page 14.
    EXPECT_EQ(QStringLiteral("Description-Page 13  ZoomSize:2"), caption(*screen, 3));
    press(screen.get(), 14);
    EXPECT_EQ(QStringLiteral("2/2"), screen->pageNumber()->text());
    EXPECT_EQ(QStringLiteral("Description-Page 14  ZoomSize:2"), caption(*screen, 0));
    EXPECT_FALSE(screen->rowMark(0)->isHidden());
    for (int r = 1; r < 4; ++r) {
        // Rows past the last entry must lose both mark and text, or they would go on showing
        // bookmarks of page 1.
        EXPECT_TRUE(screen->rowMark(r)->isHidden()) << r;
        EXPECT_TRUE(caption(*screen, r).isEmpty()) << r;
    }
    // Only key 4 has an entry on page 2.
    press(screen.get(), 6);
    EXPECT_TRUE(calls.isEmpty());
    // Paging wraps both ways: key 14 goes from page 2 to page 1, and key 15 goes back from page 1
    // to page 2.
    press(screen.get(), 14);
    EXPECT_EQ(1, screen->page());
    press(screen.get(), 15);
    EXPECT_EQ(2, screen->page());
    press(screen.get(), 5);
    // The menu request is the sole call, so the page turns before it recorded nothing.
    EXPECT_EQ(QStringList{"menu 7"}, calls);
}

// The title names the book as the File Explorer does, whatever its
// script: a letter past Latin-1 used to show as "?", a Latin-1 one as "\ufffd".
TEST_F(BookMarkDescriptionScreenTest, TheTitleNamesTheBookInItsOwnLetters) {
    for (const char *name :
         {"Zażółć gęślą jaźń.txt", "Старий млин.txt", "春眠不觉晓.txt", "café.txt"}) {
        const QString fileName = QString::fromUtf8(name);
        // Names the book in the message of any check that fails in this pass.
        SCOPED_TRACE(name);
        writeTree({bookWithMarks(fileName, 1)});
        // Cuts the last dot and what follows, which gives the key: "café.txt" becomes "café".
        auto screen = openBook(fileName.section(QLatin1Char('.'), 0, -2));
        EXPECT_EQ(1, screen->entries());
        EXPECT_EQ(fileName, screen->title()->text());
    }
}

TEST_F(BookMarkDescriptionScreenTest, RowOpensItsBookAtTheBookmark) {
    BookmarkScreensBook novel = bookWithMarks(QStringLiteral("novel.txt"), 3);
    // Page fields, zoom and note all differ from those of the neighbours, so the call below can
    // only match if this very bookmark was opened.
    novel.marks[1] = {QStringLiteral("120,3,7,17"), QStringLiteral("2"), QStringLiteral("here")};
    writeTree({novel});
    auto screen = openBook(QStringLiteral("novel"));
    press(screen.get(), 6); // row 2
    ASSERT_EQ(1, calls.size());
    // Paragraph 120, word 3, character 7 (page 17), zoom 2.
    EXPECT_EQ(QStringLiteral("ebook %1/|novel.txt|120,3,7,17|2|here").arg(books()), calls.at(0));
    EXPECT_EQ(QStringLiteral("novel.2.bmk"), bookMarkDescriptionBmkName);
    EXPECT_EQ(4, bookMarkDescriptionOpenPosition);
    // The bookmark's entry in the file index is marked opened.
    const QStringList index = RecordsTestRoot::readLines(RecordsTestRoot::etc("/fileopeninfo"));
    const int at = index.indexOf(QStringLiteral("novel.2.bmk"));
    // An entry's name follows its folder line, so a found name cannot be at 0; the check also
    // rules out -1, the result for a missing name.
    ASSERT_GT(at, 0);
    // The marker is the line after the name. The bookmark that was not opened keeps its 0 in the
    // next check.
    EXPECT_EQ(QStringLiteral("1"), index.at(at + 1));
    EXPECT_EQ(QStringLiteral("0"), index.at(index.indexOf(QStringLiteral("novel.1.bmk")) + 1));
}

TEST_F(BookMarkDescriptionScreenTest, FromTheReadingWindowItReturnsAndJumps) {
    writeTree({bookWithMarks(QStringLiteral("novel.txt"), 2)});
    bookMarkInfoHandle.ReadWriteAllBookMarksInfo();
    // Taken after the rebuild, which may write the index itself, so that a later difference can
    // come from the screen alone.
    const auto before = snapshot({});
    // From the reading window (2) the screen gets the book's full path and not its key, and must
    // cut the key "novel" out of it.
    auto screen = std::make_unique<BookMarkDescription>(2, books() + "/novel.txt");
    EXPECT_EQ(QStringLiteral("novel"), screen->bookKey());
    EXPECT_EQ(2, screen->entries());
    press(screen.get(), 6);
    // Row 2 is bookmark 1. The screen returns first and then hands over the pages and the zoom; a
    // jump does not open the book a second time.
    EXPECT_EQ((QStringList{"return", "at 101,1,2,11|2"}), calls);
    calls.clear();
    press(screen.get(), 11);
    EXPECT_EQ((QStringList{"return", "refresh"}), calls);
    // Neither the jump nor the return has changed a file, unlike opening a bookmark from the list,
    // which sets its marker in the file index.
    EXPECT_EQ(before, snapshot({}));
    // Opened from the bookmarks list, key 11 only returns.
    calls.clear();
    auto fromList = openBook(QStringLiteral("novel"));
    press(fromList.get(), 11);
    EXPECT_EQ(QStringList{"return"}, calls);
}

TEST_F(BookMarkDescriptionScreenTest, StorePackagesOpenAsPackages) {
    // The two names differ in how they must open: "paper.VQK" goes out as a package, and
    // "tale.vqb" as an ordinary book with its bookmark.
    writeTree({{books(), QStringLiteral("paper.VQK"), {{"1,0,0,1", "2", "a"}}},
               {books(), QStringLiteral("tale.vqb"), {{"1,0,0,1", "2", "b"}}}});
    auto package = openBook(QStringLiteral("paper"));
    press(package.get(), 4);
    auto book = openBook(QStringLiteral("tale"));
    press(book.get(), 4);
    ASSERT_EQ(2, calls.size());
    EXPECT_EQ(QStringLiteral("package paper.VQK|%1/").arg(books()), calls.at(0));
    EXPECT_TRUE(calls.at(1).startsWith(QStringLiteral("ebook %1/|tale.vqb|").arg(books())));
}

TEST_F(BookMarkDescriptionScreenTest, DeletesMarkedBookmarksAndCountsWhatIsLeft) {
    writeTree({bookWithMarks(QStringLiteral("novel.txt"), 6)});
    // The fourth bookmark's file has become a folder: it is not removed.
    QFile::remove(books() + "/novel.4.bmk");
    // The inner folder keeps novel.4.bmk from being empty, so its survival can be checked below
    // together with its content.
    QDir().mkpath(books() + "/novel.4.bmk/inside");
    auto screen = openBook(QStringLiteral("novel"));
    screen->selectForDelete();
    // A selection of 4 is the state in which row keys mark entries for deletion; 0 is the normal
    // state, in which they open them.
    EXPECT_EQ(4, screen->selection());
    EXPECT_FALSE(screen->confirm()->isHidden());
    EXPECT_TRUE(screen->refresh()->isHidden());
    press(screen.get(), 6); // bookmark 2
    press(screen.get(), 9); // bookmark 3, marked
    press(screen.get(), 9); // and unmarked
    press(screen.get(), 7); // bookmark 4 (the folder)
    press(screen.get(), 14);
    // Row 0 is now bookmark 5, which is not marked. Marks belong to bookmarks and not to rows, so
    // those set on page 1 must not show here.
    EXPECT_EQ(QStringLiteral(":/image/unselete1.png"), screen->rowMarkPicture(0));
    press(screen.get(), 6); // bookmark 6
    EXPECT_EQ(QStringLiteral(":/image/selete.png"), screen->rowMarkPicture(1));
    // Bookmarks 2, 4 and 6 are counted; 3 was marked and unmarked again. Those on the other page
    // still count.
    EXPECT_EQ(3, screen->selectedCount());
    // Key 10 confirms the deletion.
    press(screen.get(), 10);

    for (int n = 1; n <= 6; ++n) {
        const QString name = bmkName(QStringLiteral("novel.txt"), n);
        // Bookmark 4 was selected as well, but its folder could not be removed, so its name must
        // stay in both index files.
        const bool gone = n == 2 || n == 6;
        EXPECT_EQ(!gone, QFileInfo::exists(books() + "/" + name)) << n;
        EXPECT_EQ(!gone,
                  RecordsTestRoot::readLines(RecordsTestRoot::etc("/fileopeninfo")).contains(name))
            << n;
        EXPECT_EQ(!gone,
                  RecordsTestRoot::readLines(RecordsTestRoot::etc("/bookmarksinfo")).contains(name))
            << n;
    }
    EXPECT_TRUE(QFileInfo::exists(books() + "/novel.4.bmk/inside"));
    EXPECT_TRUE(QFileInfo::exists(books() + "/novel.txt"));
    // Four bookmarks are listed still (the folder's among them).
    EXPECT_EQ(4, screen->entries());
    EXPECT_EQ(4, fileOpenInfoCategories[BookmarksCategoryIndex].count);
    // Four entries fit on one page, so the screen must leave page 2, which no longer exists.
    EXPECT_EQ(1, screen->page());
    EXPECT_EQ(QStringLiteral("1/1"), screen->pageNumber()->text());
    EXPECT_EQ(0, screen->selection());
    EXPECT_EQ(0, screen->selectedCount());
    EXPECT_TRUE(screen->confirm()->isHidden());
    EXPECT_FALSE(screen->refresh()->isHidden());
    EXPECT_EQ(QStringLiteral(":/image/button6.png"), screen->rowMarkPicture(0));
}

TEST_F(BookMarkDescriptionScreenTest, BooksOfAnAuthorWithTheirCovers) {
    useCatalogue("en");
    const QString db = RecordsTestRoot::folivant("/books.db");
    const QString flashBooks = root.flash("/books");
    // Files rows 1 and 2 are the folders that parent_id points to, one on the card and one on the
    // flash. Author 5 has books 100 to 102; book 103 belongs to author 6 and must not be listed.
    sqlite(db, QStringLiteral(
                   "CREATE TABLE Files(file_id INTEGER PRIMARY KEY, name TEXT, parent_id INTEGER);"
                   "CREATE TABLE Books(book_id INTEGER PRIMARY KEY, file_id INTEGER);"
                   "CREATE TABLE BookAuthor(author_id INTEGER, book_id INTEGER, author_index "
                   "INTEGER);"
                   "INSERT INTO Files VALUES(1, '%1', NULL);"
                   "INSERT INTO Files VALUES(2, '%2', NULL);"
                   "INSERT INTO Files VALUES(10, 'sea.tale.txt', 1);"
                   "INSERT INTO Files VALUES(11, 'Storm.PDF', 2);"
                   "INSERT INTO Files VALUES(12, 'calm.fb2', 1);"
                   "INSERT INTO Files VALUES(13, 'other.txt', 1);"
                   "INSERT INTO Books VALUES(100, 10);"
                   "INSERT INTO Books VALUES(101, 11);"
                   "INSERT INTO Books VALUES(102, 12);"
                   "INSERT INTO Books VALUES(103, 13);"
                   "INSERT INTO BookAuthor VALUES(5, 100, 0);"
                   "INSERT INTO BookAuthor VALUES(5, 101, 0);"
                   "INSERT INTO BookAuthor VALUES(5, 102, 0);"
                   "INSERT INTO BookAuthor VALUES(6, 103, 0);")
                   .arg(books(), flashBooks));
    // The flash book's cover is a BLOB of the flash's cover database.
    const QByteArray bmp = bookMarkDescriptionBmp(30, 40);
    sqlite(root.flash("/quillocover/bookcover.db"),
           QStringLiteral("CREATE TABLE BookCover(image_id INTEGER PRIMARY KEY, book_id INTEGER, "
                          "image_size INTEGER, image_data BLOB);"
                          "INSERT INTO BookCover VALUES(1, 77, %1, X'%2');")
               .arg(bmp.size())
               .arg(QString::fromLatin1(bmp.toHex())));
    // The first book has a cover file beside it, the third none.
    RecordsTestRoot::write(books() + "/sea.tale.txtquillocover.bmp", bookMarkDescriptionBmp(8, 8));
    shelfInfo[books() + "/sea.tale.txt"] = {0, QStringLiteral("Ann Lee"), 5000};
    shelfInfo[flashBooks + "/Storm.PDF"] = {77, QStringLiteral("Ann Lee"), 2048};
    shelfInfo[books() + "/calm.fb2"] = {0, QStringLiteral("Ann Lee"), 1023};

    // These three choose the list when the screen is built: the status names the database, mode 1
    // means authors, and the item id 5 is the author's row.
    tmpSystemStatus = 1;
    bookMarkDescriptionItemId = 5;
    BookMarksListMode = 1;
    auto screen = std::make_unique<BookMarkDescription>(1, QStringLiteral("Ann Lee"));
    ASSERT_EQ(3, screen->entries());
    EXPECT_EQ(QStringLiteral("Detail List"), screen->heading()->text());
    // Just the last suffix is cut, so "sea.tale.txt" keeps its inner dot.
    EXPECT_EQ(QStringLiteral("sea.tale"), screen->bookTitle(0)->text());
    EXPECT_EQ(QStringLiteral("Author Ann Lee"), screen->bookAuthor(0)->text());
    EXPECT_EQ(QStringLiteral("txt file"), screen->bookType(0)->text());
    // Sizes are whole units of 1024 bytes, rounded down: 5000 gives 4k, 2048 gives 2k and 1023
    // gives 0k.
    EXPECT_EQ(QStringLiteral("Size:4k"), screen->bookSize(0)->text());
    EXPECT_EQ(QStringLiteral("/sd/books"), screen->bookPath(0)->text());
    EXPECT_EQ(books() + "/sea.tale.txtquillocover.bmp", screen->face(0)->cover());
    EXPECT_EQ(QSize(8, 8), screen->face(0)->coverPicture().size());

    EXPECT_EQ(QStringLiteral("PDF file"), screen->bookType(1)->text());
    EXPECT_EQ(QStringLiteral("Size:2k"), screen->bookSize(1)->text());
    EXPECT_EQ(QStringLiteral("/flash/books"), screen->bookPath(1)->text());
    // "pixDir" is what cover() returns for a cover that was set as a picture and has no path of
    // its own.
    EXPECT_EQ(QStringLiteral("pixDir"), screen->face(1)->cover());
    EXPECT_EQ(QSize(30, 40), screen->face(1)->coverPicture().size());

    EXPECT_EQ(QStringLiteral("Size:0k"), screen->bookSize(2)->text());
    EXPECT_TRUE(screen->face(2)->cover().isEmpty());
    // With no cover the face has the title to show instead.
    EXPECT_EQ(QStringLiteral("calm"), screen->face(2)->titleText());
    EXPECT_FALSE(screen->face(2)->isHidden());
    EXPECT_TRUE(screen->face(3)->isHidden());
    EXPECT_TRUE(screen->rowMark(3)->isHidden());

    // Key 7 (row 4) holds nothing; key 9 opens the third book from its start.
    press(screen.get(), 7);
    EXPECT_TRUE(calls.isEmpty());
    press(screen.get(), 9);
    // A book opened from its start has no bookmark, so pages, zoom and note are empty between the
    // bars.
    EXPECT_EQ(QStringList{QStringLiteral("ebook %1/|calm.fb2|||").arg(books())}, calls);
    press(screen.get(), 5); // no menu for an author's books
    EXPECT_EQ(1, calls.size());
}

TEST_F(BookMarkDescriptionScreenTest, FaceStates) {
    QWidget parent;
    BookFace_AT face(&parent);
    EXPECT_TRUE(face.cover().isEmpty());
    face.setTitle(QStringLiteral("Title"));
    const QString broken = root.top("/broken.bmp");
    RecordsTestRoot::write(broken, "not a picture");
    face.setCoverPath(broken);
    EXPECT_TRUE(face.cover().isEmpty()); // falls back to the title
    // A cover that would not fit the device's memory is left out, as every
    // picture from the card is; one of a cover's size shows.
    for (const QSize size : {QSize(3000, 2000), QSize(60, 80)}) {
        // One bit a pixel keeps the large file at about 750 KB, while its 6 million pixels would
        // take 24 MB at 32 bits each.
        QImage picture(size, QImage::Format_Mono);
        picture.fill(1);
        const QString path = root.top("/cover.bmp");
        ASSERT_TRUE(picture.save(path, "BMP"));
        face.setCoverPath(path);
        // The right side must be true for the small picture and false for the large one. Both use
        // the same path, so the second pass also shows that the file is read anew.
        EXPECT_EQ(size.width() < 100, face.cover() == path) << size.width();
    }
    const QPixmap cover(5, 6);
    face.setCoverPixmap(cover, 1);
    EXPECT_EQ(QStringLiteral("pixDir"), face.cover());
    face.setCoverPixmap(QPixmap(), 0);
    // cover() becomes empty as soon as the state is 0, although the 5 by 6 picture set before is
    // still held.
    EXPECT_TRUE(face.cover().isEmpty());
    EXPECT_EQ(QSize(5, 6), face.coverPicture().size()); // kept, not drawn
    face.resize(110, 124);
    // grab() renders the widget, so this runs the painting code once in the state without a cover.
    QPixmap grab = face.grab();
    EXPECT_FALSE(grab.isNull());
}

TEST_F(BookMarkDescriptionScreenTest, EmptyListAndUnknownShelf) {
    useCatalogue("ru");
    writeTree({});
    auto screen = openBook(QStringLiteral("missing"));
    EXPECT_EQ(0, screen->entries());
    EXPECT_EQ(QStringLiteral("Файл отсутствует!"), screen->pageNumber()->text());
    // With no entries the row key opens nothing and the paging key leaves the page at 1.
    press(screen.get(), 4);
    press(screen.get(), 14);
    EXPECT_EQ(1, screen->page());
    EXPECT_TRUE(calls.isEmpty());
    // An author's books from a screen without a books database: none.
    tmpSystemStatus = 2;
    BookMarksListMode = 2;
    auto series = std::make_unique<BookMarkDescription>(1, QStringLiteral("x"));
    EXPECT_EQ(0, series->entries());
}

// The list layout puts the rows at x 80 with a bookmark icon before each;
// the tile layout has no icons.
TEST_F(BookMarkDescriptionScreenTest, ListAndTileLayouts) {
    writeTree({bookWithMarks(QStringLiteral("novel.txt"), 2)});
    // The layout is chosen while the screen is built, so the global is set before each openBook.
    BOOKSTACK = 1;
    auto list = openBook(QStringLiteral("novel"));
    EXPECT_EQ(80, list->row(0)->x());
    // Has to stop the test on failure, as the next lines use the icon.
    ASSERT_NE(nullptr, list->rowIcon(0));
    EXPECT_EQ(20, list->rowIcon(0)->x());
    EXPECT_FALSE(list->rowIcon(0)->isHidden());
    EXPECT_FALSE(list->rowIcon(0)->pixmap(Qt::ReturnByValue).isNull());
    // The icon of a row without a bookmark exists but is hidden; there are two bookmarks, in rows
    // 0 and 1.
    EXPECT_TRUE(list->rowIcon(2)->isHidden());
    BOOKSTACK = 0;
    auto tiles = openBook(QStringLiteral("novel"));
    EXPECT_EQ(65, tiles->row(0)->x());
    EXPECT_EQ(nullptr, tiles->rowIcon(0));
}
