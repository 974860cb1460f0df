#ifndef MYABOUT_H
#define MYABOUT_H

#include <QDialog>

class QLabel;

// The about page opened from the settings: the device's name on the black
// title bar and the firmware's version picture; key 11 closes it.
class MyAbout : public QDialog {
    Q_OBJECT

public:
    explicit MyAbout(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~MyAbout() override;

    QLabel *nameLabel() const { return deviceNameLabel; }
    QLabel *pictureLabel() const { return versionLabel; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *versionLabel;
    QLabel *deviceNameLabel;
    QLabel *returnLabel;
    QLabel *settingLabel;
};

// The picture path of the return icon: the bottom-bar variant when the
// device paints the bar.
QString returnImagePath();

#endif // MYABOUT_H
