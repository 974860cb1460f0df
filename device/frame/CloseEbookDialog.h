#ifndef CLOSEEBOOKDIALOG_H
#define CLOSEEBOOKDIALOG_H

#include <QDialog>

// The white clearing screen: a frameless full-screen white dialog, pushed
// with a full update, that accepts itself after 1200 ms. Power-off and the
// storage changes run it so the panel is wiped before what follows.
class CloseEbookDialog : public QDialog {
    Q_OBJECT

public:
    explicit CloseEbookDialog(QWidget *parent = nullptr);
    ~CloseEbookDialog() override;

    static constexpr int ShowMilliseconds = 1200;

public slots:
    void confirm_slot();

protected:
    void paintEvent(QPaintEvent *event) override;
};

#endif // CLOSEEBOOKDIALOG_H
