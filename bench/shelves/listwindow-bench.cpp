// The list shelf's page drawing: page 1,000 of a 10,000-book shelf against
// page 1 (aim 2), and a face-roll page of nine stored covers against the
// sqlite3 command reading the same nine pictures (aim 2); the median of
// several runs each. Built and run by bench/shelves/run-pages.

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>

#include <cstdio>

#include "../support/BenchTiming.h"
#include "BookFace.h"
#include "DeviceRoot.h"
#include "FileOpenInfoCategory.h"
#include "ListWindow.h"
#include "ListWindowHooks.h"
#include "ScreenStatus.h"

namespace {

// Makes the folder, then replaces the file's content; false on a failed open or a short write. The
// path needs a slash: without one lastIndexOf gives -1, left(-1) is the whole path, and a folder
// would be made under the file's own name.
bool listWindowBenchWrite(const QString &path, const QByteArray &bytes) {
    QDir().mkpath(path.left(path.lastIndexOf(QLatin1Char('/'))));
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The media index with count books in folders of a hundred, and the
// latest-book file.
bool listWindowBenchIndex(int count) {
    const QString card = QString::fromStdString(DeviceRoot::sdCard());
    QByteArray index = "VQ Book Store:\nEndVQ Book Store:\nBooks:\n";
    for (int i = 0; i < count; ++i) {
        // Four lines a book: folder, name, a mark of 1 or 0, and an empty line. Book 250 gives
        // shelf2, "book number 250.epub" and 0, since 250 % 3 is 1; book 252 would carry a 1.
        index += QStringLiteral("%1/shelf%2\nbook number %3.epub\n%4\n\n")
                     .arg(card)
                     .arg(i / 100)
                     .arg(i)
                     .arg(i % 3 == 0 ? 1 : 0)
                     .toUtf8();
    }
    index += "EndBooks:\n";
    const QString etc = QString::fromStdString(DeviceRoot::dataEtc());
    // The category table is global state. Its entry gets the same header and count as the section
    // just built, so table and file agree; change them together.
    fileOpenInfoCategories[1].name = QStringLiteral("Books:");
    fileOpenInfoCategories[1].count = count;
    return listWindowBenchWrite(etc + "/fileopeninfo", index) &&
           listWindowBenchWrite(etc + "/latestfileinfo",
                                "Books:\n\nNewspaper:\n\nFinanceEconomics:\n\nMyLife:\n\n");
}

// Nine covers of 140 x 176 in the card's newspaper cover database, made
// with the sqlite3 command.
bool listWindowBenchCovers(const QString &db) {
    QDir().mkpath(db.left(db.lastIndexOf(QLatin1Char('/'))));
    // There is no IF NOT EXISTS, so the statement fails on a database that already has the table:
    // the work folder must be a fresh one. SQLite fills image_id itself, as it is the integer
    // primary key and the inserts leave it out.
    QString sql = QStringLiteral("CREATE TABLE BookCover (image_id INTEGER PRIMARY KEY, book_id "
                                 "INTEGER, image_size INTEGER, image_data BLOB);");
    // Each cover is a plain grey of its own, from 20 for book 1 to 180 for book 9, which keeps
    // every channel below 255.
    for (int id = 1; id <= 9; ++id) {
        QImage picture(140, 176, QImage::Format_RGB32);
        picture.fill(QColor(20 * id, 20 * id, 20 * id));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "BMP");
        // The picture is written as a blob literal of hex digits, which hold no quote to escape.
        // image_size is the count of raw bytes, half the number of digits.
        sql += QStringLiteral("INSERT INTO BookCover (book_id, image_size, image_data) VALUES "
                              "(%1, %2, X'%3');")
                   .arg(id)
                   .arg(bytes.size())
                   .arg(QString::fromLatin1(bytes.toHex()));
    }
    // The statements go through the standard input: nine pictures are
    // more than one argument may hold.
    QProcess cli;
    cli.start(QStringLiteral("sqlite3"), {db});
    cli.write(sql.toUtf8());
    // sqlite3 reads statements until its input ends. Without closing the channel it would go on
    // waiting, and so would the wait below, which has no time limit.
    cli.closeWriteChannel();
    return cli.waitForFinished(-1) && cli.exitCode() == 0;
}

} // namespace

int main(int argc, char **argv) {
    // Qt picks its platform plugin while the application object is built, so this has to come
    // first. With it the windows are drawn without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: listwindow-bench WORK_DIR\n");
        return 2;
    }
    // The root is set before any device path is asked for, so that the index, the cover database
    // and the card all lie below the work folder.
    DeviceRoot::setRoot(std::string(argv[1]) + "/root");
    const QString card = QString::fromStdString(DeviceRoot::sdCard());
    const QString db = card + QStringLiteral("/quillocover/newspapercover.db");
    if (!listWindowBenchIndex(10000) || !listWindowBenchCovers(db)) {
        std::fprintf(stderr, "cannot make the shelf\n");
        return 1;
    }
    // The hooks are taken by reference, so what is set here holds for both windows below. Messages
    // and file syncing become empty calls, which keeps their cost out of the times.
    ListWindowHooks &hooks = listWindowHooks();
    hooks.showUpdateMessage = [](const QString &) {};
    hooks.syncFileSystems = [] {};
    hooks.getShelfBookInfo = [](const QString &path, ShelfBookInfo &info, int) {
        info = ShelfBookInfo();
        info.author = QStringLiteral("Unknown Author");
        // Packages p1.vqk to p9.vqk are books 1 to 9.
        const int at = path.lastIndexOf(QLatin1String("/p"));
        // For ".../news/p3.vqk" the text after "/p" is "3.vqk", its part before the first dot "3",
        // and the id 3. A path without "/p", or with no number there, gets id 0.
        info.bookId = at < 0 ? 0 : path.mid(at + 2).section(QLatin1Char('.'), 0, 0).toInt();
    };

    // The flag is global and is set before the window is made and loaded: 1 for the book list
    // here, 6 for the packages further down.
    SystemCurStatusFlag = 1;
    ListWindow books;
    // The list is loaded once, outside the timing, so both measurements cover the page drawing
    // alone.
    books.reloadList();
    const double firstMs = benchMedianMs(15, [&] { books.UpdateListWindowShow(1); });
    const double lastMs = benchMedianMs(15, [&] { books.UpdateListWindowShow(1000); });
    // Page 1,000 must start at item (1000 - 1) x 10 + 1 = 9991, counted from 1, and still fill ten
    // rows. This shows that the timed calls drew the last page and not an empty or clamped one.
    if (books.rowsOnPage != 10 || books.curItem != 9991) {
        std::fprintf(stderr, "page 1000 drew %d rows from %d\n", books.rowsOnPage, books.curItem);
        return 1;
    }

    QStringList packages;
    for (int id = 1; id <= 9; ++id) {
        packages << card + QStringLiteral("/news/p%1.vqk").arg(id);
    }
    // The list is captured by value, so the hook keeps its own copy. The numbers in the names lead
    // through getShelfBookInfo to the book_id values 1 to 9 of the cover table.
    hooks.listPackages = [packages](int) { return packages; };
    SystemCurStatusFlag = 6;
    ListWindow news;
    // The view mode is chosen before the reload and the drawing; the check further down reads the
    // roll faces it shows.
    news.viewMode = 2;
    news.reloadList();
    const double rollMs = benchMedianMs(15, [&] { news.UpdateListWindowShow(1); });
    QByteArray blobs;
    const double cliMs = benchMedianMs(15, [&] {
        QProcess cli;
        // hex() turns each picture into one line of text, so counting line ends counts rows. Raw
        // picture bytes could hold line ends of their own.
        cli.start(QStringLiteral("sqlite3"),
                  {db, QStringLiteral("SELECT hex(image_data) FROM BookCover WHERE book_id "
                                      "BETWEEN 1 AND 9 ORDER BY book_id;")});
        cli.waitForFinished(-1);
        blobs = cli.readAllStandardOutput();
    });
    int covers = 0;
    for (int i = 0; i < 9; ++i) {
        // The window itself is not shown, so isVisible would be false for its children.
        // isVisibleTo asks whether the face would appear if the window did. A face counts only
        // when it also has its cover.
        covers += news.rollFaces[i]->isVisibleTo(&news) && news.rollFaces[i]->hasCover() ? 1 : 0;
    }
    if (covers != 9 || blobs.count('\n') != 9) {
        std::fprintf(stderr, "the roll showed %d covers, sqlite3 read %d\n", covers,
                     int(blobs.count('\n')));
        return 1;
    }
    std::printf("list page 1: %.2f ms, page 1000: %.2f ms\n", firstMs, lastMs);
    std::printf("face roll of nine covers: %.2f ms, sqlite3: %.2f ms\n", rollMs, cliMs);
    // A ratio near 1 means that a page costs the same however far down the shelf it lies.
    std::printf("shelves-page: ratio %.2f (aim 2)\n", lastMs / firstMs);
    std::printf("shelves-faces: ratio %.2f (aim 2)\n", rollMs / cliMs);
    return 0;
}
