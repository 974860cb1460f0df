/*
 * Hands a mouse move to the toolkit's scroll bar only while the pointer is within the bar's
 * length.
 */
#include "MyQScrollBar.h"

#include <QMouseEvent>

MyQScrollBar::MyQScrollBar(Qt::Orientation orientation, QWidget *parent)
    : QScrollBar(orientation, parent) {}

void MyQScrollBar::mouseMoveEvent(QMouseEvent *event) {
    const QPoint point = event->pos();
    // Straying sideways is not tested; 0 already counts as outside.
    const bool inside = orientation() == Qt::Vertical ? point.y() > 0 && point.y() < height()
                                                      : point.x() > 0 && point.x() < width();
    if (inside) {
        QScrollBar::mouseMoveEvent(event);
    }
}
