#ifndef MYQSCROLLBAR_H
#define MYQSCROLLBAR_H

#include <QScrollBar>

// A scroll bar whose slider stops at the ends of the bar: a drag that leaves
// the bar along its axis is not passed on, so the slider stays where the
// pointer left it instead of jumping to the end.
class MyQScrollBar : public QScrollBar {
public:
    MyQScrollBar(Qt::Orientation orientation, QWidget *parent);

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
};

#endif // MYQSCROLLBAR_H
