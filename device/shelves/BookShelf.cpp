#include "BookShelf.h"

#include <QDebug>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

#include <cstdio>

#include "CoverDatabaseCheck.h"
#include "DeviceRoot.h"
#include "EinkGlobals.h"
#include "FavouriteFileInfoHandle.h"
#include "FileLabel.h"
#include "FileOpenInfoCategory.h"
#include "FileOpenInfoHandle.h"
#include "MainTimer.h"
#include "MainWindow.h"
#include "RecordPaths.h"
#include "ScreenOpeners.h"
#include "ScreenStatus.h"
#include "ShelfLook.h"
#include "ShelfServices.h"
#include "SystemStatusInfo.h"

namespace {

const QString bookShelfSection = QStringLiteral("Books:");

// The row keys from the second position down: rows 0 to 8.
int bookShelfRowOfKey(int key) {
    static const int keys[BookShelf::RowsOnPage] = {4, 12, 6, 2, 9, 8, 7, 13, 3};
    for (int row = 0; row < BookShelf::RowsOnPage; ++row) {
        if (keys[row] == key) {
            return row;
        }
    }
    return -1;
}

// The favourite record of a path: its name, its folder (no trailing "/")
// twice, no marker.
FileInfoRecord bookShelfFavouriteOf(const QString &path) {
    FileInfoRecord record;
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    record.fileName = path.mid(slash + 1);
    record.fileDir = path.left(slash > 0 ? slash : 0);
    record.location = record.fileDir;
    return record;
}

} // namespace

BookShelf::BookShelf(QWidget *parent, Qt::WindowFlags flags) : QWidget(parent, flags) {
    ShelfLook::usePictures();
    setWindowFlags(Qt::FramelessWindowHint);
    UiFreshMode = 0;
    setPalette(ShelfLook::screenPalette(palette()));
    setAutoFillBackground(true);
    setBaseSize(600, 800);
    whiteTextPalette = ShelfLook::whiteTextPalette(palette());
    SystemInit();
    LabelInit();
    MenuInit();
    FirstPageShow();
    for (int i = 0; i < 5; ++i) {
        std::fprintf(stderr, "SystemCurStatusFlag[%d]= %d-------------\n", i,
                     int(SystemUpStatusFlag[i]));
    }
    std::fprintf(stderr, "SystemCurStatusFlag = %d----------,SystemMenuStep = %d---\n",
                 int(SystemCurStatusFlag), int(SystemMenuStep));
    ensureCoverDatabases();
}

BookShelf::~BookShelf() {
    qDebug() << "~BookShelf";
}

int BookShelf::entryCount() const {
    return fileOpenInfoCategories[1].count;
}

void BookShelf::SystemInit() {
    curItem = 1;
    curPage = 1;
    selectMode = 0;
    selectedCount = 0;
    selectFlags.release();
}

void BookShelf::LabelInit() {
    for (int i = 0; i < RowsOnPage; ++i) {
        rowMarks[i] = ShelfLook::picture(this, 566, 160 + 67 * i, 22, 22,
                                         QStringLiteral(":/image/button6.png"));
        rowMarks[i]->hide();
    }
}

void BookShelf::MenuInit() {
    backLabel = ShelfLook::picture(this, 554, 746, 44, 44, ReturnImage);
    refreshLabel = ShelfLook::picture(this, 554, 10, 44, 44, QStringLiteral(":/image/refresh.png"));
    titleLabel = ShelfLook::text(this, 68, 15, 300, 36, 24);
    titleLabel->setPalette(whiteTextPalette);
    titleIconLabel =
        ShelfLook::picture(this, 12, 16, 44, 44, QStringLiteral(":/image/white_bookshelf.png"));
    titleIconLabel->setPalette(whiteTextPalette);
    batteryLabel = ShelfLook::picture(this, 10, 767, 44, 18, ShelfLook::batteryPicture());
    batteryLabel->setPalette(whiteTextPalette);
    sdMarkLabel = ShelfLook::picture(this, 350, 20, 22, 28, QStringLiteral(":/image/sd.png"));
    sdMarkLabel->setVisible(ShelfLook::cardPresent());
    confirmLabel = ShelfLook::text(this, 453, 20, 102, 30, 16);
    confirmLabel->setPalette(whiteTextPalette);
    confirmLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    confirmLabel->setText(tr("confirm"));
    confirmLabel->hide();
    doneLabel = ShelfLook::picture(this, 554, 18, 44, 44, QStringLiteral(":/image/done.png"));
    doneLabel->hide();
    pageLabel = ShelfLook::text(this, 65, 765, 200, 20, 18);
    if (systemStatusInfo.BottomBar == 1) {
        pageLabel->setPalette(whiteTextPalette);
    }
    musicMarkLabel =
        ShelfLook::picture(this, 400, 13, 40, 40, QStringLiteral(":/image/white_music.png"));
    musicMarkLabel->setVisible(playing == 1);
    menuIconLabel =
        ShelfLook::picture(this, 547, 85, 40, 40, QStringLiteral(":/image/menu_image.png"));
    menuIconLabel->setPalette(whiteTextPalette);
    menuTextLabel = ShelfLook::text(this, 490, 90, 60, 20, 18);
    menuTextLabel->setText(tr("Menu"));
    const int left = BOOKSTACK == 1 ? 20 : 65;
    for (int i = 0; i < RowsOnPage; ++i) {
        rowCells[i] = new FileLabel(this);
        rowCells[i]->setGeometry(left, 143 + 67 * i, 365, 48);
    }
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
    const int page = (position - 1) / RowsOnPage + 1;
    return page >= 1 && page <= pageCount ? page : 1;
}

void BookShelf::FirstPageShow() {
    titleLabel->setText(tr("Book"));
    pageCount = ShelfLook::pageCount(entryCount(), RowsOnPage);
    if (pageCount == 0) {
        pageLabel->setText(tr("No File!"));
    }
    curPage = LatestBookPage();
    UpdateBookShelfShow(curPage);
}

void BookShelf::clearRows(int hideMarks) {
    for (int i = 0; i < RowsOnPage; ++i) {
        rowCells[i]->captionLabel->clear();
        rowCells[i]->detailLabel->clear();
        if (hideMarks == 1) {
            rowMarks[i]->hide();
        }
    }
}

void BookShelf::showPageNumber(int page, int count) {
    pageLabel->setText(ShelfLook::pageText(page, count));
}

void BookShelf::UpdateBookShelfShow(int page) {
    if (page < 1 || page > pageCount) {
        if (pageCount == 0) {
            clearRows(1);
        }
        return;
    }
    clearRows(0);
    showPageNumber(page, pageCount);
    curItem = page * RowsOnPage - (RowsOnPage - 1);
    QList<FileInfoRecord> records;
    const int n =
        fileOpenInfoHandle.readFileOpenInfoPage(records, bookShelfSection, page, RowsOnPage);
    latestPath = n > 0 ? records[0].fileDir + QLatin1Char('/') + records[0].fileName : QString();
    const bool marking = selectMode == 4 || selectMode == 7;
    if (marking && selectFlags.fit(entryCount())) {
        // The first page drawn in a marking mode: clear marks and the
        // marking bar.
        selectedPaths.clear();
        selectedCount = 0;
        confirmLabel->show();
        doneLabel->show();
        refreshLabel->hide();
        if (playing == 1) {
            musicMarkLabel->hide();
        }
    }
    for (int i = 0; i < RowsOnPage; ++i) {
        if (i >= n) {
            rowMarks[i]->hide();
            continue;
        }
        rowCells[i]->captionLabel->setText(records[i].fileName);
        rowCells[i]->detailLabel->setText(ShelfLook::locationText(records[i].fileDir));
        if (selectMode == 0) {
            rowMarks[i]->setPixmap(QPixmap(QStringLiteral(":/image/button6.png")));
        } else if (marking) {
            rowMarks[i]->setPixmap(QPixmap(selectFlags.isMarked(curItem - 1 + i)
                                               ? QStringLiteral(":/image/selete.png")
                                               : QStringLiteral(":/image/unselete1.png")));
        }
        rowMarks[i]->show();
    }
    UiFreshMode = 0;
    update();
}

void BookShelf::selectForFavourite() {
    selectMode = 7;
    UpdateBookShelfShow(curPage);
}

void BookShelf::gotoPage(int page) {
    if (page >= 1 && page <= pageCount) {
        curPage = page;
        UpdateBookShelfShow(curPage);
    }
}

void BookShelf::chooseRow(int k) {
    if (k < 0 || k >= RowsOnPage) {
        return;
    }
    const QString path = curEntry.fileDir + QLatin1Char('/') + curEntry.fileName;
    if (selectMode == 0) {
        if (curEntry.fileName.isEmpty()) {
            return;
        }
        qDebug() << "Open fileName" << path;
        HomeMarkPosition = k + 2;
        shelfServices().openEbook(curEntry.fileDir, curEntry.fileName, this);
        return;
    }
    if (selectMode != 4 && selectMode != 7) {
        return;
    }
    // Marks made for another list (the media index was rebuilt meanwhile)
    // start afresh rather than reach past their end.
    if (selectFlags.fit(entryCount())) {
        selectedPaths.clear();
        selectedCount = 0;
    }
    const int index = curItem - 1;
    if (!selectFlags.contains(index) || curEntry.fileName.isEmpty()) {
        return;
    }
    if (selectFlags.toggle(index)) {
        rowMarks[k]->setPixmap(QPixmap(QStringLiteral(":/image/selete.png")));
        ++selectedCount;
        selectedPaths.append(path);
    } else {
        rowMarks[k]->setPixmap(QPixmap(QStringLiteral(":/image/unselete1.png")));
        --selectedCount;
        selectedPaths.removeAll(path);
    }
}

void BookShelf::finishSelection() {
    if (selectMode == 7) {
        for (const QString &path : selectedPaths) {
            FileInfoRecord record = bookShelfFavouriteOf(path);
            const int found = favouriteFileInfoHandle.findFavouriteFile(record);
            qDebug() << "findFlag" << found;
            if (found == 0) {
                favouriteFileInfoHandle.addFavouriteFile(bookShelfFavouriteOf(path));
            }
        }
        selectedCount = 0;
        selectedPaths.clear();
    } else if (selectMode != 4) {
        return;
    }
    selectFlags.release();
    selectedPaths.clear();
    selectedCount = 0;
    selectMode = 0;
    confirmLabel->hide();
    doneLabel->hide();
    refreshLabel->show();
    if (playing == 1) {
        musicMarkLabel->show();
    }
    curPage = 1;
    UpdateBookShelfShow(1);
}

void BookShelf::SubMenuWidgetInit(int menuState) {
    shelfServices().runMainMenu(menuState);
}

void BookShelf::update_slot(int) {
    if (SystemCurStatusFlag != 1 || UiNeedDelayFresh == 1) {
        return;
    }
    UiFreshMode = 2;
    ShelfLook::refreshBar(batteryLabel, musicMarkLabel);
}

void BookShelf::keyPressEvent(QKeyEvent *event) {
    SlotpressBusy = 1;
    MainTimer::stopMainTimer();
    UiFreshMode = 2;
    handleKey(event->key());
    SlotpressBusy = 0;
    MainTimer::startMainTimer();
}

void BookShelf::handleKey(int key) {
    const int row = bookShelfRowOfKey(key);
    if (row >= 0) {
        curItem = (curPage - 1) * RowsOnPage + row + 1;
        if (curItem <= entryCount()) {
            curEntry = FileInfoRecord();
            fileOpenInfoHandle.readFileOpenInfoLineAt(curEntry, bookShelfSection, curItem);
            chooseRow(row);
        }
        UiNeedDelayFresh = 1;
        return;
    }
    switch (key) {
    case 5:
        SubMenuWidgetInit(8);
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
        fileOpenInfoHandle.writeValueAfterKeyLine(RecordPaths::latestFileInfo(), bookShelfSection,
                                                  latestPath);
        popScreenStatus();
        close();
        emit update_signal(1);
        qDebug() << "SystemCurStatusFlag" << SystemCurStatusFlag;
        UiNeedDelayFresh = 1;
        UiFreshMode = 0;
        break;
    case 14:
        UiFreshMode = 0;
        curPage = curPage < pageCount ? curPage + 1 : 1;
        UpdateBookShelfShow(curPage);
        UiNeedDelayFresh = 1;
        break;
    case 15:
        UiFreshMode = 0;
        curPage = curPage > 1 ? curPage - 1 : pageCount;
        UpdateBookShelfShow(curPage);
        UiNeedDelayFresh = 1;
        break;
    case 16:
        UiNeedDelayFresh = 1;
        break;
    default:
        break;
    }
}

void BookShelf::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(0, 0, 600, 64, Qt::black);
    if (systemStatusInfo.BottomBar == 1) {
        painter.fillRect(0, 734, 600, 66, Qt::black);
    }
    const int left = BOOKSTACK == 1 ? 1 : 65;
    for (int k = 0; k < 10; ++k) {
        const int y = 131 + 67 * k;
        painter.drawLine(left, y, 599, y);
    }
}
