#include "BookMarkInfoHandle.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include "DeviceRoot.h"
#include "FileNameCodec.h"
#include "FileOpenInfoCategory.h"
#include "FileOpenInfoHandle.h"
#include "FileSystemFlush.h"
#include "InfoLines.h"
#include "RecordPaths.h"

BookMarkInfoHandle bookMarkInfoHandle;

namespace {

// The five lines of a bookmark file. The book's folder is named as the
// device names it (/mnt/mmc/...): a folder of the host's would break once
// the root moves, and the readers map a device folder back to the host
// (bookmarkHostPath and the openers), still taking a host folder of an
// older file as it stands.
QString bookmarkFileText(const BookMarkInfo &bookmark) {
    const QString folder =
        FileNameCodec::fromBytes(DeviceRoot::unmap(FileNameCodec::toBytes(bookmark.fileDir)));
    return InfoLines::joined(
        {folder, bookmark.fileName, bookmark.pages, bookmark.zoomsize, bookmark.descriptionInfo});
}

QString bookmarkEnd(const QString &key) {
    return QStringLiteral("End") + key + QLatin1Char(':');
}

bool bookmarkSeek(InfoLines &file, const QString &key) {
    const QString header = key + QLatin1Char(':');
    while (file.isRead() && !file.atEnd()) {
        if (file.readLine() == header) {
            return true;
        }
    }
    return false;
}

// The host path of a file the file index names: the index holds device
// paths (below the mount points), which lie below the device root; a path already
// below it is kept.
QString bookmarkHostPath(const QString &path) {
    const QString root = QString::fromStdString(DeviceRoot::root());
    if (root == QLatin1String("/") || path.startsWith(root + QLatin1Char('/'))) {
        return path;
    }
    return FileNameCodec::fromBytes(DeviceRoot::map(FileNameCodec::toBytes(path)));
}

bool bookmarkProtectedPath(const QString &path) {
    const QString clean = QDir::cleanPath(path);
    if (path.isEmpty() || clean == QLatin1String("/") || clean == QLatin1String(".")) {
        return true;
    }
    const QString roots[] = {
        QDir::cleanPath(RecordPaths::sdCard()),
        QDir::cleanPath(RecordPaths::flash()),
        QDir::cleanPath(QString::fromStdString(DeviceRoot::dataRoot())),
        QDir::cleanPath(QString::fromStdString(DeviceRoot::root())),
    };
    for (const QString &root : roots) {
        if (clean == root) {
            return true;
        }
    }
    return false;
}

} // namespace

void BookMarkInfoHandle::writeBookMarkFile(FileInfoRecord &entry, const BookMarkInfo &bookmark) {
    if (createBookMarkFile(entry, bookmark)) {
        indexBookMarkFile(entry);
    }
}

bool BookMarkInfoHandle::createBookMarkFile(FileInfoRecord &entry, const BookMarkInfo &bookmark) {
    const QString base = FileInfoRecord::baseName(bookmark.fileName);
    qDebug() << "BaseName =" << base << "fileDir =" << bookmark.fileDir;
    if (bookmark.fileDir.isEmpty() || base.isEmpty()) {
        qDebug() << " Create a file fail !!"; // no folder or no name: nowhere to put the file
        return false;
    }
    FileOpenInfoCategory &bookmarks = fileOpenInfoCategories[BookmarksCategoryIndex];
    // The serial follows the count; one whose file is still there (after
    // deletions) is passed over, so that no bookmark is overwritten.
    int serial = bookmarks.count + 1;
    QString name;
    QString path;
    for (;; ++serial) {
        name = base + QLatin1Char('.') + QString::number(serial) + QStringLiteral(".bmk");
        path = bookmark.fileDir + QLatin1Char('/') + name;
        if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink()) {
            break;
        }
    }
    entry.fileName = name;
    entry.fileDir = bookmark.fileDir;
    entry.marker = QStringLiteral("0");
    const QString text = bookmarkFileText(bookmark);
    if (!InfoLines::writeText(path, text)) {
        qDebug() << " Create a file fail !!";
        return false;
    }
    return true;
}

void BookMarkInfoHandle::indexBookMarkFile(const FileInfoRecord &entry) {
    FileOpenInfoCategory &bookmarks = fileOpenInfoCategories[BookmarksCategoryIndex];
    bookmarks.count += 1;
    bookmarks.newCount += 1;
    fileOpenInfoHandle.AddFileInfoToDatabase(entry, bookmarks.name);
    ReadWriteAllBookMarksInfo();
    // The flush runs beside the reader: beside a busy writer it takes
    // seconds, and the ribbon shows at once.
    FileSystemFlush::request();
}

int BookMarkInfoHandle::ReadWriteAllBookMarksInfo() {
    QList<FileInfoRecord> entries;
    fileOpenInfoHandle.readFileOpenInfoSection(entries,
                                               fileOpenInfoCategories[BookmarksCategoryIndex].name);
    QString text;
    QString previous;
    int sections = 0;
    bool open = false;
    for (const FileInfoRecord &entry : entries) {
        const QString key = FileInfoRecord::baseName(entry.fileName);
        if (!open || key != previous) {
            if (open) {
                InfoLines::append(text, bookmarkEnd(previous));
                InfoLines::append(text, QString());
            }
            ++sections;
            InfoLines::append(text, key + QLatin1Char(':'));
            previous = key;
            open = true;
        }
        InfoLines::append(text, entry.fileDir);
        InfoLines::append(text, entry.fileName);
        InfoLines::append(text, entry.marker);
        InfoLines::append(text, QString());
    }
    if (open) {
        InfoLines::append(text, bookmarkEnd(previous));
        InfoLines::append(text, QString());
    }
    if (!InfoLines::writeText(RecordPaths::bookmarksInfo(), text)) {
        return 0;
    }
    return sections;
}

void BookMarkInfoHandle::readBmkFile(const FileInfoRecord &entry, BookMarkInfo &bookmark) {
    InfoLines file(bookmarkHostPath(entry.fileDir + QLatin1Char('/') + entry.fileName));
    if (!file.isRead() || file.atEnd()) {
        return;
    }
    bookmark.fileDir = file.readLine();
    bookmark.fileName = file.readLine();
    bookmark.pages = file.readLine();
    bookmark.zoomsize = file.readLine();
    bookmark.descriptionInfo = file.readLine();
}

void BookMarkInfoHandle::readBookmarkRecord(BookMarkInfo &bookmark, const QString &key,
                                            FileInfoRecord &entry, int n) {
    InfoLines file(RecordPaths::bookmarksInfo());
    if (bookmarkSeek(file, key)) {
        file.skip(4 * std::max(0, n - 1));
        entry.fileDir = file.readLine();
        entry.fileName = file.readLine();
        entry.marker = file.readLine();
    }
    readBmkFile(entry, bookmark);
}

int BookMarkInfoHandle::readBookmarkPage(QList<BookMarkInfo> &bookmarks, const QString &key,
                                         int page) {
    InfoLines file(RecordPaths::bookmarksInfo());
    if (!bookmarkSeek(file, key)) {
        return 0;
    }
    if (page > 1) {
        file.skip(4 * BookmarksPerPage * (page - 1));
    }
    const QString end = bookmarkEnd(key);
    QList<FileInfoRecord> entries;
    while (entries.size() < BookmarksPerPage && !file.atEnd()) {
        const QString folder = file.readLine();
        if (folder == end) {
            break;
        }
        FileInfoRecord entry;
        entry.fileDir = folder;
        entry.fileName = file.readLine();
        entry.marker = file.readLine();
        file.readLine();
        entries.append(entry);
    }
    for (int i = 0; i < entries.size(); ++i) {
        if (i >= bookmarks.size()) {
            bookmarks.append(BookMarkInfo());
        }
        readBmkFile(entries.at(i), bookmarks[i]);
    }
    return entries.size();
}

void BookMarkInfoHandle::readBookmarkSection(BookmarkSectionInfo &section, int n) {
    InfoLines file(RecordPaths::bookmarksInfo());
    if (!file.isRead()) {
        return;
    }
    QString lastName;
    int count = 0;
    for (int i = 0; i < n && !file.atEnd(); ++i) {
        const QString header = file.readLine();
        const QString end = QStringLiteral("End") + header;
        count = 0;
        while (!file.atEnd()) {
            if (file.readLine() == end) {
                break;
            }
            lastName = file.readLine();
            file.skip(2);
            ++count;
        }
        file.readLine();
    }
    section.name = FileInfoRecord::baseName(lastName);
    section.count = count;
}

int BookMarkInfoHandle::countBookmarksOfBook(const QString &book) {
    const QString key = FileInfoRecord::baseName(book.section(QLatin1Char('/'), -1, -1));
    InfoLines file(RecordPaths::bookmarksInfo());
    if (!bookmarkSeek(file, key)) {
        return 0;
    }
    const QString end = bookmarkEnd(key);
    int count = 0;
    while (!file.atEnd()) {
        if (file.readLine() == end) {
            break;
        }
        file.skip(3);
        ++count;
    }
    return count;
}

int BookMarkInfoHandle::findBookmarksOfBook(FileInfoRecord &entry, const QString &key) {
    InfoLines file(RecordPaths::bookmarksInfo());
    if (!bookmarkSeek(file, key)) {
        return 0;
    }
    entry.fileDir = file.readLine();
    entry.fileName = file.readLine();
    entry.marker = file.readLine();
    return entry.fileDir == bookmarkEnd(key) ? 0 : 1;
}

void BookMarkInfoHandle::prependBookmarkRecord(const BookMarkInfo &bookmark) {
    if (bookmark.marker != QLatin1String("0")) {
        return;
    }
    InfoLines file(RecordPaths::bookmarksInfo());
    QString text;
    InfoLines::append(text, bookmark.fileDir);
    InfoLines::append(text, bookmark.fileName);
    InfoLines::append(text, bookmark.pages);
    InfoLines::append(text, bookmark.descriptionInfo);
    InfoLines::append(text, QString());
    for (const QString &line : file.lines()) {
        InfoLines::append(text, line);
    }
    file.rewrite(text);
}

void BookMarkInfoHandle::removeBookmarkSectionByName(const QString &key) {
    InfoLines file(RecordPaths::bookmarksInfo());
    const QString header = key + QLatin1Char(':');
    const QString end = bookmarkEnd(key);
    QString text;
    while (!file.atEnd()) {
        const QString line = file.readLine();
        if (line != header) {
            InfoLines::append(text, line);
            continue;
        }
        while (!file.atEnd() && file.readLine() != end) {
        }
        file.readLine();
    }
    file.rewrite(text);
}

void BookMarkInfoHandle::removeBookmarkRecord(const QString &folder, const QString &fileName) {
    InfoLines file(RecordPaths::bookmarksInfo());
    file.rewrite(file.withoutRecords(folder, fileName, 2));
}

void BookMarkInfoHandle::removeBookmarkSection(int n) {
    InfoLines file(RecordPaths::bookmarksInfo());
    QString text;
    for (int i = 1; !file.atEnd(); ++i) {
        QStringList section;
        const QString header = file.readLine();
        const QString end = QStringLiteral("End") + header;
        section << header;
        while (!file.atEnd()) {
            const QString line = file.readLine();
            section << line;
            if (line == end) {
                if (!file.atEnd()) {
                    section << file.readLine();
                }
                break;
            }
            for (int j = 0; j < 3 && !file.atEnd(); ++j) {
                section << file.readLine();
            }
        }
        if (i != n) {
            text += InfoLines::joined(section);
        }
    }
    file.rewrite(text);
}

void BookMarkInfoHandle::removePathRecursively(const QString &path) {
    bool removed = false;
    if (bookmarkProtectedPath(path)) {
        qDebug() << " delete a file fail !!";
    } else {
        const QFileInfo info(path);
        if (!info.exists() && !info.isSymLink()) {
            removed = true;
        } else if (info.isDir() && !info.isSymLink()) {
            removed = QDir(path).removeRecursively();
        } else {
            removed = QFile::remove(path);
        }
        if (!removed) {
            qDebug() << " delete a file fail !!";
        }
    }
    FileSystemFlush::request();
}

bool BookMarkInfoHandle::removeBookmarkFile(const QString &path) {
    const QFileInfo info(path);
    if (!info.isFile() || info.isSymLink() || !info.fileName().endsWith(QLatin1String(".bmk"))) {
        qDebug() << " delete a file fail !!";
        return false;
    }
    const bool removed = QFile::remove(path);
    FileSystemFlush::request();
    return removed;
}

void BookMarkInfoHandle::updateBmkFileDescription(const FileInfoRecord &entry,
                                                  BookMarkInfo &bookmark) {
    const QString path = entry.fileDir + QLatin1Char('/') + entry.fileName;
    InfoLines file(path);
    if (file.state() == InfoLines::Unreadable) {
        return;
    }
    if (!file.atEnd()) {
        bookmark.fileDir = file.readLine();
        bookmark.fileName = file.readLine();
        bookmark.pages = file.readLine();
        bookmark.zoomsize = file.readLine();
    }
    const QString text = bookmarkFileText(bookmark);
    InfoLines::writeText(path, text);
}

void BookMarkInfoHandle::readBookmarkBookPaths(QStringList &paths, int n) {
    InfoLines file(RecordPaths::bookmarksInfo());
    for (int group = 1; file.isRead() && !file.atEnd(); ++group) {
        const QString header = file.readLine();
        const QString end = QStringLiteral("End") + header;
        while (!file.atEnd()) {
            const QString first = file.readLine();
            if (first == end || file.atEnd()) {
                break;
            }
            const QString second = file.readLine();
            if (group == n) {
                paths << first + QLatin1Char('/') + second;
            }
            const QString marker = file.readLine();
            if (file.readLine() == end) {
                break;
            }
            Q_UNUSED(marker);
        }
        file.readLine();
        if (group == n) {
            return;
        }
    }
}

int BookMarkInfoHandle::searchBookmarkGroups(const QString &text, QStringList &paths) {
    InfoLines file(RecordPaths::bookmarksInfo());
    while (file.isRead() && !file.atEnd()) {
        const QString header = file.readLine();
        if (header.isEmpty()) {
            break;
        }
        const QString end = QStringLiteral("End") + header;
        bool first = true;
        while (!file.atEnd()) {
            const QString folder = file.readLine();
            if (folder == end || file.atEnd()) {
                break;
            }
            const QString name = file.readLine();
            if (first && header.contains(text, Qt::CaseInsensitive)) {
                paths << folder + QLatin1Char('/') + name;
            }
            first = false;
            file.readLine();
            if (file.readLine() == end) {
                break;
            }
        }
        file.readLine();
    }
    return 0;
}
