#ifndef PACKAGEWALK_H
#define PACKAGEWALK_H

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The store packages of the card and the flash: every regular file below
// /mnt/mmc/ and then /mnt/flash/ whose name ends in one of the kind's
// extensions, in the order the system's find tool lists them (each folder
// in its directory order, a subfolder walked where it stands, links never
// followed). Paths are device paths as the file system spells them, bytes
// as they are; a name holding a line break is left out, since the list
// file holds one path a line.
class PackageWalk {
public:
    enum class Letters {
        AnyCase,   // ".VQK", ".Vqk" and ".vqk" alike
        LowerCase, // only ".vqk"
    };

    // The packages of one folder tree (a device path ending in "/"),
    // appended to paths.
    static void walkTree(const QByteArray &deviceFolder, const QList<QByteArray> &extensions,
                         Letters letters, QList<QByteArray> &paths);
    // The card's, then the flash's.
    static QList<QByteArray> walkStorages(const QList<QByteArray> &extensions, Letters letters);

    // The package list of a shelf by its status: 6 newspapers (".vqk"),
    // 30 life (".vqs"), 29 finance (".vqc", then the PDF files below the
    // storages' QuilloVQC folders); empty for any other status.
    static QList<QByteArray> packagesOfShelf(int status, Letters letters);

    // Replaces "/tmp/vqkfilelist" in one step with the paths, one a line;
    // false when it cannot be written (the old list stays).
    static bool writeList(const QList<QByteArray> &paths);
    // Walks and writes the list; the paths found.
    static QList<QByteArray> rebuildList(int status, Letters letters);

    // A path as the screens hold it: the file system's name decoded as the
    // file operations encode it back.
    static QString toText(const QByteArray &path);
    static QStringList toTexts(const QList<QByteArray> &paths);
};

#endif // PACKAGEWALK_H
