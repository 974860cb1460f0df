/*
 * Fills the nine-row list from the recent-file records and carries out what has been marked in it.
 * The static actions reach the live screen through RecentFileWidget and start a selection in mode
 * 4 or 7. Marks are read from selectedKeys as strings whose form selectionKey decides by the mode,
 * so a change to that form must be matched in the method that reads it back.
 */
#include "RecentFile.h"

#include <QDebug>

#include <algorithm>
#include <vector>

#include "MainWindow.h"
#include "RecentFileInfoHandle.h"
#include "ScreenOpeners.h"

namespace {

const NineRowListLook recentFileLook = {RecentFile::Status,
                                        "RecentFile",
                                        "RecentFile",
                                        QT_TRANSLATE_NOOP("RecentFile", "Recent Books"),
                                        ":/image/white_recent.png",
                                        16};

// Gives null when RecentFileWidget is null or holds another type, and the static actions then do
// nothing.
RecentFile *recentFileScreen() {
    return qobject_cast<RecentFile *>(RecentFileWidget);
}

} // namespace

RecentFile::RecentFile(QWidget *parent, Qt::WindowFlags flags)
    : NineRowListScreen(recentFileLook, parent, flags) {
    buildScreen();
}

RecentFile::~RecentFile() = default;

int RecentFile::readEntryCount() {
    return recentFileInfoHandle.countRecentFiles(nullptr);
}

void RecentFile::readEntry(FileInfoRecord &record, int n) {
    recentFileInfoHandle.readRecentFileRecord(record, n);
}

// Only the mark position comes from row (row 3 gives 5); the book comes from curEntry, which must
// already hold that row's record.
void RecentFile::openEntry(int row) {
    HomeMarkPosition = row + 2;
    openBook(curEntry);
}

QString RecentFile::selectionKey() const {
    if (selectMode == 4) {
        return QString::number(curItem);
    }
    return curEntry.fileDir + QLatin1Char('/') + curEntry.fileName;
}

void RecentFile::carryOutSelection() {
    if (selectMode == 7) {
        addMarkedToFavourites();
    } else if (selectMode == 4) {
        removeMarkedRecords();
    } else {
        // Any other mode returns here, before endSelection, and so leaves the selection as it is.
        return;
    }
    endSelection();
}

void RecentFile::addMarkedToFavourites() {
    for (const QString &path : selectedKeys) {
        const FileInfoRecord record = recordOfPath(path);
        addToFavourites(record.fileDir, record.fileName);
    }
}

void RecentFile::removeMarkedRecords() {
    std::vector<int> numbers;
    for (const QString &key : selectedKeys) {
        bool isNumber = false;
        const int n = key.toInt(&isNumber);
        // Record numbers start at 1, so zero, negative numbers and text that is no number are
        // dropped.
        if (isNumber && n >= 1) {
            numbers.push_back(n);
        }
    }
    // The running offset is right only for ascending, distinct numbers. Marks 5, 2 and 5 become 2
    // and 5: record 2 is removed, then old record 5 as number 4.
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    int removed = 0;
    for (int n : numbers) {
        // Every removal moves the later records up by one.
        recentFileInfoHandle.removeRecentFileRecord(n - removed);
        ++removed;
    }
}

void RecentFile::runMenu() {
    runScreenMenu(9);
}

void RecentFile::selectForDelete() {
    if (RecentFile *screen = recentFileScreen()) {
        screen->startSelection(4);
    }
}

void RecentFile::selectForFavourite() {
    if (RecentFile *screen = recentFileScreen()) {
        screen->startSelection(7);
    }
}

void RecentFile::gotoPageOfWidget(int page) {
    if (RecentFile *screen = recentFileScreen()) {
        screen->gotoPage(page);
    }
}
