#ifndef INPUTMENU_H
#define INPUTMENU_H

#include <QDialog>
#include <QLineEdit>
#include <QString>

// The text the last text input returned: empty after a cancel or an empty
// line. Callers clear it, run an InputMenu modally and read it.
extern QString InputMenuText;

// The one line of text input: a 450 x 37 bar at the foot of the panel with
// the input method installed while it exists. Key 11 finishes, key 3 on an
// empty line cancels.
class InputMenu : public QDialog {
    Q_OBJECT

public:
    InputMenu(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~InputMenu() override;

    // An initial text, unselected 100 ms later so the first key appends.
    void setText(const QString &text);
    QString text() const;
    QLineEdit *line() const { return lineEdit; }

    void setVisible(bool visible) override;

public slots:
    void deleteSelect();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QLineEdit *lineEdit;
};

#endif // INPUTMENU_H
