#include "NewspaperShelf.h"

#include <QDebug>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

#include <cstdio>

#include "DeviceRoot.h"
#include "EinkGlobals.h"
#include "FavouriteFileInfoHandle.h"
#include "FileLabel.h"
#include "MainTimer.h"
#include "MainWindow.h"
#include "PackageWalk.h"
#include "ScreenOpeners.h"
#include "ScreenStatus.h"
#include "ShelfLook.h"
#include "ShelfServices.h"
#include "SystemStatusInfo.h"

namespace {

int newspaperShelfRowOfKey(int key) {
    static const int keys[NewspaperShelf::RowsOnPage] = {4, 12, 6, 2, 9, 8, 7, 13, 3};
    for (int row = 0; row < NewspaperShelf::RowsOnPage; ++row) {
        if (keys[row] == key) {
            return row;
        }
    }
    return -1;
}

// A package path split into its folder (with the trailing "/") and name.
void newspaperShelfSplit(const QByteArray &path, QByteArray &folder, QByteArray &name) {
    const int slash = path.lastIndexOf('/');
    name = path.mid(slash + 1);
    folder = path.left(slash + 1);
}

} // namespace

NewspaperShelf::NewspaperShelf(QWidget *parent, Qt::WindowFlags flags) : QWidget(parent, flags) {
    qDebug() << "NewspaperShelf Widget!";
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
}

NewspaperShelf::~NewspaperShelf() {
    qDebug() << "~NewspaperShelf";
}

void NewspaperShelf::SystemInit() {
    curPage = 1;
    selectFlags.release();
    selectedRow = -1;
    curItem = 1;
    selectMode = 0;
    selectedCount = 0;
    // The packages of the card and the flash, walked by the program itself
    // and kept; the list file is written for the file search.
    packageList = PackageWalk::rebuildList(6, PackageWalk::Letters::LowerCase);
    SystemCurStatusFlag = 6;
}

void NewspaperShelf::LabelInit() {
    for (int i = 0; i < RowsOnPage; ++i) {
        rowMarks[i] = ShelfLook::picture(this, 566, 160 + 67 * i, 22, 22,
                                         QStringLiteral(":/image/button6.png"));
        rowMarks[i]->hide();
    }
}

void NewspaperShelf::MenuInit() {
    backLabel = ShelfLook::picture(this, 554, 746, 44, 44, ReturnImage);
    refreshLabel = ShelfLook::picture(this, 554, 10, 44, 44, QStringLiteral(":/image/refresh.png"));
    titleLabel = ShelfLook::text(this, 68, 15, 300, 36, 24);
    titleLabel->setPalette(whiteTextPalette);
    titleLabel->setText(tr("Newspaper"));
    titleIconLabel =
        ShelfLook::picture(this, 12, 16, 44, 44, QStringLiteral(":/image/white_newspaper.bmp"));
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
    for (int i = 0; i < RowsOnPage; ++i) {
        rowCells[i] = new FileLabel(this);
        if (BOOKSTACK == 0 || BOOKSTACK == 1) {
            rowCells[i]->setGeometry(BOOKSTACK == 0 ? 65 : 20, 143 + 67 * i, 365, 48);
        }
    }
}

void NewspaperShelf::FirstPageShow() {
    titleLabel->setText(tr("Newspaper"));
    pageCount = ShelfLook::pageCount(packageList.size(), RowsOnPage);
    if (pageCount == 0) {
        pageLabel->setText(tr("No File!"));
    }
    UpdateNewspaperShelfShow(1);
}

void NewspaperShelf::clearRows(int hideMarks) {
    for (int i = 0; i < RowsOnPage; ++i) {
        rowCells[i]->captionLabel->clear();
        rowCells[i]->detailLabel->clear();
        if (hideMarks == 1) {
            rowMarks[i]->hide();
        }
    }
}

void NewspaperShelf::showPageNumber(int page, int count) {
    pageLabel->setText(ShelfLook::pageText(page, count));
}

void NewspaperShelf::UpdateNewspaperShelfShow(int page) {
    if (page < 1 || page > pageCount) {
        if (pageCount == 0) {
            clearRows(1);
        }
        return;
    }
    clearRows(0);
    showPageNumber(page, pageCount);
    curItem = page * RowsOnPage - (RowsOnPage - 1);
    const int count = packageList.size();
    rowsOnPage = count >= page * RowsOnPage ? RowsOnPage : count % RowsOnPage;
    const bool marking = selectMode == 7;
    if (marking && selectFlags.fit(count)) {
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
        if (i >= rowsOnPage) {
            rowMarks[i]->hide();
            continue;
        }
        QByteArray folder;
        QByteArray name;
        newspaperShelfSplit(packageList[(page - 1) * RowsOnPage + i], folder, name);
        rowCells[i]->captionLabel->setText(QString::fromUtf8(name));
        rowCells[i]->detailLabel->setText(ShelfLook::locationText(QString::fromUtf8(folder)));
        if (selectMode == 0) {
            rowMarks[i]->setPixmap(QPixmap(QStringLiteral(":/image/button6.png")));
        } else if (marking) {
            rowMarks[i]->setPixmap(QPixmap(selectFlags.isMarked(curItem + i - 1)
                                               ? QStringLiteral(":/image/selete.png")
                                               : QStringLiteral(":/image/unselete1.png")));
        }
        rowMarks[i]->show();
    }
}

void NewspaperShelf::selectForFavourite() {
    selectMode = 7;
    UpdateNewspaperShelfShow(curPage);
}

void NewspaperShelf::gotoPage(int page) {
    if (page >= 1 && page <= pageCount) {
        curPage = page;
        UpdateNewspaperShelfShow(curPage);
    }
}

void NewspaperShelf::chooseRow(int row) {
    const int index = curItem - 1;
    if (row < 0 || row >= RowsOnPage || index < 0 || index >= packageList.size()) {
        return;
    }
    const QByteArray &path = packageList[index];
    if (selectMode == 0) {
        // The package opens from its own path, whatever its name's bytes:
        // the row's text is only what the screen shows of it.
        QByteArray folder;
        QByteArray name;
        newspaperShelfSplit(path, folder, name);
        const QByteArray host = QByteArray::fromStdString(DeviceRoot::map(folder.toStdString()));
        const QString nameText = QFile::decodeName(name);
        const QString folderText = QFile::decodeName(host);
        if (QFile::encodeName(folderText) != host || QFile::encodeName(nameText) != name) {
            // The handler names files by text: a name that the file
            // system's encoding cannot carry would reach another file.
            qDebug() << "package name not in the file name encoding" << path;
            return;
        }
        shelfServices().openPackage(this, nameText, folderText);
        return;
    }
    if (selectMode != 7) {
        return;
    }
    if (selectFlags.fit(packageList.size())) {
        selectedPaths.clear();
        selectedCount = 0;
    }
    const QString text = PackageWalk::toText(path);
    if (selectFlags.toggle(index)) {
        rowMarks[row]->setPixmap(QPixmap(QStringLiteral(":/image/selete.png")));
        ++selectedCount;
        selectedPaths.append(text);
    } else {
        rowMarks[row]->setPixmap(QPixmap(QStringLiteral(":/image/unselete1.png")));
        --selectedCount;
        selectedPaths.removeAll(text);
    }
}

void NewspaperShelf::finishSelection() {
    if (selectMode != 7) {
        return;
    }
    for (const QString &path : selectedPaths) {
        FileInfoRecord record;
        const int slash = path.lastIndexOf(QLatin1Char('/'));
        record.fileName = path.mid(slash + 1);
        record.fileDir = path.left(slash > 0 ? slash : 0);
        record.location = record.fileDir;
        FileInfoRecord found = record;
        const int position = favouriteFileInfoHandle.findFavouriteFile(found);
        qDebug() << "findFlag" << position;
        if (position == 0) {
            favouriteFileInfoHandle.addFavouriteFile(record);
        }
    }
    selectedCount = 0;
    selectedPaths.clear();
    selectFlags.release();
    selectMode = 0;
    curPage = 1;
    confirmLabel->hide();
    doneLabel->hide();
    refreshLabel->show();
    if (playing == 1) {
        musicMarkLabel->show();
    }
    UpdateNewspaperShelfShow(1);
}

void NewspaperShelf::SubMenuWidgetInit(int menuState) {
    shelfServices().runMainMenu(menuState);
}

void NewspaperShelf::update_slot(int) {
    if (SystemCurStatusFlag != 6 || UiNeedDelayFresh == 1) {
        return;
    }
    UiFreshMode = 2;
    ShelfLook::refreshBar(batteryLabel, musicMarkLabel);
}

void NewspaperShelf::keyPressEvent(QKeyEvent *event) {
    SlotpressBusy = 1;
    MainTimer::stopMainTimer();
    UiFreshMode = 2;
    qDebug() << "Do With BookShelf Key Press Event" << event->key();
    handleKey(event->key());
    if (event->key() != 5) {
        SlotpressBusy = 0;
        MainTimer::startMainTimer();
    }
}

void NewspaperShelf::handleKey(int key) {
    const int row = newspaperShelfRowOfKey(key);
    if (row >= 0) {
        selectedRow = row;
        curItem = (curPage - 1) * RowsOnPage + row + 1;
        if (row < rowsOnPage) {
            chooseRow(row);
        }
        UiNeedDelayFresh = 1;
        return;
    }
    switch (key) {
    case 5:
        SubMenuWidgetInit(23);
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
        UpdateNewspaperShelfShow(curPage);
        UiNeedDelayFresh = 1;
        break;
    case 15:
        UiFreshMode = 0;
        curPage = curPage > 1 ? curPage - 1 : pageCount;
        UpdateNewspaperShelfShow(curPage);
        UiNeedDelayFresh = 1;
        break;
    case 16:
        UiNeedDelayFresh = 1;
        break;
    default:
        break;
    }
}

void NewspaperShelf::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(0, 0, 600, 64, Qt::black);
    if (systemStatusInfo.BottomBar == 1) {
        painter.fillRect(0, 734, 600, 66, Qt::black);
    }
    if (BOOKSTACK != 0 && BOOKSTACK != 1) {
        return;
    }
    const int left = BOOKSTACK == 0 ? 65 : 20;
    for (int k = 0; k < 10; ++k) {
        const int y = 131 + 67 * k;
        painter.drawLine(left, y, 599, y);
    }
}
