/*
 * Holds the marked entries and carries out copying, moving, deleting and folder making on the
 * storages. Device paths pass through confinedEntry or confinedFolder first, which give a host
 * path on the card or the flash, or an empty one that makes the operation fail. The helpers below
 * them work on host paths, walk folders recursively and do not follow links. The rest of the class
 * serves the paste object, which is built with a reference to this one: messages, the music
 * player, the media index and the browser's redraw.
 */
#include "FileManage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "DeviceRoot.h"
#include "FileBrowser.h"
#include "FileOpenInfoCategory.h"
#include "FileOpenInfoHandle.h"
#include "FileScreenHooks.h"
#include "FreeSpace.h"
#include "MainWindow.h"
#include "MediaIndex.h"
#include "ScreenOpeners.h"

FileManage fileManage;

namespace {

// The storages as the device names them, and their host folders.
bool fileManageStorageOf(const QString &cleaned, QString &mountPoint) {
    // A path belongs to a storage when it is the mount point or continues it after a slash, so
    // "/a/b2" is not taken for a path on "/a/b".
    for (const std::string &point :
         {DeviceRoot::sdCardMountPoint(), DeviceRoot::flashMountPoint()}) {
        const QString candidate = QString::fromStdString(point);
        if (cleaned == candidate || cleaned.startsWith(candidate + QLatin1Char('/'))) {
            mountPoint = candidate;
            return true;
        }
    }
    return false;
}

// The real path of a host folder (links followed), empty when it has none.
QByteArray fileManageRealFolder(const QByteArray &host) {
    char resolved[PATH_MAX];
    // realpath fails for a path that does not exist, so an empty result also means that the folder
    // is missing.
    if (realpath(host.constData(), resolved) == nullptr) {
        return QByteArray();
    }
    return QByteArray(resolved);
}

// Compares whole path steps: "/a/bc" starts with "/a/b" but is not within it, as the next
// character is no slash. The size test keeps at() inside the path, and a folder that ends in a
// slash, such as "/", needs no further one. Both paths must already be real ones, since links are
// not resolved here.
bool fileManageIsWithin(const QByteArray &path, const QByteArray &folder) {
    return path == folder || (path.startsWith(folder) && path.size() > folder.size() &&
                              (folder.endsWith('/') || path.at(folder.size()) == '/'));
}

// The host path of a device path below a storage: the path must be
// absolute and free of "." and ".." steps, and the real folder that holds
// it must lie in the storage's real folder. entryOnly: the storage itself
// is refused.
QByteArray fileManageConfine(const QString &path, bool entryOnly) {
    if (!path.startsWith(QLatin1Char('/'))) {
        return QByteArray();
    }
    QString trimmed = path;
    // Closing slashes are dropped first, because cleanPath drops them too and "/a/b/" would
    // otherwise be refused. What still differs is refused, not repaired: "/a/../b" and "/a//b"
    // both give an empty result.
    while (trimmed.size() > 1 && trimmed.endsWith(QLatin1Char('/'))) {
        trimmed.chop(1);
    }
    if (QDir::cleanPath(trimmed) != trimmed) {
        return QByteArray();
    }
    QString mountPoint;
    if (!fileManageStorageOf(trimmed, mountPoint) || (entryOnly && trimmed == mountPoint)) {
        return QByteArray();
    }
    const QByteArray storage = fileManageRealFolder(
        QFile::encodeName(QString::fromStdString(DeviceRoot::map(mountPoint.toStdString()))));
    const QByteArray host =
        QFile::encodeName(QString::fromStdString(DeviceRoot::map(trimmed.toStdString())));
    if (storage.isEmpty()) {
        return QByteArray();
    }
    if (trimmed == mountPoint) {
        return host;
    }
    // The entry itself is not followed; the folders above it are.
    const int slash = host.lastIndexOf('/');
    // When the only slash is the first character, one character is kept so that the parent is "/"
    // and not an empty path.
    const QByteArray parent = fileManageRealFolder(host.left(slash > 0 ? slash : 1));
    if (parent.isEmpty() || !fileManageIsWithin(parent, storage)) {
        return QByteArray();
    }
    // The result joins the resolved parent with the unresolved last name, so deleting or moving a
    // link acts on the link and not on its target.
    return parent + host.mid(slash);
}

// lstat also finds a link whose target is gone, so such a name counts as taken.
bool fileManageExists(const QByteArray &host) {
    struct stat info;
    return lstat(host.constData(), &info) == 0;
}

bool fileManageCopyRegular(const QByteArray &from, const QByteArray &to, mode_t mode) {
    const int in = open(from.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (in < 0) {
        return false;
    }
    // O_EXCL refuses a name that exists, so nothing is overwritten, and O_NOFOLLOW above refuses a
    // source that is a link. Only the permission bits of the mode are passed on.
    const int out = open(to.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode & 0777);
    if (out < 0) {
        close(in);
        return false;
    }
    bool ok = true;
    char buffer[65536];
    for (;;) {
        const ssize_t got = read(in, buffer, sizeof buffer);
        if (got == 0) {
            break;
        }
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            ok = false;
            break;
        }
        // A write may take fewer bytes than offered, so it goes on from done until the block is
        // out. An interrupted write moves nothing and is tried again.
        for (ssize_t done = 0; done < got && ok;) {
            const ssize_t put = write(out, buffer + done, size_t(got - done));
            if (put < 0 && errno != EINTR) {
                ok = false;
            } else if (put > 0) {
                done += put;
            }
        }
        if (!ok) {
            break;
        }
    }
    close(in);
    // close stands first so that it runs even after a failure; its own result counts because a
    // write error may be reported only there.
    ok = close(out) == 0 && ok;
    return ok;
}

// Declared ahead because a failed folder copy is cleared away with it.
bool fileManageRemove(const QByteArray &host);

// Copies an entry to a name that does not exist yet: a link as a link, a
// folder with everything in it; other kinds (devices, pipes) are refused.
bool fileManageCopy(const QByteArray &from, const QByteArray &to) {
    struct stat info;
    if (lstat(from.constData(), &info) != 0 || fileManageExists(to)) {
        return false;
    }
    if (S_ISLNK(info.st_mode)) {
        // The buffer is one byte longer than the link's reported length, so a result that fills it
        // means the target may have been cut off. For a length of 10 it holds 11 bytes: 10 are
        // accepted, 11 refused. A reported size of 0 falls back to PATH_MAX.
        QByteArray target(int(info.st_size > 0 ? info.st_size : PATH_MAX) + 1, '\0');
        const ssize_t n = readlink(from.constData(), target.data(), size_t(target.size()));
        if (n < 0 || n >= target.size()) {
            return false;
        }
        target.truncate(int(n));
        return symlink(target.constData(), to.constData()) == 0;
    }
    if (S_ISREG(info.st_mode)) {
        if (!fileManageCopyRegular(from, to, info.st_mode)) {
            unlink(to.constData());
            return false;
        }
        return true;
    }
    // The owner's rights are added so that the new folder can be filled: a source folder of mode
    // 0555 is asked for as 0755. The kind is tested first, so nothing is made for a device or a
    // pipe.
    if (!S_ISDIR(info.st_mode) || mkdir(to.constData(), (info.st_mode & 0777) | 0700) != 0) {
        return false;
    }
    DIR *dir = opendir(from.constData());
    bool ok = dir != nullptr;
    while (ok) {
        const dirent *entry = readdir(dir);
        if (entry == nullptr) {
            break;
        }
        const QByteArray name(entry->d_name);
        if (name == "." || name == "..") {
            continue;
        }
        ok = fileManageCopy(from + '/' + name, to + '/' + name);
    }
    if (dir != nullptr) {
        closedir(dir);
    }
    // The first failure ends the walk, and the partial folder is removed. It was made by this
    // call, as an existing name is refused at the start.
    if (!ok) {
        fileManageRemove(to);
    }
    return ok;
}

// Removes an entry without following links: a folder with everything in
// it, a link as the link.
bool fileManageRemove(const QByteArray &host) {
    struct stat info;
    if (lstat(host.constData(), &info) != 0) {
        return false;
    }
    if (!S_ISDIR(info.st_mode)) {
        return unlink(host.constData()) == 0;
    }
    DIR *dir = opendir(host.constData());
    if (dir == nullptr) {
        return false;
    }
    bool ok = true;
    while (const dirent *entry = readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..") {
            // The removal stands before "&&" so that the remaining entries are still removed after
            // one has failed; the folder itself then fails at rmdir, and the result is false.
            ok = fileManageRemove(host + '/' + name) && ok;
        }
    }
    closedir(dir);
    return rmdir(host.constData()) == 0 && ok;
}

// Adds up the entries found in a folder, not the folder's own size: files of 1000 and 24 bytes
// give 1024, an empty folder 0. A link counts with its own length, so the walk cannot run in
// circles. What cannot be read counts as 0.
int64_t fileManageSize(const QByteArray &host) {
    struct stat info;
    if (lstat(host.constData(), &info) != 0) {
        return 0;
    }
    if (!S_ISDIR(info.st_mode)) {
        return int64_t(info.st_size);
    }
    int64_t total = 0;
    if (DIR *dir = opendir(host.constData())) {
        while (const dirent *entry = readdir(dir)) {
            const QByteArray name(entry->d_name);
            if (name != "." && name != "..") {
                total += fileManageSize(host + '/' + name);
            }
        }
        closedir(dir);
    }
    return total;
}

// Where an entry goes in a folder, both host paths; false when the entry
// or the folder is not on a storage, or the folder lies in the entry.
bool fileManageTargets(const QString &source, const QString &folder, QByteArray &from,
                       QByteArray &to) {
    from = FileManage::confinedEntry(source);
    const QByteArray into = FileManage::confinedFolder(folder);
    if (from.isEmpty() || into.isEmpty()) {
        return false;
    }
    // Copying a folder into itself or below itself would make the walk meet its own output, so it
    // is refused before anything is written.
    if (fileManageIsWithin(into, from)) {
        return false;
    }
    // The tail keeps its slash: "/x/a.txt" into "/y" gives "/y/a.txt".
    to = into + from.mid(from.lastIndexOf('/'));
    return true;
}

} // namespace

FileManage::FileManage() : paste_(*this) {}

FileManage::~FileManage() = default;

// Keeps CopyFileSize equal to the sum of markedSizes_: marking 300 and 200 bytes gives 500, and
// unmarking the first subtracts its stored 300. The stored size is used even if the entry has
// changed since, so the sum returns to 0 with the last mark.
void FileManage::toggleMark(const QString &path) {
    // Each entry is measured once, when it is marked: a folder's walk is
    // not repeated for every later mark.
    if (markedPathList.contains(path)) {
        markedPathList.removeAll(path);
        CopyFileSize -= markedSizes_.take(path);
    } else {
        const int64_t size = entrySize(path);
        markedPathList.append(path);
        markedSizes_.insert(path, size);
        CopyFileSize += size;
    }
}

void FileManage::clearMarks() {
    markedPathList.clear();
    markedSizes_.clear();
    CopyFileSize = 0;
}

QByteArray FileManage::confinedEntry(const QString &path) {
    return fileManageConfine(path, true);
}

QByteArray FileManage::confinedFolder(const QString &folder) {
    const QByteArray host = fileManageConfine(folder, false);
    // stat follows a link in the last step, which fileManageConfine leaves unresolved, so a link
    // to a folder passes and a link to a file does not.
    struct stat info;
    if (host.isEmpty() || stat(host.constData(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        return QByteArray();
    }
    // What goes into a folder goes where its links lead: that must be on a
    // storage too.
    const QByteArray real = fileManageRealFolder(host);
    for (const std::string &point : {DeviceRoot::sdCard(), DeviceRoot::flash()}) {
        const QByteArray storage =
            fileManageRealFolder(QFile::encodeName(QString::fromStdString(point)));
        if (!storage.isEmpty() && fileManageIsWithin(real, storage)) {
            return real;
        }
    }
    return QByteArray();
}

bool FileManage::makeFolder(const QString &parentFolder, const QString &name) {
    const QByteArray parent = confinedFolder(parentFolder);
    // The name must be a single step, since a slash or ".." would place the folder outside the
    // checked parent.
    if (parent.isEmpty() || name.isEmpty() || name.contains(QLatin1Char('/')) ||
        name == QLatin1String(".") || name == QLatin1String("..")) {
        return false;
    }
    return mkdir((parent + '/' + QFile::encodeName(name)).constData(), 0755) == 0;
}

// Stays silent on success and reports each failure itself, including a name already taken in the
// destination, so callers need no message of their own.
bool FileManage::pasteCopyFile(const QString &source, const QString &destinationFolder) {
    QByteArray from;
    QByteArray to;
    if (!fileManageTargets(source, destinationFolder, from, to) || !fileManageCopy(from, to)) {
        pasteFailed();
        return false;
    }
    return true;
}

bool FileManage::pasteMoveFile(const QString &source, const QString &destinationFolder) {
    QByteArray from;
    QByteArray to;
    // rename would replace an existing file without asking, so a taken name is refused first.
    bool ok = fileManageTargets(source, destinationFolder, from, to) && !fileManageExists(to);
    if (ok && rename(from.constData(), to.constData()) != 0) {
        // Across storages: a copy, and the source goes only once the copy
        // is whole.
        ok = errno == EXDEV && fileManageCopy(from, to) && fileManageRemove(from);
    }
    if (!ok) {
        pasteFailed();
    }
    return ok;
}

bool FileManage::deleteEntry(const QString &path) {
    const QByteArray host = confinedEntry(path);
    return !host.isEmpty() && fileManageRemove(host);
}

uint64_t FileManage::getFreeSpaceKB(int storage) {
    // The leading "::" picks the global function; without it the method would call itself. A
    // negative result becomes 0, because as an unsigned number it would read as an enormous free
    // space.
    const qint64 free = ::getFreeSpaceKB(storage);
    return free < 0 ? 0 : uint64_t(free);
}

int64_t FileManage::entrySize(const QString &path) {
    const QByteArray host = confinedEntry(path);
    return host.isEmpty() ? 0 : fileManageSize(host);
}

void FileManage::pasteFailed() {
    fileScreenHooks().message(
        46, QCoreApplication::translate("FileManage", "Warning:pasting File fail!!!"));
}

void FileManage::copyEntry(const QString &path, const QString &folder) {
    // The result can be dropped, as pasteCopyFile has already reported a failure.
    pasteCopyFile(path, folder);
}

void FileManage::moveEntry(const QString &path, const QString &folder) {
    pasteMoveFile(path, folder);
}

void FileManage::runMessage(int kind, const QString &text) {
    fileScreenHooks().message(kind, text);
}

int FileManage::musicState() {
    return playing;
}

void FileManage::closeMusicPlayer() {
    if (fileScreenHooks().closeMusicPlayer) {
        fileScreenHooks().closeMusicPlayer();
    }
    // The state is reset even when no hook is set, so musicState gives 0 after this call either
    // way.
    playing = 0;
}

void FileManage::rebuildMediaIndex() {
    // The index is rebuilt before the counts are read again, so that they are not taken ahead of
    // the change.
    MediaIndex::rebuild();
    fileOpenInfoHandle.readFileOpenInfoCounts(fileOpenInfoCategories);
}

void FileManage::redrawBrowser() {
    if (auto *browser = qobject_cast<FileBrowser *>(FileBrowserWidget)) {
        // The explicit listing is needed because UpdateFileBrowserShow does not list the folder it
        // already shows, and pasted entries would not appear.
        browser->readCurrentDir(browser->currentFolder());
        browser->UpdateFileBrowserShow(browser->currentFolder(), browser->page());
    }
}
