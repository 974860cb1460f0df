#ifndef FOLDERWALKS_H
#define FOLDERWALKS_H

#include <QString>
#include <QStringList>

// Operations on in-memory copies of the file index and on folder trees:
// merging sections, adding a folder's new files to a section, finding the
// folders that changed since their stamps were stored, and searching a
// tree by name.
class FolderWalks {
public:
    static constexpr int ChangedEntriesBudget = 2500;

    void insertIntoFileListSection(const QString &name, QStringList &index,
                                   const QStringList &lines);
    void addDefaultToFileList(QStringList &index, const QStringList &defaults);
    void addNewFolderFilesToSection(const QString &folder, const QString &name,
                                    const QStringList &patterns, QStringList &index);
    void collectSubfolderPaths(const QString &folder, QStringList &paths);
    // The root and the folders below it whose stamps are new or changed;
    // the file times are read once and written once.
    int collectChangedFolders(const QString &root, QStringList &paths);
    int folderHasFile(const QString &folder, const QString &fileName);
    int findFilesByNamePart(const QString &folder, const QString &text, QStringList &paths);
    int findFirstFileByName(const QString &folder, const QString &fileName, QStringList &found,
                            int &position);
};

extern FolderWalks folderWalks;

#endif // FOLDERWALKS_H
