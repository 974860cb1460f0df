#include "NineRowList.h"

#include <QLabel>
#include <QPainter>

#include "EinkGlobals.h"
#include "FavouriteFileInfoHandle.h"
#include "FileInfoRecord.h"
#include "MainTimer.h"

const int NineRowList::RowKeys[NineRowList::Rows] = {4, 12, 6, 2, 9, 8, 7, 13, 3};

int NineRowList::rowOfKey(int key) {
    for (int row = 0; row < Rows; ++row) {
        if (RowKeys[row] == key) {
            return row;
        }
    }
    return -1;
}

int NineRowList::pageCount(int entries) {
    if (entries <= 0) {
        return 0;
    }
    return entries / Rows + (entries % Rows != 0 ? 1 : 0);
}

QString NineRowList::pageText(int page, int pages) {
    return QString::number(page) + QLatin1Char('/') + QString::number(pages);
}

int NineRowList::nextPage(int page, int pages) {
    return page < pages ? page + 1 : 1;
}

int NineRowList::previousPage(int page, int pages, Back back) {
    if (page > 1) {
        return page - 1;
    }
    if (back == Back::StaysAlone && pages <= 1) {
        return page;
    }
    return pages;
}

bool NineRowList::turnPage(int key, int &page, int pages, Back back) {
    if (key == 14) {
        page = nextPage(page, pages);
        return true;
    }
    if (key == 15) {
        page = previousPage(page, pages, back);
        return true;
    }
    return false;
}

int NineRowList::addToFavourites(const QString &folder, const QString &name) {
    FileInfoRecord record;
    record.fileName = name;
    record.fileDir = folder;
    record.location = folder;
    // The search fills in what it finds: the record added stays as made.
    FileInfoRecord found = record;
    const int position = favouriteFileInfoHandle.findFavouriteFile(found);
    if (position == 0) {
        favouriteFileInfoHandle.addFavouriteFile(record);
    }
    return position;
}

void NineRowList::beginKey() {
    SlotpressBusy = 1;
    MainTimer::stopMainTimer();
    UiFreshMode = 2;
}

void NineRowList::endKey(bool delayedFresh, bool releaseKey) {
    if (releaseKey) {
        SlotpressBusy = 0;
    }
    if (delayedFresh) {
        UiNeedDelayFresh = 1;
    }
    MainTimer::startMainTimer();
}

bool NineRowList::startPage(int page, int pages, const std::function<void(bool)> &clearRows) {
    if (page < 1 || page > pages) {
        if (pages == 0) {
            clearRows(true);
        }
        return false;
    }
    clearRows(false);
    return true;
}

void NineRowList::paintBars(QPainter &painter, bool bottomBar, int lineLeft) {
    painter.fillRect(0, 0, 600, 64, Qt::black);
    if (bottomBar) {
        painter.fillRect(0, 734, 600, 66, Qt::black);
    }
    if (lineLeft < 0) {
        return;
    }
    for (int k = 0; k <= Rows; ++k) {
        painter.drawLine(lineLeft, lineY(k), 599, lineY(k));
    }
}

const QString &NineRowList::keyMark() {
    static const QString picture = QStringLiteral(":/image/button6.png");
    return picture;
}

const QString &NineRowList::markedBox() {
    static const QString picture = QStringLiteral(":/image/selete.png");
    return picture;
}

const QString &NineRowList::clearBox() {
    static const QString picture = QStringLiteral(":/image/unselete1.png");
    return picture;
}

QString NineRowList::markPicture(bool marking, bool marked) {
    if (!marking) {
        return keyMark();
    }
    return marked ? markedBox() : clearBox();
}

void NineRowList::showMarkingBar(const MarkingBar &bar, bool marking, bool musicPlaying) {
    bar.confirm->setVisible(marking);
    bar.done->setVisible(marking);
    bar.refresh->setVisible(!marking);
    if (musicPlaying) {
        bar.music->setVisible(!marking);
    }
}
