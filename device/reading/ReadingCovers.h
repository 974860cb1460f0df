#ifndef READINGCOVERS_H
#define READINGCOVERS_H

#include <QByteArray>
#include <QString>

// The cover pictures the shelf-information requests keep for book files,
// in the cover database of the shelf family.
class ReadingCovers {
public:
    // How many pictures are stored for the file id.
    static int find(int fileId, const QString &database);
    static void insert(int fileId, const QByteArray &picture, const QString &database);
};

#endif // READINGCOVERS_H
