#ifndef BOOKMARKINFOHANDLE_H
#define BOOKMARKINFOHANDLE_H

#include <QList>
#include <QString>
#include <QStringList>

#include "BookMarkInfo.h"
#include "FileInfoRecord.h"

// Bookmarks: one small file a bookmark next to its book ("novel.3.bmk"),
// listed in the "Booksmarks:" section of the file index, and the bookmark
// list (bookmarksinfo in the etc folder of /data) derived from that section, one section a
// book base name.
class BookMarkInfoHandle {
public:
    // Writes the bookmark's file and enters it in the file index and the
    // bookmark list: createBookMarkFile, then indexBookMarkFile.
    void writeBookMarkFile(FileInfoRecord &entry, const BookMarkInfo &bookmark);
    // The bookmark's own file, a new one beside the book; entry names it.
    // False (nothing written) when it cannot be made.
    bool createBookMarkFile(FileInfoRecord &entry, const BookMarkInfo &bookmark);
    // Enters a bookmark file createBookMarkFile made in the file index and
    // the bookmark list. Each is rewritten whole and renamed over the old
    // one, which beside a busy writer waits on the storage.
    void indexBookMarkFile(const FileInfoRecord &entry);
    int ReadWriteAllBookMarksInfo();
    void readBmkFile(const FileInfoRecord &entry, BookMarkInfo &bookmark);
    void readBookmarkRecord(BookMarkInfo &bookmark, const QString &key, FileInfoRecord &entry,
                            int n);
    int readBookmarkPage(QList<BookMarkInfo> &bookmarks, const QString &key, int page);
    void readBookmarkSection(BookmarkSectionInfo &section, int n);
    int countBookmarksOfBook(const QString &book);
    int findBookmarksOfBook(FileInfoRecord &entry, const QString &key);
    void prependBookmarkRecord(const BookMarkInfo &bookmark);
    void removeBookmarkSectionByName(const QString &key);
    void removeBookmarkRecord(const QString &folder, const QString &fileName);
    void removeBookmarkSection(int n);
    // Deletes a file or a folder with everything below it; refuses an empty
    // path, "/", the storage roots and the data folder.
    void removePathRecursively(const QString &path);
    // Deletes one bookmark file: only a regular file whose name ends in
    // ".bmk"; anything else (a folder a shifted list names) stays. True when
    // the file is gone.
    bool removeBookmarkFile(const QString &path);
    void updateBmkFileDescription(const FileInfoRecord &entry, BookMarkInfo &bookmark);
    void readBookmarkBookPaths(QStringList &paths, int n);
    int searchBookmarkGroups(const QString &text, QStringList &paths);

    static constexpr int BookmarksPerPage = 4;
};

extern BookMarkInfoHandle bookMarkInfoHandle;

#endif // BOOKMARKINFOHANDLE_H
