#ifndef MYSETTINGS_H
#define MYSETTINGS_H

#include <QPalette>
#include <QPointer>
#include <QWidget>

#include <functional>

#include "MainMenu.h"
#include "MyAbout.h"
class QDialog;
class QLabel;
class QPushButton;

// The settings screen: pages of up to ten rows (a title, a value under it
// and an arrow beside the row's key). Which page a window shows is decided
// by CurSettingIndex when it is built; each page opens as a further window
// over the item list, key 11 closes one level, and closing the item list
// stores every setting.
class MySettings : public QWidget {
    Q_OBJECT

public:
    explicit MySettings(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~MySettings() override;

    // The page builders.
    void initItemListPage();
    void initDevicePage();
    void initDateTimePage();
    void initAutoDownloadPage();
    void initSystemUpdatePage();
    void initDownloadTimePage();
    void initWebSettingsPage();

    void closeSettings();

    // What the rows show (row 1 to 10).
    QString titleText(int row) const;
    QString valueText(int row) const;
    bool arrowShown(int row) const;
    QLabel *title(int row) const { return itemTitle[row - 1]; }

    MySettings *subPage() const { return subSettings; }
    // The firmware notice of the system update page, or null.
    QLabel *notice() const { return noticeLabel; }
    MyAbout *about() const { return myabout; }
    MainMenu *openMenu() const { return settingsMenu; }

    // The item operations (run by the keys).
    void openSubPage(int page);
    void editDownloadTime(int index);
    void openAbout();
    void openAutoPowerOffMenu();
    void toggleAutoDownload();
    void FormatDiskette();
    void RestoreFactorySettings();
    void SetLanguage();
    void SetDeviceName();
    void SetWebServerAddress();
    void SetDownLoadPath();
    void editYear();
    void editMonth();
    void editDay();
    void editHour();
    void editMinute();
    void editDownloadHour();
    void editDownloadMinute();

signals:
    void update_signal(int value);

public slots:
    void update_slot(int value);
    // The return to home closes one thing a call, the innermost first: an
    // open menu (and its question), else the innermost sub-page. False when
    // only this list is left.
    bool closeTopForHome();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // Runs a menu of the kind modally; answers its result.
    int runSettingsMenu(int kind);
    // Releases the menu a run left.
    void endSettingsMenu();
    bool askText(int inputKind, const QString &preset, QString &text);
    // Asks for digits matching the pattern (read after the typing).
    bool askField(QString &text, const std::function<QString()> &pattern);
    void editDateField(int field);
    void editDownloadField(bool hour);
    void buildPage();
    QString fontFamily() const;
    QString batteryPicture() const;

    QPointer<MainMenu> settingsMenu;
    QPointer<MySettings> subSettings;
    QPointer<MyAbout> myabout;
    QDialog *comfirmMsg = nullptr;
    QPalette barPalette;
    QLabel *itemTitle[10] = {};
    QLabel *itemValue[10] = {};
    QPushButton *itemButton[10] = {};
    QLabel *itemIcon[10] = {};
    QLabel *returnIcon = nullptr;
    QLabel *refreshIcon = nullptr;
    QLabel *titleLabel = nullptr;
    QLabel *settingIcon = nullptr;
    QLabel *batteryIcon = nullptr;
    QLabel *sdIcon = nullptr;
    QLabel *musicIcon = nullptr;
    QLabel *noticeLabel = nullptr;
};

#endif // MYSETTINGS_H
