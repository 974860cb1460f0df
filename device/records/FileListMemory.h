#ifndef FILELISTMEMORY_H
#define FILELISTMEMORY_H

#include <QString>
#include <QStringList>

// Look-ups by position into one folder's listing: its sub-folders, then its
// other entries, each group in pinyin order, without ".", "..", hidden
// entries and bookmark files. The folder is read anew at every call.
// Positions outside the listing and slots outside the path memory are
// refused.
class FileListMemory {
public:
    static constexpr int PathMemorySlots = 32;

    // 0 for a file, 1 for a folder, -1 for a position outside the listing
    // or an entry that is neither.
    int JudgeIfFilePath(const QString &folder, int position);
    // Enters the folder at the position (the working directory moves into
    // it, count gets its number of entries) and answers its path; a null
    // string for a file or a position outside the listing.
    QString ReadFilePathFromMemory(const QString &folder, int position, int slot, int &count);
    // The name of the entry at the position; "0" outside the listing.
    QString SearchFilesNameFromMemory(const QString &folder, int position);

    // The listing, as absolute paths.
    static QStringList folderListing(const QString &folder);
    // The folder remembered in a slot.
    QString pathInSlot(int slot) const;

private:
    QString myPathMemory[PathMemorySlots];
};

#endif // FILELISTMEMORY_H
