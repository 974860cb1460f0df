// Opening the bookmarks screen over 2,000 bookmark files of 200 books (the
// file index lists them, the screen rebuilds the bookmark list from it and
// draws its first page), against "cat" of the same bookmark files and the
// file index; the median of several runs each. Built and run by
// bench/bookmarks/run.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>

#include <cstdio>
#include <memory>

#include "../support/BenchTiming.h"
#include "BookMarks.h"
#include "DeviceCommands.h"
#include "DeviceRoot.h"
#include "FileOpenInfoCategory.h"
#include "MenuGlobals.h"
#include "RecordPaths.h"

namespace {

// Replaces the device's command layer for the bench: run() reports success without starting
// anything and syncFileSystems() does nothing, so neither adds to the timings. installCopy() still
// makes a real copy, so a caller finds its target file in place.
class BookmarksBenchCommands : public DeviceCommands {
public:
    int run(const std::string &, const std::vector<std::string> &) override { return 0; }
    void syncFileSystems() override {}
    bool installCopy(const std::string &source, const std::string &target) override {
        return copyAtomically(source, target);
    }
};

// write() returns the number of bytes taken, or -1 on error, so a short write counts as a failure
// just as a failed open does.
bool bookmarksBenchWrite(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// 200 books in 20 folders of the card, ten bookmarks each; the file index
// lists the books and the bookmark files. Answers the bookmark files.
QStringList bookmarksBenchTree() {
    QStringList marks;
    QByteArray books;
    QByteArray index;
    // Runs on across all the books instead of restarting for each, so book 0 gets marks 1 to 10
    // and book 199 gets 1991 to 2000.
    int serial = 0;
    for (int b = 0; b < 200; ++b) {
        // Integer division puts ten books in a folder: book 57 goes to shelf5.
        const QString folder = RecordPaths::sdCard() + QStringLiteral("/shelf%1").arg(b / 10);
        QDir().mkpath(folder);
        const QString name = QStringLiteral("book%1.txt").arg(b);
        if (!bookmarksBenchWrite(folder + QLatin1Char('/') + name, "text")) {
            return {};
        }
        books += folder.toUtf8() + '\n' + name.toUtf8() + "\n0\n\n";
        for (int m = 0; m < 10; ++m) {
            const QString mark = QStringLiteral("book%1.%2.bmk").arg(b).arg(++serial);
            // Folder, book name, a line of four numbers, then the passage. For m = 3 the number
            // line reads "300,3,0,4".
            const QByteArray text = folder.toUtf8() + '\n' + name.toUtf8() + '\n' +
                                    QByteArray::number(100 * m) + ",3,0," +
                                    QByteArray::number(m + 1) + "\n2\nA passage of the book\n";
            if (!bookmarksBenchWrite(folder + QLatin1Char('/') + mark, text)) {
                return {};
            }
            index += folder.toUtf8() + '\n' + mark.toUtf8() + "\n0\n\n";
            marks << folder + QLatin1Char('/') + mark;
        }
    }
    QByteArray all;
    // Every section gets its header and "End" line, even when nothing is listed between them; only
    // section 1 and the bookmarks section have entries.
    for (int k = 0; k < FileOpenInfoSectionCount; ++k) {
        const QByteArray header = fileOpenInfoCategories[k].name.toUtf8();
        all += header + '\n';
        if (k == 1) {
            all += books;
        } else if (k == BookmarksCategoryIndex) {
            all += index;
        }
        all += "End" + header + "\n\n";
    }
    if (!bookmarksBenchWrite(RecordPaths::fileOpenInfo(), all)) {
        return {};
    }
    return marks;
}

} // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: bookmarks-bench WORK_DIR\n");
        return 2;
    }
    BookmarksBenchCommands commands;
    // Only the address is handed over, so the object has to outlive every screen built below; as a
    // local of main it does.
    DeviceCommands::setInstance(&commands);
    // Set before the first path is asked for, so that the folders and the tree are made under
    // WORK_DIR.
    DeviceRoot::setRoot(argv[1]);
    for (const std::string &folder :
         {DeviceRoot::dataEtc(), DeviceRoot::sdCard(), DeviceRoot::flash()}) {
        // Opening a QFile for writing does not create missing folders, so they are made first.
        QDir().mkpath(QString::fromStdString(folder));
    }
    const QStringList marks = bookmarksBenchTree();
    // 200 books with ten marks each; a failed write gives an empty list and ends here too.
    if (marks.size() != 2000) {
        std::fprintf(stderr, "cannot make the tree\n");
        return 1;
    }
    BookMarksListMode = 0;
    int items = 0;
    // The screen is destroyed at the end of the lambda, so its teardown is timed along with its
    // construction, and each run starts with a new screen.
    const double oursMs = benchMedianMs(9, [&] {
        auto screen = std::make_unique<BookMarks>();
        items = screen->items();
    });
    QStringList arguments = marks;
    arguments << RecordPaths::fileOpenInfo();
    qint64 bytes = 0;
    // The time includes starting the process and piping its output back, not just reading the
    // files.
    const double catMs = benchMedianMs(9, [&] {
        QProcess cat;
        cat.start(QStringLiteral("cat"), arguments);
        cat.waitForFinished(-1);
        bytes = cat.readAllStandardOutput().size();
    });
    // Guards against timing an empty result: in list mode 0 the screen must show one item a book,
    // 200 and not 2,000, and cat must have returned something.
    if (items != 200 || bytes == 0) {
        std::fprintf(stderr, "listed %d books, cat read %lld bytes\n", items, bytes);
        return 1;
    }
    std::printf("bookmarks screen: %.1f ms, cat: %.1f ms (%d books, 2000 bookmarks)\n", oursMs,
                catMs, items);
    std::printf("bookmarks: ratio %.2f (aim 3)\n", oursMs / catMs);
    return 0;
}
