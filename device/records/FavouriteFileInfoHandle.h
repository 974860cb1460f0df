#ifndef FAVOURITEFILEINFOHANDLE_H
#define FAVOURITEFILEINFOHANDLE_H

#include <QString>
#include <QStringList>

#include "FileInfoRecord.h"

// The favourites (favouritesfileinfo in the data etc folder): records of four lines
// (folder, name, the place shown, an empty line), newest first, no limit.
class FavouriteFileInfoHandle {
public:
    void countFavouriteFiles(int &count);
    void readFavouriteFileRecord(FileInfoRecord &record, int n);
    void addFavouriteFile(const FileInfoRecord &record);
    int findFavouriteFile(FileInfoRecord &record);
    void removeFavouriteFile(const FileInfoRecord &record);
    void clearFavouriteFiles();
    int searchFavouriteFiles(const QString &text, QStringList &paths);
};

extern FavouriteFileInfoHandle favouriteFileInfoHandle;

#endif // FAVOURITEFILEINFOHANDLE_H
