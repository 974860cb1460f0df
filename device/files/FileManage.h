#ifndef FILEMANAGE_H
#define FILEMANAGE_H

#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>

#include "FilePaste.h"
#include "FilePasteHost.h"

// The file explorer's one file-operations object: the entries the browser
// marked (device paths) with their size, the menu's copy, cut and paste,
// and the operations on single entries. Every operation keeps to the card
// (/mnt/mmc) and the internal flash (/mnt/flash): a path outside them, or
// one that reaches outside through "..", or through a linked folder on the
// way, is refused. A link is copied, moved and deleted as the link itself,
// never its target. Failures are false results; the paste operations also
// show the "Warning:pasting File fail!!!" message.
class FileManage : public FilePasteHost {
public:
    FileManage();
    ~FileManage() override;

    // What the browser marked, in marking order (markedPaths), and their
    // size in bytes, folders with everything in them (CopyFileSize). Marks
    // or unmarks an entry; the size follows.
    void toggleMark(const QString &path);
    bool isMarked(const QString &path) const { return markedPathList.contains(path); }
    int64_t CopyFileSize = 0;
    void clearMarks();

    // The menu's copy and cut (they empty the marks) and paste into a
    // folder.
    FilePaste &filePaste() { return paste_; }

    bool makeFolder(const QString &parentFolder, const QString &name);
    bool pasteCopyFile(const QString &source, const QString &destinationFolder);
    bool pasteMoveFile(const QString &source, const QString &destinationFolder);
    bool deleteEntry(const QString &path);

    // Free KB of the card (0) or the internal flash (1); 0 when it cannot
    // be read.
    static uint64_t getFreeSpaceKB(int storage);
    // The size of an entry in bytes: a folder's files added up, a link's
    // own size; 0 when it cannot be read.
    static int64_t entrySize(const QString &path);
    // The host path of an entry lying below one of the storages (not the
    // storage itself); empty when it does not.
    static QByteArray confinedEntry(const QString &path);
    // The real host path of a folder on a storage (it may be the storage
    // itself, or a link to a folder on a storage); empty when it is not one.
    static QByteArray confinedFolder(const QString &folder);

    // FilePasteHost.
    QStringList markedPaths() override { return markedPathList; }
    void clearMarkedPaths() override { clearMarks(); }
    int64_t copyFileSize() override { return CopyFileSize; }
    uint64_t freeSpaceKB(int storage) override { return getFreeSpaceKB(storage); }
    void copyEntry(const QString &path, const QString &folder) override;
    void moveEntry(const QString &path, const QString &folder) override;
    void runMessage(int kind, const QString &text) override;
    int musicState() override;
    void closeMusicPlayer() override;
    void rebuildMediaIndex() override;
    void redrawBrowser() override;

private:
    void pasteFailed();

    FilePaste paste_;
    QStringList markedPathList;
    QHash<QString, int64_t> markedSizes_;
};

extern FileManage fileManage;

#endif // FILEMANAGE_H
