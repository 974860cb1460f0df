// The list shelf's keys, marking mode, view switching and opening of an
// entry.

#include <QDebug>
#include <QKeyEvent>
#include <QLabel>

#include <cstdio>

#include "EinkGlobals.h"
#include "FileOpenInfoHandle.h"
#include "ListWindow.h"
#include "MainTimer.h"
#include "MainWindow.h"
#include "NineRowList.h"
#include "ScreenStatus.h"
#include "ShelfLook.h"
#include "ShelfServices.h"

namespace {

// The page index of the row key on a view (-1: no row key there).
int listWindowPageIndex(int viewMode, int key) {
    // Finds the key's place among the row keys, then converts it to an entry index for the view,
    // as each view uses different row widgets.
    int position = -1;
    for (int i = 0; i < ListWindow::RowCount; ++i) {
        if (ListWindow::rowKeys[i] == key) {
            position = i;
        }
    }
    if (position < 0) {
        return -1;
    }
    if (viewMode == 1) {
        // The face list answers to even positions: position 4 is entry 2, position 5 is no entry.
        return position % 2 == 0 ? position / 2 : -1;
    }
    if (viewMode == 2) {
        // The roll leaves out position 0, so positions 1 to 9 are covers 0 to 8.
        return position >= 1 ? position - 1 : -1;
    }
    return position;
}

} // namespace

void ListWindow::keyPressEvent(QKeyEvent *event) {
    ShelfLook::beginKey("ListWindow", event->key());
    handleKey(event->key());
    NineRowList::endKey(false);
}

// Row keys are tried first; a key with no entry in the current view falls through to the switch,
// which ignores codes it does not list.
void ListWindow::handleKey(int key) {
    const int k = listWindowPageIndex(viewMode, key);
    if (k >= 0) {
        rowAction(k);
        return;
    }
    switch (key) {
    case 10:
        // The same key opens the menu in normal use and ends the marking while a selection mode is
        // on.
        if (selectMode == 0) {
            SubMenuWidgetInit(30, 12);
        } else {
            finishSelection();
        }
        break;
    case 11:
        backToPrevious();
        break;
    case 14:
    case 15:
        // Set before the page is drawn, because the face views replace it with 2 while the list
        // view's drawing does not set it.
        UiFreshMode = 0;
        NineRowList::turnPage(key, curPage, pageCount);
        UpdateListWindowShow(curPage);
        UiNeedDelayFresh = 1;
        break;
    case 16:
        UiNeedDelayFresh = 1;
        break;
    default:
        break;
    }
}

void ListWindow::rowAction(int k) {
    // Worked out anew on each press, since drawing a page leaves curItem at that page's first
    // entry: on page 2 of the five-entry view, k = 3 gives 5 + 3 + 1 = 9.
    curItem = (curPage - 1) * entriesPerPage() + k + 1;
    qDebug() << "keyPressEvent" << __LINE__ << "fileindex" << curItem << "filepageindex" << curPage
             << "curbuttonindex" << k << "curpagefilecount" << rowsOnPage << "allFileCount"
             << entryCount;
    if (entryCount > 0 && curItem <= entryCount) {
        if (kind == 1) {
            // The open mark appears at once, without a redraw of the page. Marking does not open
            // anything, and the roll keeps its open marks hidden.
            if (selectMode == 0 && viewMode != 2) {
                QLabel *open = rowOpenMarks[viewMode == 1 ? 2 * k : k];
                if (open->isHidden()) {
                    open->show();
                }
            }
            // Emptied before the read, so nothing of the entry chosen before is carried over;
            // chooseRow takes an empty file name as an unreadable entry.
            curEntry = FileInfoRecord();
            fileOpenInfoHandle.readFileOpenInfoLineAt(curEntry, QStringLiteral("Books:"), curItem);
        }
        chooseRow(k);
    }
    UiNeedDelayFresh = 1;
}

void ListWindow::backToPrevious() {
    popScreenStatus();
    close();
    emit update_signal(1);
    qDebug() << "ListWindow back, SystemCurStatusFlag =" << SystemCurStatusFlag;
    UiNeedDelayFresh = 1;
    UiFreshMode = 0;
}

// Toggles the mark or opens the entry, depending on selectMode. It relies on rowAction having set
// curItem and, for books, curEntry.
void ListWindow::chooseRow(int k) {
    // One more than the index of the row widget the entry uses: k = 2 gives 5 in the face list, 4
    // in the roll and 3 in the list.
    const int busyRow = viewMode == 1 ? 2 * k + 1 : (viewMode == 2 ? k + 2 : k + 1);
    if (selectMode == 4 || selectMode == 7) {
        // prepareMarks comes first because it fits the flags to the current list; the flags count
        // from 0, curItem from 1.
        if (!prepareMarks() || !selectFlags.contains(curItem - 1)) {
            return;
        }
        const QString path = kind == 1 ? curEntry.fileDir + QLatin1Char('/') + curEntry.fileName
                                       : packagePath(curItem);
        // An entry that could not be read is not marked: it would join the
        // favourites without a name.
        if ((kind == 1 && curEntry.fileName.isEmpty()) || (kind != 1 && path.isEmpty())) {
            return;
        }
        QLabel *mark = rowMarks[viewMode == 1 ? 2 * k : (viewMode == 2 ? k + 1 : k)];
        // toggle gives the new state. The picture, selectedCount and selectedPaths must change
        // together, as finishSelection works from the paths and not from the flags.
        if (selectFlags.toggle(curItem - 1)) {
            showPicture(mark, NineRowList::markedBox());
            ++selectedCount;
            selectedPaths.append(path);
        } else {
            showPicture(mark, NineRowList::clearBox());
            // The count drops only if the path was in the list.
            selectedCount -= selectedPaths.removeAll(path) > 0 ? 1 : 0;
        }
        return;
    }
    // Any other selection mode neither marks nor opens.
    if (selectMode != 0) {
        return;
    }
    for (int i = 0; i < 5; ++i) {
        std::fprintf(stderr, "SystemUpStatusFlag[%d] = %d\n", i, int(SystemUpStatusFlag[i]));
    }
    if (kind == 1) {
        if (curEntry.fileName.isEmpty()) {
            return;
        }
        qDebug() << "Open fileName" << curEntry.fileDir + QLatin1Char('/') + curEntry.fileName;
        HomeMarkPosition = busyRow;
        shelfServices().openEbook(curEntry.fileDir, curEntry.fileName, this);
    } else if (kind == 6 || kind == 29 || kind == 30) {
        // The entry opens from its own path, never from its shown text.
        const QString path = packagePath(curItem);
        if (path.isEmpty()) {
            return;
        }
        const int slash = path.lastIndexOf(QLatin1Char('/'));
        const QString fileName = path.mid(slash + 1);
        const QString folder = path.left(slash + 1);
        // The last four characters in lower case pick the handler, so "Daily.VQS" opens as a
        // package. A name with another ending does nothing.
        const QString ending = fileName.right(4).toLower();
        if (ending == QLatin1String(".vqk") || ending == QLatin1String(".vqs") ||
            ending == QLatin1String(".vqc")) {
            shelfServices().openPackage(this, fileName, folder);
        } else if (ending == QLatin1String(".pdf")) {
            HomeMarkPosition = busyRow;
            shelfServices().openEbook(folder, fileName, this);
        }
    }
}

// Ends modes 4 and 7; only mode 7 adds the marked paths to the favourites. Any other mode returns
// with nothing changed.
void ListWindow::finishSelection() {
    if (selectMode == 7) {
        for (int i = 0; i < selectedPaths.size(); ++i) {
            const QString &path = selectedPaths[i];
            const int slash = path.lastIndexOf(QLatin1Char('/'));
            // The folder goes without its trailing "/": "/a/b.pdf" gives "/a" and "b.pdf". A path
            // with its only slash in front, or with none, gives an empty folder.
            NineRowList::addToFavourites(path.left(slash > 0 ? slash : 0), path.mid(slash + 1));
        }
        selectedCount = 0;
        selectedPaths.clear();
    } else if (selectMode != 4) {
        return;
    }
    selectFlags.release();
    // The mode must be 0 before the redraw below, or setRowMark would make new flags and bring the
    // marking bar back.
    selectMode = 0;
    confirmLabel->hide();
    doneLabel->hide();
    menuIconLabel->show();
    if (playing == 1) {
        musicMarkLabel->show();
    }
    UpdateListWindowShow(curPage);
}

// Sets only the mode; the redraw does the rest, as the first row drawn goes through setRowMark and
// prepareMarks, which make the flags and show the bar.
void ListWindow::selectForFavourite() {
    selectMode = 7;
    UpdateListWindowShow(curPage);
}

void ListWindow::gotoPage(int page) {
    qDebug("file num = %d!", pageCount);
    // A page out of range is refused and the current page stays.
    if (page < 1 || page > pageCount) {
        qDebug("overflow file num = %d!", pageCount);
        return;
    }
    curPage = page;
    UpdateListWindowShow(curPage);
}

void ListWindow::menu_slot(int action) {
    switch (action) {
    case 0:
        UiFreshMode = 0;
        update();
        break;
    case 1:
        // Steps 0, 1, 2 and back to 0: list, face list, face roll. The list is reloaded because
        // the page count depends on the entries a page of the view.
        viewMode = (viewMode + 1) % 3;
        UiFreshMode = 0;
        reloadList();
        update();
        break;
    case 2:
        UiFreshMode = 0;
        // Goes straight to the face roll; when it is already on, the page is just repainted.
        if (viewMode != 2) {
            viewMode = 2;
            reloadList();
        }
        update();
        break;
    default:
        break;
    }
}
