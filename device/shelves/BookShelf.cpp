/*
 * Supplies the nine-row shelf base with the books of the media index. Pages and single rows are
 * both read from the "Books:" section, and the pressed row's record is kept in curEntry for
 * entryPath and openEntry. readPage notes the first book of the page, leaving stores it, and
 * LatestBookPage turns it back into a page number on a later visit.
 */
#include "BookShelf.h"

#include <QDebug>
#include <QFileInfo>

#include "CoverDatabaseCheck.h"
#include "DeviceRoot.h"
#include "FileOpenInfoCategory.h"
#include "FileOpenInfoHandle.h"
#include "MainWindow.h"
#include "RecordPaths.h"
#include "ShelfServices.h"

namespace {

const QString bookShelfSection = QStringLiteral("Books:");

const NineRowShelf::Kind bookShelfKind = {1, 8, ":/image/white_bookshelf.png", true, 1, false};

} // namespace

BookShelf::BookShelf(QWidget *parent, Qt::WindowFlags flags)
    : NineRowShelf(bookShelfKind, parent, flags) {
    // Called from this constructor because virtual calls reach this class's overrides only once
    // the base constructor has finished.
    buildShelf();
    ensureCoverDatabases();
}

BookShelf::~BookShelf() {
    qDebug() << "~BookShelf";
}

int BookShelf::entryCount() const {
    return fileOpenInfoCategories[1].count;
}

QString BookShelf::titleText() const {
    return tr("Book");
}

int BookShelf::LatestBookPage() {
    const QString latest =
        fileOpenInfoHandle.readValueAfterKeyLine(RecordPaths::latestFileInfo(), bookShelfSection);
    if (latest.isEmpty() ||
        !QFileInfo::exists(QString::fromStdString(DeviceRoot::map(latest.toStdString())))) {
        return 1;
    }
    const int position = fileOpenInfoHandle.findLatestFileEntryPosition(RecordPaths::fileOpenInfo(),
                                                                        latest, bookShelfSection);
    // Positions count from 1: with nine rows a page, position 9 gives 8 / 9 + 1 = 1 and position
    // 10 gives 9 / 9 + 1 = 2.
    const int page = (position - 1) / RowsOnPage + 1;
    // pageCount must be up to date by now; a page beyond it falls back to 1.
    return page >= 1 && page <= pageCount ? page : 1;
}

int BookShelf::readPage(int page, QStringList &folders, QStringList &names) {
    QList<FileInfoRecord> records;
    const int n =
        fileOpenInfoHandle.readFileOpenInfoPage(records, bookShelfSection, page, RowsOnPage);
    // An empty page clears the path, so no book of an earlier page is stored on leaving.
    latestPath = n > 0 ? records[0].fileDir + QLatin1Char('/') + records[0].fileName : QString();
    for (int i = 0; i < n; ++i) {
        folders << records[i].fileDir;
        names << records[i].fileName;
    }
    return n;
}

bool BookShelf::readyRow(int) {
    if (curItem > entryCount()) {
        return false;
    }
    // Reset first, so that a read which fills nothing leaves an empty file name, the sign
    // entryPath and openEntry test for.
    curEntry = FileInfoRecord();
    fileOpenInfoHandle.readFileOpenInfoLineAt(curEntry, bookShelfSection, curItem);
    return true;
}

QString BookShelf::entryPath() const {
    if (curEntry.fileName.isEmpty()) {
        return QString();
    }
    return curEntry.fileDir + QLatin1Char('/') + curEntry.fileName;
}

void BookShelf::openEntry(int row) {
    if (curEntry.fileName.isEmpty()) {
        return;
    }
    qDebug() << "Open fileName" << entryPath();
    // Set before the book is opened, so the new position already holds during that call.
    HomeMarkPosition = row + 2;
    shelfServices().openEbook(curEntry.fileDir, curEntry.fileName, this);
}

void BookShelf::leaving() {
    fileOpenInfoHandle.writeValueAfterKeyLine(RecordPaths::latestFileInfo(), bookShelfSection,
                                              latestPath);
}
