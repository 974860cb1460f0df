#include "FileTimeInfoHandle.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFileInfo>

#include "InfoLines.h"
#include "RecordPaths.h"

FileTimeInfoHandle fileTimeInfoHandle;

int FileTimeInfoHandle::readFileTimeInfo(const QString &path, QString &stamp) {
    InfoLines file(RecordPaths::fileTimeInfo());
    for (int number = 1; file.isRead() && !file.atEnd(); ++number) {
        const QString folder = file.readLine();
        file.readLine();
        if (folder == path) {
            stamp = file.readLine();
            return number;
        }
        file.skip(2);
    }
    return 0;
}

void FileTimeInfoHandle::addFileTimeInfoRecords(const QStringList &paths,
                                                const QStringList &stamps) {
    InfoLines file(RecordPaths::fileTimeInfo());
    QString text;
    for (int i = 0; i < paths.size() && i < stamps.size(); ++i) {
        InfoLines::append(text, paths.at(i));
        InfoLines::append(text, QStringLiteral("0"));
        InfoLines::append(text, stamps.at(i));
        InfoLines::append(text, QString());
    }
    for (const QString &line : file.lines()) {
        InfoLines::append(text, line);
    }
    file.rewrite(text);
}

void FileTimeInfoHandle::updateFileTimeInfo(const QString &path, const QString &stamp) {
    InfoLines file(RecordPaths::fileTimeInfo());
    QString text;
    while (!file.atEnd()) {
        const QString line = file.readLine();
        InfoLines::append(text, line);
        if (line == path) {
            file.skip(2);
            InfoLines::append(text, QStringLiteral("0"));
            InfoLines::append(text, stamp);
        }
    }
    file.rewrite(text);
}

void FileTimeInfoHandle::removeFileTimeInfo(const QString &path) {
    InfoLines file(RecordPaths::fileTimeInfo());
    QString text;
    while (!file.atEnd()) {
        const QString line = file.readLine();
        if (line == path) {
            file.skip(3);
        } else {
            InfoLines::append(text, line);
        }
    }
    file.rewrite(text);
}

void FileTimeInfoHandle::pruneFileTimeInfo() {
    InfoLines file(RecordPaths::fileTimeInfo());
    QString text;
    while (!file.atEnd()) {
        const QString folder = file.readLine();
        const bool exists = QFileInfo::exists(folder);
        for (int i = 0; i < 4; ++i) {
            const QString line = i == 0 ? folder : file.readLine();
            if (exists) {
                InfoLines::append(text, line);
            }
        }
    }
    file.rewrite(text);
}

void FileTimeInfoHandle::clearFileTimeInfo() {
    InfoLines file(RecordPaths::fileTimeInfo());
    file.rewrite(QStringLiteral("\n"));
}

void ReadFolderSize(const QString &folder, QString &stamp) {
    const QFileInfo info(folder);
    const int entries = QDir(folder).entryList(QDir::AllEntries | QDir::System).size();
    stamp = info.lastModified().toString() + QString::number(entries);
    qDebug() << "ReadFolderSize i and name" << stamp;
}
