/*
 * Gives a list shelf test a scratch device, puts recorders in place of the shelf's neighbours and
 * opens the shelf on it. Tests write the index, the latest entries and the covers first, set
 * bookInfo if they need it, then call open and press keys; what the shelf asks for ends up in
 * calls. The hooks, the services and the books' count are globals shared with the shelf, so a
 * scope must outlive the shelves opened under it.
 */
#ifndef LISTWINDOWTESTSUPPORT_H
#define LISTWINDOWTESTSUPPORT_H

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

#include "../records/RecordsTestRoot.h"
#include "DeviceRoot.h"
#include "EinkGlobals.h"
#include "FileOpenInfoCategory.h"
#include "ListWindow.h"
#include "ListWindowHooks.h"
#include "MainWindow.h"
#include "ScreenStatus.h"
#include "ShelfServices.h"
#include "ShelvesTestSupport.h"

// What the list shelf's neighbours were asked while a test ran.
struct ListWindowTestCalls {
    struct Open {
        QString folder;
        QString fileName;
        // For a book, the value of HomeMarkPosition when it was opened; for a package -1, as no
        // row is noted.
        int busyRow;
    };
    std::vector<Open> books;
    std::vector<Open> packages;
    std::vector<int> menus;
    QStringList messages;
    int syncs = 0;
    // The paths for which the shelf asked for book information, in the order asked.
    QStringList infoPaths;
};

// The shelves' scratch root and recorders, with the list shelf's own
// neighbours recorded too. Books and packages are given by device paths;
// their files, when made, lie below the scratch root. bookInfo says what
// the reading window answers.
class ListWindowTestScope : public DeviceTestPaths {
public:
    // The members are built before this body runs, so the recorders set here replace whatever
    // ShelvesTestScope has put into the same services.
    ListWindowTestScope() {
        recordsTestApplication();
        resetListWindowHooks();
        // The recorders keep this pointer, and one keeps the scope itself, which is why a scope
        // cannot be copied.
        ListWindowTestCalls *calls = &this->calls;
        ShelfServices &services = shelfServices();
        services.openEbook = [calls](const QString &folder, const QString &name, QWidget *) {
            calls->books.push_back({folder, name, int(HomeMarkPosition)});
        };
        // The service passes the name before the folder, the other way round from openEbook; the
        // record holds the folder first for both.
        services.openPackage = [calls](QWidget *, const QString &name, const QString &folder) {
            calls->packages.push_back({folder, name, -1});
        };
        ListWindowHooks &hooks = listWindowHooks();
        hooks.runMenu = [calls](ListWindow *, int kind) { calls->menus.push_back(kind); };
        hooks.showUpdateMessage = [calls](const QString &text) { calls->messages << text; };
        hooks.syncFileSystems = [calls] { ++calls->syncs; };
        // Looks up bookInfo at each call, so a test may set it after making the scope. The answer
        // is cleared and given a default author first, so the callback fills in only what matters
        // to it.
        hooks.getShelfBookInfo = [this](const QString &path, ShelfBookInfo &info, int) {
            this->calls.infoPaths << path;
            info = ShelfBookInfo();
            info.author = QStringLiteral("Unknown Author");
            if (bookInfo) {
                bookInfo(path, info);
            }
        };
        // The same text heads the section that writeBooks writes and the books' line in the latest
        // entries; if they differed, the section would not be found.
        fileOpenInfoCategories[1].name = QStringLiteral("Books:");
        HomeMarkPosition = 3;
        writeLatest(QString());
        SystemMenuStep = 1;
    }
    // Runs while calls still exists, so no hook is left pointing at a recorder that has gone.
    ~ListWindowTestScope() { resetListWindowHooks(); }
    ListWindowTestScope(const ListWindowTestScope &) = delete;
    ListWindowTestScope &operator=(const ListWindowTestScope &) = delete;

    static void make(const QString &devicePath) { RecordsTestRoot::write(host(devicePath), "x"); }

    // count books n1.epub ... in folder, listed in order.
    QStringList writeBooks(const QString &folder, int count, bool makeFiles = false) {
        QStringList folders;
        QStringList names;
        for (int i = 1; i <= count; ++i) {
            folders << folder;
            names << QStringLiteral("n%1.epub").arg(i);
        }
        return writeBooks(folders, names, makeFiles);
    }
    // An entry takes four lines: folder, name, opened marker and an empty line. Two books thus
    // make ten lines with the heading and the end. folders must be as long as names; markers may
    // be shorter, and "0" stands in for the rest. The returned paths count from 0, so entry 1 is
    // paths[0].
    QStringList writeBooks(const QStringList &folders, const QStringList &names,
                           bool makeFiles = false, const QStringList &markers = QStringList()) {
        QStringList lines{QStringLiteral("Books:")};
        QStringList paths;
        for (int i = 0; i < names.size(); ++i) {
            lines << folders[i] << names[i]
                  << (i < markers.size() ? markers[i] : QStringLiteral("0")) << QString();
            paths << folders[i] + QLatin1Char('/') + names[i];
            if (makeFiles) {
                make(paths.last());
            }
        }
        lines << QStringLiteral("EndBooks:");
        RecordsTestRoot::writeLines(RecordsTestRoot::etc(QStringLiteral("/fileopeninfo")), lines);
        // The shelf takes its page count from here and its rows from the file. Tests that need the
        // two to disagree change one of them afterwards.
        fileOpenInfoCategories[1].count = names.size();
        return paths;
    }
    // A key line is followed by its path line; an empty path means that nothing was opened last.
    static void writeLatest(const QString &books, const QString &newspaper = QString()) {
        RecordsTestRoot::writeLines(RecordsTestRoot::etc(QStringLiteral("/latestfileinfo")),
                                    {QStringLiteral("Books:"), books, QStringLiteral("Newspaper:"),
                                     newspaper, QStringLiteral("FinanceEconomics:"), QString(),
                                     QStringLiteral("MyLife:"), QString()});
    }
    static QString latest(const QString &key) {
        const QStringList lines =
            RecordsTestRoot::readLines(RecordsTestRoot::etc(QStringLiteral("/latestfileinfo")));
        const int at = lines.indexOf(key);
        // Tells a missing key from an entry that is there but empty.
        return at >= 0 && at + 1 < lines.size() ? lines[at + 1] : QStringLiteral("<none>");
    }
    // The shelf of a kind with its list loaded; packages come from the
    // package search.
    static std::unique_ptr<ListWindow> open(int kind, const QStringList &packages = QStringList()) {
        SystemCurStatusFlag = kind;
        listWindowHooks().listPackages = [packages](int) { return packages; };
        auto shelf = std::make_unique<ListWindow>();
        shelf->reloadList();
        return shelf;
    }
    // Stores the picture as the cover of the book id in the cover database
    // (made with the system's table when missing), with the sqlite3
    // command.
    static void storeCover(const QString &db, int bookId, const QImage &picture) {
        QDir().mkpath(QFileInfo(db).absolutePath());
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "BMP");
        QProcess cli;
        cli.start(QStringLiteral("sqlite3"), {db});
        // The picture goes in as a hex literal through the standard input, which has no trouble
        // with its length as a command line argument might.
        cli.write(QStringLiteral("CREATE TABLE IF NOT EXISTS BookCover (image_id INTEGER PRIMARY "
                                 "KEY, book_id INTEGER, image_size INTEGER, image_data BLOB);"
                                 "INSERT INTO BookCover (book_id, image_size, image_data) "
                                 "VALUES (%1, %2, X'%3');")
                      .arg(bookId)
                      .arg(bytes.size())
                      .arg(QString::fromLatin1(bytes.toHex()))
                      .toUtf8());
        // sqlite3 reads until its input ends; left open, it would wait and the check below would
        // run into its ten seconds.
        cli.closeWriteChannel();
        ASSERT_TRUE(cli.waitForFinished(10000));
        ASSERT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
    }
    static void key(ListWindow &shelf, int code) { ShelvesTestScope::press(&shelf, code); }
    // How many rows show their row mark.
    static int shownRows(const ListWindow &shelf) {
        int n = 0;
        for (int i = 0; i < ListWindow::RowCount; ++i) {
            n += shelf.rowMarks[i]->isVisibleTo(&shelf) ? 1 : 0;
        }
        return n;
    }

    // Declared first, so it is set up before the recorders and taken down after them.
    ShelvesTestScope shelves;
    ListWindowTestCalls calls;
    std::function<void(const QString &path, ShelfBookInfo &info)> bookInfo;
};

#endif // LISTWINDOWTESTSUPPORT_H
