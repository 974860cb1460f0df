/*
 * Finds store packages by walking folder trees and can save the result as a list file.
 * packagesOfShelf turns a shelf's status into extensions, walkStorages runs walkTree over the card
 * and then the flash, and the recursive walker appends matches to one shared list, so the order of
 * the calls is the order of the paths. Folders are opened at the place DeviceRoot::map gives,
 * while the collected paths are built from the unmapped device folder. Names stay raw bytes until
 * toText decodes them.
 */
#include "PackageWalk.h"

#include <QFile>
#include <QSaveFile>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "DeviceRoot.h"
#include "RecordPaths.h"

namespace {

// Refers to the extension list without copying it, so the list must outlive the match. For AnyCase
// the extensions must already be in lower case, since only the file name's letters are lowered
// here.
struct PackageWalkMatch {
    const QList<QByteArray> &extensions;
    PackageWalk::Letters letters;

    // Compares the name's last bytes with each extension: "News.VQK" against ".vqk" starts at
    // offset 4. Only A to Z are lowered, so the bytes of other characters compare as they are. A
    // name that is nothing but the extension matches too.
    bool matches(const char *name, size_t length) const {
        for (const QByteArray &extension : extensions) {
            const size_t size = size_t(extension.size());
            if (length < size) {
                continue;
            }
            const char *tail = name + length - size;
            bool same = true;
            for (size_t i = 0; i < size && same; ++i) {
                char c = tail[i];
                if (letters == PackageWalk::Letters::AnyCase && c >= 'A' && c <= 'Z') {
                    c = char(c - 'A' + 'a');
                }
                same = c == extension[int(i)];
            }
            if (same) {
                return true;
            }
        }
        return false;
    }
};

// Walks the open folder: files where they stand, subfolders at once (as
// find does), links neither listed nor followed. devicePath ends in "/".
void packageWalkFolder(int folder, std::string &devicePath, const PackageWalkMatch &match,
                       QList<QByteArray> &paths) {
    // On success the stream owns the descriptor and closedir closes it; on failure it still
    // belongs to this function and is closed here.
    DIR *entries = fdopendir(folder);
    if (entries == nullptr) {
        close(folder);
        return;
    }
    while (const dirent *entry = readdir(entries)) {
        const char *name = entry->d_name;
        // Following "." or ".." would walk the same folders without end. Other names starting with
        // a dot are kept.
        if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0))) {
            continue;
        }
        const size_t length = std::strlen(name);
        if (std::memchr(name, '\n', length) != nullptr) {
            continue; // the list holds one path a line
        }
        unsigned char type = entry->d_type;
        // Some file systems do not report the type in the entry, so it is looked up without
        // following links. Whatever is neither a file nor a folder becomes DT_LNK, which no branch
        // below takes.
        if (type == DT_UNKNOWN) {
            struct stat status;
            if (fstatat(dirfd(entries), name, &status, AT_SYMLINK_NOFOLLOW) != 0) {
                continue;
            }
            type = S_ISREG(status.st_mode) ? DT_REG : (S_ISDIR(status.st_mode) ? DT_DIR : DT_LNK);
        }
        if (type == DT_REG) {
            if (match.matches(name, length)) {
                QByteArray path(devicePath.data(), int(devicePath.size()));
                path.append(name, int(length));
                paths.append(path);
            }
        } else if (type == DT_DIR) {
            // Opened relative to the current folder, and O_NOFOLLOW makes it fail if the name has
            // become a link since it was read. A folder that cannot be opened is skipped.
            const int sub =
                openat(dirfd(entries), name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (sub >= 0) {
                const size_t kept = devicePath.size();
                devicePath.append(name, length).push_back('/');
                packageWalkFolder(sub, devicePath, match, paths);
                // One string serves the whole recursion, so it must be cut back: "/mnt/flash/"
                // (11) grows to "/mnt/flash/news/" (16) and returns to 11 for the next entry.
                devicePath.resize(kept);
            }
        }
    }
    closedir(entries);
}

QByteArray packageWalkWithSlash(std::string folder) {
    if (folder.empty() || folder.back() != '/') {
        folder.push_back('/');
    }
    return QByteArray::fromStdString(folder);
}

} // namespace

void PackageWalk::walkTree(const QByteArray &deviceFolder, const QList<QByteArray> &extensions,
                           Letters letters, QList<QByteArray> &paths) {
    QList<QByteArray> lowered;
    for (const QByteArray &extension : extensions) {
        lowered << (letters == Letters::AnyCase ? extension.toLower() : extension);
    }
    const PackageWalkMatch match{lowered, letters};
    const std::string host = DeviceRoot::map(deviceFolder.toStdString());
    // Without O_NOFOLLOW the starting folder may itself be a link; only links below it are passed
    // over.
    const int folder = open(host.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) {
        return; // a missing storage adds nothing
    }
    std::string devicePath = deviceFolder.toStdString();
    if (devicePath.empty() || devicePath.back() != '/') {
        devicePath.push_back('/');
    }
    packageWalkFolder(folder, devicePath, match, paths);
}

QList<QByteArray> PackageWalk::walkStorages(const QList<QByteArray> &extensions, Letters letters) {
    QList<QByteArray> paths;
    walkTree(packageWalkWithSlash(DeviceRoot::sdCardMountPoint()), extensions, letters, paths);
    walkTree(packageWalkWithSlash(DeviceRoot::flashMountPoint()), extensions, letters, paths);
    return paths;
}

QList<QByteArray> PackageWalk::packagesOfShelf(int status, Letters letters) {
    switch (status) {
    case 6:
        return walkStorages({QByteArrayLiteral(".vqk")}, letters);
    case 30:
        return walkStorages({QByteArrayLiteral(".vqs")}, letters);
    case 29: {
        QList<QByteArray> paths = walkStorages({QByteArrayLiteral(".vqc")}, letters);
        const QList<QByteArray> pdf{QByteArrayLiteral(".pdf")};
        // The PDF files follow the packages of both storages, and their extension matches in any
        // case whatever letters says.
        walkTree(packageWalkWithSlash(DeviceRoot::sdCardMountPoint()) + "QuilloVQC/", pdf,
                 Letters::AnyCase, paths);
        walkTree(packageWalkWithSlash(DeviceRoot::flashMountPoint()) + "QuilloVQC/", pdf,
                 Letters::AnyCase, paths);
        return paths;
    }
    default:
        return {};
    }
}

bool PackageWalk::writeList(const QList<QByteArray> &paths) {
    QByteArray text;
    for (const QByteArray &path : paths) {
        text += path;
        text += '\n';
    }
    QSaveFile file(RecordPaths::packageList());
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    // A failed write is remembered by QSaveFile and makes commit() return false, so the result is
    // checked only there.
    file.write(text);
    return file.commit();
}

QList<QByteArray> PackageWalk::rebuildList(int status, Letters letters) {
    const QList<QByteArray> paths = packagesOfShelf(status, letters);
    // Any other status leaves the list file as it was. The paths are returned whether or not
    // writing succeeds.
    if (status == 6 || status == 29 || status == 30) {
        writeList(paths);
    }
    return paths;
}

QString PackageWalk::toText(const QByteArray &path) {
    return QFile::decodeName(path);
}

QStringList PackageWalk::toTexts(const QList<QByteArray> &paths) {
    QStringList texts;
    texts.reserve(paths.size());
    for (const QByteArray &path : paths) {
        texts << toText(path);
    }
    return texts;
}
