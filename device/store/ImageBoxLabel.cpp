/*
 * Paints a three-pixel black frame just inside the widget's edges while StoreOnlineFlag is zero,
 * and paints nothing otherwise.
 */
#include "ImageBoxLabel.h"
#include "StorePackageGlobals.h"

#include <QPainter>

ImageBoxLabel::ImageBoxLabel(QWidget *parent, int left, int top, int w, int h,
                             Qt::WindowFlags flags)
    : QLabel(parent, flags) {
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setRect(left, top, w, h);
    setScaledContents(true);
}

// Keeps the rectangle in the members and in the widget's geometry together; the constructor goes
// through here too, so they agree from the start.
void ImageBoxLabel::setRect(int left, int top, int w, int h) {
    x = left;
    y = top;
    width = w;
    height = h;
    setGeometry(left, top, w, h);
    repaint();
}

void ImageBoxLabel::paintEvent(QPaintEvent *) {
    if (StoreOnlineFlag != 0)
        return;
    // The members width and height hide QWidget's functions of those names, hence the qualified
    // calls.
    const int w = QWidget::width();
    const int h = QWidget::height();
    QPainter painter(this);
    // The right and bottom bars stop a pixel short of the edges.
    const QRect bars[] = {QRect(QPoint(0, 0), QPoint(w - 1, 2)),
                          QRect(QPoint(0, 0), QPoint(2, h - 1)),
                          QRect(QPoint(w - 4, 0), QPoint(w - 2, h - 1)),
                          QRect(QPoint(0, h - 4), QPoint(w - 1, h - 2))};
    for (const QRect &bar : bars)
        painter.fillRect(bar, Qt::black);
}
