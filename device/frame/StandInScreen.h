#ifndef STANDINSCREEN_H
#define STANDINSCREEN_H

#include <QString>
#include <QWidget>

// A full-screen stand-in for a screen that is not built yet: it sets its
// status value when it is made, shows its title, and closes on key 11 (back),
// popping its status. Its signals are those every screen has.
class StandInScreen : public QWidget {
    Q_OBJECT

public:
    StandInScreen(int status, const QString &title, QWidget *parent = nullptr);
    ~StandInScreen() override;

    int status() const { return m_status; }
    QString title() const { return m_title; }
    // The sub-menu the frame may ask it to close (stand-ins have none).
    bool subMenuOpen() const { return false; }

    // Live stand-ins, for checks.
    static int instanceCount();

signals:
    void update_signal(int code);

public slots:
    void update_slot(int code);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    int m_status;
    QString m_title;
};

#endif // STANDINSCREEN_H
