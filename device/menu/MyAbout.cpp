/*
 * Shows the about dialog and keeps the screen status stack and display refresh flags in step with
 * it. The constructor records the current settings, pushes status 21 and places the labels;
 * painting adds the black bars beneath them. Key 11 pops that status and accepts the dialog, so
 * the push and the pop must stay paired.
 */
#include "MyAbout.h"

#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

#include "DeviceRoot.h"
#include "EinkGlobals.h"
#include "MainTimer.h"
#include "MenuGlobals.h"
#include "MenuResources.h"
#include "ScreenStatus.h"
#include "SystemPictures.h"
#include "SystemStatusInfo.h"

namespace {} // namespace

QString returnImagePath() {
    return systemStatusInfo.BottomBar == 1 ? QStringLiteral(":/image/back.png")
                                           : QStringLiteral(":/image/return.png");
}

MyAbout::MyAbout(QWidget *parent, Qt::WindowFlags flags) : QDialog(parent, flags) {
    // Replaces the flags handed to QDialog, so the flags argument has no lasting effect.
    setWindowFlags(Qt::FramelessWindowHint);
    UiFreshMode = 2;
    setPalette(screenPalette(palette()));
    SavedFlagFont = systemStatusInfo.flag_font;
    SavedFlagLang = systemStatusInfo.flag_lang;
    SavedFlagFontsize = systemStatusInfo.flag_fontsize;
    pushScreenStatus(21);
    const QString family = uiFontFamily();

    // The labels are children of the dialog, which deletes them, so the destructor has nothing to
    // free.
    deviceNameLabel = new QLabel(this);
    deviceNameLabel->setGeometry(68, 15, 300, 44);
    deviceNameLabel->setFont(QFont(family, 24, 50));
    deviceNameLabel->setPalette(titleBarPalette());
    deviceNameLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    deviceNameLabel->setText(systemStatusInfo.DeviceName);
    deviceNameLabel->setFocusPolicy(Qt::NoFocus);
    settingLabel = new QLabel(this);
    settingLabel->setGeometry(12, 16, 44, 44);
    settingLabel->setPalette(titleBarPalette());
    settingLabel->setPixmap(QPixmap(QStringLiteral(":/image/white_setting.png")));
    versionLabel = new QLabel(this);
    versionLabel->setGeometry(50, 96, 500, 540);
    versionLabel->setPixmap(
        QPixmap(QString::fromStdString(DeviceRoot::map(SystemPictures::versionPicture()))));
    returnLabel = new QLabel(this);
    returnLabel->setGeometry(554, 746, 44, 44);
    returnLabel->setPixmap(QPixmap(returnImagePath()));
}

MyAbout::~MyAbout() = default;

void MyAbout::paintEvent(QPaintEvent *) {
    QPainter p(this);
    // The two corner points are inclusive: rows 0 to 63 make a 64-pixel bar. The title's white
    // text depends on it.
    p.fillRect(QRect(QPoint(0, 0), QPoint(599, 63)), Qt::black);
    if (systemStatusInfo.BottomBar == 1) {
        p.fillRect(QRect(QPoint(0, 734), QPoint(599, 799)), Qt::black);
    }
}

void MyAbout::keyPressEvent(QKeyEvent *event) {
    // The main timer stands still and SlotpressBusy is set while a key is handled. Both are undone
    // for unhandled keys too, which also request the delayed refresh.
    MainTimer::stopMainTimer();
    UiFreshMode = 2;
    SlotpressBusy = 1;
    if (event->key() == 11) {
        popScreenStatus();
        accept();
    }
    SlotpressBusy = 0;
    UiNeedDelayFresh = 1;
    MainTimer::startMainTimer();
}
