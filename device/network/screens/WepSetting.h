#ifndef WEPSETTING_H
#define WEPSETTING_H

#include <QDialog>

class MainMenu;
class QLabel;

// The WEP parameters of the network being joined: its name, the key slot
// and authentication chosen from two pop-up menus, and the key typed on the
// input bar, written into wep.sh when the dialog ends (key 9).
class WepSetting : public QDialog {
    Q_OBJECT

public:
    explicit WepSetting(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~WepSetting() override;

    void updateValueLabels();
    QLabel *valueLabel(int row) const { return values[row]; }

    // Writes wep.sh from the key in the settings, the key slot and the
    // authentication chosen; false, the script unchanged, for a key of a
    // wrong length or a failed write.
    static bool writeWepScript();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void initLabels();
    void initCaptionLabels();
    void initValueLabels();
    void showSubMenu(int kind, int anchorRow);
    void inputPassword();

    MainMenu *subMenu = nullptr;
    QLabel *title = nullptr;
    QLabel *captions[4] = {};
    QLabel *values[3] = {};
    QLabel *markers[3] = {};
};

#endif // WEPSETTING_H
