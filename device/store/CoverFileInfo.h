#ifndef COVERFILEINFO_H
#define COVERFILEINFO_H

#include <QString>
#include <QStringList>

// Reads the cover file "cover_file.json" of the unpacked package: GB2312
// lines key=value, "author" lines with one or more authors split at "&",
// "type" lines with the book's category. The authors and the type start as
// "UNKNOWN"; the file name and folder are those of the open package.
// 0 read, -1 the cover file cannot be opened.
int readCoverFileInfo(QStringList &authors, QString &type, QString &fileName, QString &folder);

#endif // COVERFILEINFO_H
