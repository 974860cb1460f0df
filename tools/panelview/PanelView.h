#ifndef PANELVIEW_H
#define PANELVIEW_H

#include <QLabel>
#include <QString>
#include <QTimer>

// A window on the simulated panel: it shows the newest frame that the
// simulated controller wrote (frame-NNNNNN.png) and turns the keyboard's
// keys into the button bytes of the device (press, then release).
class PanelView : public QLabel {
    Q_OBJECT

public:
    PanelView(const QString &framesFolder, const QString &buttons, QWidget *parent = nullptr);
    ~PanelView() override;

    // The frame shown ("" before the first).
    QString shownFrame() const { return shown_; }

public slots:
    // Looks for a newer frame and shows it.
    void refresh();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool press(int deviceKey);

    QString frames_;
    QString buttons_;
    QString shown_;
    QTimer poll_;
    int buttonsFd_ = -1;
};

#endif // PANELVIEW_H
