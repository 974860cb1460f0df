#include <gtest/gtest.h>

#include <QImage>

#include "BookFace.h"
#include "FileLabel.h"
#include "ListWindowTestSupport.h"

namespace {

int listWindowFacesTestShown(ListWindow &shelf) {
    int n = 0;
    if (shelf.viewMode == 1) {
        for (BookFace *face : shelf.detailFaces) {
            n += face->isVisibleTo(&shelf) ? 1 : 0;
        }
    } else {
        for (BookFace *face : shelf.rollFaces) {
            n += face->isVisibleTo(&shelf) ? 1 : 0;
        }
    }
    return n;
}

} // namespace

TEST(ListWindowFacesTest, PagesHoldFiveOrNineEntries) {
    ListWindowTestScope scope;
    QStringList packages;
    for (int i = 1; i <= 23; ++i) {
        packages << ListWindowTestScope::card(QStringLiteral("/news/n%1.vqk").arg(i));
    }
    auto shelf = scope.open(6, packages);
    struct Case {
        int view;
        std::vector<int> faces;
    };
    for (const Case &c : {Case{2, {9, 9, 5}}, Case{1, {5, 5, 5, 5, 3}}}) {
        shelf->viewMode = c.view;
        shelf->reloadList();
        ASSERT_EQ(shelf->pageCount, int(c.faces.size())) << c.view;
        for (int page = 1; page <= shelf->pageCount; ++page) {
            shelf->UpdateListWindowShow(page);
            EXPECT_EQ(listWindowFacesTestShown(*shelf), c.faces[page - 1]) << c.view << " " << page;
            EXPECT_EQ(shelf->curItem, (page - 1) * (c.view == 1 ? 5 : 9) + 1);
            EXPECT_EQ(shelf->pageLabel->text(),
                      QStringLiteral("%1/%2").arg(page).arg(shelf->pageCount));
            EXPECT_EQ(UiFreshMode, 2);
        }
        // The list rows stay empty.
        EXPECT_EQ(shelf->rowCells[0]->captionLabel->text(), QString());
    }
    shelf->viewMode = 2;
    shelf->UpdateListWindowShow(1);
    EXPECT_EQ(shelf->rollFaces[0]->title(), QLatin1String("n1"));
    EXPECT_TRUE(shelf->rollNumberLabels[8]->isVisibleTo(shelf.get()));
    EXPECT_FALSE(shelf->rowMarks[0]->isVisibleTo(shelf.get()));
    EXPECT_TRUE(shelf->rowMarks[9]->isVisibleTo(shelf.get()));
}

TEST(ListWindowFacesTest, FaceListShowsTitleAuthorTypeSizeAndStorage) {
    ListWindowTestScope scope;
    const QString card = ListWindowTestScope::card();
    const QString flash = ListWindowTestScope::flash();
    scope.writeBooks({card, flash + "/novels", card + "/x", card + "/y", flash},
                     {"a.b.epub", "report", "small.txt", "z.fb2", "w.pdf"}, false,
                     {"1", "0", "0", "0", "0"});
    scope.bookInfo = [](const QString &path, ShelfBookInfo &info) {
        if (path.endsWith(QLatin1String("a.b.epub"))) {
            info.fileSize = 250880;
            info.author = QStringLiteral("Ann Lee");
        } else if (path.endsWith(QLatin1String("small.txt"))) {
            info.fileSize = 1023;
        } else if (path.endsWith(QLatin1String("z.fb2"))) {
            info.fileSize = 1536;
        }
    };
    auto shelf = scope.open(1);
    shelf->menu_slot(1);
    ASSERT_EQ(shelf->viewMode, 1);
    struct Case {
        const char *title;
        const char *author;
        const char *type;
        const char *size;
        const char *storage;
        const char *storagePicture;
        bool opened;
    };
    const Case cases[] = {
        {"a.b", "Author Ann Lee", "epub file", "Size:245k", "/sd/", ":/image/sd3.png", true},
        {"", "Author Unknown Author", "report file", "Size:0k", "/flash/novels",
         ":/image/flash.png", false},
        {"small", "Author Unknown Author", "txt file", "Size:0k", "/sd/x", ":/image/sd3.png",
         false},
        {"z", "Author Unknown Author", "fb2 file", "Size:1k", "/sd/y", ":/image/sd3.png", false},
        {"w", "Author Unknown Author", "pdf file", "Size:0k", "/flash/", ":/image/flash.png",
         false},
    };
    for (int i = 0; i < 5; ++i) {
        const Case &c = cases[i];
        EXPECT_EQ(shelf->detailTitleLabels[i]->text(), QLatin1String(c.title)) << i;
        EXPECT_EQ(shelf->detailFaces[i]->title(), QLatin1String(c.title)) << i;
        EXPECT_EQ(shelf->detailAuthorLabels[i]->text(), QLatin1String(c.author)) << i;
        EXPECT_EQ(shelf->detailTypeLabels[i]->text(), QLatin1String(c.type)) << i;
        EXPECT_EQ(shelf->detailSizeLabels[i]->text(), QLatin1String(c.size)) << i;
        EXPECT_EQ(shelf->detailStorageLabels[i]->text(), QLatin1String(c.storage)) << i;
        EXPECT_EQ(ListWindow::pictureOf(shelf->rowStorageIcons[2 * i]),
                  QLatin1String(c.storagePicture));
        EXPECT_EQ(shelf->rowOpenMarks[2 * i]->isVisibleTo(shelf.get()), c.opened) << i;
        EXPECT_FALSE(shelf->rowMarks[2 * i + 1]->isVisibleTo(shelf.get()));
        EXPECT_FALSE(shelf->detailFaces[i]->hasCover()) << i;
    }
}

TEST(ListWindowFacesTest, PackageShelvesNumberTheirRollAndLeaveDetailsOut) {
    ListWindowTestScope scope;
    const QStringList packages{ListWindowTestScope::flash("/f/one.vqc"),
                               ListWindowTestScope::flash("/f/two.vqc"),
                               ListWindowTestScope::card("/QuilloVQC/three.pdf")};
    auto shelf = scope.open(29, packages);
    shelf->menu_slot(2);
    EXPECT_EQ(shelf->rollFaces[2]->title(), QLatin1String("3 three"));
    EXPECT_EQ(shelf->rollFaces[0]->title(), QLatin1String("1 one"));
    shelf->menu_slot(1); // back to the list, then the face list
    shelf->menu_slot(1);
    ASSERT_EQ(shelf->viewMode, 1);
    EXPECT_EQ(shelf->detailTitleLabels[2]->text(), QLatin1String("three"));
    EXPECT_EQ(shelf->detailAuthorLabels[2]->text(), QString());
    EXPECT_EQ(shelf->detailSizeLabels[2]->text(), QString());
    EXPECT_EQ(shelf->detailTypeLabels[2]->text(), QLatin1String("pdf file"));
    EXPECT_EQ(shelf->detailStorageLabels[2]->text(), QLatin1String("/sd/QuilloVQC/"));
    EXPECT_EQ(shelf->detailStorageLabels[0]->text(), QLatin1String("/flash/f/"));
}

TEST(ListWindowFacesTest, CoversComeFromTheKindsDatabaseThenBesideTheFileThenTheCaption) {
    ListWindowTestScope scope;
    const QString folder = ListWindowTestScope::card("/news/");
    const QString hostFolder = ListWindowTestScope::host(folder);
    const QStringList packages{folder + "stored.vqk", folder + "beside.vqk", folder + "none.vqk",
                               folder + "badpicture.vqk"};
    // The cover of book 7 lies in the newspaper shelf's database only, where
    // the book information stores a package's cover.
    QImage stored(30, 40, QImage::Format_RGB32);
    stored.fill(Qt::darkGray);
    ListWindowTestScope::storeCover(RecordsTestRoot::card("/quillocover/newspapercover.db"), 7,
                                    stored);
    QDir().mkpath(hostFolder);
    QImage beside(12, 16, QImage::Format_RGB32);
    beside.fill(Qt::black);
    ASSERT_TRUE(beside.save(hostFolder + "beside.vqkquillocover.bmp", "BMP"));
    RecordsTestRoot::write(hostFolder + "badpicture.vqkquillocover.bmp", "not a picture");
    scope.bookInfo = [](const QString &path, ShelfBookInfo &info) {
        info.bookId = path.endsWith(QLatin1String("stored.vqk")) ? 7 : 0;
    };
    auto shelf = scope.open(6, packages);
    for (int view : {1, 2}) {
        shelf->menu_slot(view == 1 ? 1 : 2);
        ASSERT_EQ(shelf->viewMode, view);
        BookFace *const *faces = view == 1 ? shelf->detailFaces : shelf->rollFaces;
        EXPECT_EQ(faces[0]->coverPath(), QLatin1String("pixDir")) << view;
        EXPECT_EQ(faces[1]->coverPath(), hostFolder + "beside.vqkquillocover.bmp") << view;
        EXPECT_FALSE(faces[2]->hasCover()) << view;
        EXPECT_EQ(faces[2]->title(), QLatin1String("none"));
        EXPECT_FALSE(faces[3]->hasCover()) << view;
    }
}

TEST(ListWindowFacesTest, EmptyShelfHidesEveryFace) {
    ListWindowTestScope scope;
    auto shelf = scope.open(30);
    for (int action : {1, 1}) {
        shelf->menu_slot(action);
        EXPECT_EQ(shelf->pageLabel->text(), QLatin1String("No File!"));
        EXPECT_EQ(listWindowFacesTestShown(*shelf), 0) << shelf->viewMode;
        EXPECT_EQ(ListWindowTestScope::shownRows(*shelf), 0);
    }
}
