#include "CloseEbookDialog.h"

#include <QPainter>
#include <QTimer>

#include "EinkGlobals.h"
#include "FrameClock.h"
#include "MainTimer.h"

CloseEbookDialog::CloseEbookDialog(QWidget *parent) : QDialog(parent) {
    setWindowFlags(Qt::FramelessWindowHint);
    setGeometry(0, 0, 600, 800);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setBrush(QPalette::Window, QBrush(Qt::white));
    setPalette(white);
    SlotpressBusy = 0;
    UiFreshMode = 0;
    QTimer::singleShot(FrameClock::scaled(ShowMilliseconds), this, &CloseEbookDialog::confirm_slot);
}

CloseEbookDialog::~CloseEbookDialog() = default;

void CloseEbookDialog::confirm_slot() {
    UiFreshMode = 0;
    accept();
}

void CloseEbookDialog::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(0, 0, 600, 800, QBrush(Qt::white));
}
