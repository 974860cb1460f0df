#ifndef FILESEARCHOPERATIONS_H
#define FILESEARCHOPERATIONS_H

#include <QByteArray>
#include <QString>
#include <QStringList>

// The file search's look-ups. Names and paths are in byte form (one
// character per byte of the UTF-8 name), and a name matches when the term
// occurs in it with its letters in either case, whatever their script (the
// bytes read as the File Explorer reads a name, then case-folded).
class FileSearchOperations {
public:
    // The term occurs in the name (both byte form).
    static bool matches(const QString &name, const QString &term);

    // Every file below the device folder whose name holds the term: in each
    // folder its subfolders (in byte order, each searched completely) before
    // its own files (in byte order); hidden entries are skipped and linked
    // folders are not entered. Paths are device paths. True when something
    // was found.
    static bool searchFolderFiles(const QString &folder, const QString &term, QStringList &found);
    // The same below a host folder, results named below shownFolder.
    static bool searchHostFolder(const QByteArray &hostFolder, const QString &shownFolder,
                                 const QString &term, QStringList &found);

    // The file index's section ("Books:", "Pictures:", "Music:"): folder +
    // "/" + name of each entry whose name holds the term, in index order.
    static bool searchCategoryFiles(const QString &category, const QString &term,
                                    QStringList &found);
    // The bookmark list: the first record of each book whose header holds
    // the term.
    static bool searchBookmarkBooks(const QString &term, QStringList &found);
    static bool searchRecentFiles(const QString &term, QStringList &found);
    static bool searchFavouriteFiles(const QString &term, QStringList &found);
    // The store packages found on the storages: the listed paths whose last
    // component holds the term.
    static bool searchPackageList(const QString &term, QStringList &found);

    // The search of a menu kind: the file browser's storage (1 the card),
    // and for the list shelf the status of the screen below the search.
    static void searchForMenu(int menuKind, int storage, int shelfStatus, const QString &term,
                              QStringList &found);

    // "/sd/..." or "/flash/..." for a folder on a storage, else empty.
    static QString displayFolder(const QString &folder);
    // Result pages of six.
    static int pageCount(int results) { return results / 6 + (results % 6 != 0 ? 1 : 0); }
};

#endif // FILESEARCHOPERATIONS_H
