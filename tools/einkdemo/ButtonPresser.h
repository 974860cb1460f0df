#ifndef BUTTONPRESSER_H
#define BUTTONPRESSER_H

#include <QList>
#include <QObject>
#include <QString>

class QSocketNotifier;
class QTimer;

// Presses the simulated device's buttons by writing key bytes into the
// button FIFO, so that they travel the driver's own path: a scripted list
// of key codes at a fixed pace, and the terminal's keys mapped to the
// device's (see platform/eink/README.md).
class ButtonPresser : public QObject {
public:
    explicit ButtonPresser(const QString &fifo, QObject *parent = nullptr);
    ~ButtonPresser() override;

    bool isOpen() const { return m_fd >= 0; }
    // A press and a release of a key code 2 to 17.
    void click(int code);
    // Clicks the codes one after another, intervalMs apart, and quits the
    // application a moment after the last one.
    void playScript(const QList<int> &codes, int intervalMs);
    // Reads the terminal's keys (raw mode) while standard input is one.
    bool followTerminal();

    // The device key of a terminal key sequence, 0 for none, -1 to quit.
    static int codeForTerminalKeys(const QByteArray &keys);

private:
    void readTerminal();

    int m_fd = -1;
    QList<int> m_script;
    QTimer *m_timer = nullptr;
    QSocketNotifier *m_terminal = nullptr;
    bool m_rawTerminal = false;
    QByteArray m_pending;
};

#endif // BUTTONPRESSER_H
