/*
 * Runs the settings screens with one widget class, which draws whichever page the global
 * CurSettingIndex names; the index must therefore be right before a page is made or rebuilt. A
 * page opens the next one as another top-level window of this class. On closing, that window moves
 * the index back and emits update_signal, on which the page below draws itself again. Keys are
 * looked up in one table of page, key and condition. Edited values live in systemStatusInfo and
 * are stored through systemStatusInfoHandle, some at once and the rest when the list page closes.
 */
#include "MySettings.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTime>

#include "DateTimeRules.h"
#include "DialogSettings.h"
#include "EinkGlobals.h"
#include "FactoryReset.h"
#include "LanguageSwitch.h"
#include "MainMenu.h"
#include "MainTimer.h"
#include "MainWindow.h"
#include "MenuDialogHooks.h"
#include "MenuEntries.h"
#include "MenuGlobals.h"
#include "MenuResources.h"
#include "MyAbout.h"
#include "ScreenOpeners.h"
#include "ScreenStatus.h"
#include "SettingsFrameHooks.h"
#include "SettingsValues.h"
#include "StorageFormatter.h"
#include "SystemClock.h"
#include "SystemStatusInfo.h"
#include "SystemStatusInfoHandle.h"

namespace {

const int mySettingsStatus = 15;

// Times are milliseconds since midnight: 23400000 with "HH:mm" gives "06:30". A negative time
// gives an empty text, so the row's value stays blank.
QString mySettingsTime(int ms, const char *format) {
    return ms >= 0 ? QTime::fromMSecsSinceStartOfDay(ms).toString(QLatin1String(format))
                   : QString();
}

// The pointer leads into systemStatusInfo itself, so writing through it changes the setting.
// Indexes count from 1 while the field names start without a number: index 2 is
// AutoDownloadTime_1. Any other index gives null, which callers have to test for.
int *mySettingsDownloadTime(int index) {
    switch (index) {
    case 1:
        return &systemStatusInfo.AutoDownloadTime;
    case 2:
        return &systemStatusInfo.AutoDownloadTime_1;
    case 3:
        return &systemStatusInfo.AutoDownloadTime_2;
    default:
        return nullptr;
    }
}

QString mySettingsStorageName(int id) {
    static const char *const names[4] = {"SD Card", "Flash", "Telecom 1", "Telecom 2"};
    // The name is translated at each call, not once, so it follows a change of language the next
    // time the page is built. An id outside 0 to 3 gives an empty text.
    return id >= 0 && id < 4 ? QCoreApplication::translate("QObject", names[id]) : QString();
}

// The rows' keys of every page: what each does, and when the page's
// configuration lets it.
struct MySettingsKey {
    // The conditions are looked up at each key press rather than stored, because another page can
    // change them: switching auto download on makes NoAutoDownload fail from the next press on.
    enum Needs { Always, NoAutoDownload, ClockOrNetwork, Network };
    int page;
    int key;
    Needs needs;
    void (*action)(MySettings &);
};

// A page's entries follow its rows from the top: on page 0, key 5 is the first row, key 4 the
// second, key 12 the third and key 3 the tenth. A new row needs an entry here as well as its texts
// in the page's init method. A page and key pair may stand only once, since the search stops at
// the first one found.
const MySettingsKey mySettingsKeys[] = {
    {0, 5, MySettingsKey::Always, [](MySettings &s) { s.openSubPage(1); }},
    {0, 4, MySettingsKey::NoAutoDownload, [](MySettings &s) { s.openAutoPowerOffMenu(); }},
    {0, 12, MySettingsKey::Always, [](MySettings &s) { s.openAbout(); }},
    {0, 6, MySettingsKey::Always, [](MySettings &s) { s.RestoreFactorySettings(); }},
    {0, 2, MySettingsKey::Always, [](MySettings &s) { s.FormatDiskette(); }},
    {0, 9, MySettingsKey::ClockOrNetwork, [](MySettings &s) { s.openSubPage(3); }},
    {0, 8, MySettingsKey::Network, [](MySettings &s) { s.openSubPage(4); }},
    {0, 7, MySettingsKey::Network, [](MySettings &s) { s.openSubPage(7); }},
    {0, 13, MySettingsKey::Network, [](MySettings &s) { s.SetDownLoadPath(); }},
    {0, 3, MySettingsKey::Network, [](MySettings &s) { s.openSubPage(5); }},
    {1, 5, MySettingsKey::Always, [](MySettings &s) { s.SetDeviceName(); }},
    {1, 4, MySettingsKey::Always, [](MySettings &s) { s.SetLanguage(); }},
    {3, 5, MySettingsKey::Always, [](MySettings &s) { s.editYear(); }},
    {3, 4, MySettingsKey::Always, [](MySettings &s) { s.editMonth(); }},
    {3, 12, MySettingsKey::Always, [](MySettings &s) { s.editDay(); }},
    {3, 6, MySettingsKey::Always, [](MySettings &s) { s.editHour(); }},
    {3, 2, MySettingsKey::Always, [](MySettings &s) { s.editMinute(); }},
    {4, 5, MySettingsKey::Always, [](MySettings &s) { s.toggleAutoDownload(); }},
    {4, 4, MySettingsKey::Always, [](MySettings &s) { s.editDownloadTime(1); }},
    {4, 12, MySettingsKey::Always, [](MySettings &s) { s.editDownloadTime(2); }},
    {4, 6, MySettingsKey::Always, [](MySettings &s) { s.editDownloadTime(3); }},
    {6, 5, MySettingsKey::Always, [](MySettings &s) { s.editDownloadHour(); }},
    {6, 4, MySettingsKey::Always, [](MySettings &s) { s.editDownloadMinute(); }},
    {7, 5, MySettingsKey::Always, [](MySettings &s) { s.SetWebServerAddress(); }},
};

} // namespace

// The labels of all ten rows are made whatever the page is, and buildPage fills the ones that the
// current page uses. The flags passed in reach the base class but are then replaced by the
// frameless hint.
MySettings::MySettings(QWidget *parent, Qt::WindowFlags flags) : QWidget(parent, flags) {
    setWindowFlags(Qt::FramelessWindowHint);
    MenuFlag = 32;
    UiFreshMode = 0;
    setPalette(screenPalette(palette()));
    setAutoFillBackground(true);
    const QString family = fontFamily();
    setFont(QFont(family, MenuFontSizes[1], 50));
    barPalette = titleBarPalette();

    returnIcon = new QLabel(this);
    returnIcon->setGeometry(554, 746, 44, 44);
    returnIcon->setPixmap(QPixmap(returnImagePath()));
    refreshIcon = new QLabel(this);
    refreshIcon->setGeometry(554, 10, 44, 44);
    refreshIcon->setPixmap(QPixmap(QStringLiteral(":/image/refresh.png")));
    titleLabel = new QLabel(this);
    titleLabel->setGeometry(68, 15, 300, 36);
    titleLabel->setFont(QFont(family, 24, 50));
    titleLabel->setPalette(barPalette);
    titleLabel->setText(tr("Settings"));
    settingIcon = new QLabel(this);
    settingIcon->setGeometry(12, 16, 44, 44);
    settingIcon->setPalette(barPalette);
    settingIcon->setPixmap(QPixmap(QStringLiteral(":/image/white_setting.png")));
    batteryIcon = new QLabel(this);
    batteryIcon->setGeometry(10, 767, 44, 18);
    batteryIcon->setPalette(barPalette);
    batteryIcon->setPixmap(QPixmap(batteryPicture()));
    musicIcon = new QLabel(this);
    musicIcon->setGeometry(400, 13, 40, 40);
    musicIcon->setFont(QFont(family, 18, 50));
    musicIcon->setPixmap(QPixmap(QStringLiteral(":/image/white_music.png")));
    const SettingsFrameHooks &hooks = settingsFrameHooks();
    // A hook may be left unset, so each is tested before it is called; without it the icon stays
    // hidden.
    musicIcon->setVisible(hooks.musicState && hooks.musicState() == 1);
    sdIcon = new QLabel(this);
    sdIcon->setGeometry(350, 20, 22, 28);
    sdIcon->setPixmap(QPixmap(QStringLiteral(":/image/sd.png")));
    sdIcon->setVisible(hooks.cardPresent && hooks.cardPresent());

    const bool stack = systemStatusInfo.BOOKSTACK == 1;
    for (int i = 0; i < 10; ++i) {
        // Rows are 67 pixels apart, the first at 76 and the tenth at 679. paintEvent works out its
        // lines from the same numbers, so the two have to change together.
        const int y = 9 + 67 * (i + 1);
        const int x = stack ? 80 : 65;
        itemTitle[i] = new QLabel(this);
        itemTitle[i]->setGeometry(x, y, 395, 36);
        itemTitle[i]->setAlignment(Qt::AlignVCenter);
        itemTitle[i]->setFont(QFont(family, MenuFontSizes[1], 50));
        itemValue[i] = new QLabel(this);
        itemValue[i]->setGeometry(x, y + 36, 425, 70);
        itemValue[i]->setAlignment(Qt::AlignLeft);
        itemValue[i]->setWordWrap(true);
        itemValue[i]->setFont(QFont(family, MenuFontSizes[2], 50));
        // The row pictures exist only in this layout, where the texts start 15 pixels further
        // right to make room. Code that may run in the other layout must test itemIcon before
        // using it.
        if (stack) {
            itemIcon[i] = new QLabel(this);
            itemIcon[i]->setGeometry(20, y + 6, 44, 44);
            itemIcon[i]->hide();
        }
        itemButton[i] = new QPushButton(this);
        itemButton[i]->setGeometry(566, y, 44, 44);
        itemButton[i]->setFlat(true);
        itemButton[i]->setDefault(false);
        // Without focus on the arrows, key presses go to the page's own handler instead of a
        // button.
        itemButton[i]->setFocusPolicy(Qt::NoFocus);
        itemButton[i]->setIcon(QIcon(MenuImagePool().at(23)));
        itemButton[i]->setIconSize(QSize(44, 44));
    }
    // Arrows go from the rows whose keys do nothing in this configuration. The init methods only
    // ever hide arrows, so one hidden here stays hidden as long as the window lives.
    if (systemStatusInfo.NET_MODE == 0) {
        for (int i = 6; i < 10; ++i) {
            itemButton[i]->hide();
        }
        if (ClockEnableFlag == 0) {
            itemButton[5]->hide();
        }
    }
    buildPage();
    // update_slot works only while this status is current.
    SystemCurStatusFlag = mySettingsStatus;
}

// These windows are made without a parent, so Qt doesn't delete them along with the page. Deleting
// the sub page runs this destructor for it too, which releases the whole chain of pages above.
MySettings::~MySettings() {
    delete subSettings.data();
    delete myabout.data();
    delete settingsMenu.data();
}

QString MySettings::fontFamily() const {
    return uiFontFamily();
}

QString MySettings::batteryPicture() const {
    const SettingsFrameHooks &hooks = settingsFrameHooks();
    return hooks.batteryImage ? hooks.batteryImage() : QString();
}

// The page comes from the global index, not from anything the window remembers, so a call made
// while the index names another page would fill this window with that page's texts.
void MySettings::buildPage() {
    switch (CurSettingIndex) {
    case 0:
        initItemListPage();
        break;
    case 1:
        initDevicePage();
        break;
    case 3:
        initDateTimePage();
        break;
    case 4:
        initAutoDownloadPage();
        break;
    case 5:
        initSystemUpdatePage();
        break;
    case 6:
        initDownloadTimePage();
        break;
    case 7:
        initWebSettingsPage();
        break;
    default:
        break;
    }
}

// Rows count from 1 here, and in valueText and arrowShown; a row outside 1 to 10 would reach past
// the arrays.
QString MySettings::titleText(int row) const {
    return itemTitle[row - 1]->text();
}

QString MySettings::valueText(int row) const {
    return itemValue[row - 1]->text();
}

bool MySettings::arrowShown(int row) const {
    // isHidden tells whether the arrow itself was hidden, so the answer also holds while the page
    // isn't on the screen, when isVisible would be false for every arrow.
    return !itemButton[row - 1]->isHidden();
}

void MySettings::initItemListPage() {
    const SystemStatusInfo &info = systemStatusInfo;
    itemTitle[0]->setText(tr("Device Settings"));
    itemTitle[1]->setText(tr("Auto Shutdown Settings"));
    // The network's rows 7 to 10 show, with their labels, wherever their
    // keys act: a configured network, whatever the clock's row does. A row
    // left out shows neither its picture nor its arrow, and takes no key.
    const bool clockRow = ClockEnableFlag != 0 || info.NET_MODE != 0;
    const bool networkRows = info.NET_MODE != 0;
    // With a network all ten rows show, with only the clock six, with neither five. In the middle
    // case the pictures with index 0 to 5 are visible and those from 6 on are not.
    const int rows = networkRows ? 10 : clockRow ? 6 : 5;
    if (info.BOOKSTACK == 1) {
        for (int i = 0; i < 10; ++i) {
            itemIcon[i]->setPixmap(QPixmap(QStringLiteral(":/image/setLog%1.png").arg(i)));
            itemIcon[i]->setVisible(i < rows);
        }
    }
    QPalette grey = palette();
    grey.setBrush(QPalette::Active, QPalette::Window, Qt::white);
    // The shutdown row turns grey while auto download is on, which is also when its key is
    // refused.
    grey.setBrush(QPalette::Active, QPalette::WindowText,
                  info.AutoDownload == 0 ? Qt::black : Qt::darkGray);
    itemTitle[1]->setPalette(grey);
    itemTitle[2]->setText(tr("About Product"));
    itemTitle[3]->setText(tr("Restore Factory Settings"));
    itemValue[3]->setText(tr("setting will be lost."));
    itemTitle[4]->setText(tr("Format Diskette Settings"));
    if (clockRow) {
        itemTitle[5]->setText(tr("System Time"));
        const QDateTime now = settingsNow();
        itemValue[5]->setText(now.date().toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ') +
                              now.time().toString(QStringLiteral("HH:mm")));
    }
    if (networkRows) {
        itemTitle[6]->setText(tr("Auto Download"));
        // When on, the row also names the next download, such as "On 06:30"; with a negative time
        // only the word and the space are left.
        itemValue[6]->setText(info.AutoDownload == 1
                                  ? tr("On") + QLatin1Char(' ') +
                                        mySettingsTime(info.NextAutoDownloadTime, "HH:mm")
                                  : tr("Off"));
        itemTitle[7]->setText(tr("Web Settings"));
        itemValue[7]->setText(info.IPAddress1);
        itemTitle[8]->setText(tr("Down Load Path Settings"));
        itemValue[8]->setText(mySettingsStorageName(info.DownLoadPathID));
        itemTitle[9]->setText(tr("System Update"));
    }
}

void MySettings::initDevicePage() {
    itemTitle[0]->setText(tr("Device Name"));
    itemValue[0]->setText(systemStatusInfo.DeviceName);
    itemTitle[1]->setText(tr("Language"));
    itemValue[1]->setText(languageDisplayName(systemStatusInfo.flag_lang));
    // The labels of the unused rows were never filled, so only their arrows need hiding.
    for (int i = 2; i < 10; ++i) {
        itemButton[i]->hide();
    }
}

// The rows are filled from one reading of the clock, so they belong to the same moment even if the
// minute turns meanwhile. editDateField later reads the year, month and day back from these texts,
// so they have to stay plain numbers.
void MySettings::initDateTimePage() {
    const QDateTime now = settingsNow();
    itemTitle[0]->setText(tr("Year"));
    itemValue[0]->setText(QStringLiteral("%1").arg(now.date().year()));
    itemTitle[1]->setText(tr("Month"));
    itemValue[1]->setText(now.date().toString(QStringLiteral("MM")));
    itemTitle[2]->setText(tr("Day"));
    itemValue[2]->setText(now.date().toString(QStringLiteral("dd")));
    itemTitle[3]->setText(tr("Hour"));
    itemValue[3]->setText(now.time().toString(QStringLiteral("hh")));
    itemTitle[4]->setText(tr("Minute"));
    itemValue[4]->setText(now.time().toString(QStringLiteral("mm")));
    for (int i = 0; i < 10; ++i) {
        // Outside the picture layout the icons were never made.
        if (itemIcon[i] != nullptr) {
            itemIcon[i]->hide();
        }
        if (i >= 5) {
            itemButton[i]->hide();
        }
    }
}

void MySettings::initAutoDownloadPage() {
    const SystemStatusInfo &info = systemStatusInfo;
    itemTitle[0]->setText(tr("Auto Download"));
    itemValue[0]->setText(info.AutoDownload == 1 ? tr("On") : tr("Off"));
    itemTitle[1]->setText(tr("Auto Download Time 1"));
    itemValue[1]->setText(mySettingsTime(info.AutoDownloadTime, "HH:mm"));
    itemTitle[2]->setText(tr("Auto Download Time 2"));
    itemValue[2]->setText(mySettingsTime(info.AutoDownloadTime_1, "HH:mm"));
    itemTitle[3]->setText(tr("Auto Download Time 3"));
    itemValue[3]->setText(mySettingsTime(info.AutoDownloadTime_2, "HH:mm"));
    for (int i = 4; i < 10; ++i) {
        itemButton[i]->hide();
    }
}

void MySettings::initSystemUpdatePage() {
    for (QPushButton *button : itemButton) {
        button->hide();
    }
    // The label is made on the first build and reused afterwards, so building the page again
    // doesn't stack a second one over it.
    if (noticeLabel == nullptr) {
        noticeLabel = new QLabel(this);
        noticeLabel->setGeometry(20, 65, 580, 672);
        QPalette palette = noticeLabel->palette();
        palette.setColor(QPalette::Active, QPalette::Window, Qt::white);
        palette.setColor(QPalette::Active, QPalette::WindowText, Qt::black);
        noticeLabel->setPalette(palette);
        noticeLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        noticeLabel->setFont(QFont(fontFamily(), 24, 50));
    }
    // Two short lines, unwrapped: each fits the panel's width at this size.
    noticeLabel->setText(tr("Latest firmware and how to install it:\n"
                            "see the Quillo web site."));
    noticeLabel->show();
}

void MySettings::initDownloadTimePage() {
    // The time is shown in two halves, hour and minute, and editDownloadField puts them together
    // again from the same two rows. An unset time leaves both of them blank.
    const int *time = mySettingsDownloadTime(CurDownloadTimeIndex);
    itemTitle[0]->setText(tr("Hour"));
    itemValue[0]->setText(time != nullptr ? mySettingsTime(*time, "HH") : QString());
    itemTitle[1]->setText(tr("Minute"));
    itemValue[1]->setText(time != nullptr ? mySettingsTime(*time, "mm") : QString());
    for (int i = 2; i < 10; ++i) {
        itemButton[i]->hide();
    }
}

void MySettings::initWebSettingsPage() {
    itemTitle[0]->setText(tr("Web Settings"));
    itemValue[0]->setText(systemStatusInfo.IPAddress1);
    for (int i = 1; i < 10; ++i) {
        itemButton[i]->hide();
    }
}

void MySettings::paintEvent(QPaintEvent *) {
    QPainter p(this);
    // A rectangle made from two points includes both corners, so this bar is 600 by 64 pixels.
    p.fillRect(QRect(QPoint(0, 0), QPoint(599, 63)), Qt::black);
    if (systemStatusInfo.BottomBar == 1) {
        p.fillRect(QRect(QPoint(0, 734), QPoint(599, 799)), Qt::black);
    }
    if (CurSettingIndex == 5 ||
        (systemStatusInfo.BOOKSTACK != 0 && systemStatusInfo.BOOKSTACK != 1)) {
        return;
    }
    const int left = systemStatusInfo.BOOKSTACK == 1 ? 20 : 65;
    p.setPen(Qt::black);
    for (int r = 1; r <= 10; ++r) {
        // Each line lies 55 pixels below the top of its row: the first at 131, the tenth at 734,
        // where the bottom bar begins.
        const int y = 9 + 67 * r + 55;
        p.drawLine(left, y, 599, y);
    }
}

// Brings the page up to date after the window above it has closed or a setting has changed. With
// value 1 the rows are shown and built again; with any other value only the title, battery and
// music icons follow.
void MySettings::update_slot(int value) {
    // While another screen's status is current, the call is dropped and the page left as it is.
    if (SystemCurStatusFlag != mySettingsStatus) {
        return;
    }
    // A page window that closed is released now, so none pile up; not
    // while a question runs, which may be the page's own.
    if (subSettings && subSettings->isHidden() && MenuQuestionPtr == nullptr) {
        // The call may come from the closing page's own signal, with that page's key handler still
        // running, so the deletion has to wait for the event loop.
        subSettings->deleteLater();
        subSettings = nullptr;
    }
    UiFreshMode = 2;
    const QString family = fontFamily();
    titleLabel->setFont(QFont(family, 24, 50));
    titleLabel->setText(tr("Settings"));
    batteryIcon->setPixmap(QPixmap(batteryPicture()));
    if (value == 1) {
        for (int i = 0; i < 5; ++i) {
            itemTitle[i]->setFont(QFont(family, MenuFontSizes[1], 63));
            itemValue[i]->setFont(QFont(family, MenuFontSizes[2], 50));
            itemTitle[i]->show();
            itemValue[i]->show();
        }
        // The closing page must have moved the index back by now, or these rows would be filled
        // with the closed page's texts.
        if (CurSettingIndex == 0 || CurSettingIndex == 1 || CurSettingIndex == 3 ||
            CurSettingIndex == 4 || CurSettingIndex == 7) {
            buildPage();
        }
        update();
    }
    const SettingsFrameHooks &hooks = settingsFrameHooks();
    // A missing hook counts as no music. The icon is touched only when its state differs from the
    // music's.
    const int playing = hooks.musicState ? hooks.musicState() : 0;
    if (playing == 0 && musicIcon->isVisible()) {
        UiFreshMode = 2;
        musicIcon->hide();
    } else if (playing == 1 && musicIcon->isHidden()) {
        musicIcon->show();
    }
}

void MySettings::closeSettings() {
    qDebug() << "Close Mysettins" << systemStatusInfo.DeviceName;
    // The list page is the way out of the settings: its closing writes the whole configuration,
    // including changes that other pages left only in systemStatusInfo, such as the download
    // times.
    if (CurSettingIndex == 0) {
        SavedFlagFont = systemStatusInfo.flag_font;
        SavedFlagFontsize = systemStatusInfo.flag_fontsize;
        SavedFlagLang = systemStatusInfo.flag_lang;
        systemStatusInfoHandle.writeSystemInfo();
        // The status is popped before the signal goes out, so slots that run on it already find
        // the status changed.
        popScreenStatus();
        UiFreshMode = 0;
        emit update_signal(1);
        close();
        return;
    }
    // The download time page returns to page 4, which opened it; the remaining sub pages below
    // return to the list. The index changes before the signal because the page beneath builds
    // itself from it.
    if (CurSettingIndex == 6) {
        UiFreshMode = 0;
        close();
        CurSettingIndex = 4;
        emit update_signal(1);
        return;
    }
    qDebug() << "Set_Done";
    if (CurSettingIndex == 4) {
        // This comes before the signal because the list page, drawn again on it, shows
        // NextAutoDownloadTime.
        systemStatusInfoHandle.selectNextAutoDownloadTime();
    }
    UiFreshMode = 0;
    close();
    CurSettingIndex = 0;
    emit update_signal(1);
}

void MySettings::keyPressEvent(QKeyEvent *event) {
    // A question asked from a settings page runs its own loop above this
    // handler, and the board's keys may still reach the page's window: they
    // are the question's. Handled here, back would close the page, and its
    // release delete the question under the loop that still runs it.
    if (MenuQuestionPtr != nullptr && MenuQuestionPtr->isVisible()) {
        QCoreApplication::sendEvent(MenuQuestionPtr, event);
        return;
    }
    // The busy mark is set and the main timer stopped while the key is handled; both are undone at
    // the end. A menu opened on the way undoes them earlier, in runSettingsMenu.
    SlotpressBusy = 1;
    MainTimer::stopMainTimer();
    const int key = event->key();
    UiFreshMode = key == 10 ? 0 : 2;
    if (key == 11 && CurSettingIndex >= 0 && CurSettingIndex <= 7) {
        closeSettings();
    } else if (key == 10 && CurSettingIndex == 0) {
        // Building the list again also reads the clock again, so the time row is brought up to
        // date. The other pages are only repainted.
        initItemListPage();
        update();
    } else if (key == 10 && CurSettingIndex >= 1 && CurSettingIndex <= 7) {
        update();
    } else {
        const SystemStatusInfo &info = systemStatusInfo;
        for (const MySettingsKey &entry : mySettingsKeys) {
            if (entry.page != CurSettingIndex || entry.key != key) {
                continue;
            }
            const bool allowed =
                entry.needs == MySettingsKey::Always ||
                (entry.needs == MySettingsKey::NoAutoDownload && info.AutoDownload == 0) ||
                (entry.needs == MySettingsKey::ClockOrNetwork &&
                 (ClockEnableFlag != 0 || info.NET_MODE != 0)) ||
                (entry.needs == MySettingsKey::Network && info.NET_MODE != 0);
            if (allowed) {
                entry.action(*this);
            }
            // The search must end here even after an action. Key 5 on page 0 opens page 1 and so
            // changes CurSettingIndex; going on, the loop would reach the entry for page 1 and key
            // 5 and ask for the device name on the same press.
            break;
        }
    }
    SlotpressBusy = 0;
    UiNeedDelayFresh = 1;
    MainTimer::startMainTimer();
}

void MySettings::openSubPage(int page) {
    // The index comes first because the constructor builds the page from it.
    CurSettingIndex = page;
    // An earlier sub page is deleted at once, not deferred, so this must not be called while one
    // of that page's own handlers is running.
    delete subSettings.data();
    subSettings = new MySettings(nullptr);
    subSettings->setGeometry(0, 0, 600, 800);
    subSettings->show();
    connect(subSettings.data(), &MySettings::update_signal, this, &MySettings::update_slot);
}

// Takes one layer off the settings with each call: a question, a menu or the topmost page. True
// means something was ended and more may lie below; false means only this page is left, and
// nothing was done to it.
bool MySettings::closeTopForHome() {
    // A question ends first, in a pass of its own when no menu is open: it
    // may be a page's, and the page goes only once the question has.
    if (MenuQuestionPtr != nullptr) {
        MenuQuestionPtr->reject();
        if (setMenuFlag != 1) {
            return true;
        }
    }
    if (setMenuFlag == 1) {
        // The menu's exec returns once home is shown; its page stays alive.
        for (MySettings *page = this; page != nullptr; page = page->subSettings) {
            // Any page of the chain may have started the menu, and only that one holds it, so all
            // of them are asked.
            if (page->settingsMenu) {
                page->settingsMenu->reject();
            }
        }
        setMenuFlag = 0;
        return true;
    }
    MySettings *top = this;
    // The climb stops at a hidden page, since it has closed already and only waits for its
    // release.
    while (top->subSettings && top->subSettings->isVisible()) {
        top = top->subSettings;
    }
    if (top == this) {
        return false;
    }
    // Closed, not deleted: a page's key handler may still be on the stack.
    top->close();
    // The index moves as in closeSettings, but no signal goes out, so the page below isn't drawn
    // again on the way home.
    CurSettingIndex = CurSettingIndex == 6 ? 4 : 0;
    return true;
}

void MySettings::editDownloadTime(int index) {
    // Set before the page is opened, because its constructor looks up the time to show by this
    // index.
    CurDownloadTimeIndex = index;
    openSubPage(6);
}

void MySettings::openAbout() {
    delete myabout.data();
    myabout = new MyAbout(nullptr);
    // The frame's pointer, which the return to home closes.
    MyAboutWidget = myabout;
    connect(myabout.data(), &QObject::destroyed, [about = myabout.data()] {
        // An about page may be destroyed when the pointer already names a newer one, so the
        // pointer is cleared only if it still names this one. The address is used just for the
        // comparison, never to reach the object.
        if (MyAboutWidget == about) {
            MyAboutWidget = nullptr;
        }
    });
    myabout->setGeometry(0, 0, 600, 800);
    // A closed about page is released with the next turn of the event loop.
    connect(myabout.data(), &QDialog::finished, myabout.data(), &QObject::deleteLater);
    myabout->show();
}

// Runs a menu of the given kind and returns its dialog result. The menu object and setMenuFlag are
// left standing, so a caller can still ask a question under them; every caller has to clear both
// afterwards, usually through endSettingsMenu.
int MySettings::runSettingsMenu(int kind) {
    MenuFlag = uint8_t(kind);
    setMenuFlag = 1;
    settingsMenu = new MainMenu(nullptr);
    UiNeedDelayFresh = 1;
    // exec runs a loop of its own inside the key handler, which has set the busy mark and stopped
    // the timer. Without these lines, both would stay that way until the menu closes.
    SlotpressBusy = 0;
    MainTimer::startMainTimer();
    return settingsMenu->exec();
}

void MySettings::endSettingsMenu() {
    delete settingsMenu.data();
    settingsMenu = nullptr;
    setMenuFlag = 0;
}

void MySettings::openAutoPowerOffMenu() {
    // The menu's result isn't looked at: the configuration is written whether the menu was
    // accepted or left.
    runSettingsMenu(14);
    endSettingsMenu();
    systemStatusInfoHandle.writeSystemInfo();
}

void MySettings::toggleAutoDownload() {
    SystemStatusInfo &info = systemStatusInfo;
    // Flips between 0 and 1, so the value must already be one of the two. AutoPowerOffTime goes
    // along: 0 when downloads are switched on, 10 when they are switched off, whatever it was
    // before.
    info.AutoDownload ^= 1;
    if (info.AutoDownload == 1) {
        itemValue[0]->setText(tr("On"));
        info.AutoPowerOffTime = 0;
    } else {
        itemValue[0]->setText(tr("Off"));
        info.AutoPowerOffTime = 10;
    }
}

void MySettings::FormatDiskette() {
    const int accepted = runSettingsMenu(28);
    if (accepted == QDialog::Accepted) {
        FormatConfirmed = 0;
        // Formatting takes two consents, the menu and then this question. setMenuFlag is still 1
        // meanwhile, so closeTopForHome can end the question and clear the flag in a single pass.
        if (runMenuQuestion(nullptr, 44) == 1) {
            StorageFormatter::format(FormatTargetIndex, systemStatusInfo.DeviceName);
        }
        // The rows are drawn again whether the question was agreed to or not.
        update_slot(1);
    }
    endSettingsMenu();
    UiFreshMode = 0;
}

void MySettings::RestoreFactorySettings() {
    const int accepted = runSettingsMenu(15);
    // The menu is deleted before the message below appears. On acceptance setMenuFlag is left at
    // 1, as the restart ends everything anyway; only the refused path clears it.
    delete settingsMenu.data();
    settingsMenu = nullptr;
    if (accepted != QDialog::Accepted) {
        setMenuFlag = 0;
        return;
    }
    const SettingsFrameHooks &hooks = settingsFrameHooks();
    // Music is stopped before the data folder is emptied, and only when it is playing and the
    // frame has supplied a way to stop it.
    if (hooks.musicState && hooks.musicState() == 1 && hooks.stopMusic) {
        hooks.stopMusic();
    }
    runMenuMessage(11, QString());
    // Ends in the restart; nothing after it runs on the device.
    FactoryReset::run();
}

void MySettings::SetLanguage() {
    const int accepted = runSettingsMenu(16);
    if (accepted == QDialog::Accepted) {
        itemValue[1]->setText(languageDisplayName(systemStatusInfo.flag_lang));
        flag_lang = systemStatusInfo.flag_lang;
        // The catalogue has to be changed before update_slot, which fetches the page's texts
        // through tr and would otherwise show them in the old language. A language without a
        // catalogue gives false, which isn't an error here.
        installLanguage(systemStatusInfo.flag_lang);
        systemStatusInfoHandle.writeSystemInfo();
        update_slot(1);
    }
    endSettingsMenu();
}

// Asks for a text, with setMenuFlag raised for just as long as the input runs. The caller may use
// the text only when the result is true.
bool MySettings::askText(int inputKind, const QString &preset, QString &text) {
    setMenuFlag = 1;
    UiNeedDelayFresh = 1;
    const bool accepted = runMenuTextInput(inputKind, preset, text);
    setMenuFlag = 0;
    return accepted;
}

// Asks for a field and checks it against a pattern. The pattern is a function called after the
// input has ended, so one that depends on the date sees the clock as it is then, not as it was
// before the typing.
bool MySettings::askField(QString &text, const std::function<QString()> &pattern) {
    if (!askText(1, QString(), text)) {
        return false;
    }
    // A refused field is said so and changes nothing.
    if (!DateTimeRules::matches(pattern(), text)) {
        runMenuQuestion(this, 45);
        return false;
    }
    return true;
}

void MySettings::SetDeviceName() {
    QString text;
    if (askText(4, systemStatusInfo.DeviceName, text)) {
        systemStatusInfo.DeviceName = text;
        itemValue[0]->setText(text);
    }
    systemStatusInfoHandle.writeSystemInfo();
}

void MySettings::SetWebServerAddress() {
    QString text;
    if (askText(1, systemStatusInfo.IPAddress1, text)) {
        systemStatusInfo.IPAddress1 = text;
        // The store opened next asks the new server, without a restart.
        ServerBaseUrl = storeBaseUrl(text);
        itemValue[0]->setText(text);
        // Only this one value is stored, and at once, so it doesn't wait for the list page to
        // close.
        systemStatusInfoHandle.writeSystemInfoValue(QStringLiteral("IPAddress1"), text);
    }
}

void MySettings::SetDownLoadPath() {
    const int accepted = runSettingsMenu(27);
    if (accepted == QDialog::Accepted) {
        // The chosen storage is stored before the rows are built again; the list then shows its
        // name from DownLoadPathID.
        systemStatusInfoHandle.writeSystemInfoValue(
            QStringLiteral("DownLoadPathID"), QString::number(systemStatusInfo.DownLoadPathID));
        update_slot(1);
    }
    endSettingsMenu();
    UiFreshMode = 0;
}

void MySettings::editYear() {
    editDateField(0);
}

void MySettings::editMonth() {
    editDateField(1);
}

void MySettings::editDay() {
    editDateField(2);
}

void MySettings::editHour() {
    editDateField(3);
}

void MySettings::editMinute() {
    editDateField(4);
}

// Changes one part of the date or time and sets the clock with the result. The field numbers, 0
// for the year to 4 for the minute, are also the row indexes, which is why the last branch can use
// the field directly.
void MySettings::editDateField(int field) {
    QDateTime now;
    QString text;
    const bool typed = askField(text, [&now, field] {
        // The clock is read here, after the typing, and the same reading serves the rest of the
        // method. It is filled in only once a text has been accepted, so nothing may use it before
        // the check below.
        now = settingsNow();
        switch (field) {
        case 0:
            return DateTimeRules::yearPattern();
        case 1:
            return DateTimeRules::monthPattern();
        case 2:
            // The days allowed depend on the current month: in April "30" passes and "31" is
            // refused.
            return DateTimeRules::dayPattern(now.date().month(), now.date().year());
        case 3:
            return DateTimeRules::hourPattern();
        default:
            return DateTimeRules::minutePattern();
        }
    });
    if (!typed) {
        return;
    }
    const QString currentDay = now.date().toString(QStringLiteral("dd"));
    if (field == 0) {
        itemValue[0]->setText(text);
        // A new year or month can be too short for the current day, so the day is fitted before
        // the clock is set: from 29 February 2024, the year 2023 gives the 28th, and from 31
        // January, month 4 gives the 30th.
        itemValue[2]->setText(DateTimeRules::fitDay(currentDay, now.date().month(), text.toInt()));
    } else if (field == 1) {
        itemValue[1]->setText(text);
        itemValue[2]->setText(DateTimeRules::fitDay(currentDay, text.toInt(), now.date().year()));
    } else {
        itemValue[field]->setText(text);
    }
    // The date from the rows; the time fields not edited from the clock;
    // seconds zero.
    const int year = itemValue[0]->text().toInt();
    const int month = itemValue[1]->text().toInt();
    const int day = itemValue[2]->text().toInt();
    // The time rows show the moment the page was built, so a part that wasn't edited comes from
    // the clock. Otherwise changing the year would turn the time back by as long as the page had
    // been open.
    const int hour = field == 3 ? itemValue[3]->text().toInt() : now.time().hour();
    const int minute = field == 4 ? itemValue[4]->text().toInt() : now.time().minute();
    if (!SystemClock::instance().setLocalTime(year, month, day, hour, minute, 0)) {
        qDebug() << "MySettings: the clock refused" << year << month << day << hour << minute;
    }
}

void MySettings::editDownloadHour() {
    editDownloadField(true);
}

void MySettings::editDownloadMinute() {
    editDownloadField(false);
}

// Changes one half of a download time and keeps the other as the page shows it.
void MySettings::editDownloadField(bool hour) {
    QString text;
    if (!askField(text, [hour] {
            return hour ? DateTimeRules::hourPattern() : DateTimeRules::minutePattern();
        })) {
        return;
    }
    itemValue[hour ? 0 : 1]->setText(text);
    // Both halves are read from the rows: "06" and "30" give 23400000 milliseconds. A blank half
    // counts as zero, so typing the hour "06" for an unset time makes it 06:00. The result goes
    // into systemStatusInfo only; the configuration is written later, when the list page closes.
    if (int *time = mySettingsDownloadTime(CurDownloadTimeIndex)) {
        *time = QTime(itemValue[0]->text().toInt(), itemValue[1]->text().toInt())
                    .msecsSinceStartOfDay();
    }
}
