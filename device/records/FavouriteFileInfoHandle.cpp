#include "FavouriteFileInfoHandle.h"

#include "InfoLines.h"
#include "RecordPaths.h"

FavouriteFileInfoHandle favouriteFileInfoHandle;

void FavouriteFileInfoHandle::countFavouriteFiles(int &count) {
    InfoLines file(RecordPaths::favouritesFileInfo());
    if (!file.isRead()) {
        return;
    }
    int n = 0;
    while (!file.atEnd()) {
        file.readLine();
        if (file.atEnd()) {
            break;
        }
        file.skip(3);
        ++n;
    }
    count = n;
}

void FavouriteFileInfoHandle::readFavouriteFileRecord(FileInfoRecord &record, int n) {
    InfoLines file(RecordPaths::favouritesFileInfo());
    if (!file.isRead() || file.atEnd()) {
        return;
    }
    file.skip(4 * (n - 1));
    record.fileDir = file.readLine();
    record.fileName = file.readLine();
    record.location = file.readLine();
}

void FavouriteFileInfoHandle::addFavouriteFile(const FileInfoRecord &record) {
    InfoLines file(RecordPaths::favouritesFileInfo());
    QString text;
    InfoLines::append(text, record.fileDir);
    InfoLines::append(text, record.fileName);
    InfoLines::append(text, record.location);
    InfoLines::append(text, QString());
    for (const QString &line : file.lines()) {
        InfoLines::append(text, line);
    }
    file.rewrite(text);
}

int FavouriteFileInfoHandle::findFavouriteFile(FileInfoRecord &record) {
    InfoLines file(RecordPaths::favouritesFileInfo());
    for (int position = 1; file.isRead() && !file.atEnd(); ++position) {
        if (file.readLine() != record.fileDir) {
            file.skip(3);
            continue;
        }
        if (file.readLine() == record.fileName) {
            record.location = file.readLine();
            record.marker = file.readLine();
            return position;
        }
        file.skip(2);
    }
    return 0;
}

void FavouriteFileInfoHandle::removeFavouriteFile(const FileInfoRecord &record) {
    InfoLines file(RecordPaths::favouritesFileInfo());
    file.rewrite(file.withoutRecords(record.fileDir, record.fileName, 2));
}

void FavouriteFileInfoHandle::clearFavouriteFiles() {
    InfoLines file(RecordPaths::favouritesFileInfo());
    file.rewrite(QStringLiteral("\n"));
}

int FavouriteFileInfoHandle::searchFavouriteFiles(const QString &text, QStringList &paths) {
    InfoLines file(RecordPaths::favouritesFileInfo());
    return file.collectNameMatches(text, 4, paths);
}
