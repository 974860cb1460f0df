/*
 * Shows a menu of four stores and passes the chosen one to ShelfServices. The constructor enters
 * the screen in the status globals and builds the bar, then the rows. Keys go from keyPressEvent
 * to handleKey, which opens a store, redraws or closes the screen, and update_slot refreshes the
 * bar while this screen's status is the current one.
 */
#include "QuilloTown.h"

#include <QDebug>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

#include <cstdio>

#include "DeviceFont.h"
#include "EinkGlobals.h"
#include "FileLabel.h"
#include "MainTimer.h"
#include "MainWindow.h"
#include "ScreenStatus.h"
#include "ShelfLook.h"
#include "ShelfServices.h"

QuilloTown::QuilloTown(QWidget *parent, Qt::WindowFlags flags) : QWidget(parent, flags) {
    qDebug() << "QuilloTown Widget!";
    ShelfLook::usePictures();
    setWindowFlags(Qt::FramelessWindowHint);
    UiFreshMode = 0;
    setPalette(ShelfLook::screenPalette(palette()));
    setAutoFillBackground(true);
    setBaseSize(600, 800);
    whiteTextPalette = ShelfLook::whiteTextPalette(palette());
    LabelInit();
    StoreRowsInit();
    for (int i = 0; i < 5; ++i) {
        std::fprintf(stderr, "SystemCurStatusFlag[%d]= %d-------------\n", i,
                     int(SystemUpStatusFlag[i]));
    }
}

QuilloTown::~QuilloTown() {
    qDebug() << "~QuilloTown";
}

void QuilloTown::LabelInit() {
    // A step outside the stack writes no stack entry, but the current status is set either way;
    // update_slot compares against it.
    if (SystemMenuStep >= 0 && SystemMenuStep < ScreenStatusDepth) {
        SystemUpStatusFlag[SystemMenuStep] = Status;
    }
    SystemCurStatusFlag = Status;
    const ShelfLook::ScreenBar bar = ShelfLook::makeBar(this, whiteTextPalette);
    titleLabel = bar.title;
    titleLabel->setText(tr("TesmoorTown"));
    logoLabel =
        ShelfLook::picture(this, 12, 16, 44, 44, QStringLiteral(":/image/orvinelog_black.png"));
    logoLabel->setPalette(whiteTextPalette);
    batteryLabel = bar.battery;
    refreshLabel = bar.refresh;
    backLabel = bar.back;
    sdMarkLabel = bar.sdMark;
    musicMarkLabel = bar.musicMark;
}

void QuilloTown::StoreRowsInit() {
    // QT_TR_NOOP only marks the texts for translation; tr() below looks them up. The order must
    // match storeIconTable and the keys 4, 12, 6 and 2 in handleKey, or a row would show one store
    // and open another.
    const char *const texts[StoreCount] = {QT_TR_NOOP("Bookstore"), QT_TR_NOOP("Newspaperstore"),
                                           QT_TR_NOOP("Quillo Finances"),
                                           QT_TR_NOOP("Quillo Life")};
    for (int i = 0; i < StoreCount; ++i) {
        // Rows lie 67 pixels apart, so the pictures sit at 149, 216, 283 and 350, each 6 below the
        // top of its text cell.
        storeIcons[i] = ShelfLook::picture(this, 550, 149 + 67 * i, 44, 44, storeIconTable[i]);
    }
    for (int i = 0; i < StoreCount; ++i) {
        storeRows[i] = new FileLabel(this);
        storeRows[i]->setGeometry(65, 143 + 67 * i, 365, 48);
        storeRows[i]->captionLabel->setFont(deviceFont(DefaultFontFamily, 24));
        storeRows[i]->captionLabel->setGeometry(0, 0, 365, 36);
        storeRows[i]->detailLabel->setFont(deviceFont(DefaultFontFamily, 18));
        storeRows[i]->captionLabel->setText(tr(texts[i]));
    }
}

void QuilloTown::update_slot(int) {
    ShelfLook::refreshInFront(Status, batteryLabel, musicMarkLabel);
}

void QuilloTown::keyPressEvent(QKeyEvent *event) {
    const int key = event->key();
    ShelfLook::beginKey("QuilloTown", key);
    handleKey(key);
    // Cleared only after handleKey has returned, with the main timer started last, once the key's
    // work is done.
    SlotpressBusy = 0;
    // The range takes in keys that handleKey ignores, such as 3 and 15.
    if (key >= 2 && key <= 15) {
        UiNeedDelayFresh = 1;
    }
    MainTimer::startMainTimer();
}

void QuilloTown::handleKey(int key) {
    ShelfServices &services = shelfServices();
    switch (key) {
    case 4:
        services.openBookStore();
        break;
    case 12:
        services.openNewspaperStore();
        break;
    case 6:
        services.openFinances();
        break;
    case 2:
        services.openLife();
        break;
    case 10:
        UiFreshMode = 0;
        update();
        break;
    case 11:
        // Popped before the signal, so a directly connected slot already finds the status changed.
        popScreenStatus();
        close();
        emit update_signal(1);
        qDebug() << "SystemCurStatusFlag" << SystemCurStatusFlag;
        UiFreshMode = 0;
        break;
    default:
        break;
    }
}

void QuilloTown::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    ShelfLook::paintBars(painter, 65);
}
