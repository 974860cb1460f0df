#include "RecentFileInfoHandle.h"

#include <QDebug>

#include "InfoLines.h"
#include "RecordPaths.h"

RecentFileInfoHandle recentFileInfoHandle;

namespace {

void recentAppend(QString &text, const QString &line) {
    text += line;
    text += QLatin1Char('\n');
}

} // namespace

int RecentFileInfoHandle::countRecentFiles(FileInfoRecord *firstFive) {
    InfoLines file(RecordPaths::recentFileInfo());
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
    InfoLines file(RecordPaths::recentFileInfo());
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
    InfoLines file(RecordPaths::recentFileInfo());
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
    InfoLines file(RecordPaths::recentFileInfo());
    QString text;
    recentAppend(text, record.fileDir);
    recentAppend(text, record.fileName);
    recentAppend(text, record.location);
    recentAppend(text, record.marker);
    recentAppend(text, QString());
    for (int i = 0; i < MaxRecords - 1; ++i) {
        const QString first = file.readLine();
        if (file.atEnd()) {
            break;
        }
        recentAppend(text, first);
        for (int j = 0; j < 4; ++j) {
            recentAppend(text, file.readLine());
        }
    }
    file.rewrite(text);
}

void RecentFileInfoHandle::removeRecentFile(const FileInfoRecord &record) {
    InfoLines file(RecordPaths::recentFileInfo());
    QString text;
    while (!file.atEnd()) {
        const QString first = file.readLine();
        if (first != record.fileDir) {
            recentAppend(text, first);
            continue;
        }
        const QString second = file.readLine();
        if (second != record.fileName) {
            recentAppend(text, first);
            recentAppend(text, second);
        } else {
            file.skip(3);
        }
    }
    file.rewrite(text);
}

void RecentFileInfoHandle::removeRecentFileRecord(int n) {
    InfoLines file(RecordPaths::recentFileInfo());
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
        recentAppend(text, first);
        for (int j = 0; j < 4; ++j) {
            recentAppend(text, file.readLine());
        }
    }
    file.rewrite(text);
}

int RecentFileInfoHandle::findRecentFile(FileInfoRecord &record) {
    InfoLines file(RecordPaths::recentFileInfo());
    for (int position = 1; file.isRead() && !file.atEnd(); ++position) {
        const QString first = file.readLine();
        if (first != record.fileDir) {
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

int RecentFileInfoHandle::findRecentFileByName(FileInfoRecord &record) {
    InfoLines file(RecordPaths::recentFileInfo());
    for (int position = 1; file.isRead() && !file.atEnd(); ++position) {
        file.readLine();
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
    InfoLines file(RecordPaths::recentFileInfo());
    file.rewrite(QStringLiteral("\n"));
}

int RecentFileInfoHandle::searchRecentFiles(const QString &text, QStringList &paths) {
    InfoLines file(RecordPaths::recentFileInfo());
    int result = 0;
    while (file.isRead() && !file.atEnd()) {
        const QString folder = file.readLine();
        const QString name = file.readLine();
        if (name.contains(text, Qt::CaseInsensitive)) {
            paths << folder + QLatin1Char('/') + name;
            result = 1;
        }
        file.skip(3);
    }
    return result;
}
