#include "WifiInfo.h"

#include <QDebug>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QTextStream>

#include "DeviceFont.h"
#include "EinkGlobals.h"
#include "MainTimer.h"
#include "NetworkPaths.h"
#include "NetworkScreenGlobals.h"
#include "SystemStatusInfo.h"

WifiInfo::WifiInfo(QWidget *parent, Qt::WindowFlags flags) : QDialog(parent, flags) {
    setWindowFlags(Qt::FramelessWindowHint);
    setGeometry(120, 265, 359, 269);
    networkScreenPalettes(this, titlePalette);
    readIpAddress();
    initLabels();
    initConfirmLabel();
}

WifiInfo::~WifiInfo() = default;

void WifiInfo::readIpAddress() {
    QFile file(QString::fromStdString(NetworkPaths::wifiAddressFile()));
    if (file.open(QIODevice::ReadOnly)) {
        QTextStream stream(&file);
        ipAddress = stream.readLine();
        file.close();
    }
    SlotpressBusy = 0;
    UiFreshMode = 0;
}

void WifiInfo::initLabels() {
    title = new QLabel(tr("WiFi Device Info:"), this);
    title->setGeometry(120, 1, 160, 30);
    title->setFont(deviceFont(DefaultFontFamily, 24));
    title->setPalette(titlePalette);
    const QString captionTexts[5] = {tr("SSID:"), tr("Connection State:"), tr("Encrypt Method:"),
                                     tr("Signal Intensity:"), tr("IP Address:")};
    const QString valueTexts[5] = {systemStatusInfo.WifiEssid, tr("Connected:"),
                                   systemStatusInfo.WifiApmode.isEmpty() ? tr("WEP Protected")
                                                                         : tr("WPA Protected"),
                                   tr("Better:"), ipAddress};
    for (int i = 0; i < 5; ++i) {
        captions[i] = new QLabel(captionTexts[i], this);
        captions[i]->setGeometry(20, 40 + 30 * i, 80, 24);
        captions[i]->setFont(deviceFont(DefaultFontFamily, 18));
        values[i] = new QLabel(valueTexts[i], this);
        values[i]->setGeometry(120, 40 + 30 * i, 120, 24);
        values[i]->setFont(deviceFont(DefaultFontFamily, 18));
    }
}

void WifiInfo::initConfirmLabel() {
    confirm = new QLabel(tr("Confirm"), this);
    confirm->setGeometry(200, 210, 80, 24);
    confirm->setFont(deviceFont(DefaultFontFamily, 18));
    confirm->setFrameStyle(QFrame::Box | QFrame::Plain);
    confirm->setLineWidth(2);
}

void WifiInfo::keyPressEvent(QKeyEvent *event) {
    qDebug() << "Do With WifiInfo Key Press Event" << event->key();
    SlotpressBusy = 1;
    if (event->key() == 8)
        close();
    SlotpressBusy = 0;
}

void WifiInfo::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(0, 0, 596, 32, Qt::black);
    painter.setPen(QPen(Qt::black, 4));
    painter.drawRect(0, 0, 595, 65);
}
