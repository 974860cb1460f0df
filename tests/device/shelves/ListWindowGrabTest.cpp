/*
 * Opens one shelf for a kind on a scratch device, steps it through its three views and compares a
 * grab of each with the stored picture. Books come from an index written for the test, packages
 * from a made-up search result; either way the first entry has a cover in the database of its
 * kind. All of this must be in place before the shelf is opened. With the write switch set, the
 * grabs replace the stored pictures and nothing is compared.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>

#include "DialogSettings.h"
#include "ListWindowTestSupport.h"

// The list shelf as the reader sees it, for each kind in each view,
// compared pixel by pixel with the pictures in tests/data/shelves (drawn
// with the device's fonts). QUILLO_WRITE_SHELF_GRABS=1 writes them anew.

namespace {

// Kind 6 in view 2 gives listwindow-6-2.png. A grab that differs is kept under the same name in
// the temporary folder.
QString listWindowGrabTestFile(int kind, int view) {
    return QStringLiteral(QUILLO_TEST_DATA "/shelves/listwindow-%1-%2.png").arg(kind).arg(view);
}

// The cover stored for book 1: grey with black lines.
QImage listWindowGrabTestCover() {
    QImage picture(60, 80, QImage::Format_RGB32);
    picture.fill(Qt::gray);
    // Lines at y 0, 8 and so on up to 72, so a cover that is shifted or scaled shows up in many
    // pixels.
    for (int y = 0; y < 80; y += 8) {
        for (int x = 0; x < 60; ++x) {
            picture.setPixel(x, y, qRgb(0, 0, 0));
        }
    }
    return picture;
}

// The number of pixels that differ, in grey.
int listWindowGrabTestDifference(const QImage &a, const QImage &b) {
    // Pictures of different sizes cannot be matched by position, so the whole area of the first
    // counts as differing.
    if (a.size() != b.size()) {
        return a.width() * a.height();
    }
    // The stored pictures are 8 bit grey, so both sides are brought to that form before bytes are
    // compared.
    const QImage ga = a.convertToFormat(QImage::Format_Grayscale8);
    const QImage gb = b.convertToFormat(QImage::Format_Grayscale8);
    int n = 0;
    for (int y = 0; y < ga.height(); ++y) {
        // Rows are fetched one at a time because QImage pads a row to a multiple of four bytes,
        // and the padding is not picture.
        const uchar *ra = ga.constScanLine(y);
        const uchar *rb = gb.constScanLine(y);
        for (int x = 0; x < ga.width(); ++x) {
            n += ra[x] != rb[x] ? 1 : 0;
        }
    }
    return n;
}

} // namespace

TEST(ListWindowGrabTest, EachKindInEachViewLooksAsDrawn) {
    const bool write = qgetenv("QUILLO_WRITE_SHELF_GRABS") == "1";
    for (int kind : {1, 6, 29, 30}) {
        ListWindowTestScope scope;
        BottomBar = 0;
        playing = 0;
        const QStringList names{
            "Winter Tales.epub", "notes.txt", "Atlas.PDF", "poems.fb2", "README",
            "journal.mobi",      "a.b.rtf"};
        QStringList packages;
        if (kind == 1) {
            const QString card = ListWindowTestScope::card("/books");
            const QString flash = ListWindowTestScope::flash("/novels");
            // Mixes both storages, opened and unopened books, an upper case ending, a name with
            // two dots and one with none.
            scope.writeBooks({card, card, flash, card, flash, flash, card}, names, false,
                             {"1", "0", "1", "0", "0", "1", "0"});
            scope.bookInfo = [](const QString &path, ShelfBookInfo &info) {
                info.fileSize = 250880;
                if (path.endsWith(QLatin1String("Winter Tales.epub"))) {
                    info.bookId = 1;
                    info.author = QStringLiteral("Ann Lee");
                }
            };
            ListWindowTestScope::storeCover(RecordsTestRoot::card("/quillocover/bookcover.db"), 1,
                                            listWindowGrabTestCover());
        } else {
            const char *ending = kind == 6 ? ".vqk" : (kind == 29 ? ".vqc" : ".vqs");
            for (int i = 0; i < 7; ++i) {
                packages << (i % 2 == 0 ? ListWindowTestScope::card("/store/")
                                        : ListWindowTestScope::flash("/store/")) +
                                QStringLiteral("issue %1").arg(i + 1) + QLatin1String(ending);
            }
            scope.bookInfo = [](const QString &path, ShelfBookInfo &info) {
                info.bookId = path.contains(QLatin1String("issue 1.")) ? 1 : 0;
            };
            ListWindowTestScope::storeCover(
                RecordsTestRoot::card(kind == 6 ? "/quillocover/newspapercover.db"
                                                : (kind == 29 ? "/quillocover/financecover.db"
                                                              : "/quillocover/lifecover.db")),
                1, listWindowGrabTestCover());
        }
        auto shelf = ListWindowTestScope::open(kind, packages);
        for (int view : {0, 1, 2}) {
            if (view != 0) {
                shelf->menu_slot(1);
            }
            // Fatal, because a shelf in the wrong view would be compared with, or written over,
            // the picture of another view.
            ASSERT_EQ(shelf->viewMode, view);
            const QImage grab = shelf->grab().toImage();
            const QString file = listWindowGrabTestFile(kind, view);
            if (write) {
                QDir().mkpath(QFileInfo(file).absolutePath());
                grab.convertToFormat(QImage::Format_Grayscale8).save(file);
                continue;
            }
            const QImage expected(file);
            ASSERT_FALSE(expected.isNull()) << file.toStdString();
            const int differing = listWindowGrabTestDifference(grab, expected);
            // The grab is kept before the check reports, so the path in the message leads to a
            // file. The check is not fatal, so the other views and kinds are still compared.
            if (differing != 0) {
                grab.save(QDir::temp().filePath(QFileInfo(file).fileName()));
            }
            EXPECT_EQ(differing, 0)
                << "kind " << kind << " view " << view << ", see "
                << QDir::temp().filePath(QFileInfo(file).fileName()).toStdString();
        }
    }
}
