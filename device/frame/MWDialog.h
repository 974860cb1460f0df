#ifndef MWDIALOG_H
#define MWDIALOG_H

#include <QDialog>

// A message box that closes itself at the next pass of the event loop.
class MWDialog : public QDialog {
    Q_OBJECT

public:
    explicit MWDialog(QWidget *parent = nullptr);
    ~MWDialog() override;

public slots:
    void close_slot();
    void hide_slot();
};

#endif // MWDIALOG_H
