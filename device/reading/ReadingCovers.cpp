/*
 * Forwards each call to a temporary CoverDBHandle that lives for one statement; this class itself
 * keeps nothing between calls.
 */
#include "ReadingCovers.h"

#include "CoverDBHandle.h"

int ReadingCovers::find(int fileId, const QString &database) {
    return CoverDBHandle().findBookCover(fileId, database);
}

void ReadingCovers::insert(int fileId, const QByteArray &picture, const QString &database) {
    QByteArray bytes = picture;
    CoverDBHandle().insertBookCover(fileId, bytes.size(), bytes, database);
}
