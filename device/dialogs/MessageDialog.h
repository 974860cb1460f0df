#ifndef MESSAGEDIALOG_H
#define MESSAGEDIALOG_H

#include <QDialog>
#include <QString>
#include <QTimer>

class TextButton;

// The status message of the device: a bar at the foot of the panel (one kind
// covers the whole screen) whose picture carries the words, chosen by the
// message kind, that closes itself after the kind's time or stays until its
// caller ends it. It has no key handling of its own.
class MessageDialog : public QDialog {
    Q_OBJECT

public:
    MessageDialog(QWidget *parent, int kind);
    ~MessageDialog() override;

    void setMessageText(const QString &text);
    void setMessageImage(const QString &path);

    int kind() const { return msgKind; }
    TextButton *label() const { return msgLabel; }
    // The timer that ends a timed kind (inactive for the kinds that stay).
    QTimer *closeTimer() { return &m_timer; }

    static int instanceCount();

    // How the kind's timer ends the dialog.
    enum class Ending { Stays, Confirm, Close };
    struct KindEntry {
        int kind;
        const char *key;
        const char *picture; // "/name" in the language folder, ":/image/..." fixed, or empty
        int timeoutMs;
        Ending ending;
    };
    // The listed kind, or null.
    static const KindEntry *kindEntry(int kind);

public slots:
    void confirm_slot();
    void close_slot();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void initMsgWidget(const KindEntry &entry);

    TextButton *msgLabel = nullptr;
    int msgKind;
    QTimer m_timer;
};

#endif // MESSAGEDIALOG_H
