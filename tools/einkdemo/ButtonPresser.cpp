/*
 * Turns scripted key codes and terminal keystrokes into press and release bytes on a FIFO. Both
 * sources end in click(): the script's timer takes one code a tick, while the terminal's notifier
 * gathers input bytes, cuts them into key sequences and maps each to a code. Both depend on the Qt
 * event loop, so nothing is pressed until it runs, and either can quit the application.
 */
#include "ButtonPresser.h"

#include <QCoreApplication>
#include <QFile>
#include <QSocketNotifier>
#include <QTimer>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace {
// One copy for the process, filled by followTerminal() before it changes anything; the destructor
// uses it only when m_rawTerminal is set.
struct termios savedTerminal;
} // namespace

ButtonPresser::ButtonPresser(const QString &fifo, QObject *parent) : QObject(parent) {
    // With O_NONBLOCK the open fails at once when the FIFO has no reader, instead of waiting for
    // one, and a full FIFO makes write() fail rather than stall the event loop.
    m_fd = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (m_fd < 0) {
        qWarning("einkdemo: cannot open the button FIFO %s", qPrintable(fifo));
    }
}

ButtonPresser::~ButtonPresser() {
    if (m_rawTerminal) {
        ::tcsetattr(STDIN_FILENO, TCSANOW, &savedTerminal);
    }
    if (m_fd >= 0) {
        ::close(m_fd);
    }
}

void ButtonPresser::click(int code) {
    // This also drops the 0 that codeForTerminalKeys() returns for an unmapped key.
    if (m_fd < 0 || code < 2 || code > 17) {
        return;
    }
    // A release is the code plus 128, so 14 sends 14 and 142. One write this small is atomic on a
    // FIFO, so a press never goes in without its release.
    const unsigned char bytes[2] = {static_cast<unsigned char>(code),
                                    static_cast<unsigned char>(code + 128)};
    if (::write(m_fd, bytes, sizeof bytes) != sizeof bytes) {
        qWarning("einkdemo: the button FIFO is full");
    }
}

void ButtonPresser::playScript(const QList<int> &codes, int intervalMs) {
    m_script = codes;
    m_timer = new QTimer(this);
    m_timer->setInterval(intervalMs);
    connect(m_timer, &QTimer::timeout, this, [this] {
        // The empty list is noticed one tick after the last click: three codes at 400 ms click at
        // 400, 800 and 1200, and quit at 1600.
        if (m_script.isEmpty()) {
            m_timer->stop();
            QCoreApplication::quit();
            return;
        }
        click(m_script.takeFirst());
    });
    m_timer->start();
}

bool ButtonPresser::followTerminal() {
    if (!::isatty(STDIN_FILENO) || ::tcgetattr(STDIN_FILENO, &savedTerminal) != 0) {
        return false;
    }
    struct termios raw = savedTerminal;
    raw.c_lflag &= tcflag_t(~(ICANON | ECHO));
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    if (::tcsetattr(STDIN_FILENO, TCSANOW, &raw) != 0) {
        return false;
    }
    m_rawTerminal = true;
    m_terminal = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, this);
    connect(m_terminal, &QSocketNotifier::activated, this, &ButtonPresser::readTerminal);
    return true;
}

int ButtonPresser::codeForTerminalKeys(const QByteArray &keys) {
    if (keys == "\x1b[B" || keys == "\x1b[6~" || keys == " " || keys == "n") {
        return 14;
    }
    if (keys == "\x1b[A" || keys == "\x1b[5~" || keys == "p") {
        return 15;
    }
    if (keys == "\x7f" || keys == "\x1b") {
        return 11;
    }
    if (keys == "r") {
        return 10;
    }
    if (keys == "q") {
        return -1;
    }
    if (keys.size() == 1 && keys[0] >= '2' && keys[0] <= '9') {
        return keys[0] - '0';
    }
    // Letters reach the codes from 10 up, so "c" gives 12 and "h" 17; n, p, q and r lie past "h"
    // and cannot clash.
    if (keys.size() == 1 && keys[0] >= 'a' && keys[0] <= 'h') {
        return 10 + (keys[0] - 'a');
    }
    return 0;
}

void ButtonPresser::readTerminal() {
    char buffer[32];
    const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (n <= 0) {
        // At end of input the descriptor stays readable, so an enabled notifier would fire without
        // end.
        m_terminal->setEnabled(false);
        return;
    }
    m_pending.append(buffer, int(n));
    while (!m_pending.isEmpty()) {
        // An escape sequence runs to its final letter or "~".
        int length = 1;
        if (m_pending[0] == '\x1b' && m_pending.size() > 1 && m_pending[1] == '[') {
            length = 2;
            while (length < m_pending.size() && !QChar(m_pending[length]).isLetter() &&
                   m_pending[length] != '~') {
                ++length;
            }
            if (length == m_pending.size()) {
                return; // the rest is still to come
            }
            // Turns the final byte's index into a length: for ESC [ 6 ~ the loop stops at 3 and
            // the key is 4 bytes.
            ++length;
        }
        const QByteArray keys = m_pending.left(length);
        m_pending.remove(0, length);
        const int code = codeForTerminalKeys(keys);
        if (code < 0) {
            QCoreApplication::quit();
            return;
        }
        click(code);
    }
}
