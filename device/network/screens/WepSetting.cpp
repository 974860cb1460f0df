/*
 * Shows the network name and the WEP choices, lets keys change them and turns them into the WEP
 * script. The values live outside the page, in systemStatusInfo, WepKeyIndex and WepAuthMode,
 * which is why the labels are filled again after a sub-menu closes. Entering the password is the
 * last step: the script is written and the page closes.
 */
#include "WepSetting.h"

#include <QDebug>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

#include <cstdio>
#include <string>

#include "DeviceFont.h"
#include "EinkGlobals.h"
#include "MainMenu.h"
#include "MainTimer.h"
#include "MainWindow.h"
#include "MenuGlobals.h"
#include "NetworkScreenGlobals.h"
#include "SystemStatusInfo.h"
#include "WepScript.h"

WepSetting::WepSetting(QWidget *parent, Qt::WindowFlags flags) : QDialog(parent, flags) {
    networkScreenImages();
    // This replaces the flags given to the constructor, so the page has no frame whatever the
    // caller passed.
    setWindowFlags(Qt::FramelessWindowHint);
    setGeometry(150, 131, 450, 335);
    UiFreshMode = 0;
    QPalette pal = palette();
    pal.setColor(QPalette::Active, QPalette::Window, Qt::white);
    pal.setColor(QPalette::Active, QPalette::Button, Qt::white);
    pal.setColor(QPalette::Active, QPalette::WindowText, Qt::black);
    pal.setColor(QPalette::Active, QPalette::ButtonText, Qt::black);
    setPalette(pal);
    // The labels must exist before updateValueLabels() writes into them.
    initLabels();
    updateValueLabels();
}

WepSetting::~WepSetting() = default;

void WepSetting::initLabels() {
    initCaptionLabels();
    initValueLabels();
}

void WepSetting::initCaptionLabels() {
    // The title lies on the black band that paintEvent() fills, so it needs white text, unlike the
    // captions.
    QPalette titlePalette = palette();
    titlePalette.setColor(QPalette::Active, QPalette::WindowText, Qt::white);
    titlePalette.setColor(QPalette::Inactive, QPalette::WindowText, Qt::white);
    title = new QLabel(tr("Wep information setting"), this);
    title->setGeometry(50, 15, 200, 36);
    title->setFont(deviceFont(DefaultFontFamily, 24));
    title->setPalette(titlePalette);
    const QString texts[4] = {tr("Essid"), tr("Key index"), tr("Assistant encrypt"),
                              tr("Password")};
    // Rows are 67 pixels apart: the captions stand at 67, 134, 201 and 268, and each value label
    // 25 below its caption.
    for (int i = 0; i < 4; ++i) {
        captions[i] = new QLabel(texts[i], this);
        captions[i]->setGeometry(50, 67 + 67 * i, 365, 48);
        captions[i]->setFont(deviceFont(DefaultFontFamily, 24));
        captions[i]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    // The markers stand at 167, 234 and 301, in rows two to four; no key changes the name in the
    // first row.
    for (int i = 0; i < 3; ++i) {
        markers[i] = new QLabel(this);
        markers[i]->setGeometry(419, 167 + 67 * i, 44, 44);
        markers[i]->setPixmap(QPixmap(QStringLiteral(":/image/button6.png")));
        markers[i]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
}

void WepSetting::initValueLabels() {
    // Three values for four captions: the password row gets no label, so the password is not
    // displayed.
    for (int i = 0; i < 3; ++i) {
        values[i] = new QLabel(this);
        values[i]->setGeometry(50, 92 + 67 * i, 365, 48);
        values[i]->setFont(deviceFont(DefaultFontFamily, 18));
    }
}

void WepSetting::updateValueLabels() {
    values[0]->setText(systemStatusInfo.WifiEssid);
    values[1]->setText(WepKeyIndex);
    values[2]->setText(WepAuthMode);
}

void WepSetting::showSubMenu(int kind, int anchorRow) {
    (void)anchorRow; // the menu places itself by its kind
    // The constructor is not given the kind, so this global must hold it before the menu is made.
    MenuFlag = static_cast<uint8_t>(kind);
    subMenu = new MainMenu(nullptr, Qt::WindowFlags());
    // exec() returns only when the menu closes, so the flag is lowered and the timer started
    // before it; afterwards would be too late for the menu.
    SlotpressBusy = 0;
    if (MainWindowPtr != nullptr)
        MainWindowPtr->startMainTimer();
    setMenuFlag = 2;
    subMenu->exec();
    // When the card flag is 1, the menu's deletion is left to the event loop and the labels are
    // not refreshed.
    if (SdCardChangedFlag != 1) {
        delete subMenu;
        updateValueLabels();
    } else {
        subMenu->deleteLater();
    }
    subMenu = nullptr;
    setMenuFlag = 0;
}

void WepSetting::inputPassword() {
    // Typed into a local first, so leaving the input line keeps the password in force.
    QString typed;
    // The line starts empty: the key in force is never shown.
    if (networkScreenAskText(typed))
        systemStatusInfo.WifiPassword = typed;
    UiFreshMode = 0;
}

bool WepSetting::writeWepScript() {
    std::string script;
    // Built here only to tell unusable values from a file that cannot be written; the text itself
    // is not used, and write() gets the same values again.
    if (!WepScript::content(systemStatusInfo.WifiPassword, WepKeyIndex, WepAuthMode, script)) {
        std::printf("password error\n");
        std::fflush(stdout);
        return false;
    }
    if (!WepScript::write(systemStatusInfo.WifiPassword, WepKeyIndex, WepAuthMode)) {
        std::printf("open wepconfig.sh failed\n");
        std::fflush(stdout);
        return false;
    }
    return true;
}

void WepSetting::keyPressEvent(QKeyEvent *event) {
    switch (event->key()) {
    case 6:
        showSubMenu(24, 11);
        break;
    case 2:
        showSubMenu(25, 11);
        break;
    // The script is written even when the entry was left, then with the password already in force.
    // The page closes whether or not the writing succeeded.
    case 9:
        inputPassword();
        writeWepScript();
        close();
        break;
    // This key changes no value; it only lowers the busy flag, asks for a refresh and starts the
    // timer.
    case 16:
        SlotpressBusy = 0;
        UiNeedDelayFresh = 1;
        if (MainWindowPtr != nullptr)
            MainWindowPtr->startMainTimer();
        break;
    default:
        break;
    }
}

void WepSetting::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(0, 0, 450, 64, Qt::black);
    // The lines run along the tops of rows two to four, at the same heights as their captions.
    for (int y : {134, 201, 268})
        painter.drawLine(0, y, 450, y);
    // Set after the row lines, which keep the default thin pen; only the frame is 4 wide.
    painter.setPen(QPen(Qt::black, 4));
    painter.drawRect(0, 0, 449, 334);
}
