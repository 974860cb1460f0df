#include <gtest/gtest.h>

#include <QFile>

#include "ShelfLook.h"
#include "ShelfMarks.h"
#include "ShelvesTestSupport.h"

TEST(ShelfLookTest, locationsKindsAndSizes) {
    struct Location {
        const char *folder;
        const char *shown;
        const char *picture;
    };
    for (const Location &c :
         {Location{"@sd", "/sd/", ":/image/sd3.png"}, Location{"@sd2", "/sd/", ":/image/sd3.png"},
          Location{"@sd/books", "/sd/books", ":/image/sd3.png"},
          Location{"@sd/news/", "/sd/news/", ":/image/sd3.png"},
          Location{"@flash", "/flash/", ":/image/flash.png"},
          Location{"@flash/novels", "/flash/novels", ":/image/flash.png"},
          Location{"/data", "/flash/", ":/image/flash.png"}}) {
        EXPECT_EQ(QString::fromLatin1(c.shown),
                  ShelfLook::locationText(searchTestPath(QString::fromLatin1(c.folder))))
            << c.folder;
        EXPECT_EQ(QString::fromLatin1(c.picture),
                  ShelfLook::storagePicture(searchTestPath(QString::fromLatin1(c.folder))));
    }
    EXPECT_EQ(QStringLiteral(":/image/epub.png"),
              ShelfLook::kindPicture(QStringLiteral("a.b.epub")));
    EXPECT_EQ(QStringLiteral(":/image/readme.png"),
              ShelfLook::kindPicture(QStringLiteral("README")));
    EXPECT_EQ(QStringLiteral(":/image/pdf.png"),
              ShelfLook::kindPicture(QStringLiteral("Book.PDF")));
    // Every kind the shelves list has its picture compiled in.
    for (const char *kind :
         {"epub", "pdf", "txt",  "fb2", "htm",  "html", "chm", "rtf", "mobi", "prc", "pdb", "tcr",
          "opf",  "obe", "djvu", "djv", "iw4",  "iw44", "jpg", "png", "bmp",  "gif", "tif", "tiff",
          "mp3",  "wma", "wav",  "ape", "flac", "ogg",  "bmk", "vqk", "vqs",  "vqc"}) {
        EXPECT_FALSE(
            QPixmap(ShelfLook::kindPicture(QStringLiteral("x.") + QLatin1String(kind))).isNull())
            << kind;
    }
    for (const QString &picture : storeIconTable) {
        EXPECT_FALSE(QPixmap(picture).isNull()) << picture.toStdString();
    }
    struct Size {
        qint64 bytes;
        const char *text;
    };
    for (const Size &c :
         {Size{250880, "Size:245k"}, Size{1023, "Size:0k"}, Size{1536, "Size:1k"}}) {
        EXPECT_EQ(QString::fromLatin1(c.text),
                  QStringLiteral("Size:") + ShelfLook::kilobytes(c.bytes));
    }
    EXPECT_EQ(0, ShelfLook::pageCount(0, 9));
    EXPECT_EQ(1, ShelfLook::pageCount(9, 9));
    EXPECT_EQ(2, ShelfLook::pageCount(10, 9));
    EXPECT_EQ(3, ShelfLook::pageCount(23, 10));
    EXPECT_EQ(QStringLiteral("3/12"), ShelfLook::pageText(3, 12));
    EXPECT_EQ(12, ShelfLook::busyMarkRowY(0));
    EXPECT_EQ(749, ShelfLook::busyMarkRowY(11));
}

TEST(ShelfLookTest, coverDatabaseByKindAndStorage) {
    RecordsTestRoot root;
    struct Case {
        const char *path;
        const char *database;
    };
    for (const Case &c : {Case{"@sd/news/daily.VQK", "@sd/quillocover/newspapercover.db"},
                          Case{"@flash/a.vqc", "@flash/quillocover/financecover.db"},
                          Case{"@sd/a.vqs", "@sd/quillocover/lifecover.db"},
                          Case{"@flash/QuilloVQC/r.pdf", "@flash/quillocover/bookcover.db"},
                          Case{"@sd/b/novel", "@sd/quillocover/bookcover.db"}}) {
        EXPECT_EQ(
            QString::fromStdString(DeviceRoot::map(shelvesTestBytes(c.database).toStdString())),
            ShelfLook::coverDatabaseOf(searchTestPath(QString::fromLatin1(c.path))))
            << c.path;
    }
}

TEST(ShelfLookTest, marksStayWithinTheirList) {
    ShelfMarks marks;
    EXPECT_FALSE(marks.made());
    EXPECT_FALSE(marks.toggle(0));
    EXPECT_FALSE(marks.isMarked(0));
    EXPECT_TRUE(marks.fit(3));
    EXPECT_FALSE(marks.fit(3));
    EXPECT_TRUE(marks.toggle(2));
    EXPECT_TRUE(marks.isMarked(2));
    for (int index : {-1, 3, 1000}) {
        EXPECT_FALSE(marks.toggle(index)) << index;
        EXPECT_FALSE(marks.isMarked(index)) << index;
    }
    // A list grown meanwhile: new clear marks of the new size.
    EXPECT_TRUE(marks.fit(5));
    EXPECT_EQ(5, marks.size());
    EXPECT_FALSE(marks.isMarked(2));
    EXPECT_TRUE(marks.toggle(4));
    marks.release();
    EXPECT_FALSE(marks.made());
    EXPECT_FALSE(marks.isMarked(4));
    EXPECT_TRUE(marks.fit(0));
    EXPECT_FALSE(marks.toggle(0));
}
