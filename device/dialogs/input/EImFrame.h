#ifndef EIMFRAME_H
#define EIMFRAME_H

#include <QString>
#include <QWidget>

// The strip at the right edge of the panel that labels the buttons for the
// current input mode and shows whether key 3 deletes or leaves. A window of
// its own that never takes the focus.
class EImFrame : public QWidget {
    Q_OBJECT

public:
    EImFrame(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    // How many times the strip has painted itself (the tests count repaints).
    int paintCount() const { return m_paints; }

public slots:
    void editTextChanged_slot(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_paints = 0;
};

// The window settings the input method's windows share.
void setupImWindow(QWidget *window);

#endif // EIMFRAME_H
