#ifndef RECORDPATHS_H
#define RECORDPATHS_H

#include <QString>

// The device's record files, resolved below the device root.
class RecordPaths {
public:
    static QString etc(const QString &name); // a file of /data/etc
    static QString systemInfo();
    static QString defaultSystemInfo();
    static QString fileOpenInfo();
    static QString bookmarksInfo();
    static QString recentFileInfo();
    static QString favouritesFileInfo();
    static QString fileTimeInfo();
    static QString latestFileInfo();
    static QString packageList();                         // /tmp/vqkfilelist
    static QString sdCard();                              // /mnt/mmc
    static QString flash();                               // /mnt/flash
    static QString booksDatabase();                       // /data/.Folivant/books.db
    static QString categoryDatabase(const QString &name); // /data/.Folivant/<name>
    static QString factoryCovers();                       // /qte/quillocover
};

#endif // RECORDPATHS_H
