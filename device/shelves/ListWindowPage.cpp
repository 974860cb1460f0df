// The list shelf's list load, start page and page drawing of the list view.

#include <QDebug>
#include <QFileInfo>
#include <QLabel>

#include <unistd.h>

#include "BookFace.h"
#include "EinkGlobals.h"
#include "FileLabel.h"
#include "FileOpenInfoCategory.h"
#include "FileOpenInfoHandle.h"
#include "FrameStorageEvents.h"
#include "ListWindow.h"
#include "ListWindowHooks.h"
#include "ListWindowText.h"
#include "MainTimer.h"
#include "MainWindow.h"
#include "NineRowList.h"
#include "RecordPaths.h"
#include "ShelfLook.h"

namespace {

constexpr int kListWindowBooksCategory = 1;

// The key names the kind's line in the latest-file record, and for books also the section of the
// file records. An unknown kind gives an empty key.
QString listWindowKindKey(int kind) {
    switch (kind) {
    case 1:
        return QStringLiteral("Books:");
    case 6:
        return QStringLiteral("Newspaper:");
    case 29:
        return QStringLiteral("FinanceEconomics:");
    case 30:
        return QStringLiteral("MyLife:");
    default:
        return QString();
    }
}

bool listWindowIsPackageKind(int kind) {
    return kind == 6 || kind == 29 || kind == 30;
}

} // namespace

// Entries count from 1. Entry 0 or one past the end gives an empty path, which chooseRow takes as
// nothing to open or mark.
QString ListWindow::packagePath(int entry) const {
    return entry >= 1 && entry <= packageList.size() ? packageList[entry - 1] : QString();
}

// Gets the flags ready for the current entry count and tells whether marking is on. It is called
// from both drawing and key handling, so whichever comes first makes the flags.
bool ListWindow::prepareMarks() {
    if (selectMode != 4 && selectMode != 7) {
        return false;
    }
    // Marks made for another list (a rebuilt index, a new package search)
    // would name other entries: they start again with none.
    const bool fresh = !selectFlags.made();
    if (selectFlags.fit(entryCount)) {
        selectedPaths.clear();
        selectedCount = 0;
        if (fresh) {
            startMarkingBar();
        }
    }
    return true;
}

// finishSelection undoes these changes.
void ListWindow::startMarkingBar() {
    confirmLabel->show();
    doneLabel->show();
    menuIconLabel->hide();
    if (playing == 1) {
        musicMarkLabel->hide();
    }
}

// Shows the key mark in normal use and a box while marking. In a mode other than 0, 4 and 7 the
// picture stays as it was, but the mark is still shown.
void ListWindow::setRowMark(QLabel *mark, int entry) {
    if (selectMode == 0) {
        showPicture(mark, NineRowList::keyMark());
    } else if (prepareMarks()) {
        // Entries count from 1 and flags from 0, so entry 11 reads flag 10.
        showPicture(mark, NineRowList::markPicture(true, selectFlags.isMarked(entry - 1)));
    }
    mark->show();
}

void ListWindow::ListWindow_slot() {
    reloadList();
}

// Recounts the entries for the current view, shows the shelf's parts, then picks a page and draws
// it. The counts must come first, as drawing checks the page against pageCount.
void ListWindow::reloadList() {
    qDebug() << __FILE__ << __LINE__ << " isBookFace =========== " << viewMode;
    if (viewMode == 0) {
        FaceRollHide();
        setGeometry(0, 0, 600, 800);
        UiNeedDelayFresh = 1;
        UiFreshMode = 1;
    }
    const int perPage = entriesPerPage();
    if (kind == 1) {
        entryCount = fileOpenInfoCategories[kListWindowBooksCategory].count;
        pageCount = ShelfLook::pageCount(entryCount, perPage);
    } else if (listWindowIsPackageKind(kind)) {
        // Packages are counted from the list in memory; no new search is made here. A kind that is
        // neither books nor packages keeps its earlier counts.
        entryCount = packageList.size();
        pageCount = ShelfLook::pageCount(entryCount, perPage);
    }
    if (pageCount == 0) {
        pageLabel->setText(tr("No File!"));
        for (int i = 0; i < RowCount; ++i) {
            rowOpenMarks[i]->hide();
            rowMarks[i]->hide();
        }
    }
    curPage = 1;
    if (viewMode == 0) {
        for (int i = 0; i < RowCount; ++i) {
            rowMarks[i]->show();
            rowIcons[i]->show();
            rowStorageIcons[i]->show();
            rowOpenMarks[i]->show();
        }
    }
    backLabel->show();
    menuIconLabel->show();
    titleLabel->show();
    titleIconLabel->show();
    batteryLabel->show();
    sdMarkLabel->setVisible(SdCardnotPluginFlag == 0);
    pageLabel->show();
    musicMarkLabel->setVisible(playing == 1);
    if (viewMode == 0) {
        for (int i = 0; i < RowCount; ++i) {
            rowCells[i]->show();
        }
    }
    // Besides giving the page, this may move curItem; drawing then sets curItem to the first entry
    // of that page.
    curPage = LatestEntryPage();
    UpdateListWindowShow(curPage);
    if (viewMode == 0) {
        busyIconLabel->hide();
        setGeometry(0, 0, 600, 800);
        UiFreshMode = 0;
        UiNeedDelayFresh = 1;
    }
}

// The face views stay near the current entry, while the list view goes back to the path stored by
// its last drawing.
int ListWindow::LatestEntryPage() {
    if (viewMode == 1) {
        // Rounds up to the page holding curItem: entry 23 gives 27 / 5 = 5 here, and 31 / 9 = 3 in
        // the roll.
        return (curItem + 4) / 5;
    }
    if (viewMode == 2) {
        return (curItem + 8) / 9;
    }
    const QString path = fileOpenInfoHandle.readValueAfterKeyLine(RecordPaths::latestFileInfo(),
                                                                  listWindowKindKey(kind));
    // With no stored path, or one whose file is gone, the list starts at page 1.
    if (path.isEmpty() || !listWindowPathExists(path)) {
        return 1;
    }
    if (kind == 1) {
        curItem = fileOpenInfoHandle.findLatestFileEntryPosition(RecordPaths::fileOpenInfo(), path,
                                                                 QStringLiteral("Books:"));
    } else {
        // A stored package that is no longer in the list leaves curItem alone, so the page follows
        // the entry that was current before.
        const int k = packageList.indexOf(path);
        if (k >= 0) {
            curItem = k + 1;
        }
    }
    return (curItem + 9) / 10;
}

// Draws a page of the current view and hides the widgets of the others first, since the views
// share the row marks and icons. The face views return early; the rest is the list view.
void ListWindow::UpdateListWindowShow(int page) {
    if (viewMode == 1) {
        FaceRollHide();
        BookFaceShow(page);
        UiFreshMode = 2;
        update();
        return;
    }
    if (viewMode == 2) {
        BookFaceHide();
        BookFaceRollShow(page);
        UiFreshMode = 2;
        update();
        return;
    }
    FaceRollHide();
    BookFaceHide();
    if (page < 1 || page > pageCount) {
        if (pageCount == 0) {
            clearRows(1);
        }
        // With no rows on the page, the count left from the page drawn before must not remain.
        rowsOnPage = 0;
        return;
    }
    clearRows(0);
    showPageNumber(page, pageCount);
    // First entry of a ten-row page: page 3 gives 21. The rows below are numbered from it, so it
    // must not change during the loop.
    curItem = 10 * page - 9;

    QList<FileInfoRecord> records;
    const QString key = listWindowKindKey(kind);
    if (kind == 1) {
        rowsOnPage = fileOpenInfoHandle.readFileOpenInfoPage(records, key, page, RowCount);
        // The page's first entry is stored, not the one last opened, so a later reload in the list
        // view comes back to this page. A page without records stores "/".
        latestPath = records.isEmpty()
                         ? QStringLiteral("/")
                         : records[0].fileDir + QLatin1Char('/') + records[0].fileName;
        fileOpenInfoHandle.writeValueAfterKeyLine(RecordPaths::latestFileInfo(), key, latestPath);
    } else if (listWindowIsPackageKind(kind)) {
        // With 23 packages, page 3 starts at entry 21 and 23 - 20 = 3 rows are left; the result is
        // held between 0 and RowCount.
        const int left = packageList.size() - (curItem - 1);
        rowsOnPage = left < 0 ? 0 : (left > RowCount ? RowCount : left);
        latestPath = packagePath(curItem);
        fileOpenInfoHandle.writeValueAfterKeyLine(RecordPaths::latestFileInfo(), key, latestPath);
    } else {
        rowsOnPage = 0;
    }
    qDebug() << __FILE__ << __LINE__ << "   curpagefilecount   =  " << rowsOnPage;

    // Stays 1 while the rows are filled and is cleared at the end; a return added in between would
    // leave it set.
    SlotpressBusy = 1;
    bool messageShown = false;
    ListWindowHooks &hooks = listWindowHooks();
    for (int i = 0; i < RowCount; ++i) {
        if (i >= rowsOnPage) {
            rowMarks[i]->hide();
            rowOpenMarks[i]->hide();
            rowStorageIcons[i]->hide();
            continue;
        }
        QString fileName;
        QString folder;
        QString detail;
        if (kind == 1) {
            fileName = records[i].fileName;
            folder = records[i].fileDir;
            ShelfBookInfo info;
            hooks.getShelfBookInfo(folder + QLatin1Char('/') + fileName, info, 0);
            // Set when the book's information was read and stored during this call. The message
            // comes once a page, but the flush is asked for after each such book. The default
            // message blocks, so the remaining rows wait until it closes.
            if (info.newInfo == 1) {
                if (!messageShown) {
                    messageShown = true;
                    hooks.showUpdateMessage(tr("Update Data,please waiting..."));
                }
                hooks.syncFileSystems();
            }
            detail =
                tr("Author") + QLatin1Char(' ') +
                (info.author == QLatin1String("Unknown Author") ? tr("Unknown Author")
                                                                : listWindowShown(info.author));
        } else {
            // Packages have no detail text; setting the empty detail below also removes what an
            // earlier page left there.
            const QString path = packagePath(curItem + i);
            const int slash = path.lastIndexOf(QLatin1Char('/'));
            fileName = path.mid(slash + 1);
            folder = path.left(slash + 1);
        }
        rowCells[i]->setCaption(listWindowShown(listWindowCaption(fileName)));
        showPicture(rowStorageIcons[i], ShelfLook::storagePicture(folder));
        rowCells[i]->detailLabel->setText(detail);
        const QString picture = ShelfLook::kindPicture(fileName);
        // A picture file that does not exist is passed on as an empty name.
        showPicture(rowIcons[i], QFileInfo::exists(picture) ? picture : QString());
        rowIcons[i]->show();
        if (kind == 1) {
            bool number = false;
            // The conversion fails on an empty or non-numeric marker, so the open mark shows only
            // for a number other than 0.
            const short opened = records[i].marker.toShort(&number);
            rowOpenMarks[i]->setVisible(number && opened != 0);
        }
        rowStorageIcons[i]->show();
        // Comes after the row is filled and, while marking, draws the box from the flags, so marks
        // survive turning pages.
        setRowMark(rowMarks[i], curItem + i);
    }
    update();
    SlotpressBusy = 0;
}
