#ifndef FILEINFORECORD_H
#define FILEINFORECORD_H

#include <QString>

// One record of the file index, the bookmark list, the recent books or the
// favourites; each file says which of its lines goes into which field.
struct FileInfoRecord {
    QString fileName;
    QString fileDir;
    QString location;
    QString marker;

    // The part of a file name before its first "." (the whole name when it
    // has none): novel.3.bmk and novel.txt are both novel.
    static QString baseName(const QString &fileName) {
        return fileName.section(QLatin1Char('.'), 0, 0);
    }
};

#endif // FILEINFORECORD_H
