#ifndef RECENTFILEINFOHANDLE_H
#define RECENTFILEINFOHANDLE_H

#include <QString>
#include <QStringList>

#include "FileInfoRecord.h"

// The recent books (recentfileinfo in the data etc folder): at most sixteen records of
// five lines (folder, name, location, marker, an empty line), newest first.
class RecentFileInfoHandle {
public:
    static constexpr int MaxRecords = 16;

    int countRecentFiles(FileInfoRecord *firstFive);
    int isInRecentFiles(const FileInfoRecord &record);
    void readRecentFileRecord(FileInfoRecord &record, int n);
    void addRecentFileRecord(const FileInfoRecord &record);
    void removeRecentFile(const FileInfoRecord &record);
    void removeRecentFileRecord(int n);
    int findRecentFile(FileInfoRecord &record);
    int findRecentFileByName(FileInfoRecord &record);
    void clearRecentFiles();
    int searchRecentFiles(const QString &text, QStringList &paths);

private:
    int findRecord(FileInfoRecord &record, bool matchFolder);
};

extern RecentFileInfoHandle recentFileInfoHandle;

#endif // RECENTFILEINFOHANDLE_H
