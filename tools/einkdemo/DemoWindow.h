#ifndef DEMOWINDOW_H
#define DEMOWINDOW_H

#include <QStringList>
#include <QWidget>

// A stand-in screen for the e-paper platform: a title, a list of rows with
// one selected, and a status bar, steered by the device's key codes. Each
// change asks for the cheapest panel update that covers it, as the device
// screens do: the moved selection or the status bar as a rectangle, a whole
// new page as a partial update, key 10 as a full refresh.
class DemoWindow : public QWidget {
public:
    explicit DemoWindow(QWidget *parent = nullptr);

    int selectedRow() const { return m_row; }
    int page() const { return m_page; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    // Gaining or losing the focus changes nothing on this screen, and a
    // repaint for it would cost a panel update.
    void focusInEvent(QFocusEvent *) override {}
    void focusOutEvent(QFocusEvent *) override {}

private:
    QRect rowRect(int row) const;
    QRect statusRect() const;
    void select(int row);
    void turnPage(int step);
    void showStatus(const QString &text);

    static constexpr int Rows = 8;
    QStringList m_items;
    int m_row = 0;
    int m_page = 0;
    QString m_status;
};

#endif // DEMOWINDOW_H
