/*
 * Builds and runs a shelf screen whose entries come from a subclass. A key press passes through
 * handleKey, which turns a row key into curItem, lets the subclass ready the entry and then opens
 * or marks it. Paging and page jumps end in showPage, which reads the page again through readPage
 * and redraws the rows. selectMode decides what the row keys and key 10 do, and selectFlags,
 * selectedPaths and selectedCount hold the marks together and are reset together. buildShelf has
 * to run before a page is shown, since it creates the labels that the drawing writes to.
 */
#include "NineRowShelf.h"

#include <QCoreApplication>
#include <QDebug>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

#include <cstdio>

#include "EinkGlobals.h"
#include "FileLabel.h"
#include "MainTimer.h"
#include "MainWindow.h"
#include "ScreenOpeners.h"
#include "ScreenStatus.h"
#include "ShelfLook.h"
#include "ShelfServices.h"
#include "SystemStatusInfo.h"

// Sets up only the window. The title, entry count and rows come from pure virtual methods, which
// cannot reach the subclass while this constructor runs, so they wait for buildShelf.
NineRowShelf::NineRowShelf(const Kind &kind, QWidget *parent, Qt::WindowFlags flags)
    : QWidget(parent, flags), myKind(kind) {
    ShelfLook::usePictures();
    setWindowFlags(Qt::FramelessWindowHint);
    UiFreshMode = 0;
    setPalette(ShelfLook::screenPalette(palette()));
    setAutoFillBackground(true);
    setBaseSize(600, 800);
    whiteTextPalette = ShelfLook::whiteTextPalette(palette());
}

NineRowShelf::~NineRowShelf() = default;

QString NineRowShelf::translated(const char *text) const {
    // metaObject() is virtual, so the context is the subclass's class name; tr() would look the
    // text up under NineRowShelf instead.
    return QCoreApplication::translate(metaObject()->className(), text);
}

void NineRowShelf::buildShelf() {
    curItem = 1;
    curPage = 1;
    selectMode = 0;
    selectedCount = 0;
    selectFlags.release();
    for (int i = 0; i < RowsOnPage; ++i) {
        rowMarks[i] = ShelfLook::picture(this, MarkLeft, markTop(i), MarkSize, MarkSize, keyMark());
        rowMarks[i]->hide();
    }
    ShelfLook::ScreenBar bar = ShelfLook::makeBar(this, whiteTextPalette);
    backLabel = bar.back;
    refreshLabel = bar.refresh;
    titleLabel = bar.title;
    batteryLabel = bar.battery;
    sdMarkLabel = bar.sdMark;
    musicMarkLabel = bar.musicMark;
    titleIconLabel =
        ShelfLook::picture(this, 12, 16, 44, 44, QString::fromLatin1(myKind.titlePicture));
    titleIconLabel->setPalette(whiteTextPalette);
    confirmLabel = ShelfLook::text(this, 453, 20, 102, 30, 16);
    confirmLabel->setPalette(whiteTextPalette);
    confirmLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    confirmLabel->setText(translated("confirm"));
    confirmLabel->hide();
    doneLabel = ShelfLook::picture(this, 554, 18, 44, 44, QStringLiteral(":/image/done.png"));
    doneLabel->hide();
    pageLabel = ShelfLook::text(this, 65, 765, 200, 20, 18);
    if (systemStatusInfo.BottomBar == 1) {
        pageLabel->setPalette(whiteTextPalette);
    }
    menuIconLabel =
        ShelfLook::picture(this, 547, 85, 40, 40, QStringLiteral(":/image/menu_image.png"));
    menuIconLabel->setPalette(whiteTextPalette);
    menuTextLabel = ShelfLook::text(this, 490, 90, 60, 20, 18);
    menuTextLabel->setText(translated("Menu"));
    const int left = BOOKSTACK == 1 ? 20 : 65;
    for (int i = 0; i < RowsOnPage; ++i) {
        rowCells[i] = new FileLabel(this);
        rowCells[i]->setGeometry(left, rowTop(i), 365, 48);
    }
    titleLabel->setText(titleText());
    pageCount = NineRowList::pageCount(entryCount());
    if (pageCount == 0) {
        pageLabel->setText(translated("No File!"));
    }
    // Asked only once pageCount is set, so an override of firstPage can rely on it.
    curPage = firstPage();
    showPage(curPage);
    for (int i = 0; i < 5; ++i) {
        std::fprintf(stderr, "SystemCurStatusFlag[%d]= %d-------------\n", i,
                     int(SystemUpStatusFlag[i]));
    }
    std::fprintf(stderr, "SystemCurStatusFlag = %d----------,SystemMenuStep = %d---\n",
                 int(SystemCurStatusFlag), int(SystemMenuStep));
}

// In a nonzero mode that this rejects, the row keys and key 10 change nothing, because chooseRow
// and finishSelection return at once.
bool NineRowShelf::marking() const {
    return selectMode == 7 || (selectMode == 4 && myKind.deleteMarking);
}

void NineRowShelf::clearRows(int hideMarks) {
    for (int i = 0; i < RowsOnPage; ++i) {
        rowCells[i]->captionLabel->clear();
        rowCells[i]->detailLabel->clear();
        if (hideMarks == 1) {
            rowMarks[i]->hide();
        }
    }
}

void NineRowShelf::showPageNumber(int page, int count) {
    pageLabel->setText(ShelfLook::pageText(page, count));
}

void NineRowShelf::showShelfMarkingBar(bool on) {
    showMarkingBar({confirmLabel, doneLabel, refreshLabel, musicMarkLabel}, on, playing == 1);
}

void NineRowShelf::showPage(int page) {
    if (!startPage(page, pageCount, [this](bool hideMarks) { clearRows(hideMarks ? 1 : 0); })) {
        return;
    }
    showPageNumber(page, pageCount);
    curItem = firstEntry(page);
    QStringList folders;
    QStringList names;
    rowsOnPage = readPage(page, folders, names);
    // The first page drawn in a marking mode makes clear marks, one an
    // entry; so do marks made for a list that has changed since.
    if (marking() && selectFlags.fit(entryCount())) {
        selectedPaths.clear();
        selectedCount = 0;
        showShelfMarkingBar(true);
    }
    for (int i = 0; i < RowsOnPage; ++i) {
        if (i >= rowsOnPage) {
            rowMarks[i]->hide();
            continue;
        }
        // value() gives an empty string past the end of a list, so lists shorter than rowsOnPage
        // leave blank cells rather than failing.
        rowCells[i]->setCaption(names.value(i));
        rowCells[i]->detailLabel->setText(ShelfLook::locationText(folders.value(i)));
        // In a mode that is neither 0 nor a marking mode, the mark keeps the picture it had.
        if (selectMode == 0) {
            rowMarks[i]->setPixmap(QPixmap(keyMark()));
        } else if (marking()) {
            // curItem counts from 1 and the flags from 0: on a page whose first entry is 10, row 2
            // has flag 11.
            rowMarks[i]->setPixmap(
                QPixmap(markPicture(true, selectFlags.isMarked(curItem - 1 + i))));
        }
        rowMarks[i]->show();
    }
    UiFreshMode = 0;
    update();
}

void NineRowShelf::selectForFavourite() {
    selectMode = 7;
    showPage(curPage);
}

void NineRowShelf::gotoPage(int page) {
    if (page >= 1 && page <= pageCount) {
        curPage = page;
        showPage(curPage);
    }
}

// Relies on curItem already naming the entry in this row, as handleKey arranges. The flag is found
// through curItem and the path through entryPath(); row only picks the box to redraw or the entry
// to open.
void NineRowShelf::chooseRow(int row) {
    if (row < 0 || row >= RowsOnPage) {
        return;
    }
    if (selectMode == 0) {
        openEntry(row);
        return;
    }
    if (!marking()) {
        return;
    }
    // The list may have changed since the page was drawn; marks made for the old one are dropped
    // before this one is set.
    if (selectFlags.fit(entryCount())) {
        selectedPaths.clear();
        selectedCount = 0;
    }
    const int index = curItem - 1;
    const QString path = entryPath();
    // Leaving before the toggle keeps the flags, the count and the paths in step when there is no
    // entry to mark.
    if (!selectFlags.contains(index) || path.isEmpty()) {
        return;
    }
    if (selectFlags.toggle(index)) {
        rowMarks[row]->setPixmap(QPixmap(markedBox()));
        ++selectedCount;
        selectedPaths.append(path);
    } else {
        rowMarks[row]->setPixmap(QPixmap(clearBox()));
        --selectedCount;
        selectedPaths.removeAll(path);
    }
}

void NineRowShelf::finishSelection() {
    if (!marking()) {
        return;
    }
    if (selectMode == 7) {
        for (const QString &path : selectedPaths) {
            // The folder without a trailing "/".
            const int slash = path.lastIndexOf(QLatin1Char('/'));
            const int position =
                addToFavourites(path.left(slash > 0 ? slash : 0), path.mid(slash + 1));
            qDebug() << "findFlag" << position;
        }
    }
    selectedCount = 0;
    selectedPaths.clear();
    selectFlags.release();
    // Must come before showPage below: in a marking mode the released flags would be fitted afresh
    // there and the marking bar would show again.
    selectMode = 0;
    showShelfMarkingBar(false);
    curPage = 1;
    showPage(1);
}

void NineRowShelf::update_slot(int) {
    ShelfLook::refreshInFront(myKind.status, batteryLabel, musicMarkLabel);
}

void NineRowShelf::keyPressEvent(QKeyEvent *event) {
    const int key = event->key();
    ShelfLook::beginKey("BookShelf", key);
    handleKey(key);
    if (key != 5 || !myKind.menuEndsKey) {
        endKey(false);
    }
}

void NineRowShelf::handleKey(int key) {
    const int row = rowOfKey(key);
    if (row >= 0) {
        // Set before readyRow and chooseRow, which work on the current entry: row 2 of a page
        // starting at entry 10 makes it 12.
        curItem = firstEntry(curPage) + row;
        if (readyRow(row)) {
            chooseRow(row);
        }
        UiNeedDelayFresh = 1;
        return;
    }
    switch (key) {
    case 5:
        shelfServices().runMainMenu(myKind.menuKind);
        break;
    case 10:
        if (selectMode == 0) {
            UiFreshMode = 0;
            update();
        } else {
            finishSelection();
        }
        break;
    case 11:
        // The subclass gets its turn before the status is popped and the window closes. The signal
        // comes last, so a directly connected slot runs after the pop.
        leaving();
        popScreenStatus();
        close();
        emit update_signal(1);
        qDebug() << "SystemCurStatusFlag" << SystemCurStatusFlag;
        UiNeedDelayFresh = 1;
        UiFreshMode = 0;
        break;
    case 14:
    case 15:
        UiFreshMode = 0;
        // curPage is moved in place, and showPage then draws whichever page it holds.
        turnPage(key, curPage, pageCount);
        showPage(curPage);
        UiNeedDelayFresh = 1;
        break;
    case 16:
        UiNeedDelayFresh = 1;
        break;
    default:
        break;
    }
}

void NineRowShelf::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    // 65 is also the left edge buildShelf gives the cells when BOOKSTACK is not 1, so lines and
    // cells start together.
    ShelfLook::paintBars(painter, BOOKSTACK == 1 ? myKind.lineLeftList : 65);
}
