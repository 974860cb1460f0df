/*
 * Lists a folder in a fixed order and answers questions about the entry at a given position. The
 * position look-ups all go through folderListing, which reads the folder anew, so a position holds
 * only while the folder's contents stay the same. ReadFilePathFromMemory also moves the process's
 * working directory and records the folder in the slot that pathInSlot reads.
 */
#include "FileListMemory.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

#include "PinyinSortKey.h"

QStringList FileListMemory::folderListing(const QString &folder) {
    QStringList folders;
    QStringList files;
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::Dirs | QDir::Files | QDir::Drives, QDir::DirsFirst | QDir::Name);
    for (const QFileInfo &entry : entries) {
        const QString name = entry.fileName();
        if (name.endsWith(QLatin1String(".bmk")) || name == QLatin1String(".") ||
            name == QLatin1String("..")) {
            continue;
        }
        (entry.isDir() ? folders : files).append(entry.absoluteFilePath());
    }
    QStringList positions;
    PinyinSortKey::sortFileListByPinyin(folders, positions);
    PinyinSortKey::sortFileListByPinyin(files, positions);
    // Folders come first: with 3 folders and 5 files, positions 0 to 2 are folders and 3 to 7
    // files.
    return folders + files;
}

int FileListMemory::JudgeIfFilePath(const QString &folder, int position) {
    const QStringList listing = folderListing(folder);
    if (position < 0 || position >= listing.size()) {
        return -1;
    }
    qDebug() << "JudgeIfFilePath FileList.at(" << position << ")" << listing.at(position);
    const QFileInfo entry(listing.at(position));
    return entry.isFile() ? 0 : entry.isDir() ? 1 : -1;
}

QString FileListMemory::ReadFilePathFromMemory(const QString &folder, int position, int slot,
                                               int &count) {
    if (slot < 0 || slot >= PathMemorySlots) {
        return QString();
    }
    // Stored before the position is checked, so the slot changes even when the call then answers a
    // null string.
    myPathMemory[slot] = folder;
    const QStringList listing = folderListing(folder);
    if (position < 0 || position >= listing.size()) {
        return QString();
    }
    qDebug() << "ReadFilePathFromMemory FileList.at(" << position << ")" << listing.at(position);
    const QFileInfo entry(listing.at(position));
    if (!entry.isDir()) {
        return QString();
    }
    const QString path = entry.filePath();
    QDir::setCurrent(path);
    // The entry list includes . and .., hence the 2 taken off; bookmark files are counted here
    // although folderListing leaves them out.
    count = QDir(path).entryList(QDir::Dirs | QDir::Files | QDir::Drives).size() - 2;
    return path;
}

QString FileListMemory::SearchFilesNameFromMemory(const QString &folder, int position) {
    qDebug() << "SearchFilesNameFromMemory sDir=" << folder;
    const QStringList listing = folderListing(folder);
    if (position < 0 || position >= listing.size()) {
        return QStringLiteral("0");
    }
    return QFileInfo(listing.at(position)).fileName();
}

QString FileListMemory::pathInSlot(int slot) const {
    return slot >= 0 && slot < PathMemorySlots ? myPathMemory[slot] : QString();
}
