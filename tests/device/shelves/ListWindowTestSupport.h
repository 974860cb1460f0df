#ifndef LISTWINDOWTESTSUPPORT_H
#define LISTWINDOWTESTSUPPORT_H

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

#include "../records/RecordsTestRoot.h"
#include "EinkGlobals.h"
#include "FileOpenInfoCategory.h"
#include "ListWindow.h"
#include "ListWindowHooks.h"
#include "ScreenStatus.h"

// What the list shelf's neighbours were asked while a test ran.
struct ListWindowTestCalls {
    struct Open {
        QString folder;
        QString fileName;
        int busyRow;
    };
    std::vector<Open> books;
    std::vector<Open> packages;
    QStringList messages;
    int syncs = 0;
    QStringList infoPaths;
};

// A device root with the records the shelf reads, and recording stand-ins
// for the reading window and the package handler. Books are given by their
// folders and names; bookInfo says what the reading window answers.
class ListWindowTestScope {
public:
    ListWindowTestScope() {
        recordsTestApplication();
        resetListWindowHooks();
        ListWindowHooks &hooks = listWindowHooks();
        ListWindowTestCalls *calls = &this->calls;
        hooks.openEbook = [calls](const QString &folder, const QString &name, QWidget *, int row) {
            calls->books.push_back({folder, name, row});
        };
        hooks.openPackage = [calls](ReadVQKInfoHandle *, const QString &name,
                                    const QString &folder) {
            calls->packages.push_back({folder, name, -1});
        };
        hooks.showUpdateMessage = [calls](const QString &text) { calls->messages << text; };
        hooks.syncFileSystems = [calls] { ++calls->syncs; };
        hooks.busyMarkRow = [] { return 3; };
        hooks.getShelfBookInfo = [this](const QString &path, ShelfBookInfo &info, int) {
            this->calls.infoPaths << path;
            info = ShelfBookInfo();
            info.author = QStringLiteral("Unknown Author");
            if (bookInfo) {
                bookInfo(path, info);
            }
        };
        fileOpenInfoCategories[1].name = QStringLiteral("Books:");
        fileOpenInfoCategories[1].count = 0;
        writeLatest(QString());
        SystemMenuStep = 1;
        SystemUpStatusFlag[0] = 0;
    }
    ~ListWindowTestScope() {
        resetListWindowHooks();
        fileOpenInfoCategories[1].count = 0;
        selectModeReset();
    }
    ListWindowTestScope(const ListWindowTestScope &) = delete;
    ListWindowTestScope &operator=(const ListWindowTestScope &) = delete;

    static void selectModeReset() { SystemCurStatusFlag = 0; }

    // count books n1.epub ... below folder (a host path), listed in order.
    QStringList writeBooks(const QString &folder, int count, bool makeFiles = false) {
        QStringList folders;
        QStringList names;
        for (int i = 1; i <= count; ++i) {
            folders << folder;
            names << QStringLiteral("n%1.epub").arg(i);
        }
        return writeBooks(folders, names, makeFiles);
    }
    QStringList writeBooks(const QStringList &folders, const QStringList &names,
                           bool makeFiles = false, const QStringList &markers = QStringList()) {
        QStringList lines{QStringLiteral("Books:")};
        QStringList paths;
        for (int i = 0; i < names.size(); ++i) {
            lines << folders[i] << names[i]
                  << (i < markers.size() ? markers[i] : QStringLiteral("0")) << QString();
            paths << folders[i] + QLatin1Char('/') + names[i];
            if (makeFiles) {
                RecordsTestRoot::write(paths.last(), QByteArray("book"));
            }
        }
        lines << QStringLiteral("EndBooks:");
        RecordsTestRoot::writeLines(root.etc(QStringLiteral("/fileopeninfo")), lines);
        fileOpenInfoCategories[1].count = names.size();
        return paths;
    }
    void writeLatest(const QString &books, const QString &newspaper = QString()) {
        RecordsTestRoot::writeLines(root.etc(QStringLiteral("/latestfileinfo")),
                                    {QStringLiteral("Books:"), books, QStringLiteral("Newspaper:"),
                                     newspaper, QStringLiteral("FinanceEconomics:"), QString(),
                                     QStringLiteral("MyLife:"), QString()});
    }
    QString latest(const QString &key) const {
        const QStringList lines =
            RecordsTestRoot::readLines(root.etc(QStringLiteral("/latestfileinfo")));
        const int at = lines.indexOf(key);
        return at >= 0 && at + 1 < lines.size() ? lines[at + 1] : QStringLiteral("<none>");
    }
    // The shelf of a kind with its list loaded; packages come from the
    // package search.
    std::unique_ptr<ListWindow> open(int kind, const QStringList &packages = QStringList()) {
        SystemCurStatusFlag = kind;
        listWindowHooks().listPackages = [packages](int) { return packages; };
        auto shelf = std::make_unique<ListWindow>();
        shelf->reloadList();
        return shelf;
    }
    static void key(ListWindow &shelf, int code) {
        QKeyEvent event(QEvent::KeyPress, code, Qt::NoModifier);
        QCoreApplication::sendEvent(&shelf, &event);
    }
    // How many rows hold an entry and show their row mark.
    static int shownRows(const ListWindow &shelf) {
        int n = 0;
        for (int i = 0; i < ListWindow::RowCount; ++i) {
            n += shelf.rowMarks[i]->isVisibleTo(&shelf) ? 1 : 0;
        }
        return n;
    }

    RecordsTestRoot root;
    ListWindowTestCalls calls;
    std::function<void(const QString &path, ShelfBookInfo &info)> bookInfo;
};

#endif // LISTWINDOWTESTSUPPORT_H
