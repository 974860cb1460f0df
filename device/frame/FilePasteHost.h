#ifndef FILEPASTEHOST_H
#define FILEPASTEHOST_H

#include <QString>
#include <QStringList>

#include <cstdint>

// What a paste needs of the file explorer and the frame: the marked
// entries and their size, the free space, the copy and move of one entry,
// the messages, the music player, the index rebuild and the browser's
// redraw. The file explorer implements it.
class FilePasteHost {
public:
    virtual ~FilePasteHost();

    virtual QStringList markedPaths() = 0;
    virtual void clearMarkedPaths() = 0;
    // What the browser recorded for the marked entries, in bytes.
    virtual int64_t copyFileSize() = 0;
    // Free KB of the flash (1) or the card (0).
    virtual uint64_t freeSpaceKB(int storage) = 0;
    // One entry into the folder; a failure is reported by the explorer.
    virtual void copyEntry(const QString &path, const QString &folder) = 0;
    virtual void moveEntry(const QString &path, const QString &folder) = 0;
    // A message without parent, run modally until it ends.
    virtual void runMessage(int kind, const QString &text) = 0;
    virtual int musicState() = 0;
    virtual void closeMusicPlayer() = 0;
    virtual void rebuildMediaIndex() = 0;
    // The browser reads its folder again and redraws its page.
    virtual void redrawBrowser() = 0;
};

#endif // FILEPASTEHOST_H
