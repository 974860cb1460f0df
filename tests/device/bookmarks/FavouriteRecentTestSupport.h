#ifndef FAVOURITERECENTTESTSUPPORT_H
#define FAVOURITERECENTTESTSUPPORT_H

#include <QCoreApplication>
#include <QKeyEvent>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

#include "../records/RecordsTestRoot.h"
#include "BookmarkScreenHooks.h"
#include "FavouriteRecentHooks.h"
#include "NineRowListScreen.h"
#include "ScreenOpeners.h"
#include "ScreenStatus.h"

// One device key pressed on a list screen.
inline void favouriteRecentKey(NineRowListScreen &screen, int key) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(&screen, &event);
}

// The rows of the shown page that hold an entry (their marks show).
inline int favouriteRecentFilledRows(const NineRowListScreen &screen) {
    int filled = 0;
    for (int row = 0; row < NineRowListScreen::RowsPerPage; ++row) {
        const bool hasText = !screen.rowCaption(row).isEmpty();
        EXPECT_EQ(screen.markShown(row), hasText) << "row " << row;
        filled += hasText ? 1 : 0;
    }
    return filled;
}

// n book paths <folder>/<prefix>1.txt ... in list order.
inline std::vector<QString> favouriteRecentBooks(const QString &folder, const QString &prefix,
                                                 int n) {
    std::vector<QString> paths;
    for (int i = 1; i <= n; ++i) {
        paths.push_back(folder + QStringLiteral("/%1%2.txt").arg(prefix).arg(i));
    }
    return paths;
}

// Favourites records: four lines each (folder, name, location, empty).
inline QStringList favouriteRecentFavouriteLines(const std::vector<QString> &paths) {
    QStringList lines;
    for (const QString &path : paths) {
        const int slash = path.lastIndexOf(QLatin1Char('/'));
        lines << path.left(slash) << path.mid(slash + 1) << path.left(slash) << QString();
    }
    return lines;
}

// Recent-books records: five lines each (folder, name, location, marker,
// empty).
inline QStringList favouriteRecentRecentLines(const std::vector<QString> &paths) {
    QStringList lines;
    for (const QString &path : paths) {
        const int slash = path.lastIndexOf(QLatin1Char('/'));
        lines << path.left(slash) << path.mid(slash + 1) << path.left(slash) << QStringLiteral("0")
              << QString();
    }
    return lines;
}

// Writes the favourites and the recent books of the paths.
inline void favouriteRecentWriteFavourites(const std::vector<QString> &paths) {
    RecordsTestRoot::writeLines(RecordsTestRoot::etc(QStringLiteral("/favouritesfileinfo")),
                                favouriteRecentFavouriteLines(paths));
}
inline void favouriteRecentWriteRecent(const std::vector<QString> &paths) {
    RecordsTestRoot::writeLines(RecordsTestRoot::etc(QStringLiteral("/recentfileinfo")),
                                favouriteRecentRecentLines(paths));
}

// The file names of an info file of records of recordLines lines.
inline QStringList favouriteRecentNames(const QString &file, int recordLines) {
    QStringList names;
    const QStringList lines = RecordsTestRoot::readLines(RecordsTestRoot::etc(file));
    for (int i = 1; i < lines.size(); i += recordLines) {
        names << lines.at(i);
    }
    return names;
}

// What the screens handed over, in order: "kind folder|name" and the like.
struct FavouriteRecentRecorder {
    QStringList calls;
    QWidget *lastParent = nullptr;

    void install() {
        savedBookmarkHooks = bookmarkScreenHooks();
        BookmarkScreenHooks &shared = bookmarkScreenHooks();
        shared = BookmarkScreenHooks();
        // The lists open a book at its saved position: no bookmark strings.
        shared.openEbook = [this](const QString &folder, const QString &name, const QString &pages,
                                  const QString &zoom, const QString &description) {
            EXPECT_TRUE(pages.isEmpty() && zoom.isEmpty() && description.isEmpty());
            calls << QStringLiteral("book ") + folder + QLatin1Char('|') + name;
        };
        shared.openPackage = [this](QWidget *parent, const QString &name, const QString &folder) {
            calls << QStringLiteral("package ") + folder + QLatin1Char('|') + name;
            lastParent = parent;
        };
        shared.runMainMenu = [this](int kind) {
            calls << QStringLiteral("menu %1").arg(kind);
            return 0;
        };
        FavouriteRecentHooks &hooks = favouriteRecentHooks();
        hooks = FavouriteRecentHooks();
        hooks.openPhotoView = [this](const QString &path) {
            calls << QStringLiteral("picture ") + path;
            return true;
        };
        hooks.setMusicName = [this](const QString &folder, const QString &name) {
            calls << QStringLiteral("music ") + folder + QLatin1Char('|') + name;
        };
        hooks.showMessage = [this](int kind, const QString &text) {
            calls << QStringLiteral("message %1 ").arg(kind) + text;
        };
    }
    ~FavouriteRecentRecorder() {
        favouriteRecentHooks() = FavouriteRecentHooks();
        bookmarkScreenHooks() = savedBookmarkHooks;
    }

    BookmarkScreenHooks savedBookmarkHooks;
};

// A scratch device root, the home screen in front and the plain list look.
class FavouriteRecentScope {
public:
    FavouriteRecentScope() {
        recordsTestApplication();
        clearScreenStatus();
        BOOKSTACK = 0;
        recorder.install();
    }
    ~FavouriteRecentScope() {
        clearScreenStatus();
        BOOKSTACK = 0;
        FavouriteFileWidget = nullptr;
        RecentFileWidget = nullptr;
    }

    RecordsTestRoot root;
    FavouriteRecentRecorder recorder;
};

#endif // FAVOURITERECENTTESTSUPPORT_H
