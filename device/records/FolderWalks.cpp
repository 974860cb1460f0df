/*
 * Edits in-memory copies of the file index and walks folder trees for changes and name matches.
 * The index functions work on a caller's QStringList, in which a section runs from its name to
 * "End" plus that name, and they write no file themselves. Change detection lists the tree through
 * collectSubfolderPaths, compares each folder's fresh stamp with the stored one and rewrites the
 * stamp file at most once per call. The recursive walks do not enter linked folders, so a link
 * back to a parent cannot make them endless. The listings do not ask for hidden entries, so these
 * go unseen.
 */
#include "FolderWalks.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <algorithm>

#include "FileOpenInfoCategory.h"
#include "FileOpenInfoHandle.h"
#include "FileTimeInfoHandle.h"
#include "InfoLines.h"
#include "RecordPaths.h"

FolderWalks folderWalks;

namespace {

// Files and folders, folders first, "." and ".." listed (and skipped by
// their names by the callers).
QFileInfoList folderWalkListing(const QString &folder) {
    // QDir::System also brings in entries that are neither plain files nor folders, such as broken
    // links; callers that need a real file must test for it.
    return QDir(folder).entryInfoList(QDir::AllEntries | QDir::System,
                                      QDir::DirsFirst | QDir::Name);
}

bool folderWalkDots(const QString &name) {
    return name == QLatin1String(".") || name == QLatin1String("..");
}

} // namespace

void FolderWalks::insertIntoFileListSection(const QString &name, QStringList &index,
                                            const QStringList &lines) {
    // The new lines land just before the end mark, behind the records already there. With "Books:"
    // at 0 and "EndBooks:" at 1, p is 1. When the mark is absent, indexOf gives -1 and the lines
    // go to the front of the index.
    const int p = std::max(0, index.indexOf(QStringLiteral("End") + name));
    QStringList result = index.mid(0, p);
    result += lines;
    result += index.mid(p);
    index = result;
}

void FolderWalks::addDefaultToFileList(QStringList &index, const QStringList &defaults) {
    for (int k = 0; k < FileOpenInfoSectionCount; ++k) {
        const QString &name = fileOpenInfoCategories[k].name;
        const QString end = QStringLiteral("End") + name;
        int header = -1;
        int endAt = -1;
        for (int i = 0; i < defaults.size(); ++i) {
            if (defaults.at(i) == name) {
                header = i;
            } else if (defaults.at(i) == end) {
                endAt = i;
                break;
            }
        }
        if (header >= 0 && endAt > header) {
            insertIntoFileListSection(name, index, defaults.mid(header + 1, endAt - header - 1));
        }
    }
}

void FolderWalks::addNewFolderFilesToSection(const QString &folder, const QString &name,
                                             const QStringList &patterns, QStringList &index) {
    QDir dir(folder);
    dir.setNameFilters(patterns);
    dir.setFilter(QDir::Files);
    dir.setSorting(QDir::Name);
    QStringList folders;
    QStringList names;
    for (const QFileInfo &file : dir.entryInfoList()) {
        const QString fileFolder = file.absolutePath();
        // New files are gathered first and inserted in one call after the loop, so the index stays
        // unchanged while it is being searched.
        if (fileOpenInfoHandle.isEntryInSection(name, fileFolder, file.fileName(), index) == 0) {
            folders << fileFolder;
            names << file.fileName();
        }
    }
    if (!folders.isEmpty()) {
        fileOpenInfoHandle.insertEntriesAfterSection(name, folders, names, index);
    }
}

// Appends each folder before the folders below it, with paths built from the string passed in, so
// they begin exactly as the root was spelled. Stored stamps are looked up by that spelling.
void FolderWalks::collectSubfolderPaths(const QString &folder, QStringList &paths) {
    const QFileInfoList folders = QDir(folder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot,
                                                             QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &sub : folders) {
        const QString path = folder + QLatin1Char('/') + sub.fileName();
        paths << path;
        // A linked folder is listed itself but not descended into.
        if (!sub.isSymLink()) {
            collectSubfolderPaths(path, paths);
        }
    }
}

int FolderWalks::collectChangedFolders(const QString &root, QStringList &paths) {
    QStringList folders{root};
    collectSubfolderPaths(root, folders);
    // The stored stamps, read once: folder path to the line of its stamp.
    InfoLines file(RecordPaths::fileTimeInfo());
    QStringList lines = file.lines();
    QHash<QString, int> stampLine;
    // With the flag set the table stays empty: each folder reached counts as new, and its record
    // goes in front of the old ones.
    if (!FirstStartFlag && !lines.isEmpty()) {
        // Records are four lines from the start; walking back keeps the
        // first record of a folder, the one a look-up finds.
        for (int i = (lines.size() - 1) / 4 * 4; i >= 0; i -= 4) {
            stampLine.insert(lines.at(i), i + 2);
        }
    }
    QStringList newFolders;
    QStringList newStamps;
    bool changed = false;
    int result = 0;
    int total = 0;
    for (const QString &folder : folders) {
        QString stamp;
        ReadFolderSize(folder, stamp);
        const auto stored = stampLine.constFind(folder);
        if (stored == stampLine.constEnd()) {
            newFolders << folder;
            newStamps << stamp;
        } else {
            const int at = stored.value();
            // The last record may be cut off before its stamp line; its stamp then reads as a null
            // string, and the padding below creates the lacking lines before they are assigned.
            const QString old = at < lines.size() ? lines.at(at) : QString();
            if (old == stamp) {
                continue;
            }
            while (lines.size() <= at) {
                lines << QString();
            }
            lines[at - 1] = QStringLiteral("0");
            lines[at] = stamp;
            changed = true;
        }
        total += QDir(folder).entryList(QDir::AllEntries | QDir::System).size();
        paths << folder;
        result = 1;
        // Checked after the folder is added, so the one that crosses the budget is still returned:
        // 2000 entries and then 600 make 2600, and the walk stops there. Folders not reached keep
        // their old stamps or none, so a later call still finds them changed.
        if (total > ChangedEntriesBudget) {
            break;
        }
    }
    if (!newFolders.isEmpty()) {
        QStringList records;
        for (int i = 0; i < newFolders.size(); ++i) {
            records << newFolders.at(i) << QStringLiteral("0") << newStamps.at(i) << QString();
        }
        // Done after the loop because stampLine holds positions in the old list. Whole records of
        // four lines in front keep the old ones starting at multiples of four.
        lines = records + lines;
        changed = true;
    }
    if (changed) {
        file.rewrite(InfoLines::joined(lines));
    }
    return result;
}

// Looks in this one folder only, and the name must match in case.
int FolderWalks::folderHasFile(const QString &folder, const QString &fileName) {
    for (const QFileInfo &entry : folderWalkListing(folder)) {
        if (entry.isFile() && entry.fileName() == fileName) {
            return 1;
        }
    }
    return 0;
}

int FolderWalks::findFilesByNamePart(const QString &folder, const QString &text,
                                     QStringList &paths) {
    int result = 0;
    for (const QFileInfo &entry : folderWalkListing(folder)) {
        const QString name = entry.fileName();
        if (folderWalkDots(name)) {
            continue;
        }
        const QString path = folder + QLatin1Char('/') + name;
        if (entry.isDir()) {
            // Folder names are not matched against the text, and the call's result must be tested
            // after the link check, since the recursion appends to the same paths.
            if (!entry.isSymLink() && findFilesByNamePart(path, text, paths) != 0) {
                result = 1;
            }
        } else if (name.contains(text, Qt::CaseInsensitive)) {
            paths << path;
            result = 1;
        }
    }
    return result;
}

// Depth first: as folders sort before files, a match in a subfolder wins over one in the folder
// itself. When nothing matches, found and position stay as they were.
int FolderWalks::findFirstFileByName(const QString &folder, const QString &fileName,
                                     QStringList &found, int &position) {
    const QFileInfoList entries = folderWalkListing(folder);
    for (int i = 0; i < entries.size(); ++i) {
        const QFileInfo &entry = entries.at(i);
        const QString name = entry.fileName();
        if (folderWalkDots(name)) {
            continue;
        }
        if (entry.isDir()) {
            if (!entry.isSymLink() &&
                findFirstFileByName(entry.filePath(), fileName, found, position) != 0) {
                return 1;
            }
        } else if (name == fileName) {
            // The position counts within the listing of the folder that holds the file, dots
            // included: after ".", "..", a folder and one file, the next file has position 4.
            position = i;
            while (found.size() < 2) {
                found << QString();
            }
            found[0] = name;
            found[1] = entry.absolutePath();
            return 1;
        }
    }
    return 0;
}
