#include "WifiSettings.h"

#include <QByteArray>
#include <QDebug>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QTextCodec>
#include <QTimer>
#include <QUrl>
#include <algorithm>

#include <cstdlib>
#include <cstring>

#include "DeviceFont.h"
#include "DialogSettings.h"
#include "EinkGlobals.h"
#include "HttpWindow.h"
#include "MainTimer.h"
#include "MainWindow.h"
#include "Md5Context.h"
#include "MessageDialog.h"
#include "Modem3G.h"
#include "NetworkScreenGlobals.h"
#include "NetworkState.h"
#include "NineRowList.h"
#include "ScreenOpeners.h"
#include "ScreenStatus.h"
#include "StorePackageGlobals.h"
#include "StorePageGlobals.h"
#include "StorePageJson.h"
#include "StoreRequest.h"
#include "SystemStatusInfo.h"
#include "SystemStatusInfoHandle.h"
#include "Template.h"
#include "TextButton.h"
#include "WepSetting.h"
#include "WifiInfo.h"
#include "WifiJoin.h"
#include "WifiPower.h"
#include "WifiScan.h"

namespace {

struct WifiSettingsStatusEntry {
    int status;
    const char *title;
    const char *icon;
    const char *updateIcon;
    const char *entry;
    const char *action;
};

const WifiSettingsStatusEntry wifiSettingsStatusTable[] = {
    {23, QT_TR_NOOP("Corvane NewspaperStore"), ":/image/white_newspaperstore.png",
     ":/image/white_newspaperstore.png", QT_TR_NOOP("Connect NewspaperStore"), "goNspIndex.action"},
    {24, QT_TR_NOOP("Corvane BookStore"), ":/image/white_bookstore.png",
     ":/image/white_bookstore.png", QT_TR_NOOP("Connect BookStore"), "index603.action"},
    {27, QT_TR_NOOP("Quillo Finances"), ":/image/orvinefinance_black.png",
     ":/image/QL_Finances.png", QT_TR_NOOP("Connect Quillo Finances"), "goFaeIndex.action"},
    {28, QT_TR_NOOP("Quillo Life"), ":/image/orvinelife_black.png", ":/image/QL_Life.png",
     QT_TR_NOOP("Connect Quillo Life"), "lifeindex.action"},
};

// The row of a status; the book store's for any other (the update keeps
// its icon then).
const WifiSettingsStatusEntry &wifiSettingsStatus(int status, bool *known = nullptr) {
    for (const WifiSettingsStatusEntry &entry : wifiSettingsStatusTable) {
        if (entry.status == status) {
            if (known != nullptr)
                *known = true;
            return entry;
        }
    }
    if (known != nullptr)
        *known = false;
    return wifiSettingsStatusTable[1];
}

// A form value as it goes into a request: percent-encoded once, whether it
// was stored encoded or as typed, so "&" and "=" stay inside the value.
QString wifiSettingsFormValue(const QString &value) {
    return storePercentEncode(QString::fromUtf8(QByteArray::fromPercentEncoding(value.toUtf8())));
}

// The digest of a password form value: of the password's bytes as typed.
QString wifiSettingsPasswordDigest(const QString &value) {
    const QByteArray bytes = QByteArray::fromPercentEncoding(value.toUtf8());
    return Md5Context(reinterpret_cast<const unsigned char *>(bytes.constData()),
                      static_cast<unsigned int>(bytes.size()))
        .hexDigest();
}

void wifiSettingsConfirm() {
    networkScreenNotice(46, QObject::tr("Wifi Settings Successfully!!!"));
}

} // namespace

WifiSettings::WifiSettings(QWidget *parent, Qt::WindowFlags flags) : QWidget(parent, flags) {
    networkScreenImages();
    std::memset(apListStore, 0, sizeof apListStore);
    setWindowFlags(Qt::FramelessWindowHint);
    networkScreenPalettes(this, labelPalette);
    setAutoFillBackground(true);

    const WifiSettingsStatusEntry &status = wifiSettingsStatus(SystemCurStatusFlag);
    titleLabel = new QLabel(tr(status.title), this);
    titleLabel->setGeometry(68, 15, 300, 36);
    titleLabel->setFont(deviceFont(DefaultFontFamily, 24));
    titleLabel->setPalette(labelPalette);
    titleIcon = new QLabel(this);
    titleIcon->setGeometry(12, 16, 44, 44);
    titleIcon->setPalette(labelPalette);
    titleIcon->setPixmap(QPixmap(QString::fromLatin1(status.icon)));

    batteryIcon = new QLabel(this);
    batteryIcon->setGeometry(10, 767, 44, 18);
    batteryIcon->setPixmap(QPixmap(batteryImage()));
    signalIcon = new QLabel(this);
    signalIcon->setGeometry(525, 20, 24, 20);
    signalIcon->setPixmap(QPixmap(QStringLiteral(":/image/singal.bmp")));
    refreshIcon = new QLabel(this);
    refreshIcon->setGeometry(554, 10, 44, 44);
    refreshIcon->setPixmap(QPixmap(QStringLiteral(":/image/refresh.png")));
    backIcon = new QLabel(this);
    backIcon->setGeometry(554, 746, 44, 44);
    backIcon->setPixmap(QPixmap(ReturnImage));
    statusLine = new QLabel(this);
    statusLine->setGeometry(65, 765, 200, 20);
    statusLine->setFont(deviceFont(DefaultFontFamily, 18));

    screenMode = 1;
    TimerNeedFresh = 7;
    SlotpressBusy = 0;
    StoreOnlineFlag = 1;
    apPage = 1;
    apPageCount = 0;

    for (int i = 0; i < 2; ++i) {
        menuCaption[i] = new QLabel(this);
        menuCaption[i]->setGeometry(65, 143 + 67 * i, 365, 36);
        menuCaption[i]->setFont(deviceFont(DefaultFontFamily, 24));
        menuDetail[i] = new QLabel(this);
        menuDetail[i]->setGeometry(65, 176 + 67 * i, 365, 24);
        menuDetail[i]->setFont(deviceFont(DefaultFontFamily, 18));
        menuKeyIcon[i] = new QLabel(this);
        menuKeyIcon[i]->setGeometry(550, 149 + 67 * i, 44, 44);
        menuKeyIcon[i]->setPixmap(QPixmap(QStringLiteral(":/image/button6.png")));
    }
    if (systemStatusInfo.NET_MODE == 2)
        NetworkType = 0;
    else if (systemStatusInfo.NET_MODE == 1)
        NetworkType = 1;

    // The list's widgets exist from the start, so the list keys never find
    // them missing; they stay hidden until the list opens.
    // Wide enough for the word in either catalogue; it ends where the
    // access points' buttons do.
    refreshHint = new QLabel(tr("Refrech"), this);
    refreshHint->setGeometry(415, 90, 150, 30);
    refreshHint->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    refreshHint->setFont(deviceFont(DefaultFontFamily, 18));
    refreshHint->hide();
    for (int i = 0; i < ApRows; ++i) {
        apName[i] = new QLabel(this);
        apName[i]->setGeometry(65, NineRowList::rowTop(i), 365, 36);
        apName[i]->setFont(deviceFont(DefaultFontFamily, 24));
        apName[i]->hide();
        apLock[i] = new QLabel(this);
        apLock[i]->setGeometry(570, 155 + 67 * i, 17, 20);
        apLock[i]->setScaledContents(true);
        apLock[i]->hide();
        apButton[i] = new TextButton(this, false, QString());
        apButton[i]->setGeometry(530, 152 + 67 * i, 34, 28);
        apButton[i]->hide();
        apDetail[i] = new TextButton(this, false, QString());
        apDetail[i]->setGeometry(65, 176 + 67 * i, 365, 24);
        apDetail[i]->setFont(deviceFont(DefaultFontFamily, 18));
        apDetail[i]->setAlignment(Qt::AlignLeft);
        apDetail[i]->hide();
    }
    updateMenuTexts();
    QTimer::singleShot(1000, this, &WifiSettings::delayInitWifiSetting_slot);
}

WifiSettings::~WifiSettings() {
    if (storeWindow != nullptr) {
        storeWindow->close();
        delete storeWindow;
        storeWindow = nullptr;
    }
    TimerNeedFresh = 0;
}

QString WifiSettings::batteryImage() const {
    if (usbConnectFlag == 1)
        return BatteryChargingImage;
    const char *const *set = BatteryImageSet.load();
    if (set == nullptr || BatteryLevel < 0 || BatteryLevel > 5)
        return QString();
    return QString::fromLatin1(set[BatteryLevel]);
}

void WifiSettings::delayInitWifiSetting_slot() {
    LastWifiEssid = systemStatusInfo.WifiEssid;
    if (playing != 0) {
        networkScreenNotice(46, tr("Music is stoping... ..."));
        screenOpeners.stopMusicForWifi();
    }
}

void WifiSettings::updateMenuTexts() {
    if (screenMode != 1 && screenMode != 3)
        return;
    const int netMode = systemStatusInfo.NET_MODE;
    const bool menu = screenMode == 1;
    menuCaption[0]->setText(menu ? tr(wifiSettingsStatus(SystemCurStatusFlag).entry)
                                 : tr("WiFi Net Setting"));
    menuCaption[1]->setText(menu ? tr("Net Settings") : tr("3G Net Setting"));
    if (netMode == 1 || netMode == 2) {
        const int row = netMode == 2 ? 0 : 1;
        QPalette pal = palette();
        pal.setColor(QPalette::Active, QPalette::Window, Qt::white);
        pal.setColor(QPalette::Active, QPalette::WindowText, menu ? Qt::black : Qt::darkGray);
        menuCaption[row]->setPalette(pal);
        menuDetail[row]->setPalette(pal);
    }
    if (NetworkType == 1) {
        menuDetail[0]->setText(menu ? systemStatusInfo.WifiEssid : tr("Wifi Open"));
        menuDetail[1]->setText(menu ? tr("Wifi Open") : tr("3G Close"));
    } else if (NetworkType == 0) {
        menuDetail[0]->setText(menu ? tr("TD-SCDMA") : tr("Wifi Close"));
        menuDetail[1]->setText(tr("3G Open"));
    }
}

void WifiSettings::showMenuRows(bool show) {
    for (int i = 0; i < 2; ++i) {
        menuCaption[i]->setVisible(show);
        menuDetail[i]->setVisible(show);
        menuKeyIcon[i]->setVisible(show);
    }
    if (show)
        statusLine->hide();
}

void WifiSettings::showListRows(bool show) {
    refreshHint->setVisible(show);
    for (int i = 0; i < ApRows; ++i) {
        apName[i]->setVisible(show);
        apLock[i]->setVisible(show);
        apButton[i]->setVisible(show);
        apDetail[i]->setVisible(show);
    }
    statusLine->setVisible(show);
}

void WifiSettings::keyPressEvent(QKeyEvent *event) {
    qDebug() << "Do With WifiSettings Key Press Event" << event->key();
    SlotpressBusy = 1;
    const int key = event->key();
    if (key == 10) {
        UiFreshMode = 0;
        update();
    } else if (screenMode == 1) {
        menuKeyPress(key);
    } else if (screenMode == 3) {
        netSettingsModeKey(key);
    } else if (screenMode == 4) {
        apListModeKey(key);
    }
    SlotpressBusy = 0;
    UiNeedDelayFresh = 1;
}

void WifiSettings::menuKeyPress(int key) {
    switch (key) {
    case 4:
        if (NetworkState::instance().wifiConnect != 1 && systemStatusInfo.NET_MODE == 1)
            prescanAccessPoints();
        openServicePortal();
        break;
    case 12:
        screenMode = 3;
        updateMenuTexts();
        break;
    case 11:
        leaveMenu();
        break;
    default:
        break;
    }
}

void WifiSettings::closeNetworkForHome() {
    NetworkState &state = NetworkState::instance();
    if (state.wifiConnect == 1)
        networkScreenNotice(46, QObject::tr("Closing network, please wait..."));
    if (NetworkType == 1)
        networkScreenWifiPower(false).powerOff();
    else if (state.net3G != -1)
        networkScreenModem().powerOff();
}

void WifiSettings::leaveMenu() {
    close();
    emit widgetShut(1);
    StoreCookieFlag = 0;
    networkScreenNotice(46, tr("Close network,please waiting..."));
    NetworkState &state = NetworkState::instance();
    if (systemStatusInfo.NET_MODE == 2) {
        if (state.net3G != -1)
            networkScreenModem().powerOff();
    } else if (systemStatusInfo.NET_MODE == 1) {
        networkScreenWifiPower().powerOff();
    }
    // Back to home: one level off the stack, home in front. The pop goes
    // through the stack's own function, which tells the change as every
    // other screen's leaving does.
    popScreenStatus();
    SystemCurStatusFlag = HomeScreenStatus;
    TimerNeedFresh = 0;
    // Deleted once this key is done; the frame forgets it now, so nothing
    // closes or pops it a second time.
    if (MainWindowPtr != nullptr && MainWindowPtr->wifiWidget == this)
        MainWindowPtr->wifiWidget = nullptr;
    deleteLater();
}

void WifiSettings::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    NineRowList::paintBars(painter, BottomBar == 1, 65);
}

void WifiSettings::update_slot(int) {
    bool known = false;
    const WifiSettingsStatusEntry &status = wifiSettingsStatus(SystemCurStatusFlag, &known);
    if (!known)
        return;
    titleLabel->setFont(deviceFont(DefaultFontFamily, 24));
    titleLabel->setText(tr(status.title));
    titleIcon->setPixmap(QPixmap(QString::fromLatin1(status.updateIcon)));
    batteryIcon->setPixmap(QPixmap(batteryImage()));
    signalIcon->setPixmap(QPixmap(QStringLiteral(":/image/singal.bmp")));
    refreshIcon->setPixmap(QPixmap(QStringLiteral(":/image/refresh.png")));
    backIcon->setPixmap(QPixmap(ReturnImage));
    statusLine->setFont(deviceFont(DefaultFontFamily, 18));
    for (int i = 0; i < 2; ++i) {
        menuCaption[i]->setFont(deviceFont(DefaultFontFamily, 24));
        menuDetail[i]->setFont(deviceFont(DefaultFontFamily, 18));
        menuKeyIcon[i]->setPixmap(QPixmap(QStringLiteral(":/image/button6.png")));
    }
}

void WifiSettings::execWepSetting() {
    SlotpressBusy = 0;
    UiNeedDelayFresh = 1;
    wepDialog = new WepSetting(nullptr, Qt::WindowFlags());
    wepDialog->show();
    wepDialog->exec();
    delete wepDialog;
    wepDialog = nullptr;
}

// The access-point list.

QString WifiSettings::decodeName(const char *essid) {
    if (flag_lang == 0 || flag_lang == 1) {
        if (QTextCodec *gbk = QTextCodec::codecForName("GBK"))
            return gbk->toUnicode(essid);
    }
    // Other interfaces show a UTF-8 name as such, any other bytes one
    // character a byte.
    QTextCodec::ConverterState state;
    const QString utf8 =
        QTextCodec::codecForName("UTF-8")->toUnicode(essid, int(std::strlen(essid)), &state);
    return state.invalidChars == 0 ? utf8 : QString::fromLatin1(essid);
}

int WifiSettings::signalLevelOf(const char *quality) {
    const char *match = std::strstr(quality, "Signal");
    const size_t length = std::strlen(quality);
    size_t start = match != nullptr ? static_cast<size_t>(match - quality) + 14 : 13;
    if (start >= length)
        return 0;
    char digits[4] = {};
    std::strncpy(digits, quality + start, 3);
    return std::atoi(digits);
}

void WifiSettings::netSettingsModeKey(int key) {
    const int netMode = systemStatusInfo.NET_MODE;
    if (key == 4 && netMode == 1) {
        screenMode = 4;
        NetworkType = 1;
        showMenuRows(false);
        showListRows(true);
        scanAndShowApList();
    } else if (key == 12 && netMode == 2) {
        NetworkType = 0;
        updateMenuTexts();
    } else if (key == 11) {
        screenMode = 1;
        showMenuRows(true);
        updateMenuTexts();
    }
}

void WifiSettings::scanInto() {
    WifiApTable &table = WifiScan::run(WifiScan::table());
    apTable = &table.entry(0);
    apCount = table.count();
}

void WifiSettings::scanAndShowApList() {
    auto filter = [this] {
        std::memset(apListStore, 0, sizeof apListStore);
        int kept = 0;
        for (int i = 0; i < apCount && kept < ApStoreSize; ++i) {
            if (apTable[i].essid[0] != '\0')
                apListStore[kept++] = apTable[i];
        }
        return kept;
    };
    // Only named cells are listed: a hidden network, or one whose name is
    // longer than a network name can be (the scan gives it none), cannot
    // be joined by its name.
    scanInto();
    apCount = filter();
    apTable = apListStore;
    if (apCount == 0) {
        WifiPower power = networkScreenWifiPower();
        power.powerOff();
        power.powerOn();
        scanInto();
        apCount = filter();
        apTable = apListStore;
    }
    clearApRows();
    for (int row = 0; row < apCount && row < ApRows; ++row)
        fillApRow(row, apTable[row]);
    apPageCount = NineRowList::pageCount(apCount);
    apPage = 1;
    statusLine->setText(apPageCount == 0 ? QStringLiteral("1/1")
                                         : QStringLiteral("1/%1").arg(apPageCount));
    statusLine->show();
    SlotpressBusy = 0;
}

void WifiSettings::clearApRows() {
    for (int i = 0; i < ApRows; ++i) {
        apName[i]->setText(QString());
        apDetail[i]->hide();
        apButton[i]->hide();
        apLock[i]->hide();
    }
}

void WifiSettings::fillApRow(int row, const WifiApEntry &entry) {
    apName[row]->setText(decodeName(entry.essid));
    const bool open =
        QString::fromLatin1(entry.key).contains(QLatin1String("off"), Qt::CaseInsensitive);
    if (!open) {
        const char *text = std::strcmp(entry.security, "wpa") == 0    ? QT_TR_NOOP("WPA Protected")
                           : std::strcmp(entry.security, "wpa2") == 0 ? QT_TR_NOOP("WPA2 Protected")
                                                                      : QT_TR_NOOP("WEP Protected");
        apDetail[row]->setText(tr(text));
        apDetail[row]->show();
        apLock[row]->setPixmap(QPixmap(QStringLiteral(":/image/lock.png")));
        apLock[row]->show();
    }
    signalLevel = signalLevelOf(entry.quality);
    apButton[row]->setBackgroundImage(
        QString::fromLatin1(WifiSignalImages[WifiApTable::signalLevelToBars(signalLevel)]));
    apButton[row]->show();
}

void WifiSettings::showApPage(int page) {
    clearApRows();
    for (int row = 0; row < ApRows; ++row) {
        const int index = (page - 1) * ApRows + row;
        if (index < 0 || index >= apCount)
            break;
        fillApRow(row, apTable[index]);
    }
    statusLine->setText(NineRowList::pageText(page, apPageCount));
    SlotpressBusy = 0;
}

void WifiSettings::apListModeKey(int key) {
    const int row = NineRowList::rowOfKey(key);
    if (row >= 0) {
        const int index = (apPage - 1) * ApRows + row;
        if (index < 0 || index >= apCount)
            return;
        const QString name = decodeName(apTable[index].essid);
        if (name == systemStatusInfo.WifiEssid && NetworkState::instance().netConnect != 0)
            showWifiInfo();
        else
            connectAccessPoint(index);
        return;
    }
    switch (key) {
    case 5:
        scanAndShowApList();
        break;
    case 11:
        screenMode = 3;
        showMenuRows(true);
        showListRows(false);
        updateMenuTexts();
        break;
    case 14:
    case 15:
        UiFreshMode = 0;
        // An empty list has no page before the first: it stays on page 1.
        NineRowList::turnPage(key, apPage, apPageCount, NineRowList::Back::StaysAlone);
        showApPage(apPage);
        break;
    default:
        return;
    }
    SlotpressBusy = 0;
    UiNeedDelayFresh = 1;
}

void WifiSettings::prescanAccessPoints() {
    scanInto();
    if (apCount == 0) {
        WifiPower power = networkScreenWifiPower();
        power.powerOff();
        power.powerOn();
        scanInto();
    }
    clearApRows();
    SlotpressBusy = 0;
}

// Joining a chosen access point.

void WifiSettings::connectAccessPoint(int index) {
    if (index < 0 || index >= apCount)
        return;
    const WifiApEntry entry = apTable[index];
    WifiJoin::Settings settings{systemStatusInfo.WifiApmode, systemStatusInfo.WifiEssid,
                                systemStatusInfo.WifiPassword};
    auto store = [&settings] {
        systemStatusInfo.WifiApmode = settings.apMode;
        systemStatusInfo.WifiEssid = settings.essid;
        systemStatusInfo.WifiPassword = settings.password;
        WifiEssid = settings.essid;
    };
    WifiJoin::Hooks hooks;
    hooks.runWepDialog = [this, &settings, &store] {
        store();
        execWepSetting();
        settings.password = systemStatusInfo.WifiPassword;
    };
    hooks.askPassword = [](QString &password) { return networkScreenAskText(password); };
    hooks.confirm = wifiSettingsConfirm;
    hooks.showInfo = [this, &store] {
        store();
        showWifiInfo();
    };
    hooks.saveSettings = [&store] {
        store();
        systemStatusInfoHandle.writeSystemInfo();
    };
    hooks.backToMenu = [this] {
        screenMode = 1;
        showMenuRows(true);
        showListRows(false);
        updateMenuTexts();
        SlotpressBusy = 0;
        UiNeedDelayFresh = 1;
    };
    WifiPower power = networkScreenWifiPower();
    WifiJoin join(NetworkState::instance(), power, settings, hooks);
    join.connectAccessPoint(entry, decodeName(entry.essid));
    store();
    UiFreshMode = 0;
}

void WifiSettings::showWifiInfo() {
    SlotpressBusy = 0;
    UiNeedDelayFresh = 1;
    wifiInfo = new WifiInfo(nullptr, Qt::WindowFlags());
    wifiInfo->show();
    wifiInfo->exec();
    delete wifiInfo;
    wifiInfo = nullptr;
}

// The service portal and the store pages.

void WifiSettings::openServicePortal() {
    NetworkState &state = NetworkState::instance();
    if (state.wifiConnect != 1) {
        if (NetworkType == 1) {
            connectDialog = new MessageDialog(nullptr, 39);
            // The attempt ends the message, not the message's own time.
            connectDialog->closeTimer()->stop();
        } else {
            connectDialog = new MessageDialog(nullptr, 46);
            connectDialog->setMessageText(tr("Load 3G Module..."));
        }
        QTimer::singleShot(400, this, &WifiSettings::wifiPowerOn_slot);
        connectDialog->show();
        connectDialog->exec();
        UiFreshMode = 0;
        delete connectDialog;
        connectDialog = nullptr;
    }
    const int netMode = systemStatusInfo.NET_MODE;
    if (netMode == 2 && state.net3G != 3)
        return;
    if (netMode == 1 && state.wifiConnect != 1)
        return;
    StoreServerUrl = ServerBaseUrl;
    const WifiSettingsStatusEntry *entry = nullptr;
    for (const WifiSettingsStatusEntry &candidate : wifiSettingsStatusTable) {
        if (candidate.status == SystemCurStatusFlag)
            entry = &candidate;
    }
    const QString page = StoreServerUrl +
                         QString::fromLatin1(entry != nullptr ? entry->action : "") +
                         QStringLiteral("?deviceId=") + storePercentEncode(VerNum);
    netWidget_slot(page);
}

void WifiSettings::wifiPowerOn_slot() {
    // The message may have ended by other means: it is touched only while
    // it exists and runs.
    auto endMessage = [this](bool accepted) {
        if (connectDialog == nullptr)
            return;
        if (accepted)
            connectDialog->accept();
        else
            connectDialog->close();
    };
    if (NetworkType == 1) {
        WifiPower power = networkScreenWifiPower();
        if (power.connect(systemStatusInfo.WifiPassword, systemStatusInfo.WifiApmode)) {
            endMessage(true);
        } else {
            SlotpressBusy = 0;
            endMessage(false);
            power.powerOff();
        }
    } else if (NetworkType == 0) {
        Modem3G modem = networkScreenModem();
        const int result = modem.connect();
        SlotpressBusy = 0;
        if (result == 1 || result == 4) {
            endMessage(false);
            UiFreshMode = 2;
            networkScreenNotice(46, result == 1 ? tr("Pin value error!") : tr("3G Load failed!"));
            if (result == 4)
                modem.powerOff();
            networkScreenWait(2000);
        } else {
            endMessage(true);
        }
    } else {
        endMessage(true);
    }
}

QString WifiSettings::requestAddress(const QString &page) {
    if (!FormUserNameValue.isEmpty()) {
        FormUserNameValue.clear();
        return page;
    }
    if (!FormKeywordValue.isEmpty()) {
        const QString address =
            page + QStringLiteral("&keyword=%1").arg(wifiSettingsFormValue(FormKeywordValue));
        FormKeywordValue.clear();
        return address;
    }
    if (!FormRegtNameValue.isEmpty()) {
        const QString address =
            page + QStringLiteral("?regtname=%1&regtword1=%2&regtword2=%3&device=%4")
                       .arg(wifiSettingsFormValue(FormRegtNameValue),
                            wifiSettingsPasswordDigest(FormRegtWord1Value),
                            wifiSettingsPasswordDigest(FormRegtWord2Value),
                            storePercentEncode(VerNum));
        FormRegtNameValue.clear();
        return address;
    }
    return page;
}

void WifiSettings::openStoreWindow() {
    storeWindow = new Template(nullptr, Qt::WindowFlags());
    storeWindow->setGeometry(0, 0, 600, 800);
    connect(storeWindow, &Template::destory_signal, this, &WifiSettings::netWidget_slot);
    storeWindow->show();
}

void WifiSettings::netWidget_slot(QString page) {
    if (StorePageRestored != 0) {
        StorePageRestored = 0;
        if (storeWindow != nullptr)
            storeWindow->deleteLater();
        storeWindow = nullptr;
        loadStorePageJson();
        openStoreWindow();
        StorePageLoading = 0;
        SlotpressBusy = 0;
        StoreDownloadRunning = 0;
        return;
    }
    // The address may carry form values and digests: it is never printed.
    StoreUrl = requestAddress(page);
    StorePageLoading = 1;
    auto *fetcher = new HttpWindow(nullptr, Qt::WindowFlags());
    fetcher->exec();
    if (fetcher->fetchResult != 0) {
        delete fetcher;
        networkScreenNotice(46, tr("Connect Net Overtime!!!"));
        StorePageLoading = 0;
        SlotpressBusy = 0;
        return;
    }
    delete fetcher;
    if (loadStorePageJson() == 0) {
        // The window that asked is still on the call stack: it goes once
        // control is back in the event loop.
        if (storeWindow != nullptr) {
            storeWindow->hide();
            storeWindow->deleteLater();
        }
        storeWindow = nullptr;
        openStoreWindow();
    }
    StorePageLoading = 0;
    SlotpressBusy = 0;
}
