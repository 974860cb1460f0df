#ifndef NET3GSETTINGS_H
#define NET3GSETTINGS_H

#include <QDialog>

#include "Net3gIni.h"

class TextButton;

// The 3G settings page: automatic or manual network search, the network
// kind of each, and the SIM PIN. Back (or the row-7 entry) stores the
// choices in the 3G settings file, switches the modem off and closes.
class Net3GSettings : public QDialog {
    Q_OBJECT

public:
    explicit Net3GSettings(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~Net3GSettings() override;

    // The values in force: 0 after start until Back stores a page's.
    static Net3gIni::Values &values();

    int searchModeValue() const { return searchMode; }
    int manualNetModeValue() const { return manualNetMode; }
    int autoNetModeValue() const { return autoNetMode; }
    TextButton *rowButton(int row) const;

public slots:
    void searchMode_a_slot();
    void searchMode_m_slot();
    void searchMode_m_3g_slot();
    void searchMode_m_ed_slot();
    void searchMode_a_3g_slot();
    void searchMode_a_ed_slot();
    void PinEdit_slot();
    void PinSet_slot();
    void BackLabel_slot();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void tick(TextButton *chosen, TextButton *other);

    TextButton *backButton = nullptr;
    TextButton *autoButton = nullptr;
    TextButton *manualButton = nullptr;
    TextButton *manual3gButton = nullptr;
    TextButton *manualEdgeButton = nullptr;
    TextButton *auto3gButton = nullptr;
    TextButton *autoEdgeButton = nullptr;
    TextButton *enterButton = nullptr;
    int searchMode = 0;
    int manualNetMode = 0;
    int autoNetMode = 0;
    QString typedPin;
};

#endif // NET3GSETTINGS_H
