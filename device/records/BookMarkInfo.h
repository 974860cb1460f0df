#ifndef BOOKMARKINFO_H
#define BOOKMARKINFO_H

#include <QString>

// A bookmark in memory. The bookmark file holds all but marker, which the
// reading window sets to "1".
struct BookMarkInfo {
    QString fileDir;
    QString fileName;
    QString pages;
    QString zoomsize;
    QString marker;
    QString descriptionInfo;
};

// A section of the bookmark list: a book's base name and its bookmarks.
struct BookmarkSectionInfo {
    QString name;
    int count = 0;
};

#endif // BOOKMARKINFO_H
