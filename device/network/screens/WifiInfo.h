#ifndef WIFIINFO_H
#define WIFIINFO_H

#include <QDialog>
#include <QPalette>
#include <QString>

class QLabel;

// The connection information: the network's name, a fixed connection
// state, the encryption kind, a fixed signal wording and the address the
// DHCP step left in the address file. Key 8 closes it.
class WifiInfo : public QDialog {
    Q_OBJECT

public:
    explicit WifiInfo(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~WifiInfo() override;

    QString addressText() const { return ipAddress; }
    QLabel *valueLabel(int row) const { return values[row]; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void readIpAddress();
    void initLabels();
    void initConfirmLabel();

    QPalette titlePalette;
    QLabel *title = nullptr;
    QLabel *captions[5] = {};
    QLabel *values[5] = {};
    QLabel *confirm = nullptr;
    QString ipAddress;
};

#endif // WIFIINFO_H
