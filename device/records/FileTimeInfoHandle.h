#ifndef FILETIMEINFOHANDLE_H
#define FILETIMEINFOHANDLE_H

#include <QString>
#include <QStringList>

// The folder stamps (filetimeinfo in the data etc folder): records of four lines
// (folder, "0", the folder's stamp, an empty line).
class FileTimeInfoHandle {
public:
    int readFileTimeInfo(const QString &path, QString &stamp);
    void addFileTimeInfoRecords(const QStringList &paths, const QStringList &stamps);
    void updateFileTimeInfo(const QString &path, const QString &stamp);
    void removeFileTimeInfo(const QString &path);
    void pruneFileTimeInfo();
    void clearFileTimeInfo();
};

extern FileTimeInfoHandle fileTimeInfoHandle;

// A folder's stamp: its last-modification time in the toolkit's text form
// followed by the number of entries of a plain listing ("." and ".."
// included, hidden entries not).
void ReadFolderSize(const QString &folder, QString &stamp);

#endif // FILETIMEINFOHANDLE_H
