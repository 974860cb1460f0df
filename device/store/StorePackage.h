#ifndef STOREPACKAGE_H
#define STOREPACKAGE_H

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <vector>

// An open store package: the ".vqk" file held open and indexed once by the
// output path of each member (output root, "/", stored name), so a later
// member is decoded from its own offset without the ones before it. The
// package is read a block at a time, never whole: a package of any size
// costs the same little memory.
// Members are delivered into memory: a page as text (each block up to its
// first zero byte, Latin-1), a picture (".jpg", ".bmp", ".gif", ".png") as
// bytes. Only the cover is written to disk, into the package folder.
class StorePackage {
public:
    struct Entry {
        QByteArray path;
        size_t offset = 0;
    };

    static constexpr int MaxMembers = 4999;
    static constexpr int MaxImageBlocks = 10;

    // outputRoot is the folder that stored names are relative to (the
    // package folder is its "vq_book" folder).
    explicit StorePackage(const QString &outputRoot);
    ~StorePackage();
    StorePackage(const StorePackage &) = delete;
    StorePackage &operator=(const StorePackage &) = delete;

    // The index pass: 1 indexed, 0 refused, -1 the file cannot be read.
    int open(const QString &packageFile);
    // Decodes the first member whose output path begins with memberPath;
    // false when none does or it fails.
    bool fetch(const QByteArray &memberPath);
    void close();

    bool isOpen() const { return indexed; }
    const std::vector<Entry> &entries() const { return members; }
    const QByteArray &text() const { return pageText; }
    const QByteArray &image() const { return imageBytes; }
    // The messages of the last call, in lzop's words.
    const QStringList &messages() const { return log; }
    QString coverPath() const;

    static bool isImagePath(const QByteArray &path);

private:
    bool writeCoverBlock(int fd, const unsigned char *bytes, size_t length);

    QString root;
    // The package file while it is open, else -1.
    int archive = -1;
    std::vector<Entry> members;
    bool indexed = false;
    QByteArray pageText;
    QByteArray imageBytes;
    QStringList log;
};

#endif // STOREPACKAGE_H
