#include "FavouriteFileInfoHandle.h"

#include "InfoLines.h"
#include "RecordPaths.h"

FavouriteFileInfoHandle favouriteFileInfoHandle;

namespace {

void favouriteAppend(QString &text, const QString &line) {
    text += line;
    text += QLatin1Char('\n');
}

} // namespace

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
    favouriteAppend(text, record.fileDir);
    favouriteAppend(text, record.fileName);
    favouriteAppend(text, record.location);
    favouriteAppend(text, QString());
    for (const QString &line : file.lines()) {
        favouriteAppend(text, line);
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
    QString text;
    while (!file.atEnd()) {
        const QString first = file.readLine();
        if (first != record.fileDir) {
            favouriteAppend(text, first);
            continue;
        }
        const QString second = file.readLine();
        if (second != record.fileName) {
            favouriteAppend(text, first);
            favouriteAppend(text, second);
        } else {
            file.skip(2);
        }
    }
    file.rewrite(text);
}

void FavouriteFileInfoHandle::clearFavouriteFiles() {
    InfoLines file(RecordPaths::favouritesFileInfo());
    file.rewrite(QStringLiteral("\n"));
}

int FavouriteFileInfoHandle::searchFavouriteFiles(const QString &text, QStringList &paths) {
    InfoLines file(RecordPaths::favouritesFileInfo());
    int result = 0;
    while (file.isRead() && !file.atEnd()) {
        const QString folder = file.readLine();
        const QString name = file.readLine();
        if (name.contains(text, Qt::CaseInsensitive)) {
            paths << folder + QLatin1Char('/') + name;
            result = 1;
        }
        file.skip(2);
    }
    return result;
}
