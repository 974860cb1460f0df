#ifndef SHELVESTESTSUPPORT_H
#define SHELVESTESTSUPPORT_H

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QStringList>
#include <QWidget>

#include "../records/RecordsTestRoot.h"
#include "../search/SearchTestPaths.h"
#include "DeviceRoot.h"
#include "EinkGlobals.h"
#include "FileLabel.h"
#include "FileOpenInfoCategory.h"
#include "FileOpenInfoHandle.h"
#include "NineRowShelf.h"
#include "RecordPaths.h"
#include "ScreenOpeners.h"
#include "ScreenStatus.h"
#include "ShelfServices.h"

// Test texts name the storages "@sd" and "@flash" as the search tests do
// (searchTestPath); the same as bytes.
inline QByteArray shelvesTestBytes(const QByteArray &text) {
    return searchTestPath(QString::fromUtf8(text)).toUtf8();
}
// The mount points of a device path written back as "@sd" and "@flash".
inline QString shelvesTestShort(QString text) {
    text.replace(QString::fromStdString(DeviceRoot::sdCardMountPoint()), QStringLiteral("@sd"));
    text.replace(QString::fromStdString(DeviceRoot::flashMountPoint()), QStringLiteral("@flash"));
    return text;
}

// What the shelves handed over, one line a call: "openEbook folder|name",
// "openPackage name|folder", "menu kind", "store book" and so on.
struct ShelvesTestCalls {
    QStringList lines;
};

// A scratch device root with the shelves' services replaced by recorders,
// the status stack at the home screen and the shelf settings at their
// defaults; all put back afterwards.
class ShelvesTestScope {
public:
    ShelvesTestScope() {
        ShelfServices &services = shelfServices();
        ShelvesTestCalls *calls = &myCalls;
        services.openEbook = [calls](const QString &folder, const QString &name, QWidget *) {
            calls->lines << QStringLiteral("openEbook ") + shelvesTestShort(folder) +
                                QLatin1Char('|') + name;
        };
        services.openPackage = [calls](QWidget *, const QString &name, const QString &folder) {
            calls->lines << QStringLiteral("openPackage ") + name + QLatin1Char('|') + folder;
        };
        services.runMainMenu = [calls](int kind) {
            calls->lines << QStringLiteral("menu %1").arg(kind);
            return true;
        };
        services.openBookStore = [calls] { calls->lines << QStringLiteral("store book"); };
        services.openNewspaperStore = [calls] {
            calls->lines << QStringLiteral("store newspaper");
        };
        services.openFinances = [calls] { calls->lines << QStringLiteral("store finance"); };
        services.openLife = [calls] { calls->lines << QStringLiteral("store life"); };
        clearScreenStatus();
        BOOKSTACK = 0;
        UiNeedDelayFresh = 0;
    }
    ~ShelvesTestScope() {
        resetShelfServices();
        clearScreenStatus();
        BOOKSTACK = 0;
        UiNeedDelayFresh = 0;
        for (FileOpenInfoCategory &category : fileOpenInfoCategories) {
            category.count = 0;
        }
    }
    ShelvesTestScope(const ShelvesTestScope &) = delete;
    ShelvesTestScope &operator=(const ShelvesTestScope &) = delete;

    QStringList &calls() { return myCalls.lines; }
    RecordsTestRoot &root() { return myRoot; }

    // A media index whose "Books:" section lists the books (device paths),
    // each with its file made on its storage; the counts are read again.
    static void writeBooks(const QStringList &paths) {
        QByteArray text = "VQ Book Store:\nEndVQ Book Store:\n\nBooks:\n";
        for (const QString &path : paths) {
            const int slash = path.lastIndexOf(QLatin1Char('/'));
            text += path.left(slash).toUtf8() + '\n' + path.mid(slash + 1).toUtf8() + "\n0\n\n";
            RecordsTestRoot::write(QString::fromStdString(DeviceRoot::map(path.toStdString())),
                                   "book");
        }
        text += "EndBooks:\n\nMusic:\nEndMusic:\n\nPictures:\nEndPictures:\n\n"
                "Booksmarks:\nEndBooksmarks:\n\n";
        RecordsTestRoot::write(RecordPaths::fileOpenInfo(), text);
        fileOpenInfoHandle.readFileOpenInfoCounts(fileOpenInfoCategories);
    }
    // n books named book1.txt ... on the card.
    static QStringList books(int n) {
        QStringList paths;
        for (int i = 1; i <= n; ++i) {
            paths << searchTestPath(QStringLiteral("@sd/books/book%1.txt").arg(i));
        }
        return paths;
    }
    static void writeLatest(const QString &books) {
        RecordsTestRoot::write(RecordPaths::latestFileInfo(),
                               "Books:\n" + books.toUtf8() +
                                   "\nNewspaper:\n\nFinanceEconomics:\n\nMyLife:\n\n");
    }

    // The rows a shelf shows (those with their mark): caption, a blank and
    // the detail line.
    static QStringList rows(NineRowShelf &shelf) {
        QStringList shown;
        for (int i = 0; i < NineRowShelf::RowsOnPage; ++i) {
            if (!shelf.rowMarks[i]->isHidden()) {
                shown << shelf.rowCells[i]->captionLabel->text() + QLatin1Char(' ') +
                             shelf.rowCells[i]->detailLabel->text();
            }
        }
        return shown;
    }

    static void press(QWidget *screen, int key) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(screen, &event);
    }

private:
    RecordsTestRoot myRoot;
    ShelvesTestCalls myCalls;
};

#endif // SHELVESTESTSUPPORT_H
