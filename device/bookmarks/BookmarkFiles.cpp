#include "BookmarkFiles.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

#include "BookMarkInfoHandle.h"
#include "DeviceRoot.h"
#include "FileInfoRecord.h"
#include "FileNameCodec.h"
#include "FileOpenInfoHandle.h"
#include "InfoLines.h"
#include "RecordPaths.h"

namespace {

// The host path of a path the bookmark list names: the device's path below
// the device root, a path already below the root kept.
QString bookmarkFilesHostPath(const QString &path) {
    const QString root = QString::fromStdString(DeviceRoot::root());
    if (root == QLatin1String("/") || path.startsWith(root + QLatin1Char('/'))) {
        return path;
    }
    return FileNameCodec::fromBytes(DeviceRoot::map(FileNameCodec::toBytes(path)));
}

} // namespace

QVector<BookmarkSectionInfo> BookmarkFiles::readSections() {
    QVector<BookmarkSectionInfo> sections;
    InfoLines file(RecordPaths::bookmarksInfo());
    if (!file.isRead()) {
        return sections;
    }
    // A section: "key:", four lines a bookmark (folder, name, marker, an
    // empty line), "Endkey:" and an empty line.
    while (!file.atEnd()) {
        const QString header = file.readLine();
        if (header.isEmpty() && file.atEnd()) {
            break;
        }
        const QString end = QStringLiteral("End") + header;
        BookmarkSectionInfo section;
        QString lastName;
        while (!file.atEnd()) {
            if (file.readLine() == end) {
                break;
            }
            lastName = file.readLine();
            file.skip(2);
            ++section.count;
        }
        file.readLine();
        section.name = section.count > 0 ? FileInfoRecord::baseName(lastName) : header.chopped(1);
        sections.append(section);
    }
    return sections;
}

bool BookmarkFiles::isRemovableBookmark(const QString &path) {
    const QFileInfo info(path);
    if (path.isEmpty() || info.isSymLink() || !info.isFile() ||
        !info.fileName().endsWith(QLatin1String(".bmk")) ||
        info.fileName() == QLatin1String(".bmk")) {
        return false;
    }
    const QString resolved = info.canonicalFilePath();
    if (resolved.isEmpty()) {
        return false;
    }
    for (const QString &root : {RecordPaths::sdCard(), RecordPaths::flash()}) {
        const QString top = QFileInfo(root).canonicalFilePath();
        if (!top.isEmpty() && resolved.startsWith(top + QLatin1Char('/'))) {
            return true;
        }
    }
    return false;
}

bool BookmarkFiles::removeBookmark(const QString &path) {
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    FileInfoRecord entry;
    entry.fileDir = path.left(slash);
    entry.fileName = path.mid(slash + 1);
    if (slash < 0 || !entry.fileName.endsWith(QLatin1String(".bmk"))) {
        qDebug() << " delete a file fail !!" << path;
        return false;
    }
    // The list names the file as the device does (below the mount points);
    // on a desktop the file lies below the device root, and taken for gone
    // there it would stay and be listed again.
    const QFileInfo info(bookmarkFilesHostPath(path));
    if (!info.exists() && !info.isSymLink()) {
        // Already gone: only its entry is left to remove.
        fileOpenInfoHandle.removeFileOpenInfoEntry(entry);
        return true;
    }
    if (!isRemovableBookmark(info.filePath())) {
        qDebug() << " delete a file fail !!" << path;
        return false;
    }
    fileOpenInfoHandle.removeFileOpenInfoEntry(entry);
    return bookMarkInfoHandle.removeBookmarkFile(info.canonicalFilePath());
}
