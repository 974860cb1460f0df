/*
 * Deletes leftover temporary files of replaced record and network files and unfinished downloads.
 * removeAll gathers the fixed file paths, hands them to removeTemporaries, then runs
 * removeDownloadTemps on each given folder and adds up the counts. Both go through one helper that
 * removes regular files only. Nothing here checks whether a temporary is still being written, so
 * it has to run before any save or download begins.
 */
#include "InterruptedWrites.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include "NetworkPaths.h"
#include "RecordPaths.h"

namespace {

bool interruptedWritesSuffix(const QString &suffix) {
    if (suffix.size() != 6) {
        return false;
    }
    for (const QChar c : suffix) {
        // isLetterOrNumber also accepts letters of other scripts, hence the ASCII bound beside it.
        if (c.unicode() > 127 || !c.isLetterOrNumber()) {
            return false;
        }
    }
    return true;
}

bool interruptedWritesRemove(const QString &path) {
    // A link or a folder of that name is not ours to remove.
    const QFileInfo info(path);
    if (info.isSymLink() || !info.isFile()) {
        return false;
    }
    return QFile::remove(path);
}

} // namespace

int InterruptedWrites::removeTemporaries(const QStringList &paths) {
    // One listing a folder, however many of its files are named.
    QHash<QString, QStringList> byFolder;
    for (const QString &path : paths) {
        const QFileInfo info(path);
        // Grouped by folder as spelled in the path; the named file itself need not exist for its
        // temporaries to be found.
        byFolder[info.path()] << info.fileName();
    }
    int removed = 0;
    for (auto it = byFolder.cbegin(); it != byFolder.cend(); ++it) {
        const QDir folder(it.key());
        for (const QString &entry : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
            // The dot must stand seven characters from the end. For "fileinfo.Ab12Cd", 15 long,
            // dot is 8, the left part is "fileinfo" and the suffix "Ab12Cd". The test for dot <= 0
            // comes first because at() needs a valid index, and it also passes over names with
            // nothing before the dot.
            const int dot = entry.size() - 7;
            if (dot <= 0 || entry.at(dot) != QLatin1Char('.') ||
                !it.value().contains(entry.left(dot)) ||
                !interruptedWritesSuffix(entry.mid(dot + 1))) {
                continue;
            }
            removed += interruptedWritesRemove(folder.filePath(entry)) ? 1 : 0;
        }
    }
    return removed;
}

int InterruptedWrites::removeDownloadTemps(const QString &folder) {
    const QDir dir(folder);
    int removed = 0;
    // The "?" asks for at least one character before ".temp", so a file named just ".temp" stays,
    // as does one ending in ".TEMP".
    for (const QString &entry :
         dir.entryList({QStringLiteral("?*.temp")},
                       QDir::Files | QDir::Hidden | QDir::System | QDir::CaseSensitive)) {
        removed += interruptedWritesRemove(dir.filePath(entry)) ? 1 : 0;
    }
    return removed;
}

int InterruptedWrites::removeAll(const QStringList &downloadFolders) {
    QStringList written = {RecordPaths::systemInfo(),     RecordPaths::defaultSystemInfo(),
                           RecordPaths::fileOpenInfo(),   RecordPaths::bookmarksInfo(),
                           RecordPaths::recentFileInfo(), RecordPaths::favouritesFileInfo(),
                           RecordPaths::fileTimeInfo(),   RecordPaths::latestFileInfo()};
    for (const std::string &path : {NetworkPaths::wpaPskConfig(), NetworkPaths::wpa2PskConfig(),
                                    NetworkPaths::wpaSupplicantConfig(), NetworkPaths::wepScript(),
                                    NetworkPaths::essidScript(), NetworkPaths::net3gSettings()}) {
        written << QString::fromStdString(path);
    }
    // Only files really deleted are counted; a failed removal adds 0 and does not stop the rest.
    int removed = removeTemporaries(written);
    for (const QString &folder : downloadFolders) {
        removed += removeDownloadTemps(folder);
    }
    return removed;
}
