#ifndef MESSAGEEVENTDIALOG_H
#define MESSAGEEVENTDIALOG_H

#include <QDialog>
#include <QString>

class TextButton;

// The question window of the device: a 596 x 134 picture at the foot of the
// panel whose arrow marks at the right edge name the answers; key 3 (the
// upper arrow) and key 11 (the lower arrow) answer it. It has no timer.
class MessageEventDialog : public QDialog {
    Q_OBJECT

public:
    MessageEventDialog(QWidget *parent, int kind);
    ~MessageEventDialog() override;

    int kind() const { return msgKind; }
    TextButton *label() const { return msgLabel; }

    static int instanceCount();

    // The picture path of a listed kind for the current settings, or empty
    // (the date prompt, an unlisted kind).
    static QString picturePath(int kind);

public slots:
    void confirm_slot();
    void close_slot();
    void auto_close_slot();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void initEventWidget(const QString &text);
    void closeAndRestartTimer();

    TextButton *msgLabel = nullptr;
    int msgKind;
};

#endif // MESSAGEEVENTDIALOG_H
