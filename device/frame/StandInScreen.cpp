#include "StandInScreen.h"

#include <QKeyEvent>
#include <QPainter>

#include "DeviceFont.h"
#include "EinkGlobals.h"
#include "MainTimer.h"
#include "MainWindow.h"
#include "ScreenStatus.h"

namespace {
int standInScreenCount = 0;
}

StandInScreen::StandInScreen(int status, const QString &title, QWidget *parent)
    : QWidget(parent), m_status(status), m_title(title) {
    setWindowFlags(Qt::FramelessWindowHint);
    setFocusPolicy(Qt::StrongFocus);
    SystemCurStatusFlag = status;
    UiFreshMode = 0;
    ++standInScreenCount;
}

StandInScreen::~StandInScreen() {
    --standInScreenCount;
}

int StandInScreen::instanceCount() {
    return standInScreenCount;
}

void StandInScreen::update_slot(int) {
    if (SystemCurStatusFlag != m_status || UiNeedDelayFresh == 1) {
        return;
    }
    UiFreshMode = 2;
    update();
}

void StandInScreen::keyPressEvent(QKeyEvent *event) {
    if (SlotpressBusy == 1 || SystemCurStatusFlag != m_status) {
        return;
    }
    SlotpressBusy = 1;
    MainTimer::stopMainTimer();
    if (event->key() == 11) {
        popScreenStatus();
        UiFreshMode = 0;
        close();
        if (SystemCurStatusFlag == HomeScreenStatus && MainWindowPtr != nullptr) {
            MainWindowPtr->MainWindowShow();
            MainWindowPtr->activateWindow();
        }
    } else if (event->key() == 10) {
        UiFreshMode = 0;
        update();
    }
    SlotpressBusy = 0;
    UiNeedDelayFresh = 1;
    MainTimer::startMainTimer();
}

void StandInScreen::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.fillRect(0, 0, width(), 64, Qt::black);
    painter.setPen(Qt::white);
    painter.setFont(deviceFont(DefaultFontFamily, 24));
    painter.drawText(QRect(63, 15, 480, 36), Qt::AlignLeft | Qt::AlignVCenter, m_title);
    painter.setPen(Qt::black);
    painter.setFont(deviceFont(DefaultFontFamily, 18));
    painter.drawText(QRect(0, 300, width(), 200), Qt::AlignCenter,
                     QStringLiteral("%1\n\n11: back").arg(m_title));
}
