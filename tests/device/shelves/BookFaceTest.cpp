#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>

#include "BookFace.h"
#include "CoverDatabaseCheck.h"
#include "HostilePictures.h"
#include "ShelfLook.h"
#include "ShelvesTestSupport.h"

namespace {

// Dark pixels of the tile's grab inside the rectangle.
int bookFaceTestDark(BookFace &face, const QRect &area) {
    const QImage image = face.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    int dark = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) > 128 && qGray(pixel) < 128) {
                ++dark;
            }
        }
    }
    return dark;
}

// A black picture file, as the cover databases hold them (BMP).
QString bookFaceTestPicture(const QString &path) {
    QImage image(40, 50, QImage::Format_RGB32);
    image.fill(Qt::black);
    EXPECT_TRUE(image.save(path, "BMP"));
    return path;
}

// Stores the file as the cover of the book id, with the sqlite3 command,
// in the storage's cover database (made from the factory copy).
void bookFaceTestStoreCover(const QString &database, int bookId, const QString &picture) {
    QDir().mkpath(QFileInfo(database).absolutePath());
    if (!QFile::exists(database)) {
        ASSERT_TRUE(QFile::copy(QStringLiteral(QUILLO_SOURCE_DIR "/data") +
                                    QStringLiteral("/records/covers/") +
                                    QFileInfo(database).fileName(),
                                database));
        QFile(database).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
    QProcess sqlite;
    sqlite.start(QStringLiteral("sqlite3"),
                 {database, QStringLiteral("INSERT INTO BookCover(book_id, image_size, image_data) "
                                           "VALUES(%1, %2, readfile('%3'));")
                                .arg(bookId)
                                .arg(QFileInfo(picture).size())
                                .arg(picture)});
    ASSERT_TRUE(sqlite.waitForFinished(-1));
    ASSERT_EQ(0, sqlite.exitCode()) << sqlite.readAllStandardError().toStdString();
}

} // namespace

TEST(BookFaceTest, coverFromTheKindsDatabaseElseBesideElseTitle) {
    ShelvesTestScope scope;
    SystemCurStatusFlag = 1;
    const QString black = bookFaceTestPicture(scope.root().top(QStringLiteral("/black.bmp")));
    bookFaceTestStoreCover(
        ShelfLook::coverDatabaseOf(searchTestPath(QStringLiteral("@sd/books/a.epub"))), 7, black);
    // The package's cover is in the newspapers' database, where the
    // reading engine stores it, not in the books'.
    bookFaceTestStoreCover(
        ShelfLook::coverDatabaseOf(searchTestPath(QStringLiteral("@flash/news/daily.vqk"))), 9,
        black);
    const QRect coverBox(11, 5, 82, 113);
    const int coverArea = coverBox.width() * coverBox.height();

    BookFace face(nullptr, 0);
    face.resize(110, 124);
    face.setTitle(QStringLiteral("Title"));
    face.showCoverOf(7, searchTestPath(QStringLiteral("@sd/books/a.epub")));
    EXPECT_EQ(QStringLiteral("pixDir"), face.coverPath());
    EXPECT_EQ(coverArea, bookFaceTestDark(face, coverBox));

    face.showCoverOf(9, searchTestPath(QStringLiteral("@flash/news/daily.vqk")));
    EXPECT_EQ(QStringLiteral("pixDir"), face.coverPath());
    face.showCoverOf(9, searchTestPath(QStringLiteral("@flash/books/other.epub")));
    EXPECT_FALSE(face.hasCover());

    // No stored cover: the picture the package handler keeps beside it.
    const QString beside = RecordsTestRoot::flash(QStringLiteral("/news/daily.vqkquillocover.bmp"));
    QDir().mkpath(QFileInfo(beside).absolutePath());
    QImage bmp(20, 20, QImage::Format_RGB32);
    bmp.fill(Qt::black);
    ASSERT_TRUE(bmp.save(beside, "BMP"));
    face.showCoverOf(0, searchTestPath(QStringLiteral("@flash/news/daily.vqk")));
    EXPECT_EQ(beside, face.coverPath());
    EXPECT_EQ(coverArea, bookFaceTestDark(face, coverBox));

    // Neither: the title, and not the last entry's cover.
    face.showCoverOf(0, searchTestPath(QStringLiteral("@sd/books/b.txt")));
    EXPECT_FALSE(face.hasCover());
    const int titleInk = bookFaceTestDark(face, coverBox);
    EXPECT_GT(titleInk, 0);
    EXPECT_LT(titleInk, coverArea / 4);
    // A picture file that does not load shows the title too.
    RecordsTestRoot::write(RecordsTestRoot::card(QStringLiteral("/books/c.txtquillocover.bmp")),
                           "no picture");
    face.showCoverOf(0, searchTestPath(QStringLiteral("@sd/books/c.txt")));
    EXPECT_FALSE(face.hasCover());
    EXPECT_EQ(titleInk, bookFaceTestDark(face, coverBox));
    // Nor does one whose header claims more than the device decodes: a
    // package's cover of a few hundred bytes claiming 20,000 x 20,000, and a
    // true one of 2500 x 2000.
    for (const QByteArray &cover : {hostile::png(QSize(20000, 20000)),
                                    hostile::written(hostile::grey(QSize(2500, 2000)), "bmp")}) {
        RecordsTestRoot::write(RecordsTestRoot::card(QStringLiteral("/books/d.txtquillocover.bmp")),
                               cover);
        face.showCoverOf(0, searchTestPath(QStringLiteral("@sd/books/d.txt")));
        EXPECT_FALSE(face.hasCover());
        EXPECT_EQ(titleInk, bookFaceTestDark(face, coverBox));
    }
}

TEST(BookFaceTest, whatEachShelfDraws) {
    ShelvesTestScope scope;
    const QString black = bookFaceTestPicture(scope.root().top(QStringLiteral("/black.bmp")));
    struct Case {
        int kind;
        int status;
        QRect cover;
        bool frame;
        bool titleUnderCover;
    };
    for (const Case &c : {Case{0, 1, QRect(11, 5, 82, 113), true, false},
                          Case{0, 6, QRect(0, 0, 110, 124), true, false},
                          Case{0, 29, QRect(0, 0, 85, 85), true, false},
                          Case{1, 1, QRect(9, 5, 124, 170), true, false},
                          Case{1, 6, QRect(0, 0, 140, 180), true, false},
                          Case{1, 30, QRect(10, 5, 123, 123), false, true}}) {
        SystemCurStatusFlag = c.status;
        BookFace face(nullptr, c.kind);
        face.resize(150, 210);
        face.setTitle(QStringLiteral("A long title of a book"));
        face.loadCover(black);
        EXPECT_EQ(c.cover.width() * c.cover.height(), bookFaceTestDark(face, c.cover))
            << c.kind << " " << c.status;
        // Below the cover box only a title under the cover draws.
        const QRect below(c.cover.left(), c.cover.bottom() + 18, c.cover.width(), 30);
        EXPECT_EQ(c.titleUnderCover, bookFaceTestDark(face, below.intersected(face.rect())) > 0)
            << c.kind << " " << c.status;
        // The cover given up: the stored picture is not drawn.
        face.setCover(QPixmap(), 0);
        EXPECT_LT(bookFaceTestDark(face, c.cover), c.cover.width() * c.cover.height() / 2);
        // On any other screen the tile draws nothing.
        SystemCurStatusFlag = 24;
        face.loadCover(black);
        EXPECT_EQ(0, bookFaceTestDark(face, face.rect()));
    }
}
