#ifndef WIFISETTINGS_H
#define WIFISETTINGS_H

#include <QPalette>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "NineRowList.h"
#include "Template.h"
#include "WifiApTable.h"

class MessageDialog;
class QLabel;
class TextButton;
class WepSetting;
class WifiInfo;

// The network menu the home screen's store and portal items open: the
// connect entry and the network settings (mode 1), the choice of Wi-Fi or
// 3G (mode 3) and the access-point list (mode 4). The connect entry joins
// the chosen network and opens the store or portal page; every page the
// store window asks for comes back through netWidget_slot.
class WifiSettings : public QWidget {
    Q_OBJECT

public:
    explicit WifiSettings(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~WifiSettings() override;

    static constexpr int ApRows = NineRowList::Rows;
    static constexpr int ApStoreSize = 32;

    int mode() const { return screenMode; }
    int page() const { return apPage; }
    int pageCount() const { return apPageCount; }
    int listCount() const { return apCount; }
    Template *currentStoreWindow() const { return storeWindow; }

    // The network name of a scanned entry as every screen shows it: GBK
    // under the two Chinese interface languages, Latin-1 otherwise.
    static QString decodeName(const char *essid);
    // The signal level a quality text gives (the three characters 14 after
    // "Signal", or at 13 without it; 0 when no number).
    static int signalLevelOf(const char *quality);

    // The request address of a page: the page with the form value the user
    // typed last (a log-in, a search text or a registration), values
    // percent-encoded and passwords as digests. Consumes the value used.
    static QString requestAddress(const QString &page);

    void updateMenuTexts();
    void showMenuRows(bool show);
    void showListRows(bool show);
    void scanAndShowApList();
    void showApPage(int page);
    void prescanAccessPoints();
    void openServicePortal();
    void execWepSetting();
    void connectAccessPoint(int index);
    void showWifiInfo();

signals:
    void widgetShut(int value);

public slots:
    void delayInitWifiSetting_slot();
    void wifiPowerOn_slot();
    void netWidget_slot(QString page);
    void update_slot(int value);
    // The frame's return to home (a card going in or out, say) closes this
    // screen past its own back key: the connection goes off all the same,
    // with a word while Wi-Fi is connected.
    void closeNetworkForHome();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void menuKeyPress(int key);
    void netSettingsModeKey(int key);
    void apListModeKey(int key);
    void leaveMenu();
    void clearApRows();
    void fillApRow(int row, const WifiApEntry &entry);
    void scanInto();
    void openStoreWindow();
    QString batteryImage() const;

    QPalette labelPalette;
    QLabel *signalIcon = nullptr;
    QLabel *titleLabel = nullptr;
    QLabel *titleIcon = nullptr;
    QLabel *refreshIcon = nullptr;
    QLabel *backIcon = nullptr;
    QLabel *batteryIcon = nullptr;
    QLabel *menuCaption[2] = {};
    QLabel *menuDetail[2] = {};
    QLabel *menuKeyIcon[2] = {};
    QLabel *statusLine = nullptr;
    QLabel *refreshHint = nullptr;
    TextButton *apButton[ApRows] = {};
    QLabel *apName[ApRows] = {};
    QLabel *apLock[ApRows] = {};
    TextButton *apDetail[ApRows] = {};
    MessageDialog *connectDialog = nullptr;
    QPointer<Template> storeWindow;
    WepSetting *wepDialog = nullptr;
    WifiInfo *wifiInfo = nullptr;
    int screenMode = 1;
    int apPageCount = 0;
    int apPage = 1;
    int signalLevel = 0;
    // The entries in use: the scan's table, or the filtered copy.
    const WifiApEntry *apTable = nullptr;
    int apCount = 0;
    WifiApEntry apListStore[ApStoreSize];
};

#endif // WIFISETTINGS_H
