#ifndef FILEOPENINFOHANDLE_H
#define FILEOPENINFOHANDLE_H

#include <QList>
#include <QString>
#include <QStringList>

#include "FileInfoRecord.h"
#include "FileOpenInfoCategory.h"

// The file index (fileopeninfo in the data etc folder): five sections (store books,
// books, music, pictures, bookmark files) of four-line entries (folder,
// name, opened marker, an empty line), each closed by "End" and its header.
// Every operation reads the file from its start; a change rewrites it whole
// in one step, and a file that is there but cannot be read stays as it is.
// Also the rebuild of the index from a scan, the line-list and section
// operations over it, and the latest-book file's key lines.
class FileOpenInfoHandle {
public:
    void readFileOpenInfoCounts(FileOpenInfoCategory *categories);
    void readFileOpenInfoLineAt(FileInfoRecord &record, const QString &category, int position);
    int readFileOpenInfoPage(QList<FileInfoRecord> &records, const QString &category, int page,
                             int perPage);
    int readFileOpenInfoSection(QList<FileInfoRecord> &records, const QString &category);
    void addFileOpenInfoEntry(const FileInfoRecord &record, const QString &category);
    void AddFileInfoToDatabase(const FileInfoRecord &record, const QString &category);
    void removeFileOpenInfoEntry(const FileInfoRecord &record);
    // Removes the entries of the folder and of every folder below it.
    void removeFileOpenInfoEntriesMatching(const QString &folder);
    void removeBookmarkEntriesOfBook(const QString &folder, const QString &baseName);
    void updateFileOpenInfoField(const FileInfoRecord &record, const QString &value, int field);
    int findFileOpenInfoEntryByText(FileInfoRecord &record, const QString &text,
                                    const QString &category);
    int containsFileOpenInfoEntry(const FileInfoRecord &record);
    int sectionContainsFileOpenInfoEntry(const QString &category, const QString &folder,
                                         const QString &fileName);
    int findLatestFileEntryPosition(const QString &filePath, const QString &bookPath,
                                    const QString &category);
    int UpdateFileInfoFromDatabase(FileOpenInfoCategory *categories);
    void writeDefaultFileOpenInfo(FileOpenInfoCategory *categories);
    void writeDefaultEtcFileOpenInfo(FileOpenInfoCategory *categories);
    bool checkFileOpenInfo(FileOpenInfoCategory *categories);
    void runMakeFileOpenInfoScript(const QString &argument);

    // The rebuild: the new index is the scan (the five sections as the
    // media scan lists them, one line an element); only the opened markers
    // of files found again are carried over from the old index.
    // The scan is taken over (a scan made for the call is not copied).
    int readDataBaseIntoFileInfo(QStringList scan);
    int rebuildFileOpenInfo(QStringList scan);
    void collectKeptFileOpenInfoEntries(FileOpenInfoCategory *categories, QStringList &kept);

    // Line lists and sections.
    void writeLinesToFile(const QStringList &lines, const QString &path);
    void readLinesFromFile(const QString &path, QStringList &lines);
    int isEntryInSection(const QString &header, const QString &folder, const QString &name,
                         const QStringList &index);
    void insertEntriesAfterSection(const QString &header, const QStringList &folders,
                                   const QStringList &names, QStringList &index);
    void insertFileOpenInfoEntries(const QString &header, const QStringList &folders,
                                   const QStringList &names);
    void carryOpenedMarkers(QStringList &fresh, const QStringList &kept);
    int searchFileOpenInfoSection(const QString &header, const QString &text, QStringList &paths);
    int searchPackageList(const QString &text, QStringList &paths);

    // The latest-book file: the line after a key line.
    QString readValueAfterKeyLine(const QString &path, const QString &key);
    int writeValueAfterKeyLine(const QString &path, const QString &key, const QString &value);
};

extern FileOpenInfoHandle fileOpenInfoHandle;

#endif // FILEOPENINFOHANDLE_H
