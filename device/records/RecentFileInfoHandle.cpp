#include "RecentFileInfoHandle.h"

#include <QDebug>

#include "InfoLines.h"
#include "RecordPaths.h"

RecentFileInfoHandle recentFileInfoHandle;

namespace {

// The list's five lines a record: what lies past the sixteenth is no part
// of it, however long the file has grown.
const int RecentFileLines = 5 * RecentFileInfoHandle::MaxRecords;

} // namespace

int RecentFileInfoHandle::countRecentFiles(FileInfoRecord *firstFive) {
    InfoLines file(RecordPaths::recentFileInfo(), RecentFileLines);
    if (!file.isRead()) {
        return 0;
    }
    int count = 0;
    while (!file.atEnd()) {
        FileInfoRecord record;
        record.fileDir = file.readLine();
        record.fileName = file.readLine();
        record.location = file.readLine();
        record.marker = file.readLine();
        if (file.atEnd()) {
            break;
        }
        if (count < 5 && firstFive != nullptr) {
            firstFive[count] = record;
        }
        file.readLine();
        ++count;
    }
    qDebug() << count;
    return count;
}

int RecentFileInfoHandle::isInRecentFiles(const FileInfoRecord &record) {
    // Every line is a possible folder line: a probe that matches the folder
    // reads the name after it. The whole file is read, so that no listed
    // book is taken for a new one.
    InfoLines file(RecordPaths::recentFileInfo(), RecentFileLines);
    int result = 0;
    while (file.isRead() && !file.atEnd()) {
        if (file.readLine() == record.fileDir && file.readLine() == record.fileName) {
            result = 1;
            break;
        }
    }
    qDebug() << result;
    return result;
}

void RecentFileInfoHandle::readRecentFileRecord(FileInfoRecord &record, int n) {
    InfoLines file(RecordPaths::recentFileInfo(), RecentFileLines);
    if (!file.isRead() || file.atEnd()) {
        return;
    }
    file.skip(5 * (n - 1));
    record.fileDir = file.readLine();
    record.fileName = file.readLine();
    record.location = file.readLine();
    record.marker = file.readLine();
}

void RecentFileInfoHandle::addRecentFileRecord(const FileInfoRecord &record) {
    qDebug() << "Add Recent FileInfo";
    InfoLines file(RecordPaths::recentFileInfo(), RecentFileLines);
    QString text;
    InfoLines::append(text, record.fileDir);
    InfoLines::append(text, record.fileName);
    InfoLines::append(text, record.location);
    InfoLines::append(text, record.marker);
    InfoLines::append(text, QString());
    for (int i = 0; i < MaxRecords - 1; ++i) {
        const QString first = file.readLine();
        if (file.atEnd()) {
            break;
        }
        InfoLines::append(text, first);
        for (int j = 0; j < 4; ++j) {
            InfoLines::append(text, file.readLine());
        }
    }
    file.rewrite(text);
}

void RecentFileInfoHandle::removeRecentFile(const FileInfoRecord &record) {
    InfoLines file(RecordPaths::recentFileInfo(), RecentFileLines);
    file.rewrite(file.withoutRecords(record.fileDir, record.fileName, 3));
}

void RecentFileInfoHandle::removeRecentFileRecord(int n) {
    InfoLines file(RecordPaths::recentFileInfo(), RecentFileLines);
    QString text;
    for (int i = 1; !file.atEnd(); ++i) {
        const QString first = file.readLine();
        if (file.atEnd()) {
            break;
        }
        if (i == n) {
            file.skip(4);
            continue;
        }
        InfoLines::append(text, first);
        for (int j = 0; j < 4; ++j) {
            InfoLines::append(text, file.readLine());
        }
    }
    file.rewrite(text);
}

int RecentFileInfoHandle::findRecentFile(FileInfoRecord &record) {
    return findRecord(record, true);
}

int RecentFileInfoHandle::findRecentFileByName(FileInfoRecord &record) {
    return findRecord(record, false);
}

int RecentFileInfoHandle::findRecord(FileInfoRecord &record, bool matchFolder) {
    InfoLines file(RecordPaths::recentFileInfo(), RecentFileLines);
    for (int position = 1; file.isRead() && !file.atEnd(); ++position) {
        if (file.readLine() != record.fileDir && matchFolder) {
            file.skip(4);
            continue;
        }
        if (file.readLine() == record.fileName) {
            record.location = file.readLine();
            record.marker = file.readLine();
            return position;
        }
        file.skip(3);
    }
    return 0;
}

void RecentFileInfoHandle::clearRecentFiles() {
    InfoLines file(RecordPaths::recentFileInfo(), RecentFileLines);
    file.rewrite(QStringLiteral("\n"));
}

int RecentFileInfoHandle::searchRecentFiles(const QString &text, QStringList &paths) {
    InfoLines file(RecordPaths::recentFileInfo(), RecentFileLines);
    return file.collectNameMatches(text, 5, paths);
}
