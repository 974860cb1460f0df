#ifndef BOOKMARKFILES_H
#define BOOKMARKFILES_H

#include <QString>
#include <QVector>

#include "BookMarkInfo.h"

// The bookmark-list reads and removals the bookmark screens make beyond the
// record handlers: all book sections in one pass, and the guarded removal
// of one bookmark (its file-index entry and its file).
class BookmarkFiles {
public:
    // Every section of the bookmark list, in list order: the book's key
    // and its number of bookmarks.
    static QVector<BookmarkSectionInfo> readSections();
    // True when path names a regular bookmark file ("*.bmk", not a link)
    // inside the SD card or the flash, once resolved.
    static bool isRemovableBookmark(const QString &path);
    // Removes one bookmark named by the bookmark list: its entry in the
    // file index and its file. A path that is no removable bookmark file
    // (a folder, "/", a link, a book, anything outside the storages) is
    // left, entry and all; false then.
    static bool removeBookmark(const QString &path);
};

#endif // BOOKMARKFILES_H
